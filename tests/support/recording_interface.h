#pragma once
// A user interface for tests: keeps everything that was shown, answers
// questions from a script.
#include <string>
#include <vector>

#include "app/user_interface.h"

class RecordingInterface : public UserInterface {
public:
    std::vector<std::string> messages;
    std::vector<std::string> questions;
    std::vector<std::string> statusMessages;  // every text put in panel 0, in order
    std::vector<std::string> statusTimes;     // every text put in panel 1, in order
    std::vector<bool> busyChanges;
    bool answer = true;
    int repaints = 0;

    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    bool AskYesNo(const std::string& text) override { questions.push_back(text); return answer; }
    void SetBusy(bool busy) override { busyChanges.push_back(busy); }
    void SetStatusPanel(int panel, const std::string& text) override {
        (panel == 0 ? statusMessages : statusTimes).push_back(text);
    }
    void Repaint() override { ++repaints; }
    std::string panel(int n) const {
        const auto& v = n == 0 ? statusMessages : statusTimes;
        return v.empty() ? std::string() : v.back();
    }
};

// Installs a recorder for the lifetime of a test scope.
class ScopedRecorder : public RecordingInterface {
public:
    ScopedRecorder() { SetUserInterface(this); }
    ~ScopedRecorder() override { SetUserInterface(nullptr); }
};
