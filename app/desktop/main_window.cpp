/*
 * Builds the main window at a fixed size, placing everything at absolute coordinates: three
 * group-box columns of slot buttons (input, outputs, settings) above a strip with a message panel,
 * a time panel and the close button. Every button click goes through RunCommand, which allows one
 * command at a time, drops user input while it runs and shows the text of an uncaught exception.
 * The QtInterface made in the constructor becomes the core's user interface, so the core's status
 * texts land in the two panels. On first show the window centres itself and runs StartUp; from
 * then on, output buttons are enabled only once a file has been read.
 */
#include "app/desktop/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <filesystem>

#include "app/desktop/about_box.h"
#include "app/desktop/help.h"
#include "app/desktop/options_dialog.h"
#include "app/desktop/qt_interface.h"
#include "app/desktop/search_dialog.h"
#include "app/run_state.h"
#include "app/settings.h"
#include "store/store.h"
#include "text/files.h"

using namespace brantovel;

namespace {

// A file name from Qt as the bytes the file system knows it by.
std::filesystem::path NativePath(const QString& name) { return QFile::encodeName(name).toStdString(); }

constexpr int kClientWidth = 484;
constexpr int kClientHeight = 317;
constexpr int kColumnWidth = 161;
constexpr int kStripHeight = 41;
// Column i uses this box shifted right by i*161, so column 2 starts at x 334.
constexpr QRect kGroupBox{6, 6, 149, 264};
// The button in slot s has its top at 24+30*s, so slot 4 lies at 144.
constexpr int kButtonLeft = 9, kButtonTop = 24, kButtonPitch = 30;
constexpr QSize kButton{131, 25};
// 484-293 gives a message panel 191 pixels wide.
constexpr int kMessagePanelWidth = kClientWidth - 293;
constexpr int kTimePanelWidth = 80;  // at least; as the last panel it reaches to the end of the status bar

struct OutputButtonRow {
    Uitvoer output;
    const char* name;
    const char* caption;
    int slot;  // the fourth slot stays empty
};

// Slot 3 is unused, so Zoeken at slot 4 sits below a gap.
const OutputButtonRow kOutputButtons[] = {
    {Uitvoer::GezinsBladen, "iebtnUitvoerGezinsBladen", "GezinsBladen", 0},
    {Uitvoer::HLPBestanden, "iebtnUitvoerHLPBestanden", "HLP bestanden", 1},
    {Uitvoer::CHMBestanden, "iebtnUitvoerCHMBestanden", "CHM bestanden", 2},
    {Uitvoer::Zoeken, "iebtnUitvoerZoeken", "Zoeken", 4},
    {Uitvoer::CSVVerkort, "iebtnUitvoerCSVVerkort", "CSV verkort", 5},
    {Uitvoer::CSVBestanden, "iebtnUitvoerCSV", "CSV bestanden", 6},
    {Uitvoer::GedCom, "iebtnUitvoerGedCom", "GedCom", 7},
};

// The loop has no bound. Each of the seven Uitvoer values has a row, so it always stops, and the
// index it returns is also the button's position in outputButtons_.
std::size_t IndexOf(Uitvoer output) {
    std::size_t i = 0;
    while (kOutputButtons[i].output != output) ++i;
    return i;
}

QGroupBox* Column(QWidget* window, int column, const char* name, const char* caption) {
    auto* box = new QGroupBox(QString::fromLatin1(caption), window);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(kGroupBox.translated(column * kColumnWidth, 0));
    return box;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption, QPoint at) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    QFont bold = button->font();
    bold.setBold(true);
    button->setFont(bold);
    button->setGeometry(QRect(at, kButton));
    button->setAutoDefault(false);
    return button;
}

QPushButton* SlotButton(QWidget* box, const char* name, const char* caption, int slot) {
    return Button(box, name, caption, {kButtonLeft, kButtonTop + slot * kButtonPitch});
}

QLabel* Panel(QWidget* strip, const char* name, int left, int width) {
    auto* panel = new QLabel(strip);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAlignment(Qt::AlignCenter);
    // Centres the panel vertically in the strip: (41-25)/2 = 8 pixels from the top.
    panel->setGeometry(left, (kStripHeight - kButton.height()) / 2, width, kButton.height());
    return panel;
}

}  // namespace

