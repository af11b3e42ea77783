#pragma once
// The one place where a window is shown modally. The program runs a nested
// event loop; tests put a script in its place that works the window's
// controls and then closes it.
class QDialog;

namespace tessel {

class ModalRunner {
public:
    virtual ~ModalRunner() = default;
    // Returns once the dialog has been closed.
    virtual void ShowModal(QDialog& dialog) = 0;
};

class ExecModalRunner : public ModalRunner {
public:
    void ShowModal(QDialog& dialog) override;
};

}  // namespace tessel
