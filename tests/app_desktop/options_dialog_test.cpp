// The options dialog: showing and storing every option, the "afblijven"
// rule, "Annuleren", "Toevoegen" and the look of each tab.
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include "app/commands.h"
#include "app/desktop/options_dialog.h"
#include "app/settings.h"
#include "app/run_state.h"
#include "tests/support/recording_interface.h"
#include "store/store.h"
#include "tests/app_desktop/desktop_fixture.h"
#include "text/names.h"

namespace {

// Describes one checkbox: its object name, the caption the user reads, and a pointer to the bool
// member of Settings that it edits, so one loop can set the option through `Opties().*option` and
// find the box by name.
struct BoxCase {
    const char* name;
    const char* caption;
    bool Settings::*option;
};
// Which box edits which option, as the user reads it on each tab.
const BoxCase kBoxCases[] = {
    {"cbxBijInlezenAlleenBestandsnaamAfbeeldingInlezen", "Alleen bestandsnaam afbeelding inlezen",
     &Settings::AlleenBestandsnaamAfbeeldingInlezen},
    {"cbxBijInlezenControleOpJPGbestanden", "Controle op JPGbestanden", &Settings::ControleOpJPGbestanden},
    {"cbxBijInlezenControleOpBMPbestanden", "Controle op BMPbestanden", &Settings::ControleOpBMPbestanden},
    {"cbxGedComSplitsenNaam", "splitsen naam", &Settings::expGivnSpfxSurn},
    {"cbxGedComAantalHuwelijken", "aantal huwelijken", &Settings::expNmr},
    {"cbxGedComAantalKinderen", "aantal kinderen", &Settings::expNchi},
    {"cbxGedComNoIndi", "NoIndi", &Settings::expNoIndi},
    {"cbxGedComNoFam", "NoFam", &Settings::expNoFam},
    {"cbxGedComNoPubl", "NoPubl", &Settings::expNoPubl},
    {"cbxGedComLiving", "Living", &Settings::expLiving},
    {"cbxGedComNoIndiToevoegenBijNietOverledene", "NoIndi toevoegen bij niet overledene",
     &Settings::NoIndiToevoegenBijNietOverledene},
    {"cbxGedComNoFamToevoegenBijNietOverledene", "NoFam toevoegen bij niet overledene",
     &Settings::NoFamToevoegenBijNietOverledene},
    {"cbxGedComIdIndiToevoegen", "IdIndi toevoegen", &Settings::expIdIndiToevoegen},
    {"cbxGedComIdFamToevoegen", "IdFam toevoegen", &Settings::expIdFamToevoegen},
    {"cbxGedComAfbeeldingenPadToevoegen", "Afbeeldingenpad toevoegen", &Settings::AfbeeldingenPadToevoegen},
    {"cbxGedComAfbeeldingennaamInKleineLetters", "Afbeeldingennaam in kleine letters",
     &Settings::AfbeeldingennaamInKleineLetters},
    {"cbxUitvoerNoIndi", "NoIndi", &Settings::hdNoIndi},
    {"cbxUitvoerNoFam", "NoFam", &Settings::hdNoFam},
    {"cbxUitvoerNoPubl", "NoPubl", &Settings::hdNoPubl},
    {"cbxUitvoerLiving", "Living", &Settings::hdLiving},
    {"cbxUitvoerAfbeeldingWeergeven", "Afbeelding weergeven", &Settings::AfbeeldingWeergeven},
    {"cbxUitvoerBronNietVermelden", "Bron niet vermelden", &Settings::BronNietVermelden},
    {"cbxUitvoerGeenVoetnootBijUitvoerNaarHLPbestanden", "Geen voetnoot bij uitvoer naar HLPbestanden",
     &Settings::GeenVoetnootBijUitvoerNaarHLPbestanden},
    {"cbxWeergaveAfblijven", "afblijven", &Settings::AfblijvenGroot},
    {"cbxWeergaveRoepnaam", "roepnaam", &Settings::RoepnaamGroot},
    {"cbxWeergaveVoornamen", "voornamen", &Settings::VoornamenGroot},
    {"cbxWeergaveVoorzetsels", "voorzetsels", &Settings::VoorzetselsGroot},
    {"cbxWeergaveAchternaam", "achternaam", &Settings::AchternaamGroot},
    {"cbxWeergavePlaatsnamen", "plaatsnamen", &Settings::PlaatsnamenGroot},
};
// The five boxes in the " grote letters " group that the afblijven box governs;
// cbxWeergaveAfblijven itself is left out because it is the switch, not one of the switched boxes.
const char* const kCapitalBoxes[] = {"cbxWeergaveRoepnaam", "cbxWeergaveVoornamen", "cbxWeergaveVoorzetsels",
                                     "cbxWeergaveAchternaam", "cbxWeergavePlaatsnamen"};

// Same idea as BoxCase for a line edit: its object name, the text of the QLabel beside it, and a
// pointer to the std::string option it shows.
struct EditCase {
    const char* name;
    const char* label;
    std::string Settings::*option;
};
// The labels here must be exact label texts: frameTabsAndButtons looks each one up among all
// QLabel texts, trailing " :" included.
const EditCase kEditCases[] = {
    {"edtAlgemeenAfbeeldingBestanden", "AfbeeldingBestanden", &Settings::AfbeeldingBestanden},
    {"edtAlgemeenUitvoerBestanden", "Uitvoerbestanden", &Settings::BestandenPathUitvoer},
    {"edtAlgemeenSjabloonRTFBestanden", "sjabloon RTFbestanden :", &Settings::SjabloonRTFBestanden},
};

// An opened dialog, as the "Opties" button shows it.
struct Dialog {
    // No parent, so the dialog is a top-level window of its own, sized as it would be when opened
    // on its own.
    TfrmOpties form{nullptr};
    // Shown at once so that geometry, visibility and fonts are those the user sees; the look tests
    // and the isVisible checks after Annuleren need a shown form.
    Dialog() { form.show(); }
    // findChild returns null when no child has that name; eachBoxShowsAndStoresItsOwnOption checks
    // for that before using the box, and the other tests rely on the names existing.
    QCheckBox* box(const char* name) const { return form.findChild<QCheckBox*>(QLatin1String(name)); }
    QLineEdit* edit(const char* name) const { return form.findChild<QLineEdit*>(QLatin1String(name)); }
    QPushButton* button(const char* name) const { return form.findChild<QPushButton*>(QLatin1String(name)); }
    // Finds the date group by name and returns its radio buttons in findChildren order, which the
    // tests treat as item order: 0 afblijven, 1 dd-mm-jjjj, 2 d-m-jjjj, as frameTabsAndButtons
    // checks.
    QList<QRadioButton*> datum() const {
        return form.findChild<QWidget*>(QStringLiteral("rgrpWeergaveDatumAanpassen"))->findChildren<QRadioButton*>();
    }
    // Index of the first checked date item, or -1 when none is checked, matching the -1 that
    // DatumAanpassen holds for "no choice".
    int datumChoice() const {
        const auto items = datum();
        for (int i = 0; i < items.size(); ++i)
            if (items[i]->isChecked()) return i;
        return -1;
    }
};

}  // namespace

