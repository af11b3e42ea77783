#pragma once
// Small helpers that every window uses: the window styles, the fixed size
// that still fits the content, and controls named for the tests to find.
#include <QLayout>
#include <QSize>
#include <QWidget>

namespace tessel {

// The main window and the operation dialogs: a fixed-size single border with
// the close and minimise buttons.
inline constexpr Qt::WindowFlags kFixedWindowFlags =
    Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

// The choosers: no title-bar buttons.
inline constexpr Qt::WindowFlags kBareDialogFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

// The client area of a window laid out by content, at least guide in size.
QWidget* ClientArea(QWidget& window, QLayout* content, QSize guide);
// The window keeps the size of its content: the user cannot resize it, and
// it grows with a longer path rather than cut it off.
void FixSizeToContent(QWidget& window);

template <class Control>
Control* Named(Control* control, const char* name) {
    control->setObjectName(name);
    return control;
}

}  // namespace tessel
