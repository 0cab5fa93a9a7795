#pragma once
// Pieces the dialogs share: controls found by their names, the bold buttons
// and the row that holds them.
#include <QObject>
#include <QString>

class QHBoxLayout;
class QPushButton;
class QWidget;

inline QString Latin(const char* text) { return QString::fromLatin1(text); }

template <typename Widget>
Widget* Child(const QObject* parent, const char* name) {
    return parent->findChild<Widget*>(Latin(name));
}

// Bold, as every button of the program; Enter does not press it.
QPushButton* BoldButton(QWidget* parent, const char* name, const char* caption);

// A row with one button at each end.
QHBoxLayout* ButtonRow(QPushButton* left, QPushButton* right);
