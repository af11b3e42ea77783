/*
 * Reads a hidden message from the chosen sources and shows it in a field or saves it to a file. A
 * press on BitBtn2 takes the password, checks that a path was chosen and then goes one of two ways
 * inside RunOperation: plain bits go through ReadStegoMessage into Edit1, the other kinds through
 * ReadFramed. Both first call TakeWholeTree, so that a checked tree replaces the file list before
 * anything is read.
 */
#include "ui/ReadDialog.h"

#include <QGridLayout>

#include "pipeline/Drivers.h"
#include "pipeline/FramedMessage.h"
#include "platform/StagedFile.h"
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
      Edit1(Named(new QLineEdit(kNoResult, this), "Edit1")),
      Options(new MessageOptions(false, this)),
      MessageText(Named(new QPlainTextEdit(this), "MessageText")) {
    setObjectName("Form5");
    MessageText->setReadOnly(true);
    auto* controls = new QGridLayout;
    controls->addWidget(Label2, 0, 0, 1, 2);
    controls->addWidget(Label3, 1, 0);
    controls->addWidget(Button3, 1, 1);
    controls->addWidget(WholeTree, 2, 0, 1, 2);
    controls->addWidget(WideCarrier, 3, 0, 1, 2);
    controls->addWidget(Options, 4, 0, 1, 2);
    controls->addWidget(BitBtn2, 5, 0, 1, 2, Qt::AlignLeft);
    controls->addWidget(ProgressBar1, 6, 0, 1, 2);
    controls->addWidget(Label1, 7, 0, 1, 2);
    controls->addWidget(Edit1, 8, 0, 1, 2);
    controls->addWidget(MessageText, 9, 0, 1, 2);
    controls->setColumnStretch(0, 1);
    Arrange(controls, {675, 168});

    connect(Button3, &QPushButton::clicked, this, &TForm5::Button3Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm5::BitBtn2Click);
    connect(Options, &MessageOptions::KindChanged, this, &TForm5::ShowKind);
    // Sets the first visibility by hand, to match the kind the options are expected to start with.
    ShowKind(MessageKind::Bits);
}

void TForm5::Button3Click() { ChoosePath(*windows_.Form2, *Label3); }

void TForm5::BitBtn2Click() {
    const Password password = Options->TakePassword();  // a press takes it, whatever follows
    if (!PathChosen(*Label3)) {
        State().Ui.ShowMessage("Select file or folder for reading message");
        return;
    }
    if (Options->Kind() != MessageKind::Bits) {
        MessageText->clear();
        // The password may be captured by reference because RunOperation returns only after the
        // call has ended.
        RunOperation([this, &password](ProgressBar& progress) { ReadFramed(progress, password); });
        return;
    }
    // Cleared before the read, so that a failed one does not leave an earlier result on show.
    Edit1->clear();
    RunOperation([this](ProgressBar& progress) {
        QtResultField result(*Edit1);
        // Done inside the operation, so that an error while the tree is gathered is shown by
        // RunOperation.
        TakeWholeTree(*Label3);
        ReadStegoMessage(State(), progress, result);
    });
}

// Bits show the label with the line edit, a text shows the label with the text area, and a file
// shows none of the three, as its result goes to disk.
void TForm5::ShowKind(MessageKind kind) {
    Label1->setVisible(kind != MessageKind::File);
    Edit1->setVisible(kind == MessageKind::Bits);
    MessageText->setVisible(kind == MessageKind::Text);
}

void TForm5::ReadFramed(ProgressBar& progress, const Password& password) {
    TakeWholeTree(*Label3);
    const std::optional<std::string> message = ReadFramedMessage(State(), progress, password.get());
    // No value means that no message was found; an empty message is a value and goes on to be
    // shown or saved.
    if (!message) State().Ui.ShowMessage(kNoMessageFound);
    else if (Options->Kind() == MessageKind::Text) MessageText->setPlainText(QString::fromUtf8(*message));
    else Save(*message);
}

// Runs within the operation, so the dialog's buttons are still disabled while the file dialog is
// open. Cancelling drops the message, and it must be read again to be saved.
void TForm5::Save(const std::string& message) {
    const QString file = ChooseFile(windows_.Modal, *this, QFileDialog::AcceptSave, "Save the hidden file");
    if (file.isEmpty()) return;
    StagedFile(file.toStdString(), message).Commit();
    // Reached only if writing did not throw; an exception goes to RunOperation, which shows its
    // text instead.
    State().Ui.ShowMessage("The hidden file was saved to " + file.toStdString());
}

}  // namespace tessel
