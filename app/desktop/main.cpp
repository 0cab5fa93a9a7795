// brantovel: the desktop program.
#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/desktop/help.h"
#include "app/desktop/main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brantovel"));
    QGuiApplication::setDesktopFileName(QStringLiteral("brantovel"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/brantovel.png")));

    // Dutch whatever the machine's language, also in Qt's own dialogs (when
    // Qt's translations are installed).
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    HelpService help;
    TfrmBrantovel window;
    window.show();
    return app.exec();
}
