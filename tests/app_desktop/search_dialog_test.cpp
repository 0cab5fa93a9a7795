// The search dialog as the "Zoeken" button opens it: its pages and controls,
// the three messages, a report from each page, and a fresh start each time.
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>
#include <filesystem>
#include <functional>

#include "app/desktop/main_window.h"
#include "app/desktop/qt_interface.h"
#include "app/desktop/search_dialog.h"
#include "app/settings.h"
#include "tests/app_desktop/desktop_fixture.h"

namespace fs = std::filesystem;

namespace {

// Jan was born 1-1-1820 and died at 110; Anna has a birth place only.
const char kSearchTree[] =
    "0 HEAD\n"
    "1 CHAR ANSI\n"
    "0 @I1@ INDI\n"
    "1 NAME Jan /de Vries/\n"
    "1 BIRT\n"
    "2 DATE 1 JAN 1820\n"
    "2 PLAC Delft\n"
    "1 DEAT\n"
    "2 DATE 2 FEB 1930\n"
    "1 OBJE\n"
    "2 FORM jpg\n"
    "2 FILE Jan.jpg\n"
    "0 @I2@ INDI\n"
    "1 NAME Anna /Bakker/\n"
    "1 BIRT\n"
    "2 PLAC Gouda\n"
    "0 TRLR\n";

// The main window with the search tree read; its dialogs answer from the test.
struct Window {
    // Shared with the caller, so files the test writes and the output folder lie in the same
    // sandbox.
    Sandbox& sandbox;
    TfrmBrantovel form;
    // Every text the window would have shown in a message box, in order.
    QStringList messages;
    // The hooks are set before the click: messages are collected instead of shown, and the file
    // choice returns the written tree at once, so clicking the read button reads naam.ged without
    // any dialog.
    explicit Window(Sandbox& s) : sandbox(s) {
        form.Interface().showMessage = [this](QWidget*, const QString& text) { messages << text; };
        const fs::path tree = sandbox.Write("naam.ged", kSearchTree);
        form.chooseGedCom = [tree](QWidget*, const QString&) { return QString::fromStdString(tree.string()); };
        form.show();
        form.findChild<QPushButton*>(QStringLiteral("iebtnInvoerGedCom"))->click();
    }
    // The search output folder: a folder named after the tree file without its extension, then
    // Zoeken, e.g. work/naam/Zoeken.
    fs::path Zoeken() const { return sandbox.work / "naam" / "Zoeken"; }
    // Text of a status label of the main window, such as the found-items count.
    QString panel(const char* name) const { return form.findChild<QLabel*>(QLatin1String(name))->text(); }