// Each private slot is one test case; QTest::qExec runs them in the order they are declared.
class OptionsDialogTest : public QObject {
    Q_OBJECT
private slots:
    void frameTabsAndButtons();
    void firstRunShowsNothingChosen();
    void eachBoxShowsAndStoresItsOwnOption();
    void everyOptionSurvivesSluitenAndReading();
    void afblijvenStoredDisablesCapitalsAndSluitenClearsThem();
    void afblijvenClickUnchecksCapitalsBothWays();
    void annulerenWritesNothing();
    void toevoegenAddsPrefixAndKeepsEdits();
    void screenshotsOfEveryTab();
};

void OptionsDialogTest::frameTabsAndButtons() {
    Sandbox sandbox;
    Dialog d;
    QCOMPARE(d.form.windowTitle(), QStringLiteral("Opties"));
    // The exact size, together with minimum equal to maximum, means the dialog opens at this size
    // and cannot be resized.
    QCOMPARE(d.form.size(), QSize(317, 371));
    QCOMPARE(d.form.minimumSize(), d.form.maximumSize());
    QVERIFY(d.form.windowFlags() & Qt::WindowStaysOnTopHint);
    const auto* tabs = d.form.findChild<QTabWidget*>(QStringLiteral("pcOpties"));
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i) captions << tabs->tabText(i);
    QCOMPARE(captions, (QStringList{QStringLiteral("Algemeen"), QStringLiteral("Bij inlezen"),
                                    QStringLiteral("GedCom"), QStringLiteral("Uitvoer"),
                                    QStringLiteral("Weergave")}));
    QCOMPARE(tabs->currentIndex(), 0);
    // Every tab shows at once, without scrolling the tab bar, and its whole caption.
    const QTabBar* bar = tabs->tabBar();
    // If the last tab ended past the widget's width, the tab bar would need scroll arrows; this
    // proves all five tabs fit side by side.
    QVERIFY(bar->tabRect(tabs->count() - 1).right() < tabs->width());
    for (int i = 0; i < tabs->count(); ++i) {
        // Builds the style option the bar would paint tab i with, so subElementRect returns the
        // real text area; if that area is narrower than the caption's advance, the style would
        // elide the caption.
        QStyleOptionTab tab;
        tab.initFrom(bar);
        tab.rect = bar->tabRect(i);
        tab.text = bar->tabText(i);
        tab.shape = bar->shape();
        const QRect text = bar->style()->subElementRect(QStyle::SE_TabBarTabText, &tab, bar);
        QVERIFY2(text.width() >= bar->fontMetrics().horizontalAdvance(tab.text), qPrintable(tab.text));
    }
    // Annuleren must sit to the left of Sluiten.
    QVERIFY(d.button("iebtnAnnuleren")->x() < d.button("iebtnSluiten")->x());
    for (const char* name : {"iebtnAnnuleren", "iebtnSluiten", "iebtnAlgemeenToevoegenVoorzetsels"})
        QVERIFY2(d.button(name)->font().bold(), name);

    QStringList groups;
    for (const QGroupBox* group : d.form.findChildren<QGroupBox*>()) groups << group->title();
    // Group titles are compared exactly, so their leading and trailing spaces are part of what is
    // tested.
    for (const char* title : {" Bij uitvoer weglaten ", " Bij uitvoer toevoegen ", "Toch weergeven ",
                              " datum aanpassen ", " grote letters "})
        QVERIFY2(groups.contains(QLatin1String(title)), title);
    QStringList items;
    for (const QRadioButton* item : d.datum()) items << item->text();
    QCOMPARE(items, (QStringList{QStringLiteral("afblijven (zoals in het GedCom-bestand)"),
                                 QStringLiteral("aanpassen naar dd-mm-jjjj"),
                                 QStringLiteral("aanpassen naar d-m-jjjj")}));
    QStringList labels;
    for (const QLabel* label : d.form.findChildren<QLabel*>()) labels << label->text();
    // Each edit's label, and the label of the prefix field, must be present with exactly this
    // text.
    for (const EditCase& e : kEditCases) QVERIFY2(labels.contains(QLatin1String(e.label)), e.label);
    QVERIFY(labels.contains(QStringLiteral("Toevoegen voorzetsels")));
}

