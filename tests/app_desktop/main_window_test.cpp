// The main window on the offscreen platform: layout, start state, the import
// through its dialog, the output frame, the settings buttons and F1.
#include <QDesktopServices>
#include <sys/mount.h>
#include <unistd.h>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "app/desktop/about_box.h"
#include "app/desktop/help.h"
#include "app/desktop/main_window.h"
#include "app/desktop/options_dialog.h"
#include "app/desktop/qt_interface.h"
#include "app/run_state.h"
#include "app/settings.h"
#include "store/store.h"
#include "tests/app_desktop/desktop_fixture.h"

namespace {

// Collects the addresses that the window asks the desktop to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Every URL the handler received, in call order. Tests compare it with what a button or
    // OpenHelpFile asked for.
    QList<QUrl> urls;
    // Registers this object's open slot for the four schemes, so QDesktopServices::openUrl calls
    // for them are recorded here and do not start a browser, mail program or viewer. A catcher
    // must exist before the clicks it is meant to see.
    UrlCatcher() {
        for (const char* scheme : {"mailto", "http", "https", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    // Unregisters the same four schemes, so no URL from a later test is delivered to a destroyed
    // object.
    ~UrlCatcher() override {
        for (const char* scheme : {"mailto", "http", "https", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
public slots:
    // Qt calls this by its name "open", as passed to setUrlHandler. It must therefore stay a slot
    // that takes a QUrl.
    void open(const QUrl& url) { urls << url; }
};

// The texts a label showed on screen: commands run without the event loop,
// so a text only shows when the panel is repainted at once.
class PaintSpy : public QObject {
public:
    // Label text at each paint event, in order. A passing text such as "GedCombestand inlezen..."
    // appears here only if the command repainted the label while it was running.
    QStringList painted;
    explicit PaintSpy(QLabel* label) : label_(label) { label->installEventFilter(this); }
    // Returns false, so the paint still goes ahead and the filter only watches. The text is read
    // when the paint event arrives, which is the text being drawn.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted << label_->text();
        return false;
    }

private:
    // Not owned. In the tests the spy is declared after the Window, so it is destroyed before the
    // label.
    QLabel* label_;
};

// A started window whose dialogs answer from the test.
struct Window {
    // The main window under test. The lambdas installed in the constructor capture this struct and
    // write into messages.
    TfrmBrantovel form;
    QStringList messages;
    QString nextFile;  // what the open dialog returns; empty is Cancel
    // Installs the callbacks before showing the window, so no modal box blocks a test. Every text
    // shown or asked is appended to messages, and every yes/no question gets No until a test
    // replaces askYesNo.
    Window() {
        form.Interface().showMessage = [this](QWidget*, const QString& text) { messages << text; };
        form.Interface().askYesNo = [this](QWidget*, const QString& text) { messages << text; return false; };
        // Ignores the start folder the window passes in. openDialogStartsWhereTheLastImportWas
        // installs its own version to record it.
        form.chooseGedCom = [this](QWidget*, const QString&) { return nextFile; };
        form.show();
        // Recorded once the window is shown. Tests that rely on paint events through PaintSpy
        // check it first, because an unexposed window gets none.
        exposed = QTest::qWaitForWindowExposed(&form);
    }
    bool exposed;
    // Finds the label by object name, such as pnlBerichten or pnlTijd, and returns its current
    // text, not what was painted.
    QString panel(const char* name) const { return form.findChild<QLabel*>(QLatin1String(name))->text(); }
    QPushButton* button(const char* name) const { return form.findChild<QPushButton*>(QLatin1String(name)); }
    // Sets what the open dialog answers, then clicks the import button. The whole import runs
    // inside click(), so its results can be checked right after this returns.
    void import(const std::filesystem::path& file) {
        nextFile = QString::fromStdString(file.string());
        button("iebtnInvoerGedCom")->click();
    }
};

// Matches the elapsed time that the time panel shows after a command: four fields of two digits,
// such as 00:00:00:01. The start text "gestart om ..." does not match it.
const QRegularExpression kElapsed(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d:\\d\\d$"));

}  // namespace

// Each private slot is one QtTest test function. qExec in RunMainWindowTests runs them in the
// order they are declared.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void layoutFollowsTheFixedDesign();
    void startsWithOutputsDisabledAndPlaceholders();
    void startUpReadsTheSettings();
    void importShowsCountsAndEnablesWrittenOutputs();
    void cancelledImportKeepsTreeAndResetsPanels();
    void badLevelShowsErrorAndKeepsPreviousTree();
    void outputFillsEmptyOutputFolderAndOptionsShowIt();
    void hlpButtonWarnsFirstAndWritesOnlyOnYes();
    void realOpenDialogReturnsChosenFile();
    void messageBoxesHaveTitleButtonsAndLineBreaks();
    void statusPanelsShowWindowsText();
    void messageOfADialogStandsOnThatDialog();
    void settingsButtonsOpenTheirTargets();
    void f1PassesHelpContextOfFocusedControl();
    void helpFileOpensOnlyWhenBesideTheProgram();
    void clicksDuringACommandAreDropped();
    void aReadOnlyOutputFolderGivesOneBoxPerOutput();
    void openDialogStartsWhereTheLastImportWas();
};

void MainWindowTest::layoutFollowsTheFixedDesign() {
    Sandbox sandbox;
    Window w;
    // A fixed 484 by 317 size, with the minimum equal to the maximum, so the window cannot be
    // resized. The maximise button is off and the minimise button on.
    QCOMPARE(w.form.size(), QSize(484, 317));
    QCOMPARE(w.form.minimumSize(), w.form.maximumSize());
    QVERIFY(!(w.form.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(w.form.windowFlags() & Qt::WindowMinimizeButtonHint);

    const struct {
        const char* name;
        const char* caption;
    } groups[] = {{"gbxInvoer", " Invoer van : "}, {"gbxUivoerNaar", " Uitvoer naar : "},
                  {"gbxInstellingen", " Instellingen : "}};
    // All three group boxes have the same 149 by 264 size. Each caption is compared exactly, with
    // its leading and trailing spaces.
    for (const auto& g : groups) {
        const auto* box = w.form.findChild<QGroupBox*>(QLatin1String(g.name));
        QVERIFY2(box, g.name);
        QCOMPARE(box->title(), QLatin1String(g.caption));
        QCOMPARE(box->size(), QSize(149, 264));
    }

    // Every button: caption, bold, its slot (30 pixels apart) and size.
    const struct {
        const char* name;
        const char* caption;
        const char* group;
        int slot;
    } buttons[] = {
        {"iebtnInvoerGedCom", "GedCom", "gbxInvoer", 0},
        {"iebtnUitvoerGezinsBladen", "GezinsBladen", "gbxUivoerNaar", 0},
        {"iebtnUitvoerHLPBestanden", "HLP bestanden", "gbxUivoerNaar", 1},
        {"iebtnUitvoerCHMBestanden", "CHM bestanden", "gbxUivoerNaar", 2},
        {"iebtnUitvoerZoeken", "Zoeken", "gbxUivoerNaar", 4},
        {"iebtnUitvoerCSVVerkort", "CSV verkort", "gbxUivoerNaar", 5},
        {"iebtnUitvoerCSV", "CSV bestanden", "gbxUivoerNaar", 6},
        {"iebtnUitvoerGedCom", "GedCom", "gbxUivoerNaar", 7},
        {"iebtnInstellingenOpties", "Opties", "gbxInstellingen", 0},
        {"iebtnInstellingenEmail", "Email", "gbxInstellingen", 5},
        {"iebtnInstellingenHomePagina", "HomePagina", "gbxInstellingen", 6},
        {"iebtnInstellingenInfo", "Info", "gbxInstellingen", 7},
    };
    // Slots count from the top of the import button, so slot 4 lies 120 pixels below it. Output
    // slot 3 and settings slots 1 to 4 have no button.
    const int firstTop = w.button("iebtnInvoerGedCom")->y();
    for (const auto& b : buttons) {
        const QPushButton* button = w.button(b.name);
        QVERIFY2(button, b.name);
        QCOMPARE(button->text(), QLatin1String(b.caption));
        QCOMPARE(button->parentWidget()->objectName(), QLatin1String(b.group));
        QVERIFY2(button->font().bold(), b.name);
        QCOMPARE(button->size(), QSize(131, 25));
        QCOMPARE(button->y(), firstTop + 30 * b.slot);
        // The caption fits the button.
        QVERIFY2(QFontMetrics(button->font()).horizontalAdvance(button->text()) < button->width() - 8, b.name);
    }
    QCOMPARE(w.button("iebtnAfsluiten")->text(), QStringLiteral("Afsluiten"));
    QVERIFY(w.button("iebtnAfsluiten")->font().bold());

    const QLabel* message = w.form.findChild<QLabel*>(QStringLiteral("pnlBerichten"));
    const QLabel* time = w.form.findChild<QLabel*>(QStringLiteral("pnlTijd"));
    // The message panel is 484 - 293 = 191 pixels wide.
    QCOMPARE(message->width(), 484 - 293);
    // The time panel, the last one, reaches to the end of the status bar, so
    // that the start time shows whole.
    QVERIFY(time->width() >= 80);
    QVERIFY(time->geometry().right() < w.button("iebtnAfsluiten")->x());
    // The widest texts expected in the time panel, the start notice and an elapsed time of 99
    // days, must fit its contents rectangle and not just its outer width.
    for (const char* text : {"gestart om 23:59:59", "99:23:59:59"})
        QVERIFY2(time->fontMetrics().horizontalAdvance(QLatin1String(text)) < time->contentsRect().width(), text);
    // The count message for 75000 persons and 25000 families must fit the message panel as well.
    QVERIFY(message->fontMetrics().horizontalAdvance(QStringLiteral("personen: 75000; gezinnen: 25000")) <
            message->contentsRect().width());
    // The status bar takes the bottom 41 pixels: 276 + 41 = 317, the height of the window.
    QVERIFY(w.form.findChild<QWidget*>(QStringLiteral("pnlStatusbalk"))->geometry() == QRect(0, 276, 484, 41));
}

void MainWindowTest::startsWithOutputsDisabledAndPlaceholders() {
    Sandbox sandbox;
    Window w;
    QCOMPARE(w.form.windowTitle(), QStringLiteral("Brantovel"));
    // Every output in AlleUitvoer starts disabled, including those whose writers exist, because no
    // tree has been read yet.
    for (Uitvoer output : AlleUitvoer) QVERIFY(!w.form.OutputButton(output)->isEnabled());
    QVERIFY(w.button("iebtnInvoerGedCom")->isEnabled());
    QCOMPARE(w.panel("pnlBerichten"), QStringLiteral("berichten"));
    QCOMPARE(w.panel("pnlTijd"), QStringLiteral("dd:uu:mm"));
    QVERIFY(w.messages.isEmpty());
    // Saved only for a visual check. A failed save fails the test through QVERIFY2 in
    // SaveScreenshot.
    SaveScreenshot(w.form, QStringLiteral("hoofdvenster-start"));
}

void MainWindowTest::startUpReadsTheSettings() {
    Sandbox sandbox;
    // Non-default values are written to the sandbox settings file, then the in-memory settings are
    // reset. The values can only come back if the window's start-up reads that file.
    Opties().BestandenPathUitvoer = "/ergens/uitvoer";
    Opties().hdLiving = true;
    WriteSettings();
    Opties() = Settings{};
    Run().Ingelezen = true;  // the start-up clears the run state
    // Cleared, so the check below shows that the start-up filled it in from the application
    // directory.
    Run().ProgrammaMap.clear();
    Window w;
    QCOMPARE(UitvoerMap(), std::string("/ergens/uitvoer"));
    QVERIFY(Opties().hdLiving);
    QVERIFY(!Run().Ingelezen);
    QCOMPARE(Run().ProgrammaMap.string(), QCoreApplication::applicationDirPath().toStdString());
}

void MainWindowTest::importShowsCountsAndEnablesWrittenOutputs() {
    Sandbox sandbox;
    Window w;
    QVERIFY(w.exposed);
    PaintSpy message(w.form.findChild<QLabel*>(QStringLiteral("pnlBerichten")));
    // The import runs within the click. Afterwards no message was shown, and the spy saw the busy
    // text painted partway through.
    w.import(sandbox.Write("naam.ged", kSmallTree));
    QVERIFY2(w.messages.isEmpty(), qPrintable(w.messages.join(QLatin1Char('|'))));
    QVERIFY2(message.painted.contains(QStringLiteral("GedCombestand inlezen...")), qPrintable(message.painted.join('|')));
    // The title carries only the file name, without its folder.
    QCOMPARE(w.form.windowTitle(), QStringLiteral("Brantovel (naam.ged)"));
    QCOMPARE(w.panel("pnlBerichten"), QStringLiteral("personen: 3; gezinnen: 1"));
    QVERIFY2(kElapsed.match(w.panel("pnlTijd")).hasMatch(), qPrintable(w.panel("pnlTijd")));
    // Each output button's state follows OutputAvailable. The loop below then requires the seven
    // listed outputs to be enabled.
    for (Uitvoer output : AlleUitvoer) QCOMPARE(w.form.OutputButton(output)->isEnabled(), OutputAvailable(output));
    // The writers that have landed: the site, HLP, CHM, the search dialog, both CSV tables and the GEDCOM export.
    for (Uitvoer output : {Uitvoer::GezinsBladen, Uitvoer::HLPBestanden, Uitvoer::CHMBestanden, Uitvoer::Zoeken, Uitvoer::CSVVerkort,
                           Uitvoer::CSVBestanden, Uitvoer::GedCom})
        QVERIFY(w.form.OutputButton(output)->isEnabled());
    // Import stays enabled, so another tree can be read over this one.
    QVERIFY(w.button("iebtnInvoerGedCom")->isEnabled());
    SaveScreenshot(w.form, QStringLiteral("hoofdvenster-na-inlezen"));
}

void MainWindowTest::cancelledImportKeepsTreeAndResetsPanels() {
    Sandbox sandbox;
    Window w;
    // First a real import, then an empty answer from the dialog. The tree, title and enabled
    // outputs remain, while both panels fall back to their placeholders with no message.
    w.import(sandbox.Write("naam.ged", kSmallTree));
    w.nextFile.clear();
    w.button("iebtnInvoerGedCom")->click();
    QCOMPARE(w.form.windowTitle(), QStringLiteral("Brantovel (naam.ged)"));
    QVERIFY(w.form.OutputButton(Uitvoer::GedCom)->isEnabled());
    QCOMPARE(TheStore().HoogstePersoonNr, 3);
    QCOMPARE(w.panel("pnlBerichten"), QStringLiteral("berichten"));
    QCOMPARE(w.panel("pnlTijd"), QStringLiteral("dd:uu:mm"));
    QVERIFY(w.messages.isEmpty());
}

void MainWindowTest::badLevelShowsErrorAndKeepsPreviousTree() {
    Sandbox sandbox;
    Window w;
    w.import(sandbox.Write("naam.ged", kSmallTree));
    // The third line has level X, so this import fails partway, after the small tree was already
    // loaded.
    w.import(sandbox.Write("kapot.ged", "0 HEAD\n0 @I1@ INDI\nX NAME Klaas /Fout/\n0 TRLR\n"));
    QCOMPARE(w.messages.size(), 1);
    // The error's own text, which names the wrong level.
    QCOMPARE(w.messages.first(), QStringLiteral("'X' is not a valid integer value\n(regel 3 van kapot.ged)"));
    // The panels keep the texts of the interrupted import.
    QCOMPARE(w.panel("pnlBerichten"), QStringLiteral("GedCombestand inlezen..."));
    // The time panel still shows the start notice, not an elapsed time.
    QVERIFY2(w.panel("pnlTijd").startsWith(QStringLiteral("gestart om ")), qPrintable(w.panel("pnlTijd")));
    SaveScreenshot(w.form, QStringLiteral("hoofdvenster-na-fout"));
    QCOMPARE(w.form.windowTitle(), QStringLiteral("Brantovel (naam.ged)"));
    QVERIFY(w.form.OutputButton(Uitvoer::GedCom)->isEnabled());
    // The failed import leaves the read flag and the store as they were: 3 persons, and person 3
    // is still Piet.
    QVERIFY(Run().Ingelezen);
    QCOMPARE(TheStore().HoogstePersoonNr, 3);
    QCOMPARE(std::string_view(TheStore().Person(3).Voornamen), std::string_view("Piet"));
    // The outputs still name the tree that is loaded, not the file that failed.
    QCOMPARE(Run().InvoerBestand, std::string("naam.ged"));
    QCOMPARE(Run().BasisNaam.string(), std::string("naam"));
    // The busy cursor set during the import is gone, even though the import ended in an error.
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
}

void MainWindowTest::outputFillsEmptyOutputFolderAndOptionsShowIt() {
    Sandbox sandbox;
    Window w;
    // No output folder is set at the start.
    QVERIFY(UitvoerMap().empty());
    w.import(sandbox.Write("naam.ged", kSmallTree));
    QVERIFY(w.exposed);
    PaintSpy message(w.form.findChild<QLabel*>(QStringLiteral("pnlBerichten")));
    w.form.OutputButton(Uitvoer::CSVBestanden)->click();
    QVERIFY2(message.painted.contains(QStringLiteral("CSV bestand schrijven...")), qPrintable(message.painted.join('|')));
    QVERIFY2(w.messages.isEmpty(), qPrintable(w.messages.join(QLatin1Char('|'))));
    // With no output folder set, the first output fills it in with the input file's folder, here
    // the work folder. The output then goes into the naam subfolder, named after the base name.
    QCOMPARE(UitvoerMap(), PathText(sandbox.work.path()));
    QVERIFY(std::filesystem::exists(sandbox.work / "naam"));

    QString shown;
    // runDialog stands in for running the dialog modally. The test shows the options dialog, reads
    // its output folder field and closes it with Sluiten, with no user needed.
    w.form.runDialog = [&](QDialog& dialog) {
        QVERIFY(dynamic_cast<TfrmOpties*>(&dialog));
        dialog.show();
        shown = dialog.findChild<QLineEdit*>(QStringLiteral("edtAlgemeenUitvoerBestanden"))->text();
        dialog.findChild<QPushButton*>(QStringLiteral("iebtnSluiten"))->click();
    };
    w.button("iebtnInstellingenOpties")->click();
    // The field shows the native path string, while UitvoerMap holds the text that PathText gives
    // for it.
    QCOMPARE(shown, QString::fromStdString(sandbox.work.str()));
    // Clearing the settings and reading the file back shows that the filled-in folder was saved as
    // well.
    Opties() = Settings{};
    ReadSettings();
    QCOMPARE(UitvoerMap(), PathText(sandbox.work.path()));
}

void MainWindowTest::hlpButtonWarnsFirstAndWritesOnlyOnYes() {
    Sandbox sandbox;
    Window w;
    w.import(sandbox.Write("naam.ged", kSmallTree));
    // The HLP output is given a minimal RTF template written into the work folder.
    Opties().SjabloonRTFBestanden = sandbox.Write("sjabloon.rtf", "{\\rtf1}").string();
    const std::filesystem::path folder = sandbox.work / "naam" / "HLPBestanden";
    const QString warning = QStringLiteral(
        "Deze uitvoer gaat op een zeer snelle machine\n8 tot 10 minuten duren per 50 gezinnen.\n\nWilt u toch doorgaan ?");

    // No: nothing is written and both panels show their placeholders.
    w.form.OutputButton(Uitvoer::HLPBestanden)->click();
    // The default askYesNo answers No: one message, the warning, and no folder is created.
    QCOMPARE(w.messages, QStringList{warning});
    QVERIFY(!std::filesystem::exists(folder));
    QCOMPARE(w.panel("pnlBerichten"), QStringLiteral("berichten"));
    QCOMPARE(w.panel("pnlTijd"), QStringLiteral("dd:uu:mm"));

    // Yes: the documents, the contents and the project file.
    w.messages.clear();
    // From here on the question is answered Yes, and its text is still recorded.
    w.form.Interface().askYesNo = [&](QWidget*, const QString& text) { w.messages << text; return true; };
    PaintSpy message(w.form.findChild<QLabel*>(QStringLiteral("pnlBerichten")));
    w.form.OutputButton(Uitvoer::HLPBestanden)->click();
    QCOMPARE(w.messages, QStringList{warning});
    // For the three-person tree this gives three RTF documents, plus the contents file and the
    // project file.
    for (const char* file : {"HLPBestand001.rtf", "HLPBestand002.rtf", "HLPBestand003.rtf", "GezinsBladen.cnt",
                             "GezinsBladen.hpj"})
        QVERIFY2(std::filesystem::is_regular_file(folder / file), file);
    // While running, the panel was painted with the progress text and its counter. Afterwards it
    // keeps the text without the counter.
    QVERIFY2(message.painted.contains(QStringLiteral("HLP bestanden schrijven... : 1")), qPrintable(message.painted.join('|')));
    QCOMPARE(w.panel("pnlBerichten"), QStringLiteral("HLP bestanden schrijven..."));
    QVERIFY2(kElapsed.match(w.panel("pnlTijd")).hasMatch(), qPrintable(w.panel("pnlTijd")));

    // Again: the warning, then refused with one message and nothing after it.
    w.messages.clear();
    w.form.OutputButton(Uitvoer::HLPBestanden)->click();
    // The third click asks again before the folder is checked. The messages are the warning first,
    // then the refusal, because naam/HLPBestanden now exists.
    QCOMPARE(w.messages.size(), 2);
    QVERIFY2(w.messages[1].endsWith(QStringLiteral(" bestaat al.\nDeze moet eerst verwijderd of verplaatst worden,\n"
                                                   "voordat er weer een uitvoer kan plaatsvinden.")),
             qPrintable(w.messages[1]));
    QCOMPARE(w.panel("pnlBerichten"), QStringLiteral("berichten"));
}

void MainWindowTest::realOpenDialogReturnsChosenFile() {
    Sandbox sandbox;
    const auto file = sandbox.Write("stamboom.ged", kSmallTree);
    // The dialog is built and returned configured, so its title, filter and modes can be checked
    // without running it.
    const auto configured = MakeGedComDialog(nullptr, QString::fromStdString(sandbox.work.str()));
    QCOMPARE(configured->windowTitle(), QStringLiteral("GedCom bestanden "));
    QCOMPARE(configured->nameFilters(), QStringList{QStringLiteral("GedCom (*.ged)")});
    QCOMPARE(configured->fileMode(), QFileDialog::ExistingFile);
    QCOMPARE(configured->acceptMode(), QFileDialog::AcceptOpen);

    // The dialog as the button shows it, answered by choosing the file.
    bool answered = false;
    // The zero-delay timer fires once ChooseGedComFile runs the dialog's modal loop. It selects
    // the file and accepts, which ends that loop with the chosen path.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->selectFile(QString::fromStdString(file.string()));
        QMetaObject::invokeMethod(dialog, "accept");
        answered = true;
    });
    QCOMPARE(ChooseGedComFile(nullptr, QString::fromStdString(sandbox.work.str())),
             QString::fromStdString(file.string()));
    QVERIFY(answered);

    // Closing the dialog without accepting makes ChooseGedComFile return an empty string.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    QVERIFY(ChooseGedComFile(nullptr, QString::fromStdString(sandbox.work.str())).isEmpty());
}

void MainWindowTest::messageBoxesHaveTitleButtonsAndLineBreaks() {
    const QString text = QStringLiteral("De directorie /a/b bestaat al.\nDeze moet eerst verwijderd worden.");
    // No Sandbox or window: the boxes are only built and inspected.
    const auto message = MakeMessageBox(nullptr, text);
    QCOMPARE(message->windowTitle(), QStringLiteral("Brantovel"));
    QCOMPARE(message->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(message->text(), text);
    // Plain text, so the \n in a message is a line break and no markup is interpreted.
    QCOMPARE(message->textFormat(), Qt::PlainText);

    const auto question = MakeYesNoWarning(nullptr, text);
    QCOMPARE(question->windowTitle(), QStringLiteral("Brantovel"));
    QCOMPARE(question->icon(), QMessageBox::Warning);
    QCOMPARE(question->standardButtons(), QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(question->textFormat(), Qt::PlainText);

    // Closing the question any other way than Yes is No.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    // The timer runs inside the modal loop of AskWarningYesNo. Closing the box there gives false.
    QVERIFY(!AskWarningYesNo(nullptr, text));
    QTimer::singleShot(0, [] {
        static_cast<QMessageBox*>(QApplication::activeModalWidget())->button(QMessageBox::Yes)->click();
    });
    QVERIFY(AskWarningYesNo(nullptr, text));
}

void MainWindowTest::statusPanelsShowWindowsText() {
    Sandbox sandbox;
    Window w;
    Ui().SetStatusPanel(0, "Zo\xEBken \x80 5");  // Windows-1252: e-umlaut and the euro sign
    // The time panel takes its text unchanged.
    Ui().SetStatusPanel(1, "00:00:00:01");
    QCOMPARE(w.panel("pnlBerichten"), QStringLiteral(u"Zoëken € 5"));
    QCOMPARE(w.panel("pnlTijd"), QStringLiteral("00:00:00:01"));

    // The busy cursor comes and goes once, however often it is asked for.
    Ui().SetBusy(true);
    // The second SetBusy(true) adds no second override cursor, so a single SetBusy(false) below
    // removes it.
    Ui().SetBusy(true);
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // A box that waits for the user shows the normal pointer meanwhile.
    Qt::CursorShape during = Qt::WaitCursor;
    // Reads the cursor at the moment the box would be on screen.
    w.form.Interface().showMessage = [&](QWidget*, const QString&) {
        during = QGuiApplication::overrideCursor()->shape();
    };
    Ui().ShowMessage("bericht");
    QCOMPARE(during, Qt::ArrowCursor);
    // Once the box is gone, the wait cursor is back.
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    Ui().SetBusy(false);
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    // A further SetBusy(false) with no cursor set leaves it that way.
    Ui().SetBusy(false);
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
}

void MainWindowTest::messageOfADialogStandsOnThatDialog() {
    Sandbox sandbox;
    Window w;
    QWidget* owner = nullptr;
    // Records the parent that each message box is given.
    w.form.Interface().showMessage = [&](QWidget* parent, const QString&) { owner = parent; };
    Ui().ShowMessage("op het hoofdvenster");
    QCOMPARE(owner, &w.form);

    testing_support::WriteBytes(sandbox.config / "Quenvar", "");  // no settings folder: "Toevoegen" shows a message
    TfrmOpties options(&w.form);
    // The options dialog is an application-modal child of the main window. The message from its
    // Toevoegen button is then parented to the dialog, not to the window.
    options.setWindowModality(Qt::ApplicationModal);
    options.show();
    options.findChild<QLineEdit*>(QStringLiteral("edtAlgemeenToevoegenVoorzetsels"))->setText(QStringLiteral("ten "));
    options.findChild<QPushButton*>(QStringLiteral("iebtnAlgemeenToevoegenVoorzetsels"))->click();
    QCOMPARE(owner, &options);
}

void MainWindowTest::settingsButtonsOpenTheirTargets() {
    Sandbox sandbox;
    // Created before the clicks, so its handlers are in place when the buttons open their URLs.
    UrlCatcher catcher;
    Window w;
    w.button("iebtnInstellingenEmail")->click();
    w.button("iebtnInstellingenHomePagina")->click();
    QCOMPARE(catcher.urls.size(), 2);
    QCOMPARE(catcher.urls[0], QUrl(QStringLiteral("mailto:") + QLatin1String(MakerEmail)));
    QCOMPARE(catcher.urls[1], QUrl(QLatin1String(MakerHomePage)));

    QString about;
    // The Info dialog is not run. Its label texts are gathered, and it is shown only to take a
    // screenshot.
    w.form.runDialog = [&](QDialog& dialog) {
        QVERIFY(dynamic_cast<TfrmInfo*>(&dialog));
        for (const QLabel* label : dialog.findChildren<QLabel*>()) about += label->text() + QLatin1Char('\n');
        dialog.show();
        SaveScreenshot(dialog, QStringLiteral("info"));
    };
    w.button("iebtnInstellingenInfo")->click();
    for (const char* part : {"Brantovel", ProgrammaVersie, ProgrammaDatum, MakerEmail, MakerHomePage})
        QVERIFY2(about.contains(QLatin1String(part)), part);

    // Afsluiten closes the main window, leaving it hidden.
    w.button("iebtnAfsluiten")->click();
    QVERIFY(!w.form.isVisible());
}

void MainWindowTest::f1PassesHelpContextOfFocusedControl() {
    Sandbox sandbox;
    QList<int> contexts;
    // The HelpService built with this callback collects each context number that an F1 press
    // produces.
    HelpService help([&](int context) { contexts << context; });
    Window w;
    QTest::keyClick(w.button("iebtnUitvoerCSV"), Qt::Key_F1);
    QTest::keyClick(&w.form, Qt::Key_F1);
    QTest::keyClick(w.button("iebtnInvoerGedCom"), Qt::Key_F2);  // other keys pass
    // F1 on a button and on the form both give 1000, the main window's context. F2 gives nothing.
    QCOMPARE(contexts, (QList<int>{1000, 1000}));

    contexts.clear();
    TfrmOpties options(&w.form);
    options.show();
    const char* const controls[] = {"pcOpties", "cbxBijInlezenControleOpJPGbestanden", "rgrpWeergaveDatumAanpassen",
                                    "gbxWeergaveGroteLetters", "cbxWeergaveAfblijven", "cbxWeergaveVoornamen"};
    for (const char* name : controls) QTest::keyClick(options.findChild<QWidget*>(QLatin1String(name)), Qt::Key_F1);
    const QList<QRadioButton*> datum =
        options.findChild<QWidget*>(QStringLiteral("rgrpWeergaveDatumAanpassen"))->findChildren<QRadioButton*>();
    QTest::keyClick(datum.first(), Qt::Key_F1);
    // In order: the tab control and the JPG box give 4000, the date group and the capitals group
    // give 5008, and the Afblijven and Voornamen boxes give 4008. A radio button inside the date
    // group gives that group's 5008.
    QCOMPARE(contexts, (QList<int>{4000, 4000, 5008, 5008, 4008, 4008, 5008}));
}

// A click given while a command runs is not replayed once it has ended
// (the Info box would open afterwards); the same click afterwards works.
void MainWindowTest::clicksDuringACommandAreDropped() {
    Sandbox sandbox;
    Window w;
    int opened = 0;
    w.form.runDialog = [&](QDialog&) { ++opened; };
    QPushButton* info = w.button("iebtnInstellingenInfo");
    const std::filesystem::path tree = sandbox.Write("naam.ged", kSmallTree);
    w.form.chooseGedCom = [&](QWidget*, const QString&) {
        const QPointF centre = QRectF(info->rect()).center();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(info, new QMouseEvent(type, centre, info->mapToGlobal(centre), Qt::LeftButton,
                                                              Qt::LeftButton, Qt::NoModifier));
        return QString::fromStdString(tree.string());
    };
    w.button("iebtnInvoerGedCom")->click();
    // processEvents delivers the posted events after the import has ended. opened staying 0 shows
    // they were dropped.
    QCoreApplication::processEvents();
    QCOMPARE(opened, 0);
    QCOMPARE(w.panel("pnlBerichten"), QStringLiteral("personen: 3; gezinnen: 1"));
    // A real click once the command is over opens Info exactly once.
    QTest::mouseClick(info, Qt::LeftButton);
    QCOMPARE(opened, 1);
}

// The site of a tree into a folder that cannot be written: one box for the
// output, not one per page, and the status bar says it failed.
void MainWindowTest::aReadOnlyOutputFolderGivesOneBoxPerOutput() {
    // Mounting a filesystem needs root, so the test is skipped for other users.
    if (::geteuid() != 0) QSKIP("geen eigen bestandssysteem (tmpfs) te koppelen: de test draait niet als root");
    Sandbox sandbox;
    const std::filesystem::path out = sandbox.work / "uit";
    std::filesystem::create_directories(out);
    // A 1 MB tmpfs mounted read-only over uit makes every write below it fail.
    if (::mount("tmpfs", out.c_str(), "tmpfs", MS_RDONLY, "size=1m") != 0) QSKIP("tmpfs kon niet gekoppeld worden");
    struct Unmount {
        std::filesystem::path at;
        // Runs on every exit from the test after the mount. MNT_DETACH detaches it lazily, even
        // while something still uses the folder.
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{out};
    Window w;
    w.import(sandbox.Write("naam.ged", kSmallTree));
    // The output folder is set directly to the read-only mount, after the import.
    UitvoerMap() = out.string();
    for (const Uitvoer output : {Uitvoer::GezinsBladen, Uitvoer::CSVBestanden, Uitvoer::GedCom}) {
        w.messages.clear();
        w.form.OutputButton(output)->click();
        // One box per output, however many files it tried to write, and the status panel says the
        // output failed.
        QCOMPARE(w.messages.size(), 1);
        QVERIFY2(w.messages[0].contains(QStringLiteral("alleen-lezen")), qPrintable(w.messages[0]));
        QCOMPARE(w.panel("pnlBerichten"), QStringLiteral("Uitvoer mislukt."));
    }
}

void MainWindowTest::helpFileOpensOnlyWhenBesideTheProgram() {
    Sandbox sandbox;
    UrlCatcher catcher;
    // The program folder is the work folder, which has no Brantovel.chm yet, so the first request
    // opens nothing.
    Run().ProgrammaMap = sandbox.work.path();
    OpenHelpFile(HelpHoofdvenster);
    QVERIFY(catcher.urls.isEmpty());
    // Once Brantovel.chm exists beside the program, the request opens it as a local file URL.
    const auto chm = sandbox.Write("Brantovel.chm", "ITSF");
    OpenHelpFile(HelpOpties);
    QCOMPARE(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(QString::fromStdString(chm.string()))});
}

// Also after a restart: the folder is kept in the settings file. A folder
// whose name Windows-1252 cannot hold is found again as well.
void MainWindowTest::openDialogStartsWhereTheLastImportWas() {
    Sandbox sandbox;
    // A folder and file name given as UTF-8 bytes, which Windows-1252 cannot hold.
    const std::filesystem::path folder = sandbox.work / "\xC5\x81\xC3\xB3" "d\xC5\xBA";
    const std::filesystem::path tree = folder / "D\xC4\x85" "browski.ged";
    // Write only writes into the work folder itself, so the small tree's CR LF bytes are copied to
    // the new name by hand.
    testing_support::WriteBytes(tree, testing_support::ReadBytes(sandbox.Write("naam.ged", kSmallTree)));
    QString shownIn;
    {
        Window w;
        w.form.chooseGedCom = [&](QWidget*, const QString& start) {
            shownIn = start;
            // Returns the path decoded the way Qt decodes native file names, so the window
            // receives a QString for the non-Windows-1252 path.
            return QFile::decodeName(QByteArray::fromStdString(tree.native()));
        };
        w.button("iebtnInvoerGedCom")->click();
        QVERIFY2(w.messages.isEmpty(), qPrintable(w.messages.join(QLatin1Char('|'))));
        QCOMPARE(w.panel("pnlBerichten"), QStringLiteral("personen: 3; gezinnen: 1"));
        QVERIFY(shownIn.isEmpty());  // no import yet
        w.button("iebtnInvoerGedCom")->click();
        // The second click starts in the folder of the tree just read.
        QCOMPARE(shownIn, QFile::decodeName(QByteArray::fromStdString(folder.native())));
    }
    shownIn.clear();
    Window again;  // a restart: the run state is new
    again.form.chooseGedCom = [&](QWidget*, const QString& start) {
        shownIn = start;
        return QString();
    };
    again.button("iebtnInvoerGedCom")->click();
    // The new window gets the folder back from the settings file written while the first window
    // ran.
    QCOMPARE(shownIn, QFile::decodeName(QByteArray::fromStdString(folder.native())));
}

// Called from main with the shared arguments. qExec returns non-zero when a test failed.
int RunMainWindowTests(int argc, char** argv) {
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "main_window_test.moc"

using namespace brantovel;
