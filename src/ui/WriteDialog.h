#pragma once
// The write dialog "Write message to file/folder of c++ sources".
#include <string>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/OperationDialog.h"

namespace tessel {

class TForm6 : public OperationDialog {
    Q_OBJECT
public:
    explicit TForm6(Windows& windows);

    QLabel* Label1;
    QLineEdit* Edit1;
    QLabel* Label2;
    QLabel* Label4;
    QPushButton* Button3;
    QLabel* Label3;
    QLabel* Label5;
    QPushButton* Button4;
    QPushButton* BitBtn2;
    QCheckBox* KeepLayout;  // the natural layout; checked with WholeTree

    void Button3Click();
    void Button4Click();
    void BitBtn2Click();

private:
    void WriteTree(const std::string& bits);
    // The first validation message that the inputs fail; null when they pass.
    const char* ValidationMessage() const;
};

}  // namespace tessel