void OptionsDialogTest::firstRunShowsNothingChosen() {
    Sandbox sandbox;
    ReadSettings();  // no settings file yet
    Dialog d;
    // On a first run every box is unchecked and none is disabled, so the afblijven rule is not in
    // force without a stored afblijven.
    for (const QCheckBox* box : d.form.findChildren<QCheckBox*>()) {
        QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
        QVERIFY2(box->isEnabled(), qPrintable(box->objectName()));
    }
    for (const QLineEdit* edit : d.form.findChildren<QLineEdit*>())
        QVERIFY2(edit->text().isEmpty(), qPrintable(edit->objectName()));
    // No date item is checked when no choice has been stored.
    QCOMPARE(d.datumChoice(), -1);

    // Closing without a choice keeps "no choice" in the file.
    d.button("iebtnSluiten")->click();
    // The in-memory value is set to 1 first, so the following read can only pass by overwriting it
    // with the -1 that Sluiten wrote to the file.
    Opties().DatumAanpassen = 1;
    ReadSettings();
    QCOMPARE(Opties().DatumAanpassen, -1);
}

// For each box in turn, only its option is set, so the box that turns up checked proves which
// option it reads; after Sluiten, only that option must come back true.
void OptionsDialogTest::eachBoxShowsAndStoresItsOwnOption() {
    for (const BoxCase& c : kBoxCases) {
        Sandbox sandbox;
        // A fresh Sandbox per case, so no option from the previous case is still set.
        Opties().*c.option = true;
        Dialog d;
        QVERIFY2(d.box(c.name), c.name);
        QCOMPARE(d.box(c.name)->text(), QLatin1String(c.caption));
        for (const QCheckBox* box : d.form.findChildren<QCheckBox*>())
            QVERIFY2(box->isChecked() == (box->objectName() == QLatin1String(c.name)), c.name);

        // Cleared in memory before Sluiten, so the later check can only pass if Sluiten copies the
        // checked box back into the option.
        Opties().*c.option = false;
        d.button("iebtnSluiten")->click();
        for (const BoxCase& other : kBoxCases)
            QVERIFY2(Opties().*other.option == (other.option == c.option), other.name);
    }
    for (const EditCase& c : kEditCases) {
        Sandbox sandbox;
        Opties().*c.option = "map \xE9\xE9n";  // Windows-1252 e-acute
        Dialog d;
        // The edit shows the stored single-byte text as the QString the test spells out.
        QCOMPARE(d.edit(c.name)->text(), QStringLiteral(u"map één"));
        d.edit(c.name)->setText(QStringLiteral(u"andere map ë"));
        d.button("iebtnSluiten")->click();
        // Sluiten stores the edited text back in the single-byte form the expected bytes show, not
        // as the edit's own string.
        QCOMPARE(Opties().*c.option, std::string("andere map \xEB"));
    }
}

