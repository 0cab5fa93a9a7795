#pragma once
// The main window: three columns of buttons (input, outputs, settings), the
// status strip with its two panels, and the commands behind the buttons.
#include <QDialog>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/commands.h"

class QPushButton;
class QtInterface;
class QFileDialog;

// The open dialog of the "GedCom" input button, configured and not shown.
std::unique_ptr<QFileDialog> MakeGedComDialog(QWidget* parent, const QString& folder);
// Shows it; the chosen file, or an empty text when the user cancelled.
QString ChooseGedComFile(QWidget* parent, const QString& folder);

class TfrmBrantovel : public QWidget {
public:
    TfrmBrantovel();
    ~TfrmBrantovel() override;

    // The start-up sequence; runs once, when the window first shows.
    void FormActivate();
    void UpdateCommandButtons();

    void iebtnInvoerGedComClick();
    void OutputClick(Uitvoer output);
    void iebtnInstellingenOptiesClick();
    void iebtnInstellingenEmailClick();
    void iebtnInstellingenHomePaginaClick();
    void iebtnInstellingenInfoClick();

    QPushButton* OutputButton(Uitvoer output) const;
    QtInterface& Interface() { return *interface_; }

    // Replaceable so that tests run without a person.
    std::function<QString(QWidget* parent, const QString& folder)> chooseGedCom = ChooseGedComFile;
    std::function<void(QDialog& dialog)> runDialog = [](QDialog& dialog) { dialog.exec(); };

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    template <typename Command>
    void RunCommand(Command command);

    QPushButton* outputButtons_[std::size(AlleUitvoer)];
    std::unique_ptr<QtInterface> interface_;
    bool started_ = false;
    bool commandRunning_ = false;
};
