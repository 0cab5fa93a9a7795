#pragma once
// The options dialog: edits every persistent option and adds surname
// prefixes. Only "Sluiten" stores the options.
#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QTabWidget;

class TfrmOpties : public QDialog {
public:
    explicit TfrmOpties(QWidget* parent);

    // Shows the options in the controls, on the first tab.
    void FormActivate();
    void iebtnAlgemeenToevoegenVoorzetselsClick();
    void cbxWeergaveAfblijvenClick();
    void iebtnAnnulerenClick();
    void iebtnSluitenClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowOptions();
    void StoreOptions() const;

    QTabWidget* pcOpties_;
    QLineEdit* edtAlgemeenToevoegenVoorzetsels_;
    QCheckBox* cbxWeergaveAfblijven_;
    QButtonGroup* rgrpWeergaveDatumAanpassen_;
    bool activated_ = false;
};