void OptionsDialogTest::everyOptionSurvivesSluitenAndReading() {
    // Two opposite patterns, so that every box is stored both ways and two
    // boxes that shared an option could not both come back right.
    for (int pattern = 0; pattern < 2; ++pattern) {
        Sandbox sandbox;
        Dialog first;
        // i counts only the boxes that are set, so the alternation is unbroken by the skipped
        // afblijven box; with pattern 0 the first, third, … set boxes are checked, and with
        // pattern 1 the others.
        int i = 0;
        for (const BoxCase& c : kBoxCases)
            if (c.option != &Settings::AfblijvenGroot) first.box(c.name)->setChecked((i++ + pattern) % 2 == 0);
        for (const EditCase& c : kEditCases)
            first.edit(c.name)->setText(QStringLiteral("  %1 %2 ").arg(QLatin1String(c.label)).arg(pattern));
        // pattern + 1 picks item 1 on the first pass and item 2 on the second, so the stored date
        // choice differs between passes.
        first.datum()[pattern + 1]->setChecked(true);
        first.button("iebtnSluiten")->click();

        // Resets the in-memory options to their defaults, so the second dialog can only show the
        // values that come back from the settings file.
        Opties() = Settings{};
        ReadSettings();
        Dialog second;
        for (const BoxCase& c : kBoxCases)
            QVERIFY2(second.box(c.name)->isChecked() == first.box(c.name)->isChecked(), c.name);
        for (const EditCase& c : kEditCases) QCOMPARE(second.edit(c.name)->text(), first.edit(c.name)->text());
        QCOMPARE(second.datumChoice(), pattern + 1);
        // The date choice must come back both in the control and in the option itself.
        QCOMPARE(Opties().DatumAanpassen, pattern + 1);
    }
}

