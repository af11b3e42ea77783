#include "ui/ReadDialog.h"

#include <QGridLayout>

#include "pipeline/Drivers.h"
#include "ui/FormKit.h"
#include "ui/SourceChooser.h"
#include "ui/WidgetAdapters.h"

namespace tessel {

TForm5::TForm5(Windows& windows)
    : OperationDialog(windows, "Read message from file/folder",
                      {{"Label6", "1)Select file or folder for message"},
                       {"Label9", "2)Press \"Read message''"}}),
      Label2(Named(new QLabel("File or Folder with c++ sources", this), "Label2")),
      Label3(Named(new QLabel(kPathNotSelected, this), "Label3")),
      Button3(Named(new QPushButton("Select", this), "Button3")),
      BitBtn2(Named(new QPushButton("Read message", this), "BitBtn2")),
      Label1(Named(new QLabel("Result of reading:", this), "Label1")),
      Edit1(Named(new QLineEdit(kNoResult, this), "Edit1")) {
    setObjectName("Form5");
    auto* controls = new QGridLayout;
    controls->addWidget(Label2, 0, 0, 1, 2);
    controls->addWidget(Label3, 1, 0);
    controls->addWidget(Button3, 1, 1);
    controls->addWidget(BitBtn2, 2, 0, 1, 2, Qt::AlignLeft);
    controls->addWidget(ProgressBar1, 3, 0, 1, 2);
    controls->addWidget(Label1, 4, 0, 1, 2);
    controls->addWidget(Edit1, 5, 0, 1, 2);
    controls->addWidget(WholeTree, 6, 0, 1, 2);
    controls->setColumnStretch(0, 1);
    Arrange(controls, {675, 168});

    connect(Button3, &QPushButton::clicked, this, &TForm5::Button3Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm5::BitBtn2Click);
}

void TForm5::Button3Click() { ChoosePath(*windows_.Form2, *Label3); }

void TForm5::BitBtn2Click() {
    if (!PathChosen(*Label3)) {
        State().Ui.ShowMessage("Select file or folder for reading message");
        return;
    }
    Edit1->clear();
    RunOperation([this](ProgressBar& progress) {
        QtResultField result(*Edit1);
        TakeWholeTree(*Label3);
        ReadStegoMessage(State(), progress, result);
    });
}

}  // namespace tessel
