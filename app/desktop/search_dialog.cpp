/*
 * Builds a four-page tabbed search dialog whose edits and check boxes carry object names taken
 * from tables that also point at fields of SearchInput, so the constructor creates each control
 * under its table name and Input later finds it again by that name through Child. The three radio
 * groups are kept as member pointers instead and read through checkedId. Pressing Uitvoeren hands
 * the active page, the item ChosenItem reads from it and the collected Input to SearchPageCommand,
 * while Sluiten accepts the dialog. event returns the dialog to its first page on each activation,
 * except when focus comes back from a window the dialog owns.
 */
#include "app/desktop/search_dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <initializer_list>
#include <utility>

#include "app/commands.h"
#include "app/desktop/dialog_parts.h"
#include "app/desktop/qt_interface.h"

using namespace brantovel;

namespace {

// Name and caption of one tab; kPages must stay in SearchPage order, because the constructor
// indexes the pages by int(SearchPage) and ChosenItem casts the current tab index back to
// SearchPage.
struct PageRow {
    const char* name;
    const char* caption;
};
// In the order of SearchPage.
const PageRow kPages[] = {
    {"tsZoekenTabbladenNaar", "Naar..."},
    {"tsZoekenTabbladenAfbeelding", "Afbeelding"},
    {"tsZoekenTabbladenControle", "Controle"},
    {"tsZoekenTabbladenUitvoer", "Uitvoer"},
};

// Every text the reports take from the dialog, with its edit.
struct EditRow {
    const char* name;
    // Input writes the edit's text, converted by ToCp1252, into this member.
    std::string SearchInput::*field;
};
// The constructor picks these rows by position: 0 and 1 are the year edits, 2 the picture folder
// and 3 the code text, so reordering the rows moves the edits to other places on the pages.
const EditRow kEdits[] = {
    {"edtZoekenTabbladenNaarBeginJaar", &SearchInput::BeginJaar},
    {"edtZoekenTabbladenNaarEindJaar", &SearchInput::EindJaar},
    {"edtZoekenTabbladenAfbeeldingPath", &SearchInput::AfbeeldingPad},
    {"edtZoekenTabbladenAfbeeldingControleAanwezigheidBestandsnaam", &SearchInput::CodeToevoeging},
};

// Every check box that sets a parameter, in tab order.
struct BoxRow {
    const char* name;
    const char* caption;
    bool SearchInput::*field;
};
// The row whose field is ControleCode is found by its member pointer in the constructor and laid
// out with the code edit beside it, so it need not be last.
const BoxRow kPictureBoxes[] = {
    {"cbxZoekenTabbladenAfbeeldingControleSamenstellingBestandsnaam", "Controle op samenstelling bestandsnaam",
     &SearchInput::ControleSamenstelling},
    {"cbxZoekenTabbladenAfbeeldingControleAanwezigBestandsnaamJPG", "Controle op aanwezigheid bestandsnaam JPG",
     &SearchInput::ControleJpg},
    {"cbxZoekenTabbladenAfbeeldingControleAanwezigBestandsnaamBMP", "Controle op aanwezigheid bestandsnaam BMP",
     &SearchInput::ControleBmp},
    {"cbxZoekenTabbladenAfbeeldingControleAanwezigheidBestandsnaam", "Controle op aanwezigheid bestandsnaam met code:",
     &SearchInput::ControleCode},
};
// Kept apart from kPictureBoxes because it sits on the Controle page; Input reads it on its own.
const BoxRow kAlleenAfwijkingen{"cbxZoekenTabbladenControleAlleenAfwijkingen", "alleen afwijkingen",
                                &SearchInput::AlleenAfwijkingen};
// Not tied to a SearchInput field: only ChosenItem reads this box, turning its state into the item
// 1 or 0.
constexpr const char* kBestandenVanAfbeeldingen = "cbxZoekenTabbladenUitvoerBestandenVanAfbeeldingen";

QVBoxLayout* Column(QWidget* page) {
    // The layout is installed on the page, which owns it and the widgets added to it.
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(4);
    return layout;
}

QLineEdit* Edit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(Latin(name));
    return edit;
}

QCheckBox* Box(QWidget* parent, const BoxRow& row) {
    auto* box = new QCheckBox(Latin(row.caption), parent);
    box->setObjectName(Latin(row.name));
    return box;
}

// A group of radio buttons, numbered from 0 in order; -1 selects none.
QGroupBox* RadioGroup(QWidget* page, const char* name, const char* caption, std::initializer_list<const char*> items,
                      int selected, QButtonGroup*& group) {
    auto* box = new QGroupBox(Latin(caption), page);
    box->setObjectName(Latin(name));
    auto* column = new QVBoxLayout(box);
    column->setSpacing(0);
    // The button group is parented to the group box, so it is deleted with it; the caller keeps it
    // through the reference to read checkedId later.
    group = new QButtonGroup(box);
    int id = 0;
    for (const char* item : items) {
        auto* button = new QRadioButton(Latin(item), box);
        group->addButton(button, id);
        // With selected at -1 no id matches, so no button starts checked and checkedId gives -1
        // until the user picks one.
        button->setChecked(id == selected);
        column->addWidget(button);
        ++id;
    }
    return box;
}

}  // namespace

