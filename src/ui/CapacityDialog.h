#pragma once
// The capacity dialog "Determine capacity": the bits, then the longest text
// or file that they hold.
#include <QLabel>
#include <QPushButton>

#include "ui/OperationDialog.h"

namespace tessel {

class TForm4 : public OperationDialog {
    Q_OBJECT
public:
    explicit TForm4(Windows& windows);

    QLabel* Label2;
    QLabel* Label1;
    QPushButton* Button3;
    QPushButton* BitBtn1;
    QLabel* TextCapacity;  // the longest text or file that fits, once determined

    void FormCreate();
    void Button3Click();
    void BitBtn1Click();
};

}  // namespace tessel
