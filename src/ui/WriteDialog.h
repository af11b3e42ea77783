#pragma once
// The write dialog "Write message to file/folder of c++ sources": bits as
// ever, or a text or a file framed for the chosen sources in one pass.
#include <string>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/MessageOptions.h"
#include "ui/OperationDialog.h"

namespace tessel {

class TForm6 : public OperationDialog {
    Q_OBJECT
public:
    explicit TForm6(Windows& windows);

    QLabel* Label1;
    QLineEdit* Edit1;  // the bits, the text, or the path of the file to hide
    QLabel* Label2;
    QLabel* Label4;
    QPushButton* Button3;
    QLabel* Label3;
    QLabel* Label5;
    QPushButton* Button4;
    QPushButton* BitBtn2;
    MessageOptions* Options;
    QPushButton* MessageFileButton;  // chooses the file to hide
    QCheckBox* KeepLayout;           // the natural layout; checked with WholeTree

    void Button3Click();
    void Button4Click();
    void BitBtn2Click();
    void MessageFileButtonClick();

private:
    // The first validation message that the inputs fail; null when they pass.
    const char* ValidationMessage() const;
    const char* MessageValidation() const;
    void ShowKind(MessageKind kind);
    std::string MessageBytes() const;
    std::string FramedBits(const Password& password);
};

}  // namespace tessel