void OptionsDialogTest::afblijvenStoredDisablesCapitalsAndSluitenClearsThem() {
    Sandbox sandbox;
    Opties().AfblijvenGroot = true;
    Opties().RoepnaamGroot = Opties().VoornamenGroot = Opties().VoorzetselsGroot = true;
    Opties().AchternaamGroot = Opties().PlaatsnamenGroot = true;
    // Written to the file and read back, so the dialog starts from options that went through the
    // file, not only from memory.
    WriteSettings();
    ReadSettings();
    Dialog d;
    QVERIFY(d.box("cbxWeergaveAfblijven")->isChecked());
    // Although all five capital options are stored as true, a stored afblijven shows them
    // unchecked and disabled.
    for (const char* name : kCapitalBoxes) {
        QVERIFY2(!d.box(name)->isChecked(), name);
        QVERIFY2(!d.box(name)->isEnabled(), name);
    }
    // Sluiten stores what the controls show, so the capital options become false in the file while
    // afblijven stays true.
    d.button("iebtnSluiten")->click();
    Opties() = Settings{};
    ReadSettings();
    QVERIFY(Opties().AfblijvenGroot);
    for (bool Settings::*capital : {&Settings::RoepnaamGroot, &Settings::VoornamenGroot, &Settings::VoorzetselsGroot,
                                    &Settings::AchternaamGroot, &Settings::PlaatsnamenGroot})
        QVERIFY(!(Opties().*capital));
}

// Two capitals start checked; clicking afblijven on unchecks and disables all five, and clicking
// it off re-enables them but leaves them unchecked, not restored to their earlier state.
void OptionsDialogTest::afblijvenClickUnchecksCapitalsBothWays() {
    Sandbox sandbox;
    Opties().VoornamenGroot = Opties().AchternaamGroot = true;
    Dialog d;
    QVERIFY(d.box("cbxWeergaveVoornamen")->isChecked());
    d.box("cbxWeergaveAfblijven")->click();
    for (const char* name : kCapitalBoxes) QVERIFY2(!d.box(name)->isChecked() && !d.box(name)->isEnabled(), name);
    d.box("cbxWeergaveAfblijven")->click();
    for (const char* name : kCapitalBoxes) QVERIFY2(!d.box(name)->isChecked() && d.box(name)->isEnabled(), name);
}

void OptionsDialogTest::annulerenWritesNothing() {
    Sandbox sandbox;
    Opties().hdNoFam = true;
    Opties().SjabloonRTFBestanden = "sjabloon.rtf";
    // A copy of the options before the dialog opens, to prove afterwards that the template path
    // was not changed.
    const Settings before = Opties();
    Dialog d;
    d.box("cbxUitvoerNoFam")->setChecked(false);
    d.box("cbxGedComLiving")->setChecked(true);
    d.edit("edtAlgemeenSjabloonRTFBestanden")->setText(QStringLiteral("ander.rtf"));
    // Edits of every kind are made (a box on, a box off, a text, a date item) so Annuleren is
    // shown to discard each kind.
    d.datum()[2]->setChecked(true);
    d.button("iebtnAnnuleren")->click();
    QVERIFY(!d.form.isVisible());
    // No settings file exists afterwards: Annuleren writes nothing to disk.
    QVERIFY(!std::filesystem::exists(sandbox.SettingsFile()));
    QVERIFY(Opties().hdNoFam);
    QVERIFY(!Opties().expLiving);
    QCOMPARE(Opties().SjabloonRTFBestanden, before.SjabloonRTFBestanden);
    // The date option stays at -1, the "no choice" value, although item 2 was checked in the
    // dialog.
    QCOMPARE(Opties().DatumAanpassen, -1);
    // The controls are back at the options.
    QVERIFY(d.box("cbxUitvoerNoFam")->isChecked());
    QCOMPARE(d.datumChoice(), -1);
}

