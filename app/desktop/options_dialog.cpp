/*
 * Builds the options dialog from tables: the tab, edit and check-box rows create named widgets in
 * the constructor. ShowOptions and StoreOptions walk the same tables, finding each control again
 * by object name, to copy values between Opties() and the controls. The first showEvent runs
 * FormActivate, which fills the controls. "Sluiten" stores the values and calls WriteSettings;
 * "Annuleren" reloads the controls from Opties() and rejects. The "afblijven" box clears and
 * disables the capital boxes that follow it in the table.
 */
#include "app/desktop/options_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/desktop/dialog_parts.h"
#include "app/desktop/help.h"
#include "app/desktop/qt_interface.h"
#include "app/commands.h"
#include "app/settings.h"
#include "text/names.h"

using namespace brantovel;

namespace {

// The enumerators index kTabs, pages and columns, so their order must match the rows of kTabs.
enum Tab { Algemeen, BijInlezen, GedCom, Uitvoer, Weergave };

struct TabRow {
    const char* name;
    const char* caption;
};
const TabRow kTabs[] = {
    {"tsAlgemeen", "Algemeen"}, {"tsBijInlezen", "Bij inlezen"}, {"tsGedCom", "GedCom"},
    {"tsUitvoer", "Uitvoer"},   {"tsWeergave", "Weergave"},
};

struct EditRow {
    const char* name;
    const char* label;
    // Rows with a null option are skipped by ShowOptions and StoreOptions; that field's text only
    // goes to AddPrefixCommand.
    std::string Settings::*option;  // none for the new prefix
};
// Each row becomes a label, its line edit and a 6-pixel gap on the Algemeen tab, in this order;
// the controls are found again later by name, so names must be unique in the dialog.
const EditRow kEdits[] = {
    {"edtAlgemeenAfbeeldingBestanden", "AfbeeldingBestanden", &Settings::AfbeeldingBestanden},
    {"edtAlgemeenUitvoerBestanden", "Uitvoerbestanden", &Settings::BestandenPathUitvoer},
    {"edtAlgemeenSjabloonRTFBestanden", "sjabloon RTFbestanden :", &Settings::SjabloonRTFBestanden},
    {"edtAlgemeenToevoegenVoorzetsels", "Toevoegen voorzetsels", nullptr},
};

struct GroupRow {
    const char* name;
    const char* caption;
    // The number of grid columns the group's boxes are spread over.
    int columns;
    int helpContext;     // of the group; 0 takes the dialog's
    int boxHelpContext;  // of each box in it; 0 takes the group's
};
const GroupRow kWeglaten{"gbxGedComWeglaten", " Bij uitvoer weglaten ", 2, 0, 0};
const GroupRow kToevoegen{"gbxGedComToevoegen", " Bij uitvoer toevoegen ", 1, 0, 0};
const GroupRow kTochWeergeven{"gbxUitvoerTochWeergeven", "Toch weergeven ", 1, 0, 0};
// The only group with help contexts: the group box gets HelpWeergaveGroep and each of its boxes
// HelpGroteLetters.
const GroupRow kGroteLetters{"gbxWeergaveGroteLetters", " grote letters ", 1, HelpWeergaveGroep, HelpGroteLetters};

struct BoxRow {
    Tab tab;
    const GroupRow* group;  // none: straight on the tab sheet
    const char* name;
    const char* caption;
    bool Settings::*option;
};
// In tab order; the boxes after "afblijven" are the capital boxes.
const BoxRow kBoxes[] = {
    {BijInlezen, nullptr, "cbxBijInlezenAlleenBestandsnaamAfbeeldingInlezen", "Alleen bestandsnaam afbeelding inlezen",
     &Settings::AlleenBestandsnaamAfbeeldingInlezen},
    {BijInlezen, nullptr, "cbxBijInlezenControleOpJPGbestanden", "Controle op JPGbestanden",
     &Settings::ControleOpJPGbestanden},
    {BijInlezen, nullptr, "cbxBijInlezenControleOpBMPbestanden", "Controle op BMPbestanden",
     &Settings::ControleOpBMPbestanden},
    {GedCom, &kWeglaten, "cbxGedComSplitsenNaam", "splitsen naam", &Settings::expGivnSpfxSurn},
    {GedCom, &kWeglaten, "cbxGedComAantalHuwelijken", "aantal huwelijken", &Settings::expNmr},
    {GedCom, &kWeglaten, "cbxGedComAantalKinderen", "aantal kinderen", &Settings::expNchi},
    {GedCom, &kWeglaten, "cbxGedComNoIndi", "NoIndi", &Settings::expNoIndi},
    {GedCom, &kWeglaten, "cbxGedComNoFam", "NoFam", &Settings::expNoFam},
    {GedCom, &kWeglaten, "cbxGedComNoPubl", "NoPubl", &Settings::expNoPubl},
    {GedCom, &kWeglaten, "cbxGedComLiving", "Living", &Settings::expLiving},
    {GedCom, &kToevoegen, "cbxGedComNoIndiToevoegenBijNietOverledene", "NoIndi toevoegen bij niet overledene",
     &Settings::NoIndiToevoegenBijNietOverledene},
    {GedCom, &kToevoegen, "cbxGedComNoFamToevoegenBijNietOverledene", "NoFam toevoegen bij niet overledene",
     &Settings::NoFamToevoegenBijNietOverledene},
    {GedCom, &kToevoegen, "cbxGedComIdIndiToevoegen", "IdIndi toevoegen", &Settings::expIdIndiToevoegen},
    {GedCom, &kToevoegen, "cbxGedComIdFamToevoegen", "IdFam toevoegen", &Settings::expIdFamToevoegen},
    {GedCom, nullptr, "cbxGedComAfbeeldingenPadToevoegen", "Afbeeldingenpad toevoegen",
     &Settings::AfbeeldingenPadToevoegen},
    {GedCom, nullptr, "cbxGedComAfbeeldingennaamInKleineLetters", "Afbeeldingennaam in kleine letters",
     &Settings::AfbeeldingennaamInKleineLetters},
    {Uitvoer, &kTochWeergeven, "cbxUitvoerNoIndi", "NoIndi", &Settings::hdNoIndi},
    {Uitvoer, &kTochWeergeven, "cbxUitvoerNoFam", "NoFam", &Settings::hdNoFam},
    {Uitvoer, &kTochWeergeven, "cbxUitvoerNoPubl", "NoPubl", &Settings::hdNoPubl},
    {Uitvoer, &kTochWeergeven, "cbxUitvoerLiving", "Living", &Settings::hdLiving},
    {Uitvoer, nullptr, "cbxUitvoerAfbeeldingWeergeven", "Afbeelding weergeven", &Settings::AfbeeldingWeergeven},
    {Uitvoer, nullptr, "cbxUitvoerBronNietVermelden", "Bron niet vermelden", &Settings::BronNietVermelden},
    {Uitvoer, nullptr, "cbxUitvoerGeenVoetnootBijUitvoerNaarHLPbestanden",
     "Geen voetnoot bij uitvoer naar HLPbestanden", &Settings::GeenVoetnootBijUitvoerNaarHLPbestanden},
    {Weergave, &kGroteLetters, "cbxWeergaveAfblijven", "afblijven", &Settings::AfblijvenGroot},
    {Weergave, &kGroteLetters, "cbxWeergaveRoepnaam", "roepnaam", &Settings::RoepnaamGroot},
    {Weergave, &kGroteLetters, "cbxWeergaveVoornamen", "voornamen", &Settings::VoornamenGroot},
    {Weergave, &kGroteLetters, "cbxWeergaveVoorzetsels", "voorzetsels", &Settings::VoorzetselsGroot},
    {Weergave, &kGroteLetters, "cbxWeergaveAchternaam", "achternaam", &Settings::AchternaamGroot},
    {Weergave, &kGroteLetters, "cbxWeergavePlaatsnamen", "plaatsnamen", &Settings::PlaatsnamenGroot},
};

// The index of each choice is its radio button's id in the button group and the value kept in
// Settings::DatumAanpassen.
const char* const kDatumKeuzes[] = {
    "afblijven (zoals in het GedCom-bestand)",
    "aanpassen naar dd-mm-jjjj",
    "aanpassen naar d-m-jjjj",
};

// Five tabs in a narrow dialog: tighter tabs than the style's, so that all show at once.
class CompactTabs : public QProxyStyle {
public:
    // Only the horizontal padding of a tab is narrowed, to 8 pixels; every other metric comes from
    // the base style.
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        return metric == PM_TabBarTabHSpace ? 8 : QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QVBoxLayout* CompactColumn(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 6, 4, 6);
    layout->setSpacing(2);
    return layout;
}

// The group box gets an empty grid layout; the constructor later casts groupBox->layout() to
// QGridLayout, so this layout must stay a grid.
QGroupBox* Group(QWidget* page, const GroupRow& row) {
    auto* group = new QGroupBox(Latin(row.caption), page);
    group->setObjectName(Latin(row.name));
    if (row.helpContext) SetHelpContext(group, row.helpContext);
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(8, 4, 8, 4);
    grid->setVerticalSpacing(0);
    return group;
}

// Counts every table row of the group, wherever it stands. For example, kWeglaten gives 7.
int BoxesIn(const GroupRow* group) {
    return int(std::count_if(std::begin(kBoxes), std::end(kBoxes), [&](const BoxRow& r) { return r.group == group; }));
}

// The capital boxes follow "afblijven" in the table.
template <typename Visit>
void ForEachCapitalBox(const QObject* dialog, Visit visit) {
    // The row is visited before after is updated, so "afblijven" itself is skipped and every later
    // row to the end of the table counts as a capital box.
    bool after = false;
    for (const BoxRow& row : kBoxes) {
        if (after) visit(Child<QCheckBox>(dialog, row.name));
        after = after || row.option == &Settings::AfblijvenGroot;
    }
}

}  // namespace

