#pragma once
// What the message of the read and write dialogs is: bits, as ever, or a
// text or a file framed for the sources, with an optional password. A
// password is never kept: taking it clears its fields.
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>

#include "message/Password.h"

namespace tessel {

class ModalRunner;

enum class MessageKind { Bits, Text, File };

class MessageOptions : public QWidget {
    Q_OBJECT
public:
    // confirm: a second password field that must agree (a write's).
    MessageOptions(bool confirm, QWidget* parent);

    QRadioButton* BitsButton;
    QRadioButton* TextButton;
    QRadioButton* FileButton;
    QLabel* PasswordLabel;
    QLineEdit* PasswordEdit;
    QLineEdit* PasswordAgainEdit;  // null without confirm

    MessageKind Kind() const;
    bool PasswordsAgree() const;
    // The password typed, its fields cleared; none when it is empty.
    Password TakePassword();
    // Bits, and no password.
    void Reset();

signals:
    void KindChanged(MessageKind kind);

private:
    void ShowKind();
    void ClearPassword();
};

// A file chosen in a file dialog shown through modal; empty when cancelled.
QString ChooseFile(ModalRunner& modal, QWidget& parent, QFileDialog::AcceptMode mode, const QString& caption);

}  // namespace tessel