std::unique_ptr<QFileDialog> MakeGedComDialog(QWidget* parent, const QString& folder) {
    auto dialog = std::make_unique<QFileDialog>(parent, QStringLiteral("GedCom bestanden "), folder);
    dialog->setObjectName(QStringLiteral("odlgGezinsBladenImporteren"));
    dialog->setNameFilter(QStringLiteral("GedCom (*.ged)"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    return dialog;
}

QString ChooseGedComFile(QWidget* parent, const QString& folder) {
    auto dialog = MakeGedComDialog(parent, folder);
    // Gives an empty string when the dialog is cancelled or no file is selected.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return {};
    return dialog->selectedFiles().first();
}

// Without a maximise button, and with setFixedSize below, the window cannot be resized.
TfrmBrantovel::TfrmBrantovel()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmBrantovel"));
    setWindowTitle(QStringLiteral("Brantovel"));
    setToolTip(QStringLiteral("Helaas geen hint"));
    setFont(WindowFont());
    setFixedSize(kClientWidth, kClientHeight);
    SetHelpContext(this, HelpHoofdvenster);

    QGroupBox* input = Column(this, 0, "gbxInvoer", " Invoer van : ");
    connect(SlotButton(input, "iebtnInvoerGedCom", "GedCom", 0), &QPushButton::clicked, this,
            [this] { RunCommand([this] { iebtnInvoerGedComClick(); }); });

    QGroupBox* outputs = Column(this, 1, "gbxUivoerNaar", " Uitvoer naar : ");
    for (std::size_t i = 0; i < std::size(kOutputButtons); ++i) {
        const OutputButtonRow& row = kOutputButtons[i];
        // outputButtons_ is filled in table order, the same order IndexOf counts in.
        outputButtons_[i] = SlotButton(outputs, row.name, row.caption, row.slot);
        connect(outputButtons_[i], &QPushButton::clicked, this,
                [this, output = row.output] { RunCommand([this, output] { OutputClick(output); }); });
    }

    QGroupBox* settings = Column(this, 2, "gbxInstellingen", " Instellingen : ");
    const struct {
        const char* name;
        const char* caption;
        int slot;
        void (TfrmBrantovel::*click)();
    } settingsButtons[] = {
        {"iebtnInstellingenOpties", "Opties", 0, &TfrmBrantovel::iebtnInstellingenOptiesClick},
        {"iebtnInstellingenEmail", "Email", 5, &TfrmBrantovel::iebtnInstellingenEmailClick},
        {"iebtnInstellingenHomePagina", "HomePagina", 6, &TfrmBrantovel::iebtnInstellingenHomePaginaClick},
        {"iebtnInstellingenInfo", "Info", 7, &TfrmBrantovel::iebtnInstellingenInfoClick},
    };
    // Each settings button calls its member-function pointer on this window, through RunCommand
    // like every other button.
    for (const auto& b : settingsButtons)
        connect(SlotButton(settings, b.name, b.caption, b.slot), &QPushButton::clicked, this,
                [this, click = b.click] { RunCommand([this, click] { (this->*click)(); }); });

    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("pnlStatusbalk"));
    strip->setGeometry(0, kClientHeight - kStripHeight, kClientWidth, kStripHeight);
    // Right-aligns the close button with the same 6-pixel margin the columns use: 484-6-131 = 347.
    const int closeLeft = kClientWidth - kGroupBox.left() - kButton.width();
    QPushButton* close = Button(strip, "iebtnAfsluiten", "Afsluiten", {closeLeft, (kStripHeight - kButton.height()) / 2});
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* statusBar = new QWidget(strip);
    statusBar->setObjectName(QStringLiteral("sbarBrantovel"));
    // The status bar ends 6 pixels before the close button, so it is 341 pixels wide.
    statusBar->setGeometry(0, 0, closeLeft - kGroupBox.left(), kStripHeight);
    // The time panel starts 2 pixels after the message panel: 6+191+2 = 199.
    const int timeLeft = kGroupBox.left() + kMessagePanelWidth + 2;
    QLabel* messagePanel = Panel(statusBar, "pnlBerichten", kGroupBox.left(), kMessagePanelWidth);
    // Takes the rest of the status bar, but never less than 80 pixels: max(80, 341-199) = 142.
    QLabel* timePanel = Panel(statusBar, "pnlTijd", timeLeft, std::max(kTimePanelWidth, statusBar->width() - timeLeft));
    messagePanel->setText(QStringLiteral("berichten"));
    timePanel->setText(QStringLiteral("dd:uu:mm"));

    interface_ = std::make_unique<QtInterface>(this, messagePanel, timePanel);
    SetUserInterface(interface_.get());
}

TfrmBrantovel::~TfrmBrantovel() {
    // Cleared only while it is still the installed interface, so another interface installed later
    // stays in place.
    if (&Ui() == interface_.get()) SetUserInterface(nullptr);
}

void TfrmBrantovel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    // Runs only before the first activation, because FormActivate sets started_; later shows keep
    // the window where it is.
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    FormActivate();
}

void TfrmBrantovel::FormActivate() {
    if (started_) return;
    // Set before the command runs, so a second show skips StartUp even while the first is still
    // busy.
    started_ = true;
    RunCommand([this] {
        // The folder of the program itself, also when it is started through a link.
        StartUp(NativePath(QCoreApplication::applicationDirPath()));
        UpdateCommandButtons();
    });
}

