// The dialogs' choices of sources and carrier: the whole tree, a mirror and its
// read; the wide carrier.
#include <QTest>

#include "GuiHarness.h"
#include "platform/FileServices.h"
#include "support/TempDir.h"

using namespace tessel;
using namespace tessel::testing;

// No group; the wide carrier reads an increment, a comparison and a
// decrement in two loops: 3 bits.
const char kLoops[] =
    "int sum(int n)\n{\n    int s = 0;\n    for (int i = 0; i < n; i++) s += i;\n"
    "    for (int j = n; j > 0; j--) s -= j;\n    return s;\n}\n";

// Drives the capacity, write and read dialogs through their own buttons and checks the messages
// and text they leave behind. A test queues its folder choices in gui.modal.scripts, clicks the
// buttons that open the choosers, sets the check boxes and starts the run. Written copies go to a
// folder that the read dialog then opens, so a round trip covers both sides. The temporary folder
// and the GuiHarness are local to a test function, while the dialogs keep their settings between
// runs inside one function.
class TreeDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // Takes one tree through capacity, write and read, then repeats the write. The out folder is a
    // sibling of tree, so walking the tree never meets the results, and it starts empty, which the
    // last step shows to be a condition for writing.
    void wholeTreeTakesEverySubfolderAndWritesAMirror() {
        TempDir dir;
        dir.Write("tree/a.c", SourceWithDeclarations(4));
        dir.Write("tree/sub/b.h", SourceWithDeclarations(3));
        dir.Write("tree/notes.txt", "notes\n");
        std::filesystem::create_directory(dir.path() / "out");
        const std::string tree = (dir.path() / "tree").string();
        const std::string out = (dir.path() / "out").string();
        GuiHarness gui;

        TForm4& capacity = *gui.windows.Form4;
        gui.modal.scripts = {OpenFolder(tree)};
        capacity.Button3->click();
        capacity.WholeTree->setChecked(true);
        capacity.BitBtn1->click();
        QCOMPARE(gui.platform.messages, std::vector<std::string>{"Capacity=6"});

        TForm6& write = *gui.windows.Form6;
        gui.platform.messages.clear();
        // The scripts stand in the order of the clicks below: Button3 picks the source, Button4
        // the destination. Swapping either pair would answer the wrong chooser.
        gui.modal.scripts = {OpenFolder(tree), AcceptFolder(out)};
        write.Edit1->setText("10111");
        write.Button3->click();
        write.Button4->click();
        write.WholeTree->setChecked(true);
        // The test never touches KeepLayout, so this pins its state as ticked once the whole tree
        // is chosen; the subfolder check below relies on it.
        QVERIFY(write.KeepLayout->isChecked());
        write.BitBtn2->click();
        QCOMPARE(gui.platform.messages, std::vector<std::string>{"Message was completely written."});
        // notes.txt carries no bits, yet the mirror must hold it unchanged beside the sources.
        QCOMPARE(ReadFileBytes(out + "/notes.txt"), std::string("notes\n"));
        QCOMPARE(ListFiles(out + "/sub"), std::vector<std::string>{"b.h"});

        TForm5& read = *gui.windows.Form5;
        gui.modal.scripts = {OpenFolder(out)};
        read.Button3->click();
        read.WholeTree->setChecked(true);
        read.BitBtn2->click();
        // The read cannot tell where a plain bit message ends, so it returns all six places: the
        // five written bits 10111, then a 0 from the place left over.
        QCOMPARE(read.Edit1->text(), QString("101110"));

        // Clearing first leaves only the refusal to compare. The write dialog still holds both
        // paths from its first run, so no new scripts are needed.
        gui.platform.messages.clear();
        write.BitBtn2->click();  // the mirror is there now: refused
        QCOMPARE(gui.platform.messages, std::vector<std::string>{"Destination is not empty: " + out});
    }

    // Compares the two carriers on one source, then makes a round trip with the wide one.
    void wideCarrierFindsMoreAndReadsItsOwnCopies() {
        TempDir dir;
        dir.Write("src/loops.c", kLoops);
        std::filesystem::create_directory(dir.path() / "out");
        const std::string source = (dir.path() / "src").string();
        const std::string out = (dir.path() / "out").string();
        GuiHarness gui;

        TForm4& capacity = *gui.windows.Form4;
        gui.modal.scripts = {OpenFolder(source)};
        capacity.Button3->click();
        capacity.BitBtn1->click();
        capacity.WideCarrier->setChecked(true);
        capacity.BitBtn1->click();
        // The messages are not cleared between the runs, so one comparison covers both: 0 with the
        // basic carrier, 3 after ticking the wide one.
        QCOMPARE(gui.platform.messages, (std::vector<std::string>{"Capacity=0", "Capacity=3"}));

        TForm6& write = *gui.windows.Form6;
        gui.modal.scripts = {OpenFolder(source), AcceptFolder(out)};
        // Three bits fill the capacity of 3 exactly, so the text read back has no trailing places.
        write.Edit1->setText("101");
        write.Button3->click();
        write.Button4->click();
        write.WideCarrier->setChecked(true);
        write.BitBtn2->click();

        TForm5& read = *gui.windows.Form5;
        gui.modal.scripts = {OpenFolder(out)};
        read.Button3->click();
        // The read dialog has its own check box; ticking it in the write dialog does not carry
        // over, and bits are found only with the matching carrier.
        read.WideCarrier->setChecked(true);
        read.BitBtn2->click();
        QCOMPARE(read.Edit1->text(), QString("101"));
    }

    // A whole tree is a project: the wide carrier is ticked with it and
    // cleared with it, until the user ticks or clears the carrier themselves.
    void theWholeTreeTicksTheWideCarrierUntilTheUserChooses() {
        GuiHarness gui;
        const std::vector<OperationDialog*> dialogs = {gui.windows.Form4.get(), gui.windows.Form5.get(),
                                                       gui.windows.Form6.get()};
        for (OperationDialog* dialog : dialogs) {
            QCheckBox& tree = *dialog->WholeTree;
            QCheckBox& wide = *dialog->WideCarrier;
            QVERIFY(!tree.isChecked() && !wide.isChecked());
            // click() acts as the user would and emits clicked as well as toggled, whereas
            // setChecked() emits only toggled.
            tree.click();
            QVERIFY(wide.isChecked());
            tree.click();
            QVERIFY(!wide.isChecked());
            tree.click();
            wide.click();  // the user wants the basic carrier for this tree
            QVERIFY(!wide.isChecked());
            // Clears and ticks the tree again: without the user's earlier choice the second click
            // would tick the wide carrier too.
            tree.click();
            tree.click();
            QVERIFY(tree.isChecked() && !wide.isChecked());
            wide.click();  // and now the wide one, without a tree
            tree.click();
            QVERIFY(!tree.isChecked() && wide.isChecked());
        }
    }

    // The only source lies in a subfolder, so a capacity of 3 needs both the walk into sub and the
    // wide carrier ticked along with the tree. Clicking the carrier off then gives 0 for the same
    // tree.
    void aTreesCapacityIsTheWideCarriersByDefault() {
        TempDir dir;
        dir.Write("tree/sub/loops.c", kLoops);
        const std::string tree = (dir.path() / "tree").string();
        GuiHarness gui;
        TForm4& capacity = *gui.windows.Form4;
        gui.modal.scripts = {OpenFolder(tree)};
        capacity.Button3->click();
        capacity.WholeTree->click();
        capacity.BitBtn1->click();
        capacity.WideCarrier->click();
        capacity.BitBtn1->click();
        QCOMPARE(gui.platform.messages, (std::vector<std::string>{"Capacity=3", "Capacity=0"}));
    }

    // A text is found whichever carrier wrote it and whichever the read dialog
    // has ticked; bits are read with the ticked carrier alone.
    void aFramedReadFindsTheTextOfEitherCarrier() {
        TempDir dir;
        for (int i = 0; i < 6; ++i) dir.Write("src/f" + std::to_string(i) + ".c", SourceWithDeclarations(12) + kLoops);
        const std::string source = (dir.path() / "src").string();
        GuiHarness gui;
        TForm6& write = *gui.windows.Form6;
        TForm5& read = *gui.windows.Form5;
        int run = 0;
        // Four passes pair both writing carriers with both reading ones. The dialogs are reused,
        // so the carrier boxes are set anew in a pass, and out1 to out4 give the writes an empty
        // destination.
        for (const bool wideWrite : {false, true})
            for (const bool wideRead : {false, true}) {
                const std::string out = (dir.path() / ("out" + std::to_string(++run))).string();
                std::filesystem::create_directory(out);
                gui.platform.messages.clear();
                // One queue serves both dialogs: two choices for the write, then the written
                // folder for the read.
                gui.modal.scripts = {OpenFolder(source), AcceptFolder(out), OpenFolder(out)};
                write.Options->TextButton->click();
                write.Edit1->setText("either");
                write.Options->PasswordEdit->setText("pw");
                write.Options->PasswordAgainEdit->setText("pw");
                write.WideCarrier->setChecked(wideWrite);
                write.Button3->click();
                write.Button4->click();
                write.BitBtn2->click();
                QCOMPARE(gui.platform.messages, std::vector<std::string>{"Message was completely written."});

                read.Options->TextButton->click();
                read.Options->PasswordEdit->setText("pw");
                read.WideCarrier->setChecked(wideRead);
                read.Button3->click();
                read.BitBtn2->click();
                QCOMPARE(read.MessageText->toPlainText(), QString("either"));
                // The list was not cleared after the write, so finding the same single entry shows
                // that the read added no message of its own, even when its ticked carrier differs
                // from the writer's.
                QCOMPARE(gui.platform.messages, std::vector<std::string>{"Message was completely written."});
            }
    }
};

// The class is declared in a .cpp, so its moc file has to be included here, after the declaration.
QTEST_MAIN(TreeDialogsTest)
#include "TreeDialogsTest.moc"
