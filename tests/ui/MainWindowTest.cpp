// The main window: its menu, the resetting of the dialogs it opens, and Exit.
#include <QTest>
#include <QTimer>

#include "GuiHarness.h"
#include "support/TempDir.h"
#include "ui/OperationDialog.h"

using namespace tessel;
using namespace tessel::testing;

// Each test builds its own GuiHarness, so the windows start fresh and no queued script carries
// over. Menu actions are triggered directly, and the modal runner runs the queued script before
// the trigger returns.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void menuHoldsTheThreeOperationsThenExit() {
        GuiHarness gui;
        TForm1& form = *gui.windows.Form1;
        QCOMPARE(form.windowTitle(), QString("Tessel_c++"));
        QCOMPARE(form.menuBar()->actions().size(), 1);
        QCOMPARE(form.menuBar()->actions().first()->text(), QString("Operation"));
        QStringList items;
        // The separator enters the list as "-", so its place before Exit is compared too.
        for (QAction* action : form.Operation1->actions())
            items << (action->isSeparator() ? QString("-") : action->text());
        QCOMPARE(items, (QStringList{"Determine capacity", "Read (stego)message from file(s)",
                                     "Write (stego)message to file(s)", "-", "Exit"}));
    }

    void menuItemResetsItsDialogAndShowsIt_data() {
        // These two columns hold object names, not captions: the action is looked up by the first,
        // and the runner records the second.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QStringList>("resetTexts");  // the dialog's reset fields, in order
        QTest::newRow("capacity") << "Determinecapasity1" << "Form4" << QStringList{kPathNotSelected};
        QTest::newRow("read") << "Readstegomessagefromfile1" << "Form5"
                              << QStringList{kPathNotSelected, "No Result"};
        QTest::newRow("write") << "Writestegomessagetofiles1" << "Form6"
                               << QStringList{"", kPathNotSelected, kPathNotSelected};
    }

    void menuItemResetsItsDialogAndShowsIt() {
        QFETCH(QString, item);
        QFETCH(QString, dialog);
        QFETCH(QStringList, resetTexts);
        GuiHarness gui;
        // Left over from an earlier showing.
        for (QLabel* label : {gui.windows.Form4->Label1, gui.windows.Form5->Label3,
                              gui.windows.Form6->Label4, gui.windows.Form6->Label5})
            label->setText("/some/old/path");
        gui.windows.Form5->Edit1->setText("0101");
        gui.windows.Form6->Edit1->setText("0101");

        QStringList seen;
        // The fields are read while the dialog is showing, after the reset. Capturing seen by
        // reference works because the runner calls the script inside trigger().
        gui.modal.scripts.push_back([&seen](QDialog& shown) { seen = ResetFields(shown); });
        gui.windows.Form1->findChild<QAction*>(item)->trigger();

        QCOMPARE(gui.modal.shown, std::vector<QString>{dialog});
        QCOMPARE(seen, resetTexts);
    }

    void reopenedWriteDialogForgetsTheMessageAndBothPaths() {
        TempDir dir;
        dir.Write("src/a.c", SourceWithDeclarations(4));
        const std::string source = (dir.path() / "src").string();
        GuiHarness gui;
        TForm6& write = *gui.windows.Form6;
        // The first script runs in Form6 and its two clicks open the choosers, so their scripts
        // follow in click order: sources for Button3, destination for Button4.
        gui.modal.scripts = {On<TForm6>([](TForm6& form) {
                                 form.Edit1->setText("0110");
                                 form.Button3->click();
                                 form.Button4->click();
                             }),
                             OpenFolder(source), AcceptFolder(source)};
        gui.windows.Form1->Writestegomessagetofiles1->trigger();
        // Both labels must hold the path first, or the reset fields after the second trigger would
        // prove nothing.
        QCOMPARE(write.Label4->text(), QString::fromStdString(source));
        QCOMPARE(write.Label5->text(), QString::fromStdString(source));

        QStringList seen;
        gui.modal.scripts.push_back([&seen](QDialog& shown) { seen = ResetFields(shown); });
        gui.windows.Form1->Writestegomessagetofiles1->trigger();
        QCOMPARE(seen, (QStringList{"", kPathNotSelected, kPathNotSelected}));
        QVERIFY(gui.modal.scripts.empty());
    }

    void closingTheMainWindowEndsTheProgram_data() {
        QTest::addColumn<bool>("byExit");
        QTest::newRow("menu item Exit") << true;
        QTest::newRow("close button") << false;
    }

    void closingTheMainWindowEndsTheProgram() {
        QFETCH(bool, byExit);
        GuiHarness gui;
        TForm1& form = *gui.windows.Form1;
        // By default Qt ends the loop when the last visible window closes, so the window has to be
        // shown before it can be closed.
        form.show();
        // A zero timer fires once exec() is running; a quit before that would not end the loop.
        QTimer::singleShot(0, &form, [&form, byExit] {
            // Should the loop not end, this ends it with a code of its own;
            // it starts only now, so a slow start under load cannot fire it.
            QTimer::singleShot(60000, qApp, [] { QCoreApplication::exit(99); });
            if (byExit) form.Exit1->trigger();
            else form.close();
        });
        // 0 is the code of a normal quit; the guard timer would give 99 and fail here.
        QCOMPARE(QCoreApplication::exec(), 0);
    }

    // Compares the laid-out size of visible labels and buttons with their size hints, the room
    // their texts need. The path in Label5 is 20 + 120 = 140 characters long.
    void noTextIsCutOff() {
        GuiHarness gui;
        // A long path makes its dialog wider rather than lose its end.
        gui.windows.Form6->Label5->setText("/a/rather/long/path/" + QString(120, 'x'));
        const std::vector<QWidget*> windows = {gui.windows.Form1.get(), gui.windows.Form2.get(),
                                               gui.windows.Form3.get(), gui.windows.Form4.get(),
                                               gui.windows.Form5.get(), gui.windows.Form6.get()};
        for (QWidget* window : windows) {
            window->show();
            // Lets the pending show and layout events run, so that the sizes below are the ones on
            // screen.
            QCoreApplication::processEvents();
            for (QWidget* control : window->findChildren<QWidget*>()) {
                if (!qobject_cast<QLabel*>(control) && !qobject_cast<QAbstractButton*>(control)) continue;
                // A hidden control gets no room in the layout, so its size says nothing.
                if (!control->isVisible()) continue;
                QVERIFY2(control->width() >= control->sizeHint().width(),
                         qPrintable(window->objectName() + "." + control->objectName()));
                QVERIFY2(control->height() >= control->sizeHint().height(),
                         qPrintable(window->objectName() + "." + control->objectName()));
            }
            window->close();
        }
    }

private:
    // The fields that a menu item resets, as the dialog shows them.
    static QStringList ResetFields(QDialog& dialog) {
        // The texts come back in the order of the resetTexts rows: for TForm6 the message, then
        // the two paths.
        if (auto* form = qobject_cast<TForm4*>(&dialog)) return {form->Label1->text()};
        if (auto* form = qobject_cast<TForm5*>(&dialog)) return {form->Label3->text(), form->Edit1->text()};
        if (auto* form = qobject_cast<TForm6*>(&dialog))
            return {form->Edit1->text(), form->Label4->text(), form->Label5->text()};
        // Any other window gives a text that no row expects, so the comparison fails and names the
        // window.
        return {"not an operation dialog: " + dialog.objectName()};
    }
};

// Builds the QApplication and runs the private slots. The moc file is included after it because
// the Q_OBJECT class sits in a .cpp file.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
