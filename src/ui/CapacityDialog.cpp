/*
 * Builds the capacity window and runs its one operation. Button3 puts a chosen path into Label1,
 * and BitBtn1 goes by that label when deciding whether to start. Once DetermineCapacity has
 * returned, the result line is made from TotalBits in the shared state.
 */
#include "ui/CapacityDialog.h"

#include <QGridLayout>

#include "pipeline/Drivers.h"
#include "pipeline/FramedMessage.h"
#include "ui/FormKit.h"
#include "ui/SourceChooser.h"

namespace tessel {

TForm4::TForm4(Windows& windows)
    : OperationDialog(windows, "Determine capacity",
                      {{"Label6", "1)Select file or folder for calculatin capacity:"},
                       {"Label9", "2)Press \"Determine capacity''"}}),
      Label2(Named(new QLabel("Path of c++ sources", this), "Label2")),
      Label1(Named(new QLabel(this), "Label1")),
      Button3(Named(new QPushButton("Select", this), "Button3")),
      BitBtn1(Named(new QPushButton("Determine capacity", this), "BitBtn1")),
      TextCapacity(Named(new QLabel(this), "TextCapacity")) {
    setObjectName("Form4");
    auto* controls = new QGridLayout;
    controls->addWidget(Label2, 0, 0, 1, 2);
    controls->addWidget(Label1, 1, 0);
    controls->addWidget(Button3, 1, 1);
    controls->addWidget(WholeTree, 2, 0, 1, 2);
    controls->addWidget(WideCarrier, 3, 0, 1, 2);
    controls->addWidget(BitBtn1, 4, 0, 1, 2, Qt::AlignLeft);
    controls->addWidget(ProgressBar1, 5, 0, 1, 2);
    controls->addWidget(TextCapacity, 6, 0, 1, 2);
    controls->setColumnStretch(0, 1);
    Arrange(controls, {613, 138});

    connect(Button3, &QPushButton::clicked, this, &TForm4::Button3Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm4::BitBtn1Click);
    FormCreate();
}

// Runs at construction and again before each showing from the main menu, so a reopened dialog
// starts without the earlier path and result.
void TForm4::FormCreate() {
    Label1->setText(kPathNotSelected);
    TextCapacity->clear();
}

void TForm4::Button3Click() { ChoosePath(*windows_.Form2, *Label1); }

void TForm4::BitBtn1Click() {
    // With no path chosen nothing runs, and a result already on screen stays there.
    if (!PathChosen(*Label1)) {
        State().Ui.ShowMessage("Select file or folder for calculating capacity");
        return;
    }
    // Emptied before the run, so that an operation that throws does not leave an older figure
    // standing as its result.
    TextCapacity->clear();
    RunOperation([this](ProgressBar& progress) {
        // Has to come before DetermineCapacity, which is handed only the state and the progress
        // bar and so never sees the label.
        TakeWholeTree(*Label1);
        DetermineCapacity(State(), progress);
        TextCapacity->setText(QString::fromStdString(TextCapacityLine(State().TotalBits)));
    });
}

}  // namespace tessel
