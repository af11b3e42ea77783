/*
 * Lets the user pick a folder and, on acceptance, hands it on twice: as SelectedPath in the shared
 * state and as destination_, which a later cancelled showing leaves alone.
 */
#include "ui/FolderChooser.h"

#include <QVBoxLayout>

#include "ui/FormKit.h"

namespace tessel {

TForm3::TForm3(Windows& windows)
    : ChooserDialog(windows),
      Label1(Named(new QLabel(this), "Label1")),
      Button1(Named(new QPushButton("Ok", this), "Button1")),
      Button2(Named(new QPushButton("Cancel", this), "Button2")) {
    setObjectName("Form3");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(DirectoryListBox1);
    layout->addWidget(DriveComboBox1);
    layout->addLayout(ButtonRow(*Button1, *Button2));

    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm3::Button2Click);
    FormCreate();
}

// Two lines, joined by this platform's line break.
void TForm3::FormCreate() { Label1->setText(QString("Select folder for") + '\n' + "new modificated files"); }

void TForm3::Button1Click() {
    destination_ = DirectoryListBox1->Directory().toStdString();
    // Choose judges by this flag and not by the dialog's own result, so accept() alone would count
    // as a cancel.
    State().DialogAccepted = 1;
    State().SelectedPath = destination_;
    accept();
}

// Only the flag is written; SelectedPath keeps whatever it held.
void TForm3::Button2Click() {
    State().DialogAccepted = 0;
    reject();
}

}  // namespace tessel
