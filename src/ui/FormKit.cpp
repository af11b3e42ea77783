/*
 * Wraps a layout in a widget of minimum size and ties a window's size to its layout.
 */
#include "ui/FormKit.h"

namespace tessel {

QWidget* ClientArea(QWidget& window, QLayout* content, QSize guide) {
    auto* area = new QWidget(&window);
    area->setLayout(content);
    area->setMinimumSize(guide);
    return area;
}

// The window must already have a layout when this is called.
void FixSizeToContent(QWidget& window) { window.layout()->setSizeConstraint(QLayout::SetFixedSize); }

}  // namespace tessel