namespace {

// While a command runs the window keeps painting, but what the user clicks or
// types meanwhile is dropped, not replayed afterwards; only a box that the
// command itself shows (a message, a question) takes input.
class DropUserInput : public QObject {
public:
    // A filter on the application sees the events of every object before they are delivered.
    DropUserInput() { QCoreApplication::instance()->installEventFilter(this); }
    ~DropUserInput() override {
        // Runs while the filter is still installed, so input queued during the command is thrown
        // away here rather than delivered afterwards.
        QCoreApplication::processEvents();  // what was queued meanwhile comes by here, and goes
        QCoreApplication::instance()->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (!IsUserInput(event->type())) return false;
        const QWidget* modal = QApplication::activeModalWidget();
        const auto* widget = qobject_cast<const QWidget*>(receiver);
        const QWindow* window = qobject_cast<const QWindow*>(receiver);
        // Input for the active modal box, or for any widget inside it, still gets through, as does
        // input for the modal box's own window.
        if (modal && widget && (widget == modal || modal->isAncestorOf(widget))) return false;
        if (modal && window && modal->windowHandle() == window) return false;
        return true;
    }

private:
    static bool IsUserInput(QEvent::Type type) {
        switch (type) {
            case QEvent::MouseButtonPress: case QEvent::MouseButtonRelease: case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove: case QEvent::KeyPress: case QEvent::KeyRelease: case QEvent::Wheel:
            case QEvent::Shortcut: case QEvent::ShortcutOverride: case QEvent::TouchBegin:
            case QEvent::TouchUpdate: case QEvent::TouchEnd: case QEvent::ContextMenu:
                return true;
            default:
                return false;
        }
    }
};

}  // namespace

// One command at a time; an error that a command does not handle itself ends
// it with its own text, as every command of the core does.
template <typename Command>
void TfrmBrantovel::RunCommand(Command command) {
    // A click that reaches the window while a command runs, for instance through a modal box's
    // event loop, returns at once.
    if (commandRunning_) return;
    commandRunning_ = true;
    // Done resets the flag on every way out of this function, an exception that propagates
    // included.
    struct Done {
        bool& running;
        ~Done() { running = false; }
    } done{commandRunning_};
    // Declared after done, so it is destroyed first: queued input is flushed while commandRunning_
    // is still true.
    const DropUserInput dropInput;
    try {
        command();
    } catch (const std::exception& e) {
        interface_->SetBusy(false);
        interface_->ShowMessage(e.what());
    }
}

void TfrmBrantovel::closeEvent(QCloseEvent* event) {
    if (commandRunning_) {
        event->ignore();  // the window stays until its command has ended
        return;
    }
    QWidget::closeEvent(event);
}

void TfrmBrantovel::UpdateCommandButtons() {
    const RunState& run = Run();
    // The title changes only once a file has been read; before that it keeps its current text.
    if (run.Ingelezen) setWindowTitle(QStringLiteral("Brantovel (") + FromCp1252(run.InvoerBestand) + QLatin1Char(')'));
    for (std::size_t i = 0; i < std::size(kOutputButtons); ++i)
        outputButtons_[i]->setEnabled(run.Ingelezen && OutputAvailable(kOutputButtons[i].output));
}

QPushButton* TfrmBrantovel::OutputButton(Uitvoer output) const { return outputButtons_[IndexOf(output)]; }

void TfrmBrantovel::iebtnInvoerGedComClick() {
    // The dialog opens where the last import was, also after a restart.
    const std::filesystem::path last = Run().InvoerMap.empty() ? LastImportFolder() : Run().InvoerMap;
    const QString file = chooseGedCom(this, QFile::decodeName(QByteArray::fromStdString(last.native())));
    if (file.isEmpty()) {
        ImportCancelled();
        return;
    }
    // After a failed import the folder is not remembered and the buttons stay as they were.
    if (ImportCommand(NativePath(file)) == ImportOutcome::Failed) return;
    RememberImportFolder(Run().InvoerMap);
    UpdateCommandButtons();
}

// "Zoeken" opens a new search dialog each time; the other buttons run their output.
void TfrmBrantovel::OutputClick(Uitvoer output) {
    if (output != Uitvoer::Zoeken) {
        OutputCommand(output);
        return;
    }
    // The dialog lives on the stack and is built fresh for each click.
    TfrmUitvoerZoeken dialog(this);
    runDialog(dialog);
}

void TfrmBrantovel::iebtnInstellingenOptiesClick() {
    TfrmOpties dialog(this);
    runDialog(dialog);
}

void TfrmBrantovel::iebtnInstellingenEmailClick() {
    QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + QLatin1String(MakerEmail)));
}

void TfrmBrantovel::iebtnInstellingenHomePaginaClick() {
    QDesktopServices::openUrl(QUrl(QLatin1String(MakerHomePage)));
}

void TfrmBrantovel::iebtnInstellingenInfoClick() {
    TfrmInfo about(this);
    runDialog(about);
}
