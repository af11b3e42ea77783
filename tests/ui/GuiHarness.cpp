/*
 * Drives the real dialogs without a user: showing a modal window runs a queued script that clicks
 * its controls, and the platform asks those same windows for the sources and the destination. A
 * click in a script can open another window, so showings nest, and the queue must list scripts in
 * the order the windows appear. Generated C sources with a known number of declarations give the
 * tests material to work on.
 */
#include "GuiHarness.h"

namespace tessel::testing {

void ScriptedModalRunner::ShowModal(QDialog& dialog) {
    shown.push_back(dialog.objectName());
    dialog.show();
    if (!scripts.empty()) {
        // Taken off the queue before it runs: the script may open another window, whose nested
        // call must find the next script at the front.
        const Script script = std::move(scripts.front());
        scripts.pop_front();
        script(dialog);
    }
    if (dialog.isVisible()) dialog.close();
}

void WindowPlatform::PumpMessages() {
    FakePlatform::PumpMessages();
    if (onPump) onPump();
}

bool WindowPlatform::ChooseSources(ProcessingState& /*state*/) {
    ++chooserCalls;
    return windows->Form2->Choose();
}

std::string WindowPlatform::DestinationFolder() { return windows->Form3->Destination(); }

GuiHarness::GuiHarness() { platform.windows = &windows; }

namespace {

void Browse(ChooserDialog& chooser, const std::string& folder) {
    chooser.DirectoryListBox1->SetDirectory(QString::fromStdString(folder));
}

}  // namespace

Script OpenFolder(const std::string& folder) {
    return On<TForm2>([folder](TForm2& form) {
        form.RadioButton2->click();
        Browse(form, folder);
        form.Button1->click();
    });
}

Script OpenFile(const std::string& folder, const QString& name) {
    return On<TForm2>([folder, name](TForm2& form) {
        form.RadioButton1->click();
        Browse(form, folder);
        const auto items = form.FileListBox1->findItems(name, Qt::MatchExactly);
        // A failed check returns from this lambda, not from the test, so Button1 stays unclicked
        // and the runner closes the chooser.
        QCOMPARE(items.size(), 1);
        items.first()->setSelected(true);
        form.Button1->click();
    });
}

Script CancelSources(const std::string& browsedFolder) {
    return On<TForm2>([browsedFolder](TForm2& form) {
        Browse(form, browsedFolder);
        form.Button2->click();
    });
}

Script AcceptFolder(const std::string& folder) {
    return On<TForm3>([folder](TForm3& form) {
        Browse(form, folder);
        form.Button1->click();
    });
}

Script CancelFolder(const std::string& browsedFolder) {
    return On<TForm3>([browsedFolder](TForm3& form) {
        Browse(form, browsedFolder);
        form.Button2->click();
    });
}

std::string SourceWithDeclarations(int count) {
    std::string text = "int f()\n{\n";
    // Names count down: a count of 3 gives v3, v2, v1.
    for (int i = count; i > 0; --i) text += "    int v" + std::to_string(i) + ";\n";
    return text + "    return 0;\n}\n";
}

}  // namespace tessel::testing
