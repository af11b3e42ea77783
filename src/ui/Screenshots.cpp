// Writes pictures of the main window and of the write dialog for the README:
// tessel-gui-screenshots OUTPUT_FOLDER (run with QT_QPA_PLATFORM=offscreen).
// The dialog is filled in as a user would have before pressing its button.
#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <functional>
#include <utility>
#include <vector>

#include "state/ProcessingState.h"
#include "ui/MainWindow.h"
#include "ui/ModalRunner.h"
#include "ui/QtPlatform.h"
#include "ui/Windows.h"
#include "ui/WriteDialog.h"

namespace {

void Grab(QWidget& window, const QString& file) {
    QApplication::processEvents();
    window.grab().save(file);
}

// One picture of a dialog: how its controls are set, and where it goes.
struct Scene {
    std::function<void()> fill;
    QString file;
};

// Shows a dialog just long enough to take the pictures of its scenes.
class PictureTakingModalRunner : public tessel::ModalRunner {
public:
    void Take(std::vector<Scene> scenes) { scenes_ = std::move(scenes); }
    void ShowModal(QDialog& dialog) override {
        dialog.show();
        for (const Scene& scene : scenes_) {
            scene.fill();
            Grab(dialog, scene.file);
        }
        scenes_.clear();
        dialog.hide();
    }

private:
    std::vector<Scene> scenes_;
};

// A project tree chosen as the sources, a folder for its mirror beside it,
// the wide carrier.
void ChooseTree(tessel::TForm6& dialog) {
    dialog.Label4->setText("/home/ana/src/weather");
    dialog.Label5->setText("/home/ana/src/weather-mirror");
    dialog.WholeTree->setChecked(true);  // checks "Keep the file's layout" too
    dialog.WideCarrier->setChecked(true);
}

void FillBits(tessel::TForm6& dialog) {
    ChooseTree(dialog);
    dialog.Edit1->setText("1011001110001011");
}

void FillTextWithPassword(tessel::TForm6& dialog) {
    ChooseTree(dialog);
    dialog.Options->TextButton->click();
    dialog.Edit1->setText("meet at six");
    dialog.Options->PasswordEdit->setText("staple42");
    dialog.Options->PasswordAgainEdit->setText("staple42");
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QDir output(argc > 1 ? argv[1] : ".");
    tessel::QtPlatform platform;
    tessel::ProcessingState state(platform);
    PictureTakingModalRunner modal;
    tessel::Windows windows(state, modal);
    platform.AttachWindows(windows);
    windows.Form1->show();
    Grab(*windows.Form1, output.filePath("main-window.png"));
    tessel::TForm6& write = *windows.Form6;
    modal.Take({{[&write] { FillBits(write); }, output.filePath("write-dialog.png")},
                {[&write] { FillTextWithPassword(write); }, output.filePath("write-dialog-text.png")}});
    windows.Form1->Writestegomessagetofiles1->trigger();
    return 0;
}
