#pragma once
// What the commands need from a window system: message boxes, a yes/no
// question, the busy cursor and the two status panels. Texts are
// Windows-1252; each implementation converts for its own display. Only app/
// talks to it; the core returns results and reports progress.
#include <string>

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

// The interface of this program; a silent one until a program sets its own.
UserInterface& Ui();
void SetUserInterface(UserInterface* ui);

// The status panels with their placeholders: an empty text shows output
// text 110 ("berichten") in the message panel and "dd:uu:mm" in the time panel.
void SetStatusMessage(const std::string& text);
void SetStatusTime(const std::string& text);
