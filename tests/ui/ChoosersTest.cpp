// The source chooser and the folder chooser, driven through the dialogs that
// show them.
#include <QTest>

#include "GuiHarness.h"
#include "support/TempDir.h"
#include "ui/OperationDialog.h"

using namespace tessel;
using namespace tessel::testing;

namespace {

// Keeps the rows in display order, so a comparison checks sorting as well as content.
QStringList Items(const QListWidget& list) {
    QStringList texts;
    for (int i = 0; i < list.count(); ++i) texts << list.item(i)->text();
    return texts;
}

// Joins the path as TempDir::Write does, so the result can be compared as text with the paths a
// chooser stores.
std::string InFolder(const TempDir& dir, const std::string& name) { return (dir.path() / name).string(); }

}  // namespace

// Each slot builds its own GuiHarness, so no choice carries over from one test to the next. A
// script queued in gui.modal.scripts acts on the chooser that a later click opens, and the checks
// after that click look at what the chooser left in gui.state and the labels.
class ChoosersTest : public QObject {
    Q_OBJECT

private slots:
    // Of the eight names, only those ending in .c or .cpp, in either case, are listed; g.c.bak
    // fails because its last extension is .bak.
    void fileListShowsSourcesOfTheCurrentFolderWithoutRegardToCase() {
        TempDir dir;
        for (const char* name : {"a.c", "b.cpp", "c.C", "d.CPP", "e.txt", "f.cc", "g.c.bak", "h.cxx"})
            dir.Write(name, "int x;\n");
        // A source one level down must not appear, since the list does not descend into
        // subfolders.
        dir.Write("sub/i.c", "int x;\n");
        GuiHarness gui;
        TForm2& chooser = *gui.windows.Form2;
        chooser.DirectoryListBox1->SetDirectory(QString::fromStdString(dir.path().string()));
        QCOMPARE(Items(*chooser.FileListBox1), (QStringList{"a.c", "b.cpp", "c.C", "d.CPP"}));

        // A file written since the list was read shows the next time the chooser opens.
        dir.Write("B2.c", "int x;\n");
        // B2.c belongs between b.cpp and c.C; a plain byte order would put the capital B ahead of
        // a.c.
        gui.modal.scripts.push_back(On<TForm2>([](TForm2& form) {
            QCOMPARE(Items(*form.FileListBox1), (QStringList{"a.c", "b.cpp", "B2.c", "c.C", "d.CPP"}));
        }));
        gui.windows.Form4->Button3->click();
        // The comparison sits inside the script, so an unopened chooser would go unnoticed without
        // this check that the script was used.
        QVERIFY(gui.modal.scripts.empty());
    }

    void modeButtonsShowAndHideTheFileList() {
        GuiHarness gui;
        TForm2& chooser = *gui.windows.Form2;
        // A child widget counts as visible only while its window is shown, so the form has to be
        // open before the list is checked.
        chooser.show();
        QVERIFY(chooser.RadioButton1->isChecked());
        QVERIFY(chooser.FileListBox1->isVisible());
        chooser.RadioButton2->click();
        QVERIFY(!chooser.FileListBox1->isVisible());
        chooser.RadioButton1->click();
        QVERIFY(chooser.FileListBox1->isVisible());
        chooser.close();
    }

    void openFileMakesTheFileTheOnlySource() {
        TempDir dir;
        dir.Write("a.c", "int x;\n");
        dir.Write("b.c", "int x;\n");
        GuiHarness gui;
        // Old entries are put in first to show that accepting a file replaces the list instead of
        // adding to it.
        gui.state.FileList = {"/old/one.c", "/old/two.c"};
        gui.modal.scripts.push_back(OpenFile(dir.path().string(), "b.c"));
        gui.windows.Form5->Button3->click();
        const std::string chosen = InFolder(dir, "b.c");
        QCOMPARE(gui.state.FileList, std::vector<std::string>{chosen});
        QCOMPARE(gui.state.SelectedPath, chosen);
        // The source chooser leaves 1 for a file, 2 for a folder and 0 when it is cancelled or
        // closed.
        QCOMPARE(gui.state.DialogAccepted, 1);
        QCOMPARE(gui.windows.Form5->Label3->text(), QString::fromStdString(chosen));
    }