// A fixed-size dialog with title bar, system menu, minimize and close buttons, kept above other
// windows.
TfrmOpties::TfrmOpties(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmOpties"));
    setWindowTitle(QStringLiteral("Opties"));
    setFont(WindowFont());
    setFixedSize(317, 371);
    SetHelpContext(this, HelpOpties);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 6, 4, 6);
    pcOpties_ = new QTabWidget(this);
    pcOpties_->setObjectName(QStringLiteral("pcOpties"));
    // The style is parented to the tab widget so that it is deleted with it, and it is set on the
    // tab bar alone.
    auto* compact = new CompactTabs;
    compact->setParent(pcOpties_);
    pcOpties_->tabBar()->setStyle(compact);
    layout->addWidget(pcOpties_);

    // Both arrays are indexed by Tab, one page and one column layout per tab.
    QWidget* pages[std::size(kTabs)];
    QVBoxLayout* columns[std::size(kTabs)];
    for (std::size_t t = 0; t < std::size(kTabs); ++t) {
        pages[t] = new QWidget(pcOpties_);
        pages[t]->setObjectName(Latin(kTabs[t].name));
        columns[t] = CompactColumn(pages[t]);
        pcOpties_->addTab(pages[t], Latin(kTabs[t].caption));
    }

    for (const EditRow& row : kEdits) {
        auto* label = new QLabel(Latin(row.label), pages[Algemeen]);
        auto* edit = new QLineEdit(pages[Algemeen]);
        edit->setObjectName(Latin(row.name));
        label->setBuddy(edit);
        columns[Algemeen]->addWidget(label);
        columns[Algemeen]->addWidget(edit);
        columns[Algemeen]->addSpacing(6);
    }
    // The edit was created nameless in the loop above, so it is fetched back by its name.
    edtAlgemeenToevoegenVoorzetsels_ = Child<QLineEdit>(this, "edtAlgemeenToevoegenVoorzetsels");
    QPushButton* toevoegen = BoldButton(pages[Algemeen], "iebtnAlgemeenToevoegenVoorzetsels", "Toevoegen");
    columns[Algemeen]->addWidget(toevoegen, 0, Qt::AlignRight);
    connect(toevoegen, &QPushButton::clicked, this, &TfrmOpties::iebtnAlgemeenToevoegenVoorzetselsClick);
    // Pressing Enter in the prefix field does the same as the "Toevoegen" button.
    connect(edtAlgemeenToevoegenVoorzetsels_, &QLineEdit::returnPressed, this,
            &TfrmOpties::iebtnAlgemeenToevoegenVoorzetselsClick);

    auto* datum = new QGroupBox(QStringLiteral(" datum aanpassen "), pages[Weergave]);
    datum->setObjectName(QStringLiteral("rgrpWeergaveDatumAanpassen"));
    SetHelpContext(datum, HelpWeergaveGroep);
    auto* datumColumn = new QVBoxLayout(datum);
    datumColumn->setSpacing(0);
    rgrpWeergaveDatumAanpassen_ = new QButtonGroup(datum);
    // The id i ties each radio button to a DatumAanpassen value.
    for (int i = 0; i < int(std::size(kDatumKeuzes)); ++i) {
        auto* item = new QRadioButton(Latin(kDatumKeuzes[i]), datum);
        rgrpWeergaveDatumAanpassen_->addButton(item, i);
        datumColumn->addWidget(item);
    }
    columns[Weergave]->addWidget(datum);

    // A run of boxes of one group goes into that group box.
    const GroupRow* group = nullptr;
    // A new group box opens whenever the group pointer changes, so the rows of a group must stay
    // adjacent in kBoxes. A split run would open a second box, and BoxesIn would still count both
    // runs.
    QGroupBox* groupBox = nullptr;
    int inGroup = 0;
    for (const BoxRow& row : kBoxes) {
        if (row.group != group) {
            group = row.group;
            groupBox = group ? Group(pages[row.tab], *group) : nullptr;
            if (groupBox) columns[row.tab]->addWidget(groupBox);
            inGroup = 0;
        }
        // Boxes without a group go straight onto the tab page and are stacked in its column.
        auto* box = new QCheckBox(Latin(row.caption), groupBox ? static_cast<QWidget*>(groupBox) : pages[row.tab]);
        box->setObjectName(Latin(row.name));
        if (!groupBox) {
            columns[row.tab]->addWidget(box);
            continue;
        }
        if (group->boxHelpContext) SetHelpContext(box, group->boxHelpContext);
        // Down each column first, as the tab order goes.
        const int rows = (BoxesIn(group) + group->columns - 1) / group->columns;
        static_cast<QGridLayout*>(groupBox->layout())->addWidget(box, inGroup % rows, inGroup / rows);
        ++inGroup;
    }
    // The stretch keeps each tab's controls at the top of the page.
    for (auto* column : columns) column->addStretch();

    cbxWeergaveAfblijven_ = Child<QCheckBox>(this, "cbxWeergaveAfblijven");
    // toggled also fires when setChecked changes the box from code, such as in ShowOptions.
    connect(cbxWeergaveAfblijven_, &QCheckBox::toggled, this, &TfrmOpties::cbxWeergaveAfblijvenClick);

    QPushButton* annuleren = BoldButton(this, "iebtnAnnuleren", "Annuleren");
    QPushButton* sluiten = BoldButton(this, "iebtnSluiten", "Sluiten");
    layout->addLayout(ButtonRow(annuleren, sluiten));
    connect(annuleren, &QPushButton::clicked, this, &TfrmOpties::iebtnAnnulerenClick);
    connect(sluiten, &QPushButton::clicked, this, &TfrmOpties::iebtnSluitenClick);
}

