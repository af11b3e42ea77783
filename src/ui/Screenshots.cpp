// Writes pictures of the main window and of the write dialog for the README:
// tessel-gui-screenshots OUTPUT_FOLDER (run with QT_QPA_PLATFORM=offscreen).
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPixmap>

#include "state/ProcessingState.h"
#include "ui/ModalRunner.h"
#include "ui/QtPlatform.h"
#include "ui/MainWindow.h"
#include "ui/WriteDialog.h"
#include "ui/Windows.h"

namespace {

// Shows the dialog just long enough to take its picture.
class GrabbingModalRunner : public tessel::ModalRunner {
public:
    explicit GrabbingModalRunner(QString file) : file_(std::move(file)) {}
    void ShowModal(QDialog& dialog) override {
        dialog.show();
        Grab(dialog, file_);
        dialog.hide();
    }
    static void Grab(QWidget& window, const QString& file) {
        QApplication::processEvents();
        window.grab().save(file);
    }

private:
    QString file_;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QDir output(argc > 1 ? argv[1] : ".");
    tessel::QtPlatform platform;
    tessel::ProcessingState state(platform);
    GrabbingModalRunner modal(output.filePath("write-dialog.png"));
    tessel::Windows windows(state, modal);
    platform.AttachWindows(windows);
    windows.Form1->show();
    GrabbingModalRunner::Grab(*windows.Form1, output.filePath("main-window.png"));
    windows.Form1->Writestegomessagetofiles1->trigger();
    return 0;
}
