#pragma once
// The six windows of the program, created once at start in a fixed order and
// alive until it ends. Each window finds the others here when a handler runs.
#include <memory>

#include "state/ProcessingState.h"

namespace tessel {

class ModalRunner;
class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;

struct Windows {
    Windows(ProcessingState& state, ModalRunner& modal);
    ~Windows();
    Windows(const Windows&) = delete;
    Windows& operator=(const Windows&) = delete;

    ProcessingState& State;
    ModalRunner& Modal;
    // In order of creation: the main window, the source chooser, the folder
    // chooser, and the capacity, read and write dialogs.
    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<TForm2> Form2;
    std::unique_ptr<TForm3> Form3;
    std::unique_ptr<TForm4> Form4;
    std::unique_ptr<TForm5> Form5;
    std::unique_ptr<TForm6> Form6;
};

}  // namespace tessel