TfrmUitvoerZoeken::TfrmUitvoerZoeken(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmUitvoerZoeken"));
    setWindowTitle(QStringLiteral("Zoeken"));
    setFont(WindowFont());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 6, 4, 6);
    // SetFixedSize makes the dialog take its layout's size hint and keeps the user from resizing
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);  // a fixed dialog border
    pcZoekenTabbladen_ = new QTabWidget(this);
    pcZoekenTabbladen_->setObjectName(QStringLiteral("pcZoekenTabbladen"));
    layout->addWidget(pcZoekenTabbladen_);
    QWidget* pages[std::size(kPages)];
    for (std::size_t p = 0; p < std::size(kPages); ++p) {
        pages[p] = new QWidget(pcZoekenTabbladen_);
        pages[p]->setObjectName(Latin(kPages[p].name));
        pcZoekenTabbladen_->addTab(pages[p], Latin(kPages[p].caption));
    }

    // "Naar...": the year range above the two choices.
    QWidget* naar = pages[int(SearchPage::Naar)];
    auto* naarColumn = Column(naar);
    auto* years = new QGridLayout;
    years->setHorizontalSpacing(12);
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(Latin(i == 0 ? "Begin jaar" : "Eind jaar"), naar);
        QLineEdit* edit = Edit(naar, kEdits[i].name);
        // Wide enough for five digits plus 12 pixels of frame and margin.
        edit->setFixedWidth(QFontMetrics(edit->font()).horizontalAdvance(QStringLiteral("00000")) + 12);
        label->setBuddy(edit);
        years->addWidget(label, 0, i);
        years->addWidget(edit, 1, i);
    }
    // The stretch in the empty third column keeps both year columns packed to the left.
    years->setColumnStretch(2, 1);
    naarColumn->addLayout(years);
    auto* choices = new QHBoxLayout;
    choices->addWidget(RadioGroup(naar, "rgrpZoekenTabbladenNaarZoekenNaar", " Zoeken naar ",
                                  {"geboren", "gehuwd", "overleden"}, 0, zoekenNaar_),
                       0, Qt::AlignTop);
    choices->addWidget(RadioGroup(naar, "rgrpZoekenTabbladenNaarWelkeUitvoer", "Welke uitvoer ",
                                  {"iedereen", "zonder datum", "zonder plaats", "zonder datum/plaats"}, 0, welkeUitvoer_),
                       0, Qt::AlignTop);
    choices->addStretch();
    naarColumn->addLayout(choices);
    naarColumn->addStretch();

    // "Afbeelding": the folder of the pictures and the four checks, the code
    // check with the text put after the code beside it.
    QWidget* afbeelding = pages[int(SearchPage::Afbeelding)];
    auto* afbeeldingColumn = Column(afbeelding);
    auto* pathLabel = new QLabel(QStringLiteral("Path waar zich de afbeeldingen bevinden"), afbeelding);
    QLineEdit* path = Edit(afbeelding, kEdits[2].name);
    pathLabel->setBuddy(path);
    afbeeldingColumn->addWidget(pathLabel);
    afbeeldingColumn->addWidget(path);
    afbeeldingColumn->addSpacing(6);
    for (const BoxRow& row : kPictureBoxes) {
        QCheckBox* box = Box(afbeelding, row);
        if (row.field != &SearchInput::ControleCode) {
            afbeeldingColumn->addWidget(box);
            continue;
        }
        auto* line = new QHBoxLayout;
        QLineEdit* code = Edit(afbeelding, kEdits[3].name);
        // Sized to six wide letters plus 12 pixels, enough for a short code.
        code->setFixedWidth(QFontMetrics(code->font()).horizontalAdvance(QStringLiteral("MMMMMM")) + 12);
        line->addWidget(box);
        line->addWidget(code);
        line->addStretch();
        afbeeldingColumn->addLayout(line);
    }
    afbeeldingColumn->addStretch();

    // "Controle": which age check, and whether only the deviations.
    QWidget* controle = pages[int(SearchPage::Controle)];
    auto* controleColumn = Column(controle);
    // Starting with no age check chosen means ChosenItem returns -1 for this page until the user
    // picks one.
    controleColumn->addWidget(RadioGroup(controle, "rgrpZoekenTabbladenControle", " Controle op ",
                                         {"leeftijd bij overlijden", "leeftijd bij huwelijk"}, -1, controle_),
                              0, Qt::AlignLeft);
    controleColumn->addWidget(Box(controle, kAlleenAfwijkingen));
    controleColumn->addStretch();

    // "Uitvoer": the placeholder tree.
    QWidget* uitvoer = pages[int(SearchPage::Uitvoer)];
    auto* uitvoerColumn = Column(uitvoer);
    auto* bestanden = new QCheckBox(QStringLiteral("Bestanden van afbeeldingen"), uitvoer);
    bestanden->setObjectName(Latin(kBestandenVanAfbeeldingen));
    uitvoerColumn->addWidget(bestanden);
    uitvoerColumn->addStretch();

    auto* knoppen = new QWidget(this);
    knoppen->setObjectName(QStringLiteral("pnlZoekenKnoppen"));
    QPushButton* uitvoeren = BoldButton(knoppen, "btnZoekenKnoppenUitvoeren", "Uitvoeren");
    QPushButton* sluiten = BoldButton(knoppen, "btnZoekenKnoppenSluiten", "Sluiten");
    QHBoxLayout* buttons = ButtonRow(uitvoeren, sluiten);
    buttons->setContentsMargins(0, 4, 0, 0);
    knoppen->setLayout(buttons);
    layout->addWidget(knoppen);
    // Uitvoeren runs whatever the current tab offers; the dialog stays open afterwards.
    connect(uitvoeren, &QPushButton::clicked, this, &TfrmUitvoerZoeken::btnZoekenKnoppenUitvoerenClick);
    connect(sluiten, &QPushButton::clicked, this, &TfrmUitvoerZoeken::btnZoekenKnoppenSluitenClick);
}

