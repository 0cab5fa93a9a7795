#pragma once
// F1 help: every window and control may carry a help context; a control
// without one takes that of its parent, as the help file's topics expect.
#include <QObject>
#include <functional>

class QWidget;

inline constexpr int HelpHoofdvenster = 1000;
inline constexpr int HelpOpties = 4000;
inline constexpr int HelpGroteLetters = 4008;
inline constexpr int HelpWeergaveGroep = 5008;

void SetHelpContext(QWidget* widget, int context);
// The context of the widget or of its nearest parent that has one; 0 for none.
int HelpContextOf(const QWidget* widget);

// Opens "Brantovel.chm" beside the program when it exists; otherwise nothing.
void OpenHelpFile(int context);

// Catches F1 anywhere in the application and passes the help context of the
// control that has the keyboard to its opener (the help file, or a test's).
class HelpService : public QObject {
public:
    using Opener = std::function<void(int context)>;
    explicit HelpService(Opener open = OpenHelpFile);
    ~HelpService() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Opener open_;
};
