#pragma once
// The program's six windows over a recording platform, for Qt tests. Every
// modal showing runs the next queued script against the shown window instead
// of a nested event loop; a window with no script left is closed untouched.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <QDialog>
#include <QString>
#include <QTest>

#include "state/ProcessingState.h"
#include "support/FakePlatform.h"
#include "ui/ModalRunner.h"
#include "ui/MainWindow.h"
#include "ui/SourceChooser.h"
#include "ui/FolderChooser.h"
#include "ui/CapacityDialog.h"
#include "ui/ReadDialog.h"
#include "ui/WriteDialog.h"
#include "ui/Windows.h"

namespace tessel::testing {

using Script = std::function<void(QDialog&)>;

class ScriptedModalRunner : public ModalRunner {
public:
    void ShowModal(QDialog& dialog) override;

    std::deque<Script> scripts;
    std::vector<QString> shown;  // object names, in order
};

// Messages and questions go to the fake; the choosers and the destination
// are the real windows'.
class WindowPlatform : public FakePlatform {
public:
    void PumpMessages() override;
    bool ChooseSources(ProcessingState& state) override;
    std::string DestinationFolder() override;

    Windows* windows = nullptr;
    std::function<void()> onPump;  // runs inside every pump of an operation
};

struct GuiHarness {
    GuiHarness();

    WindowPlatform platform;
    ProcessingState state{platform};
    ScriptedModalRunner modal;
    Windows windows{state, modal};
};

// A script for a window of type Form; fails the test when another one shows.
template <class Form>
Script On(std::function<void(Form&)> work) {
    return [work](QDialog& dialog) {
        auto* form = qobject_cast<Form*>(&dialog);
        QVERIFY2(form != nullptr, qPrintable("unexpected window " + dialog.objectName()));
        work(*form);
    };
}

// Source chooser scripts.
Script OpenFolder(const std::string& folder);
Script OpenFile(const std::string& folder, const QString& name);
Script CancelSources(const std::string& browsedFolder);
// Folder chooser scripts.
Script AcceptFolder(const std::string& folder);
Script CancelFolder(const std::string& browsedFolder);

// A C source with one function whose head holds `count` plain declarations.
std::string SourceWithDeclarations(int count);

}  // namespace tessel::testing
