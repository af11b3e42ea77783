#pragma once
// The source chooser "Select container": one source file, or a folder whose
// .c and .cpp files become the sources. Accepting replaces the file list.
#include <QPushButton>
#include <QRadioButton>

#include "ui/ChooserDialog.h"

namespace tessel {

class TForm2 : public ChooserDialog {
    Q_OBJECT
public:
    explicit TForm2(Windows& windows);

    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    FileListBox* FileListBox1;
    QPushButton* Button1;
    QPushButton* Button2;

    void FormCreate();
    void RadioButton1Click();
    void RadioButton2Click();
    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OpenFolder();
    void OpenFile();
};

}  // namespace tessel
