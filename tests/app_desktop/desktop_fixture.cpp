/*
 * Shared helpers for the desktop tests. Sandbox points XDG_CONFIG_HOME at its own config folder,
 * then resets the program state, and resets it again when it goes out of scope. Write stores text
 * in the work folder as CR LF bytes. SaveScreenshot keeps widget grabs as PNG files under
 * BRANTOVEL_SCREENSHOTS, and PathText returns FromPath's text of a path.
 */
#include "tests/app_desktop/desktop_fixture.h"

#include <QDir>
#include <QPixmap>
#include <QtTest>

#include "app/settings.h"
#include "text/files.h"

using namespace brantovel;

Sandbox::Sandbox() {
    // Set before the reset. The variable is not restored afterwards, so it still points at this
    // folder after the Sandbox ends.
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.str()));
    testing_support::ResetProgramState();
}

Sandbox::~Sandbox() { testing_support::ResetProgramState(); }

std::filesystem::path Sandbox::SettingsFile() const { return ::SettingsFile(); }

std::filesystem::path Sandbox::Write(const std::string& name, const std::string& lines) const {
    std::string bytes;
    // Each LF becomes CR LF, so "a\nb\n" is written as a\r\nb\r\n. A CR already in the text is
    // copied as it is.
    for (char c : lines) bytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const auto file = work / name;
    testing_support::WriteBytes(file, bytes);
    return file;
}

const char kSmallTree[] =
    "0 HEAD\n"
    "1 CHAR ANSI\n"
    "0 @I1@ INDI\n"
    "1 NAME Jan /de Vries/\n"
    "1 SEX M\n"
    "1 FAMS @F1@\n"
    "0 @I2@ INDI\n"
    "1 NAME Anna /Bakker/\n"
    "1 SEX F\n"
    "1 FAMS @F1@\n"
    "0 @I3@ INDI\n"
    "1 NAME Piet /de Vries/\n"
    "1 SEX M\n"
    "1 FAMC @F1@\n"
    "0 @F1@ FAM\n"
    "1 HUSB @I1@\n"
    "1 WIFE @I2@\n"
    "1 CHIL @I3@\n"
    "0 TRLR\n";

void SaveScreenshot(QWidget& widget, const QString& name) {
    QDir().mkpath(QStringLiteral(BRANTOVEL_SCREENSHOTS));
    const QString file = QStringLiteral(BRANTOVEL_SCREENSHOTS "/") + name + QStringLiteral(".png");
    QVERIFY2(widget.grab().save(file), qPrintable(file));
}

std::string PathText(const std::filesystem::path& path) { return FromPath(path); }