void OptionsDialogTest::toevoegenAddsPrefixAndKeepsEdits() {
    Sandbox sandbox;
    // Collects the messages the program would show, so the test can count them and read their
    // text.
    ScopedRecorder recorder;
    // The list beside the program is in use; the user's own copy starts from it.
    Run().ProgrammaMap = sandbox.work.path();
    sandbox.Write("Voorzetsels.txt", "van der \nvan \n");
    // Loads the prefix list from the program folder set just above, which makes it the list in
    // use.
    LoadPrefixes(WordFileFolders());
    // Set so the test can see that adding a prefix clears it.
    Run().Ingelezen = true;
    Dialog d;
    // An unrelated edit, to check at the end that adding a prefix leaves the other fields as the
    // user left them.
    d.edit("edtAlgemeenAfbeeldingBestanden")->setText(QStringLiteral("/foto's"));
    // The user's own prefix file, which adding writes to instead of the list beside the program.
    const std::filesystem::path own = UserFolder() / "Voorzetsels.txt";

    // The trailing space is part of the prefix and is kept in the file and in memory.
    d.edit("edtAlgemeenToevoegenVoorzetsels")->setText(QStringLiteral(u"tèn "));
    QTest::keyClick(d.edit("edtAlgemeenToevoegenVoorzetsels"), Qt::Key_Return);  // Enter adds as well
    // A successful add shows no message.
    QVERIFY(recorder.messages.empty());
    QVERIFY(d.edit("edtAlgemeenToevoegenVoorzetsels")->text().isEmpty());
    // The user's copy starts with the program's lines and ends with the new prefix, each line
    // ending in CR LF, with the text stored as the single-byte bytes shown.
    QCOMPARE(testing_support::ReadBytes(own), std::string("van der \r\nvan \r\nt\xE8n \r\n"));
    // The list beside the program gets no new line.
    QCOMPARE(testing_support::ReadBytes(sandbox.work / "Voorzetsels.txt"), std::string("van der \r\nvan \r\n"));
    // The in-memory prefix list also gains the new entry, at its end.
    QCOMPARE(Voorzetsels().back(), std::string("t\xE8n "));
    // A successful add clears Run().Ingelezen.
    QVERIFY(!Run().Ingelezen);

    // A copy that cannot be written: the message names it, the field keeps its text.
    Run().Ingelezen = true;
    // A directory in place of the user's file makes the write fail, which leads to the message
    // checked below.
    std::filesystem::remove(own);
    std::filesystem::create_directory(own);
    d.edit("edtAlgemeenToevoegenVoorzetsels")->setText(QStringLiteral("ten have "));
    d.button("iebtnAlgemeenToevoegenVoorzetsels")->click();
    QCOMPARE(recorder.messages.size(), std::size_t(1));
    // The message gives the failure, then on the next line the path and the reason.
    QCOMPARE(recorder.messages[0], "Toevoegen niet gelukt.\n" + PathText(own) + " (geen gewoon bestand)");
    QCOMPARE(d.edit("edtAlgemeenToevoegenVoorzetsels")->text(), QStringLiteral("ten have "));
    // A failed add leaves Run().Ingelezen as it was.
    QVERIFY(Run().Ingelezen);
    QCOMPARE(d.edit("edtAlgemeenAfbeeldingBestanden")->text(), QStringLiteral("/foto's"));
    QVERIFY(d.form.isVisible());  // Enter did not close the dialog
}

void OptionsDialogTest::screenshotsOfEveryTab() {
    Sandbox sandbox;
    Opties().BestandenPathUitvoer = "/home/gebruiker/Stambomen/uitvoer";
    // Options that check a few boxes and fill a long path, so the screenshots show controls in
    // use.
    Opties().expNoIndi = Opties().hdLiving = true;
    Opties().DatumAanpassen = 1;
    Dialog d;
    auto* tabs = d.form.findChild<QTabWidget*>(QStringLiteral("pcOpties"));
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        // Nothing on a tab reaches beyond the tab sheet.
        const QWidget* page = tabs->widget(i);
        for (const QWidget* child : page->findChildren<QWidget*>()) {
            // The child's rectangle in page coordinates must lie wholly inside the page, which
            // catches controls placed or sized past the sheet's edge.
            const QRect r(child->mapTo(page, QPoint(0, 0)), child->size());
            QVERIFY2(page->rect().contains(r), qPrintable(child->objectName() + QLatin1Char(' ') + tabs->tabText(i)));
            if (const auto* box = qobject_cast<const QCheckBox*>(child))
                QVERIFY2(box->sizeHint().width() <= box->width(), qPrintable(box->objectName()));
        }
        // The file name is "opties-" plus the tab caption without spaces, in lower case; "Bij
        // inlezen" gives "opties-bijinlezen".
        SaveScreenshot(d.form, QStringLiteral("opties-") + tabs->tabText(i).remove(QLatin1Char(' ')).toLower());
    }
}

// Runs every test slot of the class with the given command-line arguments and returns QTest's
// result, 0 when all pass.
int RunOptionsDialogTests(int argc, char** argv) {
    OptionsDialogTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "options_dialog_test.moc"

using namespace brantovel;
