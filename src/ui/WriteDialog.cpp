/*
 * Hides a message in copies of the chosen sources. A press on BitBtn2 validates the input, takes
 * the password, records the layout and then, inside RunOperation, gathers the sources, turns the
 * message into bits and hands them to the writer for a tree or for a plain selection. Edit1 serves
 * the three kinds of message in turn: it holds the bits, the text or the path of the file.
 */
#include "ui/WriteDialog.h"

#include <QGridLayout>

#include "pipeline/Drivers.h"
#include "pipeline/FramedMessage.h"
#include "pipeline/TreeMirror.h"
#include "ui/FolderChooser.h"
#include "ui/FormKit.h"
#include "ui/SourceChooser.h"

namespace tessel {

namespace {

// True for an empty text as well, so the caller checks for that first. "0102" fails at the '2'.
bool OnlyBits(const QString& text) {
    for (QChar c : text) {
        if (c != '0' && c != '1') return false;
    }
    return true;
}

const char* MessageLabel(MessageKind kind) {
    switch (kind) {
    case MessageKind::Text: return "Text to hide";
    case MessageKind::File: return "File to hide";
    case MessageKind::Bits: break;
    }
    return "Message (only '1' or '0' symbols) ";
}

}  // namespace

TForm6::TForm6(Windows& windows)
    : OperationDialog(windows, "Write message to file/folder of c++ sources",
                      {{"Label6", "1)Type message to hide(Example:'01011101')"},
                       {"Label7", "2)Select path with c++ source file(s)"},
                       {"Label8", "3)Select folder for result(new) modyfed file(s)"},
                       {"Label9", "4)Press \"Write message''"}}),
      Label1(Named(new QLabel(MessageLabel(MessageKind::Bits), this), "Label1")),
      Edit1(Named(new QLineEdit(this), "Edit1")),
      Label2(Named(new QLabel("C++ source file/folder", this), "Label2")),
      Label4(Named(new QLabel(kPathNotSelected, this), "Label4")),
      Button3(Named(new QPushButton("Select", this), "Button3")),
      Label3(Named(new QLabel("Folder for new stego files", this), "Label3")),
      Label5(Named(new QLabel(kPathNotSelected, this), "Label5")),
      Button4(Named(new QPushButton("Select", this), "Button4")),
      BitBtn2(Named(new QPushButton("Write message", this), "BitBtn2")),
      Options(new MessageOptions(true, this)),
      MessageFileButton(Named(new QPushButton("Select", this), "MessageFileButton")),
      KeepLayout(Named(new QCheckBox("Keep the file's layout", this), "KeepLayout")) {
    setObjectName("Form6");
    auto* controls = new QGridLayout;
    controls->addWidget(Options, 0, 0, 1, 2);
    controls->addWidget(Label1, 1, 0, 1, 2);
    controls->addWidget(Edit1, 2, 0);
    controls->addWidget(MessageFileButton, 2, 1);
    controls->addWidget(Label2, 3, 0, 1, 2);
    controls->addWidget(Label4, 4, 0);
    controls->addWidget(Button3, 4, 1);
    controls->addWidget(Label3, 5, 0, 1, 2);
    controls->addWidget(Label5, 6, 0);
    controls->addWidget(Button4, 6, 1);
    controls->addWidget(WholeTree, 7, 0, 1, 2);
    controls->addWidget(KeepLayout, 8, 0, 1, 2);
    controls->addWidget(WideCarrier, 9, 0, 1, 2);
    controls->addWidget(ProgressBar1, 10, 0, 1, 2);
    controls->addWidget(BitBtn2, 11, 0, 1, 2, Qt::AlignLeft);
    controls->setColumnStretch(0, 1);
    Arrange(controls, {721, 219});

    connect(Button3, &QPushButton::clicked, this, &TForm6::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm6::Button4Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm6::BitBtn2Click);
    connect(MessageFileButton, &QPushButton::clicked, this, &TForm6::MessageFileButtonClick);
    connect(Options, &MessageOptions::KindChanged, this, &TForm6::ShowKind);
    // One way only: the user can still change KeepLayout alone, until the next change of WholeTree
    // sets it again.
    connect(WholeTree, &QCheckBox::toggled, KeepLayout, &QCheckBox::setChecked);
    ShowKind(MessageKind::Bits);
}

void TForm6::Button3Click() { ChoosePath(*windows_.Form2, *Label4); }

void TForm6::Button4Click() { ChoosePath(*windows_.Form3, *Label5); }

// Only the path is kept; the file is read when the message is written. Cancelling leaves the
// earlier path in place.
void TForm6::MessageFileButtonClick() {
    const QString file = ChooseFile(windows_.Modal, *this, QFileDialog::AcceptOpen, "File to hide");
    if (!file.isEmpty()) Edit1->setText(file);
}

void TForm6::BitBtn2Click() {
    // Must come before TakePassword, which clears the two fields that PasswordsAgree compares.
    const char* refusal = ValidationMessage();
    const Password password = Options->TakePassword();  // a press takes it, whatever follows
    if (refusal != nullptr) {
        State().Ui.ShowMessage(refusal);
        return;
    }
    State().OutputLayout = KeepLayout->isChecked() ? Layout::Natural : Layout::Classic;
    const bool tree = WholeTree->isChecked();
    const std::string root = Label4->text().toStdString();
    const std::string destination = Label5->text().toStdString();
    // Asked before the operation starts, so a refused destination changes no file. Without a tree
    // the text is empty and the write goes on.
    if (const std::string refusal = tree ? MirrorDestinationError(root, destination) : ""; !refusal.empty())
        return State().Ui.ShowMessage(refusal);
    // Capturing by reference is sound here, since RunOperation calls the function before it
    // returns.
    RunOperation([&](ProgressBar& progress) {
        // Must come before FramedBits, which measures State().FileList; afterwards the frame would
        // be sized to the earlier list.
        TakeWholeTree(*Label4);
        // Typed bits are passed on as they stand, without a frame, and the password is not used
        // for them.
        const std::string bits =
            Options->Kind() == MessageKind::Bits ? Edit1->text().toStdString() : FramedBits(password);
        if (tree) WriteStegoTree(State(), progress, bits, root, destination);
        else WriteStegoMessage(State(), progress, bits);
    });
}

// One pass: the frame is sized to the chosen sources.
std::string TForm6::FramedBits(const Password& password) {
    const std::string bytes = MessageBytes();
    FramedCover cover;
    // The carrier was set by RunOperation from the check box, so the cover is measured with the
    // same one that the write uses.
    cover.AddPass(State().FileList, State().Jobs, State().Carrier, State().Ui);
    return FramedMessageBits(bytes, cover, password.get());
}

// Returns the first objection, or null when the write may start. The order follows the steps of
// the help frame, message, sources and destination, with the passwords last.
const char* TForm6::ValidationMessage() const {
    if (const char* message = MessageValidation()) return message;
    if (!PathChosen(*Label4)) return "Select path with c++ source file(s)";
    if (!PathChosen(*Label5)) return "Select folder for result(new) modyfed file(s)";
    if (!Options->PasswordsAgree()) return "The two passwords differ";
    return nullptr;
}

const char* TForm6::MessageValidation() const {
    switch (Options->Kind()) {
    case MessageKind::Bits:
        // Tested before OnlyBits, which would accept an empty field.
        if (Edit1->text().isEmpty()) return "Type Message for hidding";
        if (!OnlyBits(Edit1->text())) return "Message should consists only \"1\" or \"0\" symbols";
        return nullptr;
    case MessageKind::Text: return nullptr;  // an empty text is a message too
    case MessageKind::File: return Edit1->text().isEmpty() ? "Select the file to hide" : nullptr;
    }
    return nullptr;
}

void TForm6::ShowKind(MessageKind kind) {
    Label1->setText(MessageLabel(kind));
    // Text left from another kind would be taken for something else, for instance a file's path
    // for a text to hide.
    Edit1->clear();
    MessageFileButton->setVisible(kind == MessageKind::File);
}

// Gives the raw bytes that FramedBits puts into the frame. A text becomes UTF-8, so one character
// can take several bytes: "é" takes two. The read dialog decodes a text the same way.
std::string TForm6::MessageBytes() const {
    if (Options->Kind() == MessageKind::File) return ReadHiddenFile(Edit1->text().toStdString());
    return Edit1->text().toUtf8().toStdString();
}

}  // namespace tessel
