// Capacity, write and read run through the dialogs, with the choosers driven
// by the test over sources in a temporary folder.
#include <QTest>

#include "GuiHarness.h"
#include "platform/FileServices.h"
#include "support/TempDir.h"

using namespace tessel;
using namespace tessel::testing;

namespace {

// A group of 4 declarations carries 4 bits, of 3 carries 2, of 5 carries 6.
struct Sources {
    // "first" carries 4 + 2 = 6 bits and "second" another 6, kept apart so that a second pass has
    // new sources. "out" receives the files; "elsewhere" is browsed to but must stay empty.
    Sources() {
        dir.Write("first/a.c", SourceWithDeclarations(4));
        dir.Write("first/b.cpp", SourceWithDeclarations(3));
        dir.Write("second/c.c", SourceWithDeclarations(5));
        std::filesystem::create_directory(dir.path() / "out");
        std::filesystem::create_directory(dir.path() / "elsewhere");
    }
    std::string Folder(const char* name) const { return (dir.path() / name).string(); }

    TempDir dir;
    const int firstBits = 6;
    const int secondBits = 6;
};

enum class Operation { Capacity, Read, Write };

// The dialog of the operation with its sources chosen through the chooser.
OperationDialog& Prepared(GuiHarness& gui, Operation operation, const Sources& sources) {
    // Capacity and Read open one chooser, so the AcceptFolder script stays queued after them;
    // Write uses both, in this order.
    gui.modal.scripts = {OpenFolder(sources.Folder("first")), AcceptFolder(sources.Folder("out"))};
    switch (operation) {
    case Operation::Capacity:
        gui.windows.Form4->Button3->click();
        return *gui.windows.Form4;
    case Operation::Read:
        gui.windows.Form5->Button3->click();
        return *gui.windows.Form5;
    case Operation::Write:
        // Two bits fit into the 6 of the first folder, so this write needs no second pass.
        gui.windows.Form6->Edit1->setText("10");
        gui.windows.Form6->Button3->click();
        gui.windows.Form6->Button4->click();
        return *gui.windows.Form6;
    }
    // Not reached for the three enumerators; it gives the function a value to return on every
    // path.
    return *gui.windows.Form4;
}

QPushButton& ActionButton(GuiHarness& gui, Operation operation) {
    switch (operation) {
    case Operation::Capacity: return *gui.windows.Form4->BitBtn1;
    case Operation::Read: return *gui.windows.Form5->BitBtn2;
    case Operation::Write: return *gui.windows.Form6->BitBtn2;
    }
    return *gui.windows.Form4->BitBtn1;
}

// File names without their folder, in the order ListFiles gives; the tests compare that order as
// well.
std::vector<std::string> Names(const std::string& folder) { return ListFiles(folder); }

}  // namespace

// Lets QVariant hold an Operation, which addColumn and QFETCH need. It has to stand outside any
// namespace and before the first use.
Q_DECLARE_METATYPE(Operation)

