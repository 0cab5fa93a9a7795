#pragma once
// The about box: the program's name, version and date and the maker's
// contact details, which the "Email" and "HomePagina" buttons open too.
#include <QDialog>

#include "text/maker.h"

class TfrmInfo : public QDialog {
public:
    explicit TfrmInfo(QWidget* parent);
};