    void openFolderTakesItsSourcesSorted() {
        TempDir dir;
        // b.cpp is written before A.c, so the expected order cannot come from the order of
        // creation.
        for (const char* name : {"b.cpp", "A.c", "c.C", "notes.txt"}) dir.Write(name, "int x;\n");
        dir.Write("sub/d.c", "int x;\n");
        GuiHarness gui;
        gui.state.FileList = {"/old/one.c"};
        gui.modal.scripts.push_back(OpenFolder(dir.path().string()));
        gui.windows.Form4->Button3->click();
        QCOMPARE(gui.state.FileList, (std::vector<std::string>{InFolder(dir, "A.c"), InFolder(dir, "b.cpp"),
                                                               InFolder(dir, "c.C")}));
        // For a folder the selected path is the folder itself, while FileList holds the full paths
        // of the sources in it.
        QCOMPARE(gui.state.SelectedPath, dir.path().string());
        QCOMPARE(gui.state.DialogAccepted, 2);
        QCOMPARE(gui.windows.Form4->Label1->text(), QString::fromStdString(dir.path().string()));
    }

    void openFolderWithoutSourcesEmptiesTheListAndIsAccepted() {
        TempDir dir;
        GuiHarness gui;
        gui.state.FileList = {"/old/one.c"};
        gui.modal.scripts.push_back(OpenFolder(dir.path().string()));
        gui.windows.Form4->Button3->click();
        QVERIFY(gui.state.FileList.empty());
        // An accepted folder can still leave FileList empty, so a value of 2 does not promise any
        // sources.
        QCOMPARE(gui.state.DialogAccepted, 2);
    }

    void openWithNoFileSelectedAsksForOneAndStaysOpen() {
        TempDir dir;
        dir.Write("a.c", "int x;\n");
        GuiHarness gui;
        gui.state.FileList = {"/old/one.c"};
        // The checks run inside the script because they need the form while it is still open. It
        // captures gui and dir by reference, and both outlive the click that runs it.
        gui.modal.scripts.push_back(On<TForm2>([&gui, &dir](TForm2& form) {
            form.RadioButton1->click();
            form.DirectoryListBox1->SetDirectory(QString::fromStdString(dir.path().string()));
            // Removes any selection the list may hold, so that Button1 is clicked with no file
            // chosen.
            form.FileListBox1->clearSelection();
            form.Button1->click();
            QCOMPARE(gui.platform.messages, std::vector<std::string>{"You should select file"});
            QVERIFY(form.isVisible());
            QCOMPARE(gui.state.DialogAccepted, 0);
            QCOMPARE(gui.state.FileList, std::vector<std::string>{"/old/one.c"});
            // The refused Button1 left the form open, so the script has to close it through
            // Button2.
            form.Button2->click();
            QVERIFY(!form.isVisible());
        }));
        gui.windows.Form6->Button3->click();
        QVERIFY(gui.modal.scripts.empty());
        QCOMPARE(gui.windows.Form6->Label4->text(), QString(kPathNotSelected));
    }

    void cancelInSourceChooserForgetsThePathButKeepsTheSources() {
        TempDir dir;
        dir.Write("a.c", "int x;\n");
        TempDir other;
        other.Write("z.c", "int x;\n");
        GuiHarness gui;
        // The scripts are used in order: the first click accepts a.c, the second browses to the
        // other folder and cancels.
        gui.modal.scripts = {OpenFile(dir.path().string(), "a.c"), CancelSources(other.path().string())};
        gui.windows.Form4->Button3->click();
        gui.windows.Form4->Button3->click();
        QVERIFY(gui.modal.scripts.empty());
        // After a cancel SelectedPath is empty while FileList and the label still hold a.c, so one
        // cannot be inferred from the other.
        QCOMPARE(gui.state.SelectedPath, std::string());
        QCOMPARE(gui.state.DialogAccepted, 0);
        QCOMPARE(gui.state.FileList, std::vector<std::string>{InFolder(dir, "a.c")});
        QCOMPARE(gui.windows.Form4->Label1->text(), QString::fromStdString(InFolder(dir, "a.c")));
    }

