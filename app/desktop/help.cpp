/*
 * Stores a help context number as a dynamic property on a widget and finds it again through the
 * parent chain. An application-wide event filter turns a plain F1 press into a call of the opener,
 * passing the context of the widget that got the key. The default opener ignores the context and
 * opens the CHM file in the program folder when that file exists.
 */
#include "app/desktop/help.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QUrl>
#include <QWidget>

#include "app/run_state.h"
#include "text/files.h"

using namespace brantovel;

namespace {
constexpr char kHelpContextProperty[] = "helpContext";
}

void SetHelpContext(QWidget* widget, int context) { widget->setProperty(kHelpContextProperty, context); }

// toInt gives 0 for a missing property, so 0 means "none" and the search moves on to the parent.
int HelpContextOf(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget())
        if (const int context = widget->property(kHelpContextProperty).toInt()) return context;
    return 0;
}

void OpenHelpFile(int /*context*/) {
    // A viewer of the help file is opened on the file itself; the context
    // numbers are the help file's own business.
    const QString file =
        QFile::decodeName(QByteArray::fromStdString((Run().ProgrammaMap / "Brantovel.chm").native()));
    if (QFileInfo(file).isFile()) QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

HelpService::HelpService(Opener open) : open_(std::move(open)) { qApp->installEventFilter(this); }

HelpService::~HelpService() { qApp->removeEventFilter(this); }

bool HelpService::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses sent to widgets count; events for other objects pass through untouched.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
    open_(HelpContextOf(static_cast<QWidget*>(watched)));
    // Returning true consumes the F1 press, so the focused widget never sees it.
    return true;
}
