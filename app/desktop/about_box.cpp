/*
 * Builds the Info dialog at a fixed size. It holds a bold title at twice the default point size, a
 * centred rich-text label with the version, the date, the maker's name and links for mail and home
 * page, and an OK button that accepts the dialog.
 */
#include "app/desktop/about_box.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/desktop/qt_interface.h"

using namespace brantovel;

TfrmInfo::TfrmInfo(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmInfo"));
    setWindowTitle(QStringLiteral("Info"));
    setFont(WindowFont());
    auto* layout = new QVBoxLayout(this);

    auto* name = new QLabel(QStringLiteral("Brantovel"), this);
    QFont large = name->font();
    large.setBold(true);
    large.setPointSize(large.pointSize() * 2);
    name->setFont(large);
    name->setAlignment(Qt::AlignCenter);
    layout->addWidget(name);

    auto* details = new QLabel(this);
    details->setObjectName(QStringLiteral("lblGegevens"));
    details->setAlignment(Qt::AlignCenter);
    details->setTextFormat(Qt::RichText);
    details->setOpenExternalLinks(true);
    // %4 appears twice, so the mail address is both the link target and its visible text.
    // setOpenExternalLinks hands clicked links to the system.
    details->setText(QStringLiteral("Versie %1 van %2<br><br>%3<br><a href=\"mailto:%4\">%4</a><br><a href=\"%5\">%5</a>")
                         .arg(QLatin1String(ProgrammaVersie), QLatin1String(ProgrammaDatum), QLatin1String(MakerNaam),
                              QLatin1String(MakerEmail), QLatin1String(MakerHomePage)));
    layout->addWidget(details);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    // SetFixedSize keeps the dialog at its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
