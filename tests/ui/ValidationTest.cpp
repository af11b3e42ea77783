// The operation dialogs refuse to start without their inputs, with one
// message for the first input that is missing or wrong, and run nothing.
#include <QTest>

#include "GuiHarness.h"
#include "support/TempDir.h"
#include "ui/OperationDialog.h"

using namespace tessel;
using namespace tessel::testing;

// Starts the three dialogs with an input missing or wrong and expects exactly one message and no
// pumps. A single source file, written once before the tests, is put into the state's file list by
// Prepare, so an operation that slipped past the checks would have something to work on. The write
// dialog's checks run from a table whose rows fix their order: message, source, destination.
class ValidationTest : public QObject {
    Q_OBJECT

private:
    TempDir dir_;
    // Empty until initTestCase sets it, which Qt Test runs before the other slots.
    std::string source_;

    // Sources that an operation started by mistake would find.
    void Prepare(GuiHarness& gui) const { gui.state.FileList = {source_}; }

private slots:
    void initTestCase() { source_ = dir_.Write("a.c", SourceWithDeclarations(4)); }

    // The file list is filled but no path is picked, so the refusal has to come from the path and
    // not from an empty list.
    void capacityWithoutPath() {
        GuiHarness gui;
        Prepare(gui);
        gui.windows.Form4->BitBtn1->click();
        QCOMPARE(gui.platform.messages, std::vector<std::string>{"Select file or folder for calculating capacity"});
        QCOMPARE(gui.platform.pumps, 0);
    }

    void readWithoutPath() {
        GuiHarness gui;
        Prepare(gui);
        gui.windows.Form5->BitBtn2->click();
        QCOMPARE(gui.platform.messages, std::vector<std::string>{"Select file or folder for reading message"});
        QCOMPARE(gui.platform.pumps, 0);
        // A refused read leaves this placeholder in the result field.
        QCOMPARE(gui.windows.Form5->Edit1->text(), QString("No Result"));
    }

    // Qt Test pairs this with writeChecksInOrder through the _data suffix and runs that test once
    // per row.
    void writeChecksInOrder_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("sourceChosen");
        QTest::addColumn<bool>("destinationChosen");
        QTest::addColumn<QString>("expected");
        // Compared exactly, so these must match the dialog's wording character for character.
        const QString typeMessage = "Type Message for hidding";
        const QString onlyBits = "Message should consists only \"1\" or \"0\" symbols";
        const QString selectSource = "Select path with c++ source file(s)";
        const QString selectFolder = "Select folder for result(new) modyfed file(s)";
        QTest::newRow("empty message, nothing chosen") << "" << false << false << typeMessage;
        QTest::newRow("empty message, all chosen") << "" << true << true << typeMessage;
        QTest::newRow("a letter") << "01a1" << true << true << onlyBits;
        QTest::newRow("a blank") << "01 1" << true << true << onlyBits;
        // Two inputs are wrong here; the message is judged before the paths, so only its complaint
        // appears.
        QTest::newRow("a letter first, nothing chosen") << "a" << false << false << onlyBits;
        // The scan must reach the end: 011 is valid and only the final 2 fails.
        QTest::newRow("a bad last character") << "0112" << true << true << onlyBits;
        QTest::newRow("no source, destination chosen") << "0110" << false << true << selectSource;
        QTest::newRow("no source, no destination") << "0110" << false << false << selectSource;
        QTest::newRow("source chosen, no destination") << "0110" << true << false << selectFolder;
    }

    void writeChecksInOrder() {
        // Names and types must match the columns added in the data function.
        QFETCH(QString, message);
        QFETCH(bool, sourceChosen);
        QFETCH(bool, destinationChosen);
        QFETCH(QString, expected);
        GuiHarness gui;
        Prepare(gui);
        TForm6& form = *gui.windows.Form6;
        form.Edit1->setText(message);
        const QString folder = QString::fromStdString(dir_.path().string());
        // The paths are set straight into the labels, without choosers; kPathNotSelected stands
        // for no choice. With "0110" and neither path chosen, the source message alone is
        // expected.
        form.Label4->setText(sourceChosen ? QString::fromStdString(source_) : kPathNotSelected);
        form.Label5->setText(destinationChosen ? folder : kPathNotSelected);
        form.BitBtn2->click();
        QCOMPARE(gui.platform.messages, std::vector<std::string>{expected.toStdString()});
        QCOMPARE(gui.platform.pumps, 0);
    }
};

QTEST_MAIN(ValidationTest)
#include "ValidationTest.moc"
