#include "ui/WriteDialog.h"

#include <QGridLayout>

#include "pipeline/Drivers.h"
#include "pipeline/TreeMirror.h"
#include "ui/FormKit.h"
#include "ui/SourceChooser.h"
#include "ui/FolderChooser.h"

namespace tessel {

namespace {

bool OnlyBits(const QString& text) {
    for (QChar c : text) {
        if (c != '0' && c != '1') return false;
    }
    return true;
}

}  // namespace

TForm6::TForm6(Windows& windows)
    : OperationDialog(windows, "Write message to file/folder of c++ sources",
                      {{"Label6", "1)Type message to hide(Example:'01011101')"},
                       {"Label7", "2)Select path with c++ source file(s)"},
                       {"Label8", "3)Select folder for result(new) modyfed file(s)"},
                       {"Label9", "4)Press \"Write message''"}}),
      Label1(Named(new QLabel("Message (only '1' or '0' symbols) ", this), "Label1")),
      Edit1(Named(new QLineEdit(this), "Edit1")),
      Label2(Named(new QLabel("C++ source file/folder", this), "Label2")),
      Label4(Named(new QLabel(kPathNotSelected, this), "Label4")),
      Button3(Named(new QPushButton("Select", this), "Button3")),
      Label3(Named(new QLabel("Folder for new stego files", this), "Label3")),
      Label5(Named(new QLabel(kPathNotSelected, this), "Label5")),
      Button4(Named(new QPushButton("Select", this), "Button4")),
      BitBtn2(Named(new QPushButton("Write message", this), "BitBtn2")),
      KeepLayout(Named(new QCheckBox("Keep the file's layout", this), "KeepLayout")) {
    setObjectName("Form6");
    auto* controls = new QGridLayout;
    controls->addWidget(Label1, 0, 0, 1, 2);
    controls->addWidget(Edit1, 1, 0, 1, 2);
    controls->addWidget(Label2, 2, 0, 1, 2);
    controls->addWidget(Label4, 3, 0);
    controls->addWidget(Button3, 3, 1);
    controls->addWidget(Label3, 4, 0, 1, 2);
    controls->addWidget(Label5, 5, 0);
    controls->addWidget(Button4, 5, 1);
    controls->addWidget(ProgressBar1, 6, 0, 1, 2);
    controls->addWidget(BitBtn2, 7, 0, 1, 2, Qt::AlignLeft);
    controls->addWidget(WholeTree, 8, 0, 1, 2);
    controls->addWidget(KeepLayout, 9, 0, 1, 2);
    controls->setColumnStretch(0, 1);
    Arrange(controls, {721, 219});

    connect(Button3, &QPushButton::clicked, this, &TForm6::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm6::Button4Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm6::BitBtn2Click);
    connect(WholeTree, &QCheckBox::toggled, KeepLayout, &QCheckBox::setChecked);
}

void TForm6::Button3Click() { ChoosePath(*windows_.Form2, *Label4); }

void TForm6::Button4Click() { ChoosePath(*windows_.Form3, *Label5); }

void TForm6::BitBtn2Click() {
    if (const char* message = ValidationMessage()) {
        State().Ui.ShowMessage(message);
        return;
    }
    const std::string bits = Edit1->text().toStdString();
    State().OutputLayout = KeepLayout->isChecked() ? Layout::Natural : Layout::Classic;
    if (WholeTree->isChecked()) return WriteTree(bits);
    RunOperation([this, &bits](ProgressBar& progress) { WriteStegoMessage(State(), progress, bits); });
}

// The tree at the source path, mirrored into the destination folder.
void TForm6::WriteTree(const std::string& bits) {
    const std::string root = Label4->text().toStdString();
    const std::string destination = Label5->text().toStdString();
    if (const std::string refusal = MirrorDestinationError(root, destination); !refusal.empty())
        return State().Ui.ShowMessage(refusal);
    RunOperation([&](ProgressBar& progress) { WriteStegoTree(State(), progress, bits, root, destination); });
}

const char* TForm6::ValidationMessage() const {
    if (Edit1->text().isEmpty()) return "Type Message for hidding";
    if (!OnlyBits(Edit1->text())) return "Message should consists only \"1\" or \"0\" symbols";
    if (!PathChosen(*Label4)) return "Select path with c++ source file(s)";
    if (!PathChosen(*Label5)) return "Select folder for result(new) modyfed file(s)";
    return nullptr;
}

}  // namespace tessel
