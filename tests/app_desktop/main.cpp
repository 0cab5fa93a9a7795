// The desktop tests without a screen: each group of tests in turn.
#include <QApplication>


int RunMainWindowTests(int argc, char** argv);
int RunOptionsDialogTests(int argc, char** argv);
int RunSearchDialogTests(int argc, char** argv);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int failed = 0;
    for (auto run : {RunMainWindowTests, RunOptionsDialogTests, RunSearchDialogTests}) failed += run(argc, argv);
    return failed == 0 ? 0 : 1;
}
