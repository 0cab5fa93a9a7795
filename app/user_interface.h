#pragma once
// What the core needs from a window system: message boxes, a yes/no
// question, the busy cursor and the two status panels. Texts are
// Windows-1252; each implementation converts for its own display.
#include <string>
#include <vector>

class UserInterface {
public:
    virtual ~UserInterface() = default;
    // A message box titled "Brantovel" with one OK button.
    virtual void ShowMessage(const std::string& text) = 0;
    // A warning with Yes and No; true only for Yes.
    virtual bool AskYesNo(const std::string& text) = 0;
    virtual void SetBusy(bool busy) = 0;
    // Panel 0 is the message panel, panel 1 the time panel; shown at once.
    virtual void SetStatusPanel(int panel, const std::string& text) = 0;
    // Repaint the whole window before a long command.
    virtual void Repaint() {}
};

// The interface every service talks to; a silent one until a program sets its own.
UserInterface& Ui();
void SetUserInterface(UserInterface* ui);

// For tests: keeps everything that was shown, answers questions from a script.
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
