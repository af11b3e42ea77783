#pragma once
// The capacity dialog "Determine capacity".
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

    void FormCreate();
    void Button3Click();
    void BitBtn1Click();
};

}  // namespace tessel
