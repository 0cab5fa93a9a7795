/*
 * Makes the bold buttons that the dialogs share, with auto-default off so that Enter does not
 * press them, and a row that puts a stretch between two buttons to push them to opposite ends.
 */
#include "app/desktop/dialog_parts.h"

#include <QHBoxLayout>
#include <QPushButton>


QPushButton* BoldButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(Latin(caption), parent);
    button->setObjectName(Latin(name));
    QFont bold = button->font();
    bold.setBold(true);
    button->setFont(bold);
    button->setAutoDefault(false);
    return button;
}

QHBoxLayout* ButtonRow(QPushButton* left, QPushButton* right) {
    auto* row = new QHBoxLayout;
    row->addWidget(left);
    row->addStretch();
    row->addWidget(right);
    return row;
}
