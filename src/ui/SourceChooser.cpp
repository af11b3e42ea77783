/*
 * Turns the user's pick of a file or folder into the program's sources. The radio buttons decide
 * which of OpenFile and OpenFolder the Open button calls. Each fills the state's file list, stores
 * the pick in SelectedPath and sets DialogAccepted to 1 for a file or 2 for a folder before it
 * closes the window; Cancel sets 0 and clears the path.
 */
#include "ui/SourceChooser.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "pipeline/SourceSelection.h"
#include "ui/FormKit.h"

namespace tessel {

TForm2::TForm2(Windows& windows)
    : ChooserDialog(windows),
      RadioButton1(Named(new QRadioButton("Open File", this), "RadioButton1")),
      RadioButton2(Named(new QRadioButton("Open Folder", this), "RadioButton2")),
      FileListBox1(Named(new FileListBox("*.Cpp;*.c", this), "FileListBox1")),
      Button1(Named(new QPushButton("Open", this), "Button1")),
      Button2(Named(new QPushButton("Cancel", this), "Button2")) {
    setObjectName("Form2");
    setWindowTitle("Select container");
    RadioButton1->setChecked(true);

    auto* modes = new QHBoxLayout;
    modes->addWidget(RadioButton1);
    modes->addWidget(RadioButton2);
    modes->addStretch();
    auto* lists = new QHBoxLayout;
    lists->addWidget(DirectoryListBox1);
    lists->addWidget(FileListBox1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(modes);
    layout->addLayout(lists);
    layout->addWidget(DriveComboBox1);
    layout->addLayout(ButtonRow(*Button1, *Button2));

    connect(DirectoryListBox1, &FolderListBox::DirectoryChanged, FileListBox1, &FileListBox::SetDirectory);
    // The folder list chose its first folder in its own constructor, before the connection above
    // existed, so that folder is handed over once by hand.
    FileListBox1->SetDirectory(DirectoryListBox1->Directory());
    connect(RadioButton1, &QRadioButton::clicked, this, &TForm2::RadioButton1Click);
    connect(RadioButton2, &QRadioButton::clicked, this, &TForm2::RadioButton2Click);
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm2::Button2Click);
    FormCreate();
}

void TForm2::FormCreate() { State().SelectedPath.clear(); }

void TForm2::RadioButton1Click() { FileListBox1->show(); }

// The files play no part in opening a folder. Hiding the list keeps its selection for a return to
// the file mode.
void TForm2::RadioButton2Click() { FileListBox1->hide(); }

void TForm2::Button1Click() {
    if (RadioButton1->isChecked()) OpenFile();
    else OpenFolder();
}

void TForm2::Button2Click() {
    State().DialogAccepted = 0;
    // The file list is not touched here, so the sources of an earlier choice stay in place.
    State().SelectedPath.clear();
    reject();
}

void TForm2::showEvent(QShowEvent* event) {
    ChooserDialog::showEvent(event);
    // The window lives on between uses, so files may have come or gone since it was last shown.
    FileListBox1->Refresh();
}

void TForm2::OpenFolder() {
    const std::string folder = DirectoryListBox1->Directory().toStdString();
    // Emptied before the scan, so that no source of an earlier choice remains.
    State().FileList.clear();
    ScanSourceFolder(State(), folder);
    State().SelectedPath = folder;
    State().DialogAccepted = 2;
    accept();
}

void TForm2::OpenFile() {
    const std::string file = FileListBox1->FileName().toStdString();
    if (file.empty()) {
        State().Ui.ShowMessage("You should select file");
        // The window stays open and the state is unchanged, so the user can pick a file and try
        // again.
        return;
    }
    SelectSourceFile(State(), file);
    State().SelectedPath = file;
    State().DialogAccepted = 1;
    accept();
}

}  // namespace tessel