    void closingTheSourceChooserOtherwiseChangesNothing() {
        TempDir dir;
        dir.Write("a.c", "int x;\n");
        GuiHarness gui;
        gui.modal.scripts = {OpenFile(dir.path().string(), "a.c"),
                             On<TForm2>([](TForm2& form) { form.close(); })};
        gui.windows.Form4->Button3->click();
        gui.windows.Form4->Button3->click();
        // Closing the form keeps the path, unlike the cancel button, which clears it.
        QCOMPARE(gui.state.SelectedPath, InFolder(dir, "a.c"));
        // The accepted file had set this to 1, so 0 shows that opening the chooser again and
        // closing it resets the result.
        QCOMPARE(gui.state.DialogAccepted, 0);
        QCOMPARE(gui.state.FileList, std::vector<std::string>{InFolder(dir, "a.c")});
    }

    void cancelInFolderChooserKeepsThePathAndTheDestination() {
        TempDir accepted;
        TempDir browsed;
        GuiHarness gui;
        TForm6& write = *gui.windows.Form6;
        gui.modal.scripts = {AcceptFolder(accepted.path().string()), CancelFolder(browsed.path().string())};
        write.Button4->click();
        // Checked between the two clicks, so the later 0 is known to come from the cancel.
        QCOMPARE(gui.state.DialogAccepted, 1);
        write.Button4->click();
        QVERIFY(gui.modal.scripts.empty());
        QCOMPARE(gui.state.DialogAccepted, 0);
        // Cancelling here keeps the path, whereas cancelling the source chooser empties it.
        QCOMPARE(gui.state.SelectedPath, accepted.path().string());
        QCOMPARE(gui.windows.Form3->Destination(), accepted.path().string());
        QCOMPARE(write.Label5->text(), QString::fromStdString(accepted.path().string()));
        // The chooser still shows where the user browsed to.
        QCOMPARE(gui.windows.Form3->DirectoryListBox1->Directory(), QString::fromStdString(browsed.path().string()));
    }

    void folderListOpensParentsAndSubfolders() {
        TempDir dir;
        dir.Write("inner/a.c", "int x;\n");
        GuiHarness gui;
        FolderListBox& folders = *gui.windows.Form3->DirectoryListBox1;
        const QString top = QString::fromStdString(dir.path().string());
        folders.SetDirectory(top);
        // Matching the end of the row ignores any text before the folder name. The size check
        // below stops the test before first() could be called on an empty list.
        const auto inner = folders.findItems("inner", Qt::MatchEndsWith);
        QCOMPARE(inner.size(), 1);
        // Emitting the signal takes the place of a user activating the row.
        emit folders.itemActivated(inner.first());
        QCOMPARE(folders.Directory(), top + "/inner");
        // Inside the subfolder the parent has a row of its own, found by the last part of its
        // path.
        const auto parent = folders.findItems(QFileInfo(top).fileName(), Qt::MatchEndsWith);
        QCOMPARE(parent.size(), 1);
        emit folders.itemActivated(parent.first());
        QCOMPARE(folders.Directory(), top);
    }

    void driveListOffersTheRootAndMovesTheFolderList() {
        TempDir dir;
        GuiHarness gui;
        TForm3& chooser = *gui.windows.Form3;
        chooser.DirectoryListBox1->SetDirectory(QString::fromStdString(dir.path().string()));
        const int root = chooser.DriveComboBox1->findText("/");
        // findText gives -1 when the entry is absent.
        QVERIFY(root >= 0);
        // Qt sends textActivated for a user's choice and not for a change made by code, so the
        // test emits it directly.
        emit chooser.DriveComboBox1->textActivated("/");
        QCOMPARE(chooser.DirectoryListBox1->Directory(), QString("/"));
        QCOMPARE(chooser.DriveComboBox1->currentText(), QString("/"));
    }

    void folderChooserLabelHasTwoLines() {
        GuiHarness gui;
        // The split checks the number of lines along with their exact wording, so a change to the
        // label must be repeated here.
        QCOMPARE(gui.windows.Form3->Label1->text().split('\n'),
                 (QStringList{"Select folder for", "new modificated files"}));
    }
};

// Supplies main, which runs the private slots as tests. The .moc include after it is needed
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(ChoosersTest)
#include "ChoosersTest.moc"
