/*
 * Gives the choosers their modal round trip: Choose clears DialogAccepted, shows the window and
 * then reads what a button handler left in the flag.
 */
#include "ui/ChooserDialog.h"

#include "ui/FormKit.h"
#include "ui/ModalRunner.h"

namespace tessel {

// The drive list is built on the folder list, so DirectoryListBox1 has to be declared and
// initialised first.
ChooserDialog::ChooserDialog(Windows& windows)
    : QDialog(nullptr, kBareDialogFlags),
      DirectoryListBox1(Named(new FolderListBox(this), "DirectoryListBox1")),
      DriveComboBox1(Named(new DriveComboBox(*DirectoryListBox1, this), "DriveComboBox1")),
      windows_(windows) {}

bool ChooserDialog::Choose() {
    // Without this, a window closed by other means than its buttons would report the previous
    // acceptance.
    State().DialogAccepted = 0;
    windows_.Modal.ShowModal(*this);
    return State().DialogAccepted != 0;
}

QHBoxLayout* ChooserDialog::ButtonRow(QPushButton& accept, QPushButton& cancel) {
    // Enter in the folder list opens a folder; it must not press a button as well.
    accept.setAutoDefault(false);
    cancel.setAutoDefault(false);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(&accept);
    row->addWidget(&cancel);
    return row;
}

void ChooserDialog::showEvent(QShowEvent* event) {
    DirectoryListBox1->Refresh();
    QDialog::showEvent(event);
}

}  // namespace tessel