// Each time the dialog becomes the active window it shows its first page,
// except when the focus comes back from a window of its own (a message it
// showed): the user then goes on where the message stopped them.
bool TfrmUitvoerZoeken::event(QEvent* event) {
    // Deactivation records whether the window taking focus belongs to this dialog; on the next
    // activation std::exchange reads and clears that flag, so only that single activation skips
    // the reset to the first page.
    if (event->type() == QEvent::WindowDeactivate)
        backFromOwnWindow_ = OwnsActiveWindow();
    else if (event->type() == QEvent::WindowActivate && !std::exchange(backFromOwnWindow_, false))
        FormActivate();
    return QDialog::event(event);
}

bool TfrmUitvoerZoeken::OwnsActiveWindow() const {
    const QWidget* active = QApplication::activeWindow();
    // The dialog itself does not count as its own window, so the parent walk below only matches
    // windows parented under it, such as its message boxes.
    if (active == this) return false;
    for (const QWidget* w = active; w; w = w->parentWidget())
        if (w == this) return true;
    return false;
}

void TfrmUitvoerZoeken::FormActivate() { pcZoekenTabbladen_->setCurrentIndex(int(SearchPage::Naar)); }

SearchInput TfrmUitvoerZoeken::Input() const {
    SearchInput input;
    // The group starts on item 0 and keeps one button checked once set, so this is normally 0 to
    // 3.
    input.WelkeUitvoer = welkeUitvoer_->checkedId();
    // Each edit is fetched by its object name, so a name in kEdits that does not match its control
    // would break this lookup.
    for (const EditRow& row : kEdits) input.*row.field = ToCp1252(Child<QLineEdit>(this, row.name)->text());
    for (const BoxRow& row : kPictureBoxes) input.*row.field = Child<QCheckBox>(this, row.name)->isChecked();
    input.*kAlleenAfwijkingen.field = Child<QCheckBox>(this, kAlleenAfwijkingen.name)->isChecked();
    return input;
}

int TfrmUitvoerZoeken::ChosenItem() const {
    // For example, the Uitvoer tab with its box ticked gives 1, Afbeelding always gives 0, and
    // Naar with "gehuwd" chosen gives 1.
    switch (SearchPage(pcZoekenTabbladen_->currentIndex())) {
        case SearchPage::Naar: return zoekenNaar_->checkedId();
        case SearchPage::Afbeelding: return 0;
        case SearchPage::Controle: return controle_->checkedId();
        case SearchPage::Uitvoer: return Child<QCheckBox>(this, kBestandenVanAfbeeldingen)->isChecked() ? 1 : 0;
    }
    // Reached only for a tab index outside SearchPage, such as -1 when there is no current tab.
    return -1;
}

void TfrmUitvoerZoeken::btnZoekenKnoppenUitvoerenClick() {
    // The page, its chosen item and the parameters are all read from the controls at the moment of
    // the click.
    SearchPageCommand(SearchPage(pcZoekenTabbladen_->currentIndex()), ChosenItem(), Input());
}

// Closing goes through accept, so the dialog ends with the Accepted result.
void TfrmUitvoerZoeken::btnZoekenKnoppenSluitenClick() { accept(); }