class OperationsTest : public QObject {
    Q_OBJECT

private slots:
    void capacityWriteAndReadThroughTheMenu() {
        Sources sources;
        GuiHarness gui;
        // The outer script runs in the dialog the menu opens. Its click on Button3 takes the
        // second script, and BitBtn1 starts the count while the dialog is still open.
        gui.modal.scripts = {On<TForm4>([](TForm4& form) {
                                 form.Button3->click();
                                 form.BitBtn1->click();
                             }),
                             OpenFolder(sources.Folder("first"))};
        gui.windows.Form1->Determinecapasity1->trigger();
        QCOMPARE(gui.platform.messages, std::vector<std::string>{"Capacity=" + std::to_string(sources.firstBits)});

        gui.platform.messages.clear();
        gui.modal.scripts = {On<TForm6>([](TForm6& form) {
                                 form.Edit1->setText("101");
                                 form.Button3->click();
                                 form.Button4->click();
                                 form.BitBtn2->click();
                             }),
                             OpenFolder(sources.Folder("first")), AcceptFolder(sources.Folder("out"))};
        gui.windows.Form1->Writestegomessagetofiles1->trigger();
        QCOMPARE(gui.platform.messages, std::vector<std::string>{"Message was completely written."});
        QVERIFY(gui.platform.questions.empty());
        // One output for each source, with the number of the pass in front, here 0000.
        QCOMPARE(Names(sources.Folder("out")), (std::vector<std::string>{"0000_a.c", "0000_b.cpp"}));

        gui.platform.messages.clear();
        gui.modal.scripts = {On<TForm5>([](TForm5& form) {
                                 form.Button3->click();
                                 form.BitBtn2->click();
                             }),
                             OpenFolder(sources.Folder("out"))};
        gui.windows.Form1->Readstegomessagefromfile1->trigger();
        // All 6 bits of the folder are read: the message 101 and then 000 as filler.
        QCOMPARE(gui.windows.Form5->Edit1->text(), QString("101000"));
        QCOMPARE(gui.platform.messages, std::vector<std::string>{"Reading complited. Size=6 bit"});
        QVERIFY(gui.modal.scripts.empty());
        // The dialogs are closed by now, so isVisible() would be false for any child; isHidden()
        // tells whether the bar itself was hidden.
        for (OperationDialog* dialog : std::initializer_list<OperationDialog*>{
                 gui.windows.Form4.get(), gui.windows.Form5.get(), gui.windows.Form6.get()})
            QVERIFY(dialog->ProgressBar1->isHidden());
    }

    // A folder only browsed to in the folder chooser, then cancelled, must not
    // receive the files: they go where the dialog says.
    void writeGoesToTheFolderLastAccepted() {
        Sources sources;
        GuiHarness gui;
        TForm6& write = *gui.windows.Form6;
        // The two clicks on Button4 take the last two scripts: the first accepts "out", the second
        // browses to "elsewhere" and cancels.
        gui.modal.scripts = {OpenFolder(sources.Folder("first")), AcceptFolder(sources.Folder("out")),
                             CancelFolder(sources.Folder("elsewhere"))};
        write.Edit1->setText("1");
        write.Button3->click();
        write.Button4->click();
        write.Button4->click();
        write.BitBtn2->click();
        QCOMPARE(write.Label5->text(), QString::fromStdString(sources.Folder("out")));
        QCOMPARE(Names(sources.Folder("out")), (std::vector<std::string>{"0000_a.c", "0000_b.cpp"}));
        QVERIFY(Names(sources.Folder("elsewhere")).empty());
    }

    void secondPassOnYesWritesNumberedFiles() {
        Sources sources;
        GuiHarness gui;
        TForm6& write = *gui.windows.Form6;
        const std::string message = "1011011101";  // more than the first folder carries
        // The third script is for the chooser that the platform opens between the passes, not for
        // a button clicked here.
        gui.modal.scripts = {OpenFolder(sources.Folder("first")), AcceptFolder(sources.Folder("out")),
                             OpenFolder(sources.Folder("second"))};
        gui.platform.answers = {true};
        write.Edit1->setText(QString::fromStdString(message));
        write.Button3->click();
        write.Button4->click();
        write.BitBtn2->click();
        // The first pass takes 101101, the second the remaining 1101 and two filler bits.
        QCOMPARE(gui.platform.questions, std::vector<std::string>{"Only part of mesage was written.Continue ?"});
        QCOMPARE(gui.platform.messages, std::vector<std::string>{"Message was completely written."});
        QCOMPARE(Names(sources.Folder("out")),
                 (std::vector<std::string>{"0000_a.c", "0000_b.cpp", "0001_c.c"}));

        // The passes read back in order give the message, then "0" filler.
        gui.platform.messages.clear();
        // The prefixes 0000 and 0001 keep the files in the order of the passes, so reading the
        // whole folder joins the message again: 12 bits, 1011011101 and then 00.
        gui.modal.scripts = {OpenFolder(sources.Folder("out"))};
        gui.windows.Form5->Button3->click();
        gui.windows.Form5->BitBtn2->click();
        const int total = sources.firstBits + sources.secondBits;
        QCOMPARE(gui.windows.Form5->Edit1->text().toStdString(),
                 message + std::string(total - message.size(), '0'));
        QCOMPARE(gui.platform.messages,
                 std::vector<std::string>{"Reading complited. Size=" + std::to_string(total) + " bit"});
    }

