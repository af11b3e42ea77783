#pragma once
// The read dialog "Read message from file/folder": the bits as ever, or the
// framed message, shown as a text or saved as a file.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ui/MessageOptions.h"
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
    MessageOptions* Options;
    QPlainTextEdit* MessageText;  // the hidden text

    void Button3Click();
    void BitBtn2Click();

private:
    void ShowKind(MessageKind kind);
    void ReadFramed(ProgressBar& progress, const Password& password);
    void Save(const std::string& message);
};

}  // namespace tessel
