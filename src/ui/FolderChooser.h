#pragma once
// The folder chooser: the destination folder of a write.
#include <QLabel>
#include <QPushButton>

#include "ui/ChooserDialog.h"

namespace tessel {

class TForm3 : public ChooserDialog {
    Q_OBJECT
public:
    explicit TForm3(Windows& windows);

    QLabel* Label1;
    QPushButton* Button1;
    QPushButton* Button2;

    void FormCreate();
    void Button1Click();
    void Button2Click();

    // The folder last accepted with "Ok": the destination of a write. A folder
    // only browsed to in the list, then cancelled, does not count.
    std::string Destination() const { return destination_; }

private:
    std::string destination_;
};

}  // namespace tessel
