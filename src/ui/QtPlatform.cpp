/*
 * Answers the platform's calls with Qt message boxes, the application's event loop and the chooser
 * windows. AttachWindows must have been called before either chooser is asked for.
 */
#include "ui/QtPlatform.h"

#include <QApplication>
#include <QMessageBox>

#include "ui/SourceChooser.h"
#include "ui/FolderChooser.h"
#include "ui/Windows.h"

namespace tessel {

void QtPlatform::ShowMessage(const std::string& text) {
    QMessageBox::information(QApplication::activeWindow(), QApplication::applicationDisplayName(),
                             QString::fromStdString(text));
}

bool QtPlatform::AskYesNo(const std::string& text) {
    const auto answer = QMessageBox::question(QApplication::activeWindow(), QString(), QString::fromStdString(text),
                                              QMessageBox::Yes | QMessageBox::No);
    // Closing the box with Escape counts as No.
    return answer == QMessageBox::Yes;
}

// Handlers of pending events run inside this call, so a caller must expect them in the middle of
// its work.
void QtPlatform::PumpMessages() { QApplication::processEvents(); }

bool QtPlatform::ChooseSources(ProcessingState& /*state*/) { return windows_->Form2->Choose(); }

std::string QtPlatform::DestinationFolder() { return windows_->Form3->Destination(); }

}  // namespace tessel
