/*
 * Routes every Ui() call to one current UserInterface. By default that is a silent one whose
 * AskYesNo always answers No. SetUserInterface swaps it and falls back to the silent one on null,
 * so Ui() never dereferences null.
 */
#include "app/user_interface.h"

#include "text/output_texts.h"

using namespace brantovel;

namespace {

class SilentInterface : public UserInterface {
public:
    void ShowMessage(const std::string&) override {}
    bool AskYesNo(const std::string&) override { return false; }
    void SetBusy(bool) override {}
    void SetStatusPanel(int, const std::string&) override {}
};

SilentInterface silent;
UserInterface* current = &silent;

}  // namespace

UserInterface& Ui() { return *current; }
void SetUserInterface(UserInterface* ui) { current = ui ? ui : &silent; }

void SetStatusMessage(const std::string& text) { Ui().SetStatusPanel(0, text.empty() ? UitvoerTekst(kBerichten) : text); }

void SetStatusTime(const std::string& text) { Ui().SetStatusPanel(1, text.empty() ? "dd:uu:mm" : text); }
