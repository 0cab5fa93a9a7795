#pragma once
// The search dialog: four pages from which the user starts a search report
// or the placeholder tree, with its parameters. A thin shell over the core:
// the checks and their messages are those of the command line.
#include <QDialog>

#include "reports/search_parameters.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QTabWidget;

class TfrmUitvoerZoeken : public QDialog {
public:
    explicit TfrmUitvoerZoeken(QWidget* parent);

    // Shows the first page ("Naar...").
    void FormActivate();
    // Starts what the active page chooses, with the controls as they stand.
    void btnZoekenKnoppenUitvoerenClick();
    void btnZoekenKnoppenSluitenClick();

    // What the controls say, as the reports take it.
    brantovel::SearchInput Input() const;

protected:
    bool event(QEvent* event) override;

private:
    // The item chosen on the active page (see ChooseSearchOutput).
    int ChosenItem() const;
    bool OwnsActiveWindow() const;

    QTabWidget* pcZoekenTabbladen_;
    QButtonGroup* zoekenNaar_;
    QButtonGroup* welkeUitvoer_;
    QButtonGroup* controle_;
    bool backFromOwnWindow_ = false;
};
