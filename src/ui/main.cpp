// Program start: the six windows, then the event loop until the main window closes.
#include <QApplication>

#include "state/ProcessingState.h"
#include "ui/ModalRunner.h"
#include "ui/QtPlatform.h"
#include "ui/MainWindow.h"
#include "ui/Windows.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    tessel::QtPlatform platform;
    tessel::ProcessingState state(platform);
    tessel::ExecModalRunner modal;
    tessel::Windows windows(state, modal);
    platform.AttachWindows(windows);
    windows.Form1->show();
    return application.exec();
}
