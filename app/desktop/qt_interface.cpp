#include "app/desktop/qt_interface.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "text/encoding.h"

using namespace brantovel;

QFont WindowFont() {
    // The texts must fit the fixed windows and panels: fonts of the same
    // narrow measure first, otherwise the general sans-serif font a little smaller.
    const QStringList installed = QFontDatabase::families();
    for (const char* family : {"MS Sans Serif", "Arial", "Liberation Sans", "DejaVu Sans Condensed"})
        if (installed.contains(QLatin1String(family))) return QFont(QLatin1String(family), 8);
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(7.5);
    return font;
}

QString FromCp1252(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }
std::string ToCp1252(const QString& text) { return Utf8ToCp1252(text.toStdString()); }

std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, const QString& text) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, QStringLiteral("Brantovel"), text,
                                             QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);  // the texts are joined with line feeds, never markup
    return box;
}

std::unique_ptr<QMessageBox> MakeYesNoWarning(QWidget* parent, const QString& text) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Warning, QStringLiteral("Brantovel"), text,
                                             QMessageBox::Yes | QMessageBox::No, parent);
    box->setTextFormat(Qt::PlainText);
    box->button(QMessageBox::Yes)->setText(QStringLiteral("&Ja"));
    box->button(QMessageBox::No)->setText(QStringLiteral("&Nee"));
    box->setDefaultButton(QMessageBox::Yes);
    box->setEscapeButton(QMessageBox::No);
    return box;
}

void ShowMessageBox(QWidget* parent, const QString& text) { MakeMessageBox(parent, text)->exec(); }

bool AskWarningYesNo(QWidget* parent, const QString& text) {
    return MakeYesNoWarning(parent, text)->exec() == QMessageBox::Yes;
}

QtInterface::QtInterface(QWidget* window, QLabel* messagePanel, QLabel* timePanel)
    : window_(window), panels_{messagePanel, timePanel} {}

QtInterface::~QtInterface() { SetBusy(false); }

namespace {
// The hourglass stays over the windows during a command, but a box that
// waits for the user shows the normal pointer.
template <typename Ask>
auto WithNormalCursor(bool busy, Ask ask) {
    if (busy) QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    struct Restore {
        bool busy;
        ~Restore() { if (busy) QGuiApplication::restoreOverrideCursor(); }
    } restore{busy};
    return ask();
}
}  // namespace

// A message of a dialog stands on that dialog: the options dialog stays on
// top and would hide a box that stood on the main window.
QWidget* QtInterface::Owner() const {
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : window_;
}

void QtInterface::ShowMessage(const std::string& text) {
    WithNormalCursor(busy_, [&] { showMessage(Owner(), FromCp1252(text)); return 0; });
}

bool QtInterface::AskYesNo(const std::string& text) {
    return WithNormalCursor(busy_, [&] { return askYesNo(Owner(), FromCp1252(text)); });
}

void QtInterface::SetBusy(bool busy) {
    if (busy == busy_) return;
    busy_ = busy;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

// The window paints while a command runs: each new status text lets the
// waiting paint events through (user input is held off by the command frame).
void QtInterface::SetStatusPanel(int panel, const std::string& text) {
    QLabel* label = panels_[panel == 0 ? 0 : 1];
    label->setText(FromCp1252(text));
    label->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtInterface::Repaint() {
    window_->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