// Only when the dialog opens: a message box of "Toevoegen" hands the focus
// back without undoing what the user has typed so far.
void TfrmOpties::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The controls are filled on the first showing only.
    if (activated_) return;
    activated_ = true;
    FormActivate();
}

void TfrmOpties::FormActivate() {
    pcOpties_->setCurrentIndex(Algemeen);
    ShowOptions();
}

void TfrmOpties::ShowOptions() {
    const Settings& options = Opties();
    // Texts are kept in CP1252 and converted for display.
    for (const EditRow& row : kEdits)
        if (row.option) Child<QLineEdit>(this, row.name)->setText(FromCp1252(options.*row.option));
    for (const BoxRow& row : kBoxes) Child<QCheckBox>(this, row.name)->setChecked(options.*row.option);

    // button() gives null when DatumAanpassen is not 0, 1 or 2, and the loop then leaves every
    // choice unchecked.
    QAbstractButton* choice = rgrpWeergaveDatumAanpassen_->button(options.DatumAanpassen);
    rgrpWeergaveDatumAanpassen_->setExclusive(false);  // so that no choice at all can be shown
    for (QAbstractButton* item : rgrpWeergaveDatumAanpassen_->buttons()) item->setChecked(item == choice);
    rgrpWeergaveDatumAanpassen_->setExclusive(true);

    // Needed after the loop: a toggled signal fired while "afblijven" was being set would be
    // undone when the later capital boxes were set from Opties(), and no signal fires when the box
    // was already checked.
    if (cbxWeergaveAfblijven_->isChecked()) cbxWeergaveAfblijvenClick();
}