    // Presses "Zoeken" and acts on the dialog it opens, shown as the user sees it.
    void Search(const std::function<void(TfrmUitvoerZoeken&)>& act) {
        // Replaces the window's way of running a dialog, so the dialog is shown and handed to act
        // instead of running modally; opened proves that the button really opened one.
        bool opened = false;
        form.runDialog = [&](QDialog& dialog) {
            // Only the search dialog is expected; any other dialog fails the check.
            auto* search = dynamic_cast<TfrmUitvoerZoeken*>(&dialog);
            QVERIFY(search);
            dialog.show();
            opened = true;
            act(*search);
        };
        form.OutputButton(Uitvoer::Zoeken)->click();
        QVERIFY(opened);
    }
};

// Looks up a control by object name and warns with that name when it is missing, so a later null
// use points at the control.
template <typename Widget>
Widget* Find(const QWidget& dialog, const char* name) {
    auto* widget = dialog.findChild<Widget*>(QLatin1String(name));
    if (!widget) qWarning("missing control %s", name);
    return widget;
}

QTabWidget* Pages(const QWidget& d) { return Find<QTabWidget>(d, "pcZoekenTabbladen"); }
QLineEdit* Edit(const QWidget& d, const char* name) { return Find<QLineEdit>(d, name); }
QCheckBox* Box(const QWidget& d, const char* name) { return Find<QCheckBox>(d, name); }
// Radio buttons of a group box, in findChildren order, which the tests use as item order.
QList<QRadioButton*> Items(const QWidget& d, const char* group) {
    return Find<QGroupBox>(d, group)->findChildren<QRadioButton*>();
}
void Uitvoeren(const QWidget& d) { Find<QPushButton>(d, "btnZoekenKnoppenUitvoeren")->click(); }

// Which item of a radio group is checked; -1 for none.
int Checked(const QWidget& d, const char* group) {
    const auto items = Items(d, group);
    for (int i = 0; i < items.size(); ++i)
        if (items[i]->isChecked()) return i;
    return -1;
}

// Walks up from the control through its parents; true when the sheet of page index page is one of
// them, so controls nested in groups or panels still count.
bool OnPage(const QWidget& d, const char* control, int page) {
    const QWidget* sheet = Pages(d)->widget(page);
    for (const QWidget* w = Find<QWidget>(d, control); w; w = w->parentWidget())
        if (w == sheet) return true;
    return false;
}

// Indices in this table matter: the tests use kBoxes[0] to [5], the first four on the Afbeelding
// page, [4] on Controle and [5] on Uitvoer.
const char* const kBoxes[] = {
    "cbxZoekenTabbladenAfbeeldingControleSamenstellingBestandsnaam",
    "cbxZoekenTabbladenAfbeeldingControleAanwezigBestandsnaamJPG",
    "cbxZoekenTabbladenAfbeeldingControleAanwezigBestandsnaamBMP",
    "cbxZoekenTabbladenAfbeeldingControleAanwezigheidBestandsnaam",
    "cbxZoekenTabbladenControleAlleenAfwijkingen",
    "cbxZoekenTabbladenUitvoerBestandenVanAfbeeldingen",
};
// Indices 0 and 1 are the begin and end years, 2 the picture path and 3 the small code edit beside
// its box.
const char* const kEdits[] = {
    "edtZoekenTabbladenNaarBeginJaar",
    "edtZoekenTabbladenNaarEindJaar",
    "edtZoekenTabbladenAfbeeldingPath",
    "edtZoekenTabbladenAfbeeldingControleAanwezigheidBestandsnaam",
};

// Every control in its initial state, on the first page.
void ExpectInitialState(const QWidget& d) {
    QCOMPARE(Pages(d)->currentIndex(), 0);
    for (const char* edit : kEdits) QVERIFY2(Edit(d, edit)->text().isEmpty(), edit);
    for (const char* box : kBoxes) QVERIFY2(!Box(d, box)->isChecked(), box);
    QCOMPARE(Checked(d, "rgrpZoekenTabbladenNaarZoekenNaar"), 0);
    QCOMPARE(Checked(d, "rgrpZoekenTabbladenNaarWelkeUitvoer"), 0);
    QCOMPARE(Checked(d, "rgrpZoekenTabbladenControle"), -1);
}

}  // namespace

class SearchDialogTest : public QObject {
    Q_OBJECT
private slots:
    void pagesControlsCaptionsAndInitialStates();
    void threeMessagesStopBeforeAnyFileAndKeepTheDialog();
    void eachPageStartsItsReport();
    void everyPressOpensAFreshDialogOnTheFirstPage();
    void activationShowsTheFirstPageButNotAfterItsOwnMessage();
    void uitvoerUncheckedDoesNothing();
    void anErrorIsShownAndTheDialogStaysOpen();
};