    void secondPassRefusedEndsWithoutClosingMessage() {
        Sources sources;
        GuiHarness gui;
        OperationDialog& write = Prepared(gui, Operation::Write, sources);
        // Replaces the two bits from Prepared with ten, four more than the folder carries, so that
        // the question comes up.
        gui.windows.Form6->Edit1->setText("1011011101");
        gui.platform.answers = {false};
        gui.windows.Form6->BitBtn2->click();
        QCOMPARE(gui.platform.questions, std::vector<std::string>{"Only part of mesage was written.Continue ?"});
        QVERIFY(gui.platform.messages.empty());
        // Counts the platform's own requests for more sources, so the choosers opened in Prepared
        // do not show up here.
        QCOMPARE(gui.platform.chooserCalls, 0);
        // What the first pass wrote stays in place after the refusal.
        QCOMPARE(Names(sources.Folder("out")), (std::vector<std::string>{"0000_a.c", "0000_b.cpp"}));
        QVERIFY(write.ProgressBar1->isHidden());
    }

    void errorLeavesTheDialogUsable_data() {
        QTest::addColumn<Operation>("operation");
        QTest::newRow("capacity") << Operation::Capacity;
        QTest::newRow("read") << Operation::Read;
        QTest::newRow("write") << Operation::Write;
    }

    void errorLeavesTheDialogUsable() {
        QFETCH(Operation, operation);
        Sources sources;
        GuiHarness gui;
        OperationDialog& dialog = Prepared(gui, operation, sources);
        // A source larger than any can be (sparse, so it takes no room) ends
        // the operation at once.
        const std::string source = sources.Folder("first/a.c");
        // Kept so that the file can be put back; the second start needs the source as it was.
        const std::string bytes = ReadFileBytes(source);
        // The shift is done in uintmax_t because 2147483648 does not fit a 32-bit int.
        std::filesystem::resize_file(source, uintmax_t{1} << 31);
        ActionButton(gui, operation).click();
        WriteFileBytes(source, bytes);
        const std::string expected = source + ": File too large";
        QCOMPARE(gui.platform.messages, std::vector<std::string>{expected});
        QVERIFY(dialog.ProgressBar1->isHidden());
        // Buttons are disabled during a run, so an error must enable them again on its way out.
        for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
            QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));

        // The next start works.
        gui.platform.messages.clear();
        ActionButton(gui, operation).click();
        // One message, but not the error: its text differs by operation, so it is not compared in
        // full.
        QCOMPARE(gui.platform.messages.size(), size_t{1});
        QVERIFY(gui.platform.messages.front() != expected);
    }

    void whileRunningNoSecondOperationStarts() {
        Sources sources;
        GuiHarness gui;
        OperationDialog& dialog = Prepared(gui, Operation::Capacity, sources);
        dialog.show();
        int pumpsSeen = 0;
        // Runs in the middle of the operation, where a user's click would arrive. A check that
        // fails here leaves the lambda, not the test, though the test is still marked as failed.
        gui.platform.onPump = [&] {
            ++pumpsSeen;
            QVERIFY(dialog.ProgressBar1->isVisible());
            for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
                QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
                button->click();  // a disabled button does nothing
            }
            // Closing must be refused while the operation runs; the same call works once it is
            // over, as the end of the test checks.
            dialog.close();
            QVERIFY(dialog.isVisible());
        };
        // Counts the source chooser shown by Prepared; dialog.show() bypasses the runner and adds
        // nothing.
        const std::size_t shownBefore = gui.modal.shown.size();
        ActionButton(gui, Operation::Capacity).click();
        // The hook refers to locals of this test, so it is removed once the run is over.
        gui.platform.onPump = nullptr;
        // Without a pump none of the checks in the hook would have run, and the test would pass
        // without testing them.
        QVERIFY(pumpsSeen > 0);
        QCOMPARE(gui.platform.messages, std::vector<std::string>{"Capacity=" + std::to_string(sources.firstBits)});
        QCOMPARE(gui.modal.shown.size(), shownBefore);
        for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) QVERIFY(button->isEnabled());
        dialog.close();
        QVERIFY(!dialog.isVisible());
    }
};

QTEST_MAIN(OperationsTest)
#include "OperationsTest.moc"