void TfrmOpties::StoreOptions() const {
    Settings& options = Opties();
    for (const EditRow& row : kEdits)
        if (row.option) options.*row.option = ToCp1252(Child<QLineEdit>(this, row.name)->text());
    for (const BoxRow& row : kBoxes) {
        const QCheckBox* box = Child<QCheckBox>(this, row.name);
        // A disabled box stores false, so with "afblijven" checked every capital option is stored
        // as false.
        options.*row.option = box->isEnabled() && box->isChecked();
    }
    // checkedId gives -1 when no choice is checked.
    options.DatumAanpassen = rgrpWeergaveDatumAanpassen_->checkedId();
}

void TfrmOpties::cbxWeergaveAfblijvenClick() {
    const bool afblijven = cbxWeergaveAfblijven_->isChecked();
    ForEachCapitalBox(this, [&](QCheckBox* box) {
        // The capital boxes are unchecked both ways, so unchecking "afblijven" leaves them enabled
        // but empty.
        box->setChecked(false);
        box->setEnabled(!afblijven);
    });
}

void TfrmOpties::iebtnAlgemeenToevoegenVoorzetselsClick() {
    std::string text = ToCp1252(edtAlgemeenToevoegenVoorzetsels_->text());
    // The field then shows text as it stands after the call, converted back from CP1252.
    AddPrefixCommand(text);
    edtAlgemeenToevoegenVoorzetsels_->setText(FromCp1252(text));
}

void TfrmOpties::iebtnAnnulerenClick() {
    // The controls go back to the stored options because a later showing of this dialog does not
    // fill them again.
    ShowOptions();
    reject();
}

void TfrmOpties::iebtnSluitenClick() {
    StoreOptions();
    // The controls are copied into Opties() first, so WriteSettings gets the edited values.
    WriteSettings();
    accept();
}
