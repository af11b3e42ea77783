/*
 * Creates the windows and ties them to one state and one modal runner.
 */
#include "ui/Windows.h"

#include <QDialog>

#include "ui/ModalRunner.h"
#include "ui/MainWindow.h"
#include "ui/SourceChooser.h"
#include "ui/FolderChooser.h"
#include "ui/CapacityDialog.h"
#include "ui/ReadDialog.h"
#include "ui/WriteDialog.h"

namespace tessel {

void ExecModalRunner::ShowModal(QDialog& dialog) { dialog.exec(); }

// Each form receives this object while it is still being built, so a form's constructor must not
// use the pointers of later forms.
Windows::Windows(ProcessingState& state, ModalRunner& modal)
    : State(state),
      Modal(modal),
      Form1(std::make_unique<TForm1>(*this)),
      Form2(std::make_unique<TForm2>(*this)),
      Form3(std::make_unique<TForm3>(*this)),
      Form4(std::make_unique<TForm4>(*this)),
      Form5(std::make_unique<TForm5>(*this)),
      Form6(std::make_unique<TForm6>(*this)) {}

// Defined here because unique_ptr needs the complete form types to delete them.
Windows::~Windows() = default;

}  // namespace tessel
