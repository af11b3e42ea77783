/*
 * Declares a window whose controls are public pointers under their object names, with the menu
 * handlers beside them and the building steps private.
 */
#pragma once
// The main window "Tessel_c++": the "Operation" menu and the instructions.
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "ui/Windows.h"

namespace tessel {

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(Windows& windows);

    // Qt parents own these widgets, so nothing here deletes them. A parent must stay declared
    // before its children.
    QMenuBar* MainMenu1;
    QMenu* Operation1;
    QAction* Determinecapasity1;
    QAction* Readstegomessagefromfile1;
    QAction* Writestegomessagetofiles1;
    QAction* N1;
    QAction* Exit1;
    QGroupBox* GroupBox1;
    QLabel* Label3;
    QLabel* Label6;
    QLabel* Label1;
    QLabel* Label7;
    QLabel* Label2;

    void Determinecapasity1Click();
    void Readstegomessagefromfile1Click();
    void Writestegomessagetofiles1Click();
    void Exit1Click();

private:
    void BuildMenu();
    void BuildInstructions();

    // Held by reference, so it must outlive this window.
    Windows& windows_;
};

}  // namespace tessel