void SearchDialogTest::pagesControlsCaptionsAndInitialStates() {
    Sandbox sandbox;
    Window w(sandbox);
    // The search button is enabled once the tree has been read.
    QVERIFY(w.form.OutputButton(Uitvoer::Zoeken)->isEnabled());
    w.Search([&](TfrmUitvoerZoeken& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Zoeken"));
        QCOMPARE(d.minimumSize(), d.maximumSize());  // a fixed dialog border
        QVERIFY(!(d.windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(d.parentWidget(), &w.form);  // centred on the main window

        const char* const pages[][2] = {{"tsZoekenTabbladenNaar", "Naar..."},
                                        {"tsZoekenTabbladenAfbeelding", "Afbeelding"},
                                        {"tsZoekenTabbladenControle", "Controle"},
                                        {"tsZoekenTabbladenUitvoer", "Uitvoer"}};
        QCOMPARE(Pages(d)->count(), 4);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(Pages(d)->widget(i)->objectName(), QLatin1String(pages[i][0]));
            QCOMPARE(Pages(d)->tabText(i), QLatin1String(pages[i][1]));
        }
        ExpectInitialState(d);

        // Expected caption and page index for each box, so a box moved to another page or retitled
        // fails here.
        const struct {
            const char* name;
            const char* caption;
            int page;
        } boxes[] = {
            {kBoxes[0], "Controle op samenstelling bestandsnaam", 1},
            {kBoxes[1], "Controle op aanwezigheid bestandsnaam JPG", 1},
            {kBoxes[2], "Controle op aanwezigheid bestandsnaam BMP", 1},
            {kBoxes[3], "Controle op aanwezigheid bestandsnaam met code:", 1},
            {kBoxes[4], "alleen afwijkingen", 2},
            {kBoxes[5], "Bestanden van afbeeldingen", 3},
        };
        for (const auto& b : boxes) {
            QCOMPARE(Box(d, b.name)->text(), QLatin1String(b.caption));
            QVERIFY2(OnPage(d, b.name, b.page), b.name);
        }
        const struct {
            const char* name;
            const char* label;  // none for the small code edit beside its box
            int page;
        } edits[] = {{kEdits[0], "Begin jaar", 0},
                     {kEdits[1], "Eind jaar", 0},
                     {kEdits[2], "Path waar zich de afbeeldingen bevinden", 1},
                     {kEdits[3], nullptr, 1}};
        for (const auto& e : edits) {
            QVERIFY2(OnPage(d, e.name, e.page), e.name);
            if (!e.label) continue;
            bool labelled = false;
            for (const QLabel* label : d.findChildren<QLabel*>())
                labelled |= label->text() == QLatin1String(e.label) && label->buddy() == Edit(d, e.name);
            QVERIFY2(labelled, e.label);
        }
        // The code edit must be narrower than the path edit.
        QVERIFY(Edit(d, kEdits[3])->width() < Edit(d, kEdits[2])->width());

        const struct {
            const char* name;
            const char* title;
            QStringList items;
            int page;
        } groups[] = {
            {"rgrpZoekenTabbladenNaarZoekenNaar", " Zoeken naar ", {"geboren", "gehuwd", "overleden"}, 0},
            {"rgrpZoekenTabbladenNaarWelkeUitvoer", "Welke uitvoer ",
             {"iedereen", "zonder datum", "zonder plaats", "zonder datum/plaats"}, 0},
            {"rgrpZoekenTabbladenControle", " Controle op ", {"leeftijd bij overlijden", "leeftijd bij huwelijk"}, 2},
        };
        for (const auto& g : groups) {
            QCOMPARE(Find<QGroupBox>(d, g.name)->title(), QLatin1String(g.title));
            QStringList items;
            for (const QRadioButton* item : Items(d, g.name)) items << item->text();
            QCOMPARE(items, g.items);
            QVERIFY2(OnPage(d, g.name, g.page), g.name);
        }

        // Both buttons lie on pnlZoekenKnoppen, outside the pages, so they are shown whichever
        // page is current.
        for (const auto& [name, caption] : {std::pair{"btnZoekenKnoppenUitvoeren", "Uitvoeren"},
                                            std::pair{"btnZoekenKnoppenSluiten", "Sluiten"}}) {
            const QPushButton* button = Find<QPushButton>(d, name);
            QCOMPARE(button->text(), QLatin1String(caption));
            QVERIFY(button->font().bold());
            QCOMPARE(button->parentWidget()->objectName(), QStringLiteral("pnlZoekenKnoppen"));
        }

        const char* const shots[] = {"zoeken-naar", "zoeken-afbeelding", "zoeken-controle", "zoeken-uitvoer"};
        for (int i = 0; i < 4; ++i) {
            Pages(d)->setCurrentIndex(i);
            SaveScreenshot(d, QLatin1String(shots[i]));
        }
        // Sluiten hides the dialog without any message, as checked after the search.
        Find<QPushButton>(d, "btnZoekenKnoppenSluiten")->click();
        QVERIFY(!d.isVisible());
    });
    QVERIFY(w.messages.isEmpty());
}

void SearchDialogTest::threeMessagesStopBeforeAnyFileAndKeepTheDialog() {
    Sandbox sandbox;
    Window w(sandbox);
    w.Search([&](TfrmUitvoerZoeken& d) {
        // A three-digit year makes the year message; each Uitvoeren below checks only the current
        // page.
        Edit(d, kEdits[0])->setText(QStringLiteral("850"));
        Edit(d, kEdits[1])->setText(QStringLiteral("1850"));
        Uitvoeren(d);
        // The picture page with an empty path gives the path message.
        Pages(d)->setCurrentIndex(1);
        Uitvoeren(d);
        // The Controle page with no item chosen gives the check message.
        Pages(d)->setCurrentIndex(2);
        Uitvoeren(d);
        QCOMPARE(w.messages, (QStringList{QStringLiteral("Een jaar bestaat uit vier cijfers."),
                                          QStringLiteral("Path naar de afbeeldingen ontbreekt."),
                                          QStringLiteral("Er is geen controle-item geselecteerd.")}));
        QVERIFY(d.isVisible());
        QCOMPARE(Edit(d, kEdits[0])->text(), QStringLiteral("850"));  // the user's entries stay
        // None of the three runs creates the output folder.
        QVERIFY(!fs::exists(w.Zoeken()));
    });
}

void SearchDialogTest::eachPageStartsItsReport() {
    Sandbox sandbox;
    Window w(sandbox);
    w.Search([&](TfrmUitvoerZoeken& d) {
        // "zonder datum" with empty year fields runs.
        Items(d, "rgrpZoekenTabbladenNaarWelkeUitvoer")[1]->setChecked(true);
        Uitvoeren(d);
        QCOMPARE(QString::fromStdString(testing_support::ReadBytes(w.Zoeken() / "UitvoerGeboren.txt")),
                 QStringLiteral("0 @I00002@\r\nAnna Bakker\r\n   geboortedatum: -\r\n   geboorteplaats: Gouda\r\n\r\n"));
        QCOMPARE(w.panel("pnlBerichten"), QStringLiteral("Gevonden items: 1"));
        // The time panel shows the text given here after the run.
        QCOMPARE(w.panel("pnlTijd"), QStringLiteral("dd:uu:mm"));

        // Deaths between 1900 and 1999 include Jan, who died in 1930, so the death report is
        // written.
        Items(d, "rgrpZoekenTabbladenNaarZoekenNaar")[2]->setChecked(true);
        Items(d, "rgrpZoekenTabbladenNaarWelkeUitvoer")[0]->setChecked(true);
        Edit(d, kEdits[0])->setText(QStringLiteral("1900"));
        Edit(d, kEdits[1])->setText(QStringLiteral("1999"));
        Uitvoeren(d);
        QVERIFY(fs::exists(w.Zoeken() / "UitvoerOverlijden.txt"));

        Pages(d)->setCurrentIndex(1);
        // The picture folder does not exist, so the JPG check reports Jan's picture as missing at
        // the path shown in the expected line.
        Edit(d, kEdits[2])->setText(QString::fromStdString((sandbox.work / "Afb").string()));
        Box(d, kBoxes[1])->setChecked(true);
        Uitvoeren(d);
        QCOMPARE(testing_support::ReadLines(w.Zoeken() / "UitvoerAfbeeldingen.txt"),
                 std::vector<std::string>{"0 @I00001@ niet aanwezig: " + (sandbox.work / "Afb" / "J" / "Jan.jpg").string()});

        Pages(d)->setCurrentIndex(2);
        // Age at death with "alleen afwijkingen": Jan, born 1820 and died 1930, is reported at 110
        // years; Anna has no dates and is not listed.
        Items(d, "rgrpZoekenTabbladenControle")[0]->setChecked(true);
        Box(d, kBoxes[4])->setChecked(true);
        Uitvoeren(d);
        QCOMPARE(testing_support::ReadLines(w.Zoeken() / "UitvoerBirtDeat.txt"),
                 std::vector<std::string>{"@I00001@ Jan de Vries bij overlijden 110 jaar"});

        Pages(d)->setCurrentIndex(3);
        Box(d, kBoxes[5])->setChecked(true);
        Uitvoeren(d);
        // The picture files report puts Jan.jpg in folder J under Uitvoer, with a desktop.ini next
        // to it.
        QVERIFY(fs::exists(w.Zoeken() / "Uitvoer" / "J" / "Jan.jpg"));
        QVERIFY(fs::exists(w.Zoeken() / "Uitvoer" / "J" / "desktop.ini"));
        QVERIFY(d.isVisible());
    });
    QCOMPARE(w.messages, QStringList{QStringLiteral("1")});  // the placeholder count, nothing else
    // No override cursor is left once the runs are over.
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
}

void SearchDialogTest::everyPressOpensAFreshDialogOnTheFirstPage() {
    Sandbox sandbox;
    Window w(sandbox);
    w.Search([&](TfrmUitvoerZoeken& d) {
        // Every edit, box and group is changed and another page left current before Sluiten, so
        // any state kept into the next press would be visible.
        for (const char* edit : kEdits) Edit(d, edit)->setText(QStringLiteral("1900"));
        for (const char* box : kBoxes) Box(d, box)->setChecked(true);
        Items(d, "rgrpZoekenTabbladenControle")[1]->setChecked(true);
        Pages(d)->setCurrentIndex(3);
        Find<QPushButton>(d, "btnZoekenKnoppenSluiten")->click();
    });
    // Set between the two presses; the second dialog's path edit still starts empty, as the
    // initial-state check shows.
    Opties().AfbeeldingBestanden = PathText(sandbox.work / "Afb");
    w.Search([&](TfrmUitvoerZoeken& d) {
        ExpectInitialState(d);
        // A picture report started at once makes none of the four checks.
        Pages(d)->setCurrentIndex(1);
        // With the picture option set, the picture page runs without the path message, and with
        // none of its four checks chosen the report is empty and the count is 0.
        Uitvoeren(d);
        QCOMPARE(testing_support::ReadBytes(w.Zoeken() / "UitvoerAfbeeldingen.txt"), std::string());
        QCOMPARE(w.panel("pnlBerichten"), QStringLiteral("Gevonden items: 0"));
    });
    QVERIFY(w.messages.isEmpty());
}

void SearchDialogTest::activationShowsTheFirstPageButNotAfterItsOwnMessage() {
    Sandbox sandbox;
    Window w(sandbox);
    w.Search([&](TfrmUitvoerZoeken& d) {
        // The dialog is made active first, so the later reactivation comes from another window.
        QApplication::setActiveWindow(&d);
        Pages(d)->setCurrentIndex(2);
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        QApplication::setActiveWindow(&d);
        // Activation after another window brings the dialog back to the first page.
        QCOMPARE(Pages(d)->currentIndex(), 0);

        // A window of its own (its message box) gives the focus back without a reset.
        Pages(d)->setCurrentIndex(1);
        // A window whose parent is the dialog, like its own message box; reactivating the dialog
        // from it keeps the current page.
        QWidget own(&d, Qt::Dialog);
        own.show();
        QApplication::setActiveWindow(&own);
        QApplication::setActiveWindow(&d);
        QCOMPARE(Pages(d)->currentIndex(), 1);
    });
}

// The Uitvoer page with its only box unchecked runs nothing: no message, no output folder, and an
// unchanged count.
void SearchDialogTest::uitvoerUncheckedDoesNothing() {
    Sandbox sandbox;
    Window w(sandbox);
    const QString before = w.panel("pnlBerichten");
    w.Search([&](TfrmUitvoerZoeken& d) {
        Pages(d)->setCurrentIndex(3);
        Uitvoeren(d);
        QVERIFY(d.isVisible());
    });
    QVERIFY(w.messages.isEmpty());
    QVERIFY(!fs::exists(w.Zoeken()));
    QCOMPARE(w.panel("pnlBerichten"), before);
}

void SearchDialogTest::anErrorIsShownAndTheDialogStaysOpen() {
    Sandbox sandbox;
    Window w(sandbox);
    // A plain file where the output folder must be created makes the directory creation fail.
    testing_support::WriteBytes(w.Zoeken(), "een bestand waar de map moet komen");
    w.Search([&](TfrmUitvoerZoeken& d) {
        // "zonder datum/plaats" is the run that meets the blocked folder.
        Items(d, "rgrpZoekenTabbladenNaarWelkeUitvoer")[3]->setChecked(true);
        Uitvoeren(d);
        QVERIFY(d.isVisible());
    });
    // The message names the folder that could not be created; the dialog stays open and no
    // override cursor is left.
    QCOMPARE(w.messages, QStringList{QStringLiteral("De directorie ") + QString::fromStdString(w.Zoeken().string()) +
                                     QStringLiteral(" kon niet aangemaakt worden.")});
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
}

// Runs every test slot of the class with the given command-line arguments and returns QTest's
// result, 0 when all pass.
int RunSearchDialogTests(int argc, char** argv) {
    SearchDialogTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "search_dialog_test.moc"

using namespace brantovel;
