/*
 * Builds the shared controls and runs a derived dialog's work. The derived dialog lays the
 * controls out through Arrange and hands its work to RunOperation, which calls it directly from
 * the button's handler. Meanwhile the buttons are disabled and running_ makes reject ignore
 * attempts to close. A chooser's result comes back through State().SelectedPath; ChoosePath copies
 * it to a label, and TakeWholeTree later reads the path from that label.
 */
#include "ui/OperationDialog.h"

#include <exception>

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "pipeline/SourceTree.h"
#include "ui/ChooserDialog.h"
#include "ui/FormKit.h"
#include "ui/WidgetAdapters.h"

namespace tessel {

OperationDialog::OperationDialog(Windows& windows, const char* caption,
                                 std::initializer_list<HelpLine> help)
    : QDialog(nullptr, Qt::Dialog | kFixedWindowFlags),
      ProgressBar1(Named(new QProgressBar(this), "ProgressBar1")),
      GroupBox1(Named(new QGroupBox("Help", this), "GroupBox1")),
      WholeTree(Named(new QCheckBox("Whole tree (every subfolder)", this), "WholeTree")),
      WideCarrier(Named(new QCheckBox("Wide carrier (more kinds of choices)", this), "WideCarrier")),
      windows_(windows) {
    setWindowTitle(caption);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    // The bar keeps its room while hidden: the window does not jump in size
    // when an operation starts.
    QSizePolicy policy = ProgressBar1->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    ProgressBar1->setSizePolicy(policy);
    ProgressBar1->hide();
    auto* lines = new QVBoxLayout(GroupBox1);
    for (const HelpLine& line : help) lines->addWidget(Named(new QLabel(line.Text, GroupBox1), line.Name));
    lines->addStretch();
    // A whole tree is a project, which carries far more with the wide carrier.
    connect(WideCarrier, &QCheckBox::clicked, this, [this] { carrierChosen_ = true; });
    // setChecked emits toggled but not clicked, so following the tree here does not count as the
    // user's own choice of carrier.
    connect(WholeTree, &QCheckBox::toggled, this, [this](bool tree) {
        if (!carrierChosen_) WideCarrier->setChecked(tree);
    });
}

void OperationDialog::TakeWholeTree(const QLabel& label) {
    if (WholeTree->isChecked()) SelectSourceTree(State(), label.text().toStdString());
}

void OperationDialog::ChoosePath(ChooserDialog& chooser, QLabel& label) {
    if (chooser.Choose()) label.setText(QString::fromStdString(State().SelectedPath));
}

// The operation has finished when this returns, so it may capture the caller's locals by
// reference. Catching the error here lets the last two steps run after a failure too.
void OperationDialog::RunOperation(const std::function<void(ProgressBar&)>& operation) {
    running_ = true;
    SetButtonsEnabled(false);
    // Bits are read with the carrier that wrote them; a framed read tries both.
    State().Carrier = WideCarrier->isChecked() ? CarrierKind::Wide : CarrierKind::Basic;
    QtProgressBar progress(*ProgressBar1);
    try {
        operation(progress);
    } catch (const std::exception& error) {
        State().Ui.ShowMessage(error.what());
    }
    SetButtonsEnabled(true);
    running_ = false;
}

void OperationDialog::Arrange(QLayout* controls, QSize guide) {
    auto* content = new QHBoxLayout;
    content->addLayout(controls, 1);
    content->addWidget(GroupBox1);
    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->addWidget(ClientArea(*this, content, guide));
    FixSizeToContent(*this);
}

// Escape and the window's close button both arrive here in a QDialog, so ignoring the call keeps
// the controls alive and shown for the operation.
void OperationDialog::reject() {
    if (!running_) QDialog::reject();
}

// The search is recursive and check boxes and radio buttons are QAbstractButtons too, so the
// options cannot change under a running operation. Line edits stay enabled.
void OperationDialog::SetButtonsEnabled(bool enabled) {
    for (QAbstractButton* button : findChildren<QAbstractButton*>()) button->setEnabled(enabled);
}

}  // namespace tessel
