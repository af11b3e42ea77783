#include "ui/Windows.h"

#include <QDialog>

#include "ui/ModalRunner.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"

namespace tessel {

void ExecModalRunner::ShowModal(QDialog& dialog) { dialog.exec(); }

Windows::Windows(ProcessingState& state, ModalRunner& modal)
    : State(state),
      Modal(modal),
      Form1(std::make_unique<TForm1>(*this)),
      Form2(std::make_unique<TForm2>(*this)),
      Form3(std::make_unique<TForm3>(*this)),
      Form4(std::make_unique<TForm4>(*this)),
      Form5(std::make_unique<TForm5>(*this)),
      Form6(std::make_unique<TForm6>(*this)) {}

Windows::~Windows() = default;

}  // namespace tessel
