/*
 * Builds the main window's menu and instructions and opens the operation dialogs from that menu.
 * The dialogs are reached through windows_ and used again for each showing, so a handler first
 * puts the fields back to their starting state and then shows the dialog modally. Once the widgets
 * exist, BuildMenu arranges and connects the actions, and BuildInstructions lays out the labels
 * and fixes the window's size.
 */
#include "ui/MainWindow.h"

#include <QVBoxLayout>

#include "ui/FormKit.h"
#include "ui/ModalRunner.h"
#include "ui/OperationDialog.h"
#include "ui/CapacityDialog.h"
#include "ui/ReadDialog.h"
#include "ui/WriteDialog.h"

namespace tessel {

// Members are initialised in the order the class declares them, and this code relies on it:
// MainMenu1, Operation1 and GroupBox1 are parents of widgets created after them. N1 stays null
// until BuildMenu.
TForm1::TForm1(Windows& windows)
    : QMainWindow(nullptr, Qt::Window | kFixedWindowFlags),
      MainMenu1(Named(new QMenuBar(this), "MainMenu1")),
      Operation1(Named(new QMenu("Operation", MainMenu1), "Operation1")),
      Determinecapasity1(Named(new QAction("Determine capacity", Operation1), "Determinecapasity1")),
      Readstegomessagefromfile1(Named(new QAction("Read (stego)message from file(s)", Operation1),
                                      "Readstegomessagefromfile1")),
      Writestegomessagetofiles1(Named(new QAction("Write (stego)message to file(s)", Operation1),
                                      "Writestegomessagetofiles1")),
      N1(nullptr),
      Exit1(Named(new QAction("Exit", Operation1), "Exit1")),
      GroupBox1(Named(new QGroupBox("This program includes or extracts stego-message in c++ sources", this),
                      "GroupBox1")),
      Label3(Named(new QLabel("Instruction", GroupBox1), "Label3")),
      Label6(Named(new QLabel("Select one of operation in menu 'Operation':", GroupBox1), "Label6")),
      Label1(Named(new QLabel("a) Determine- calculates capacity of  c++ sources", GroupBox1), "Label1")),
      Label7(Named(new QLabel("b) Read- extracts message from c++ sources", GroupBox1), "Label7")),
      Label2(Named(new QLabel("c) Write - includes message in c++ sources", GroupBox1), "Label2")),
      windows_(windows) {
    setObjectName("Form1");
    setWindowTitle("Tessel_c++");
    BuildMenu();
    BuildInstructions();
}

void TForm1::BuildMenu() {
    setMenuBar(MainMenu1);
    MainMenu1->addMenu(Operation1);
    Operation1->addAction(Determinecapasity1);
    Operation1->addAction(Readstegomessagefromfile1);
    Operation1->addAction(Writestegomessagetofiles1);
    // The menu itself creates the separator, so it can be named only now. Its place among these
    // calls puts Exit below the line, apart from the operations.
    N1 = Named(Operation1->addSeparator(), "N1");
    Operation1->addAction(Exit1);
    connect(Determinecapasity1, &QAction::triggered, this, &TForm1::Determinecapasity1Click);
    connect(Readstegomessagefromfile1, &QAction::triggered, this, &TForm1::Readstegomessagefromfile1Click);
    connect(Writestegomessagetofiles1, &QAction::triggered, this, &TForm1::Writestegomessagetofiles1Click);
    connect(Exit1, &QAction::triggered, this, &TForm1::Exit1Click);
}

void TForm1::BuildInstructions() {
    // A copy of the label's font, so the family is kept; the changes take effect only through
    // setFont.
    QFont heading = Label3->font();
    heading.setBold(true);
    heading.setPixelSize(16);
    Label3->setFont(heading);
    auto* lines = new QVBoxLayout(GroupBox1);
    // This list sets the order on screen, which differs from the numbers in the names: heading,
    // prompt, then lines a), b) and c).
    for (QLabel* label : {Label3, Label6, Label1, Label7, Label2}) lines->addWidget(label);
    lines->addStretch();
    auto* content = new QVBoxLayout;
    content->addWidget(GroupBox1);
    // A QMainWindow already has a layout of its own, so the content goes in as the central widget
    // and not through setLayout.
    setCentralWidget(ClientArea(*this, content, {338, 211}));
    FixSizeToContent(*this);
}

// FormCreate does the whole reset here, clearing path and result; the other two dialogs are reset
// field by field.
void TForm1::Determinecapasity1Click() {
    windows_.Form4->FormCreate();
    windows_.Modal.ShowModal(*windows_.Form4);
}

void TForm1::Readstegomessagefromfile1Click() {
    windows_.Form5->Label3->setText(kPathNotSelected);
    windows_.Form5->Edit1->setText(kNoResult);
    windows_.Form5->Options->Reset();
    windows_.Form5->MessageText->clear();
    windows_.Modal.ShowModal(*windows_.Form5);
}

// Both paths go back to unselected, so neither choice of an earlier showing is still on display.
void TForm1::Writestegomessagetofiles1Click() {
    windows_.Form6->Options->Reset();
    windows_.Form6->Edit1->clear();
    windows_.Form6->Label4->setText(kPathNotSelected);
    windows_.Form6->Label5->setText(kPathNotSelected);
    windows_.Modal.ShowModal(*windows_.Form6);
}

// Takes the same route as the title bar's close button, a close event, and does not quit directly.
void TForm1::Exit1Click() { close(); }

}  // namespace tessel
