#pragma once
// The core's user interface on Qt widgets: message boxes titled "Brantovel",
// the yes/no warning, the busy cursor and the two status panels of the main
// window, painted at once while a command runs.
#include <QString>
#include <functional>
#include <memory>

#include "app/user_interface.h"

class QFont;
class QLabel;
class QMessageBox;
class QWidget;

// Configured boxes, shown by the functions below; tests inspect them unshown.
std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, const QString& text);
std::unique_ptr<QMessageBox> MakeYesNoWarning(QWidget* parent, const QString& text);
void ShowMessageBox(QWidget* parent, const QString& text);
bool AskWarningYesNo(QWidget* parent, const QString& text);

class QtInterface : public UserInterface {
public:
    QtInterface(QWidget* window, QLabel* messagePanel, QLabel* timePanel);
    ~QtInterface() override;

    void ShowMessage(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    void SetBusy(bool busy) override;
    void SetStatusPanel(int panel, const std::string& text) override;
    void Repaint() override;

    bool Busy() const { return busy_; }

    // Replaceable so that tests run without a person.
    std::function<void(QWidget* parent, const QString& text)> showMessage = ShowMessageBox;
    std::function<bool(QWidget* parent, const QString& text)> askYesNo = AskWarningYesNo;

private:
    QWidget* Owner() const;

    QWidget* window_;
    QLabel* panels_[2];
    bool busy_ = false;
};

// The font of every window: "MS Sans Serif" 8 pt, or the sans-serif font
// that stands in for it.
QFont WindowFont();

QString FromCp1252(const std::string& text);
std::string ToCp1252(const QString& text);
