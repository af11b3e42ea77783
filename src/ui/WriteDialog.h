#pragma once
// The write dialog "Write message to file/folder of c++ sources".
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

    void Button3Click();
    void Button4Click();
    void BitBtn2Click();

private:
    // The first validation message that the inputs fail; null when they pass.
    const char* ValidationMessage() const;
};

}  // namespace tessel
