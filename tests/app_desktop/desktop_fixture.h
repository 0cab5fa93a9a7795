#pragma once
// What the desktop tests share: a fresh program state with its own settings
// file, small trees on disk and screenshots in the build folder.
#include <QString>
#include <QWidget>
#include <filesystem>
#include <string>

#include "tests/support/test_support.h"

// Every test starts like a fresh program: defaults, an empty store, and a
// settings file of its own (none yet).
struct Sandbox {
    testing_support::TempDir config;
    testing_support::TempDir work;
    Sandbox();
    ~Sandbox();
    std::filesystem::path SettingsFile() const;
    // A file in the work folder with the given lines (CR LF).
    std::filesystem::path Write(const std::string& name, const std::string& lines) const;
};

// Three persons in one family: personen: 3; gezinnen: 1.
extern const char kSmallTree[];

// The grab of a widget, saved as a PNG in the build folder for a look.
void SaveScreenshot(QWidget& widget, const QString& name);

// Windows-1252 text of a native path, as the program keeps it.
std::string PathText(const std::filesystem::path& path);
