#pragma once
// What the capacity, read and write dialogs share: the help frame, the
// progress bar that the driver shows while it runs, the path lines filled by
// the choosers, and the running of one operation at a time.
#include <functional>
#include <initializer_list>

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>

#include "ui/Windows.h"

namespace tessel {

class ChooserDialog;

// A path label showing exactly this has had no path chosen since its dialog
// was opened.
inline constexpr char kPathNotSelected[] = "Path not selected";

struct HelpLine {
    const char* Name;
    const char* Text;
};

class OperationDialog : public QDialog {
    Q_OBJECT
public:
    OperationDialog(Windows& windows, const char* caption, std::initializer_list<HelpLine> help);

    QProgressBar* ProgressBar1;
    QGroupBox* GroupBox1;
    QCheckBox* WholeTree;    // the chosen folder's whole tree, every subfolder
    // The wide carrier rather than the basic one; it follows WholeTree until
    // the user ticks or clears it.
    QCheckBox* WideCarrier;

    // While an operation runs the window cannot be closed.
    void reject() override;

protected:
    static bool PathChosen(const QLabel& label) { return label.text() != kPathNotSelected; }
    // Shows chooser modally; an accepted choice is shown in label, a
    // cancelled one leaves it as it was.
    void ChoosePath(ChooserDialog& chooser, QLabel& label);
    // Runs operation with every button of the dialog disabled, so that no
    // second operation starts while messages are processed. The text of an
    // error that ends it is shown; the dialog is usable again afterwards.
    void RunOperation(const std::function<void(ProgressBar&)>& operation);
    // With WholeTree checked, the file list becomes the sources of the tree
    // at the path that label shows.
    void TakeWholeTree(const QLabel& label);
    // The dialog's controls on the left, the help frame on the right.
    void Arrange(QLayout* controls, QSize guide);
    ProcessingState& State() { return windows_.State; }

    Windows& windows_;

private:
    void SetButtonsEnabled(bool enabled);

    bool running_ = false;
    bool carrierChosen_ = false;  // the user has clicked WideCarrier
};

}  // namespace tessel
