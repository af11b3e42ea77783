#pragma once
// The read dialog "Read message from file/folder".
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/OperationDialog.h"

namespace tessel {

// What the result field shows before a read.
inline constexpr char kNoResult[] = "No Result";

class TForm5 : public OperationDialog {
    Q_OBJECT
public:
    explicit TForm5(Windows& windows);

    QLabel* Label2;
    QLabel* Label3;
    QPushButton* Button3;
    QPushButton* BitBtn2;
    QLabel* Label1;
    QLineEdit* Edit1;

    void Button3Click();
    void BitBtn2Click();
};

}  // namespace tessel
