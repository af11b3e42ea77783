/*
 * Offers the kinds of message together with a password for those that take one, and keeps the two
 * in step. The checked radio button is the only record of the kind: Kind reads it, and a switch
 * runs ShowKind to show or hide the password controls before KindChanged is emitted.
 * PasswordsAgree has to be asked before TakePassword, which empties the fields. ChooseFile stands
 * apart and runs a file dialog that gives back one path.
 */
#include "ui/MessageOptions.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "ui/FormKit.h"
#include "ui/ModalRunner.h"

namespace tessel {

namespace {

QLineEdit* PasswordField(QWidget* parent, const char* name, const char* placeholder) {
    auto* field = Named(new QLineEdit(parent), name);
    field->setEchoMode(QLineEdit::Password);
    field->setPlaceholderText(placeholder);
    return field;
}

}  // namespace

// Without confirm there is no second field: PasswordAgainEdit is null, which the methods below
// test for, and PasswordsAgree is then true.
MessageOptions::MessageOptions(bool confirm, QWidget* parent)
    : QWidget(parent),
      BitsButton(Named(new QRadioButton("Bits", this), "BitsButton")),
      TextButton(Named(new QRadioButton("Text", this), "TextButton")),
      FileButton(Named(new QRadioButton("File", this), "FileButton")),
      PasswordLabel(Named(new QLabel("Password (optional)", this), "PasswordLabel")),
      PasswordEdit(PasswordField(this, "PasswordEdit", "none")),
      PasswordAgainEdit(confirm ? PasswordField(this, "PasswordAgainEdit", "again") : nullptr) {
    setObjectName("MessageOptions");
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* kinds = new QHBoxLayout;
    for (QRadioButton* button : {BitsButton, TextButton, FileButton}) {
        kinds->addWidget(button);
        connect(button, &QRadioButton::toggled, this, [this](bool on) {
            // A switch toggles two buttons. Going from Text to File, TextButton's signal is
            // dropped here and FileButton's gives the single KindChanged.
            if (!on) return;
            ShowKind();
            emit KindChanged(Kind());
        });
    }
    kinds->addStretch();
    layout->addLayout(kinds, 0, 0, 1, 3);
    layout->addWidget(PasswordLabel, 1, 0);
    layout->addWidget(PasswordEdit, 1, 1);
    if (PasswordAgainEdit != nullptr) layout->addWidget(PasswordAgainEdit, 1, 2);
    BitsButton->setChecked(true);
    ShowKind();
}

MessageKind MessageOptions::Kind() const {
    if (TextButton->isChecked()) return MessageKind::Text;
    if (FileButton->isChecked()) return MessageKind::File;
    return MessageKind::Bits;
}

bool MessageOptions::PasswordsAgree() const {
    return PasswordAgainEdit == nullptr || PasswordEdit->text() == PasswordAgainEdit->text();
}

Password MessageOptions::TakePassword() {
    // Read before the fields are emptied. The password can be taken once: a second call finds no
    // text and returns Password().
    const QString typed = PasswordEdit->text();
    ClearPassword();
    if (typed.isEmpty()) return Password();
    return Password(typed.toStdString());
}

void MessageOptions::Reset() {
    BitsButton->setChecked(true);
    // Needed in its own right: when Bits is already checked, setChecked toggles nothing and
    // ShowKind does not run.
    ClearPassword();
}

// Bits have no password.
void MessageOptions::ShowKind() {
    const bool framed = Kind() != MessageKind::Bits;
    for (QWidget* control : std::initializer_list<QWidget*>{PasswordLabel, PasswordEdit, PasswordAgainEdit})
        if (control != nullptr) control->setVisible(framed);
    // A password typed for Text survives a switch to File; only Bits drops it.
    if (!framed) ClearPassword();
}

void MessageOptions::ClearPassword() {
    PasswordEdit->clear();
    if (PasswordAgainEdit != nullptr) PasswordAgainEdit->clear();
}

QString ChooseFile(ModalRunner& modal, QWidget& parent, QFileDialog::AcceptMode mode, const QString& caption) {
    QFileDialog dialog(&parent, caption);
    dialog.setObjectName("FileDialog");
    // Keeps this a Qt widget that ShowModal can run and that can be found by its object name.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    // Opening requires a file that exists, while saving may name a new one.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    modal.ShowModal(dialog);
    // A cancelled dialog gives an empty string, which callers must tell from a path.
    if (dialog.result() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

}  // namespace tessel
