#pragma once
// What the source chooser and the folder chooser share: the folder list with
// its drive list, and the modal showing that reports through DialogAccepted.
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

#include "ui/PathControls.h"
#include "ui/Windows.h"

namespace tessel {

class ChooserDialog : public QDialog {
    Q_OBJECT
public:
    explicit ChooserDialog(Windows& windows);

    // DialogAccepted := 0, then shows the window modally; true when the user
    // accepted (DialogAccepted is non-zero afterwards).
    bool Choose();

    FolderListBox* DirectoryListBox1;
    DriveComboBox* DriveComboBox1;

protected:
    // The folders may have changed since the window was last shown.
    void showEvent(QShowEvent* event) override;

    // The accept and cancel buttons, right-aligned.
    static QHBoxLayout* ButtonRow(QPushButton& accept, QPushButton& cancel);

    ProcessingState& State() { return windows_.State; }

    Windows& windows_;
};

}  // namespace tessel
