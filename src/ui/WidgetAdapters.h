#pragma once
// The progress bar and the result field that the drivers work on, over the
// dialogs' Qt controls.
#include <QLineEdit>
#include <QProgressBar>

#include "platform/Platform.h"

namespace tessel {

class QtProgressBar : public ProgressBar {
public:
    explicit QtProgressBar(QProgressBar& bar) : bar_(bar) {}
    void Show() override { bar_.show(); }
    void Hide() override { bar_.hide(); }
    void SetPosition(int position) override { bar_.setValue(position); }

private:
    QProgressBar& bar_;
};

class QtResultField : public ResultField {
public:
    explicit QtResultField(QLineEdit& edit) : edit_(edit) {}
    std::string Text() const override { return edit_.text().toStdString(); }
    void SetText(const std::string& text) override { edit_.setText(QString::fromStdString(text)); }

private:
    QLineEdit& edit_;
};

}  // namespace tessel
