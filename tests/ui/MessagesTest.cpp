// Texts and files with a password through the read and write dialogs, the
// text capacity of the capacity dialog, and the refusals of framed messages.
#include <QTest>

#include "GuiHarness.h"
#include "pipeline/FramedMessage.h"
#include "platform/FileServices.h"
#include "support/TempDir.h"

using namespace tessel;
using namespace tessel::testing;

namespace {

// Ten groups of twelve declarations: 280 bits, 31 bytes of text.
struct Cover {
    // Each file holds one group worth 28 bits, and 10 * 28 = 280. Framing takes 32 of them, which
    // leaves 248 bits or 31 bytes. The "out" folder starts empty and is there for the folder
    // chooser to browse to.
    Cover() {
        for (int i = 0; i < 10; ++i) dir.Write("src/f" + std::to_string(i) + ".c", SourceWithDeclarations(12));
        std::filesystem::create_directory(dir.path() / "out");
    }
    std::string At(const char* name) const { return (dir.path() / name).string(); }

    TempDir dir;
};

Script ChooseInFileDialog(const std::string& path) {
    return On<QFileDialog>([path](QFileDialog& dialog) {
        dialog.selectFile(QString::fromStdString(path));
        // accept() is protected in QFileDialog but public in QDialog; the call is virtual, so the
        // file dialog's own version still runs.
        static_cast<QDialog&>(dialog).accept();  // as its Open or Save button does
    });
}

void TypePassword(MessageOptions& options, const QString& password) {
    options.PasswordEdit->setText(password);
    // Options without a second password field hold null here.
    if (options.PasswordAgainEdit != nullptr) options.PasswordAgainEdit->setText(password);
}

// Writes the message of Edit1 (after choosing kind) into cover's copies.
void Write(GuiHarness& gui, const Cover& cover, QRadioButton& kind, const QString& message, const QString& password) {
    TForm6& form = *gui.windows.Form6;
    kind.click();
    form.Edit1->setText(message);
    TypePassword(*form.Options, password);
    // Pushed to the front in reverse, so Button3 meets OpenFolder and Button4 meets AcceptFolder;
    // scripts queued by the caller stay behind them.
    gui.modal.scripts.push_front(AcceptFolder(cover.At("out")));
    gui.modal.scripts.push_front(OpenFolder(cover.At("src")));
    form.Button3->click();
    form.Button4->click();
    form.BitBtn2->click();
}

void Read(GuiHarness& gui, const Cover& cover, QRadioButton& kind, const QString& password) {
    TForm5& form = *gui.windows.Form5;
    kind.click();
    TypePassword(*form.Options, password);
    // Goes ahead of a script the caller has queued, such as the one for the save dialog when a
    // file is read.
    gui.modal.scripts.push_front(OpenFolder(cover.At("out")));
    form.Button3->click();
    form.BitBtn2->click();
}

}  // namespace

class MessagesTest : public QObject {
    Q_OBJECT

private slots:
    void aTextComesBackOnlyWithItsPassword() {
        Cover cover;
        GuiHarness gui;
        // These 12 characters take 18 bytes in UTF-8, below the limit of 31. The literal is split
        // before "e" because the hex escape would otherwise take that letter as one more digit.
        const QString text = QString::fromUtf8("Gr\xc3\xbc\xc3\x9f" "e aus \xe6\x9d\xb1\xe4\xba\xac");
        Write(gui, cover, *gui.windows.Form6->Options->TextButton, text, "pw");
        QCOMPARE(gui.platform.messages, std::vector<std::string>{"Message was completely written."});
        QVERIFY(gui.platform.questions.empty());
        QCOMPARE(ListFiles(cover.At("out")).size(), size_t{10});
        // The run empties the password fields, so a later run has to type the password again, as
        // Write and Read do.
        QVERIFY(gui.windows.Form6->Options->PasswordEdit->text().isEmpty());
        QVERIFY(gui.windows.Form6->Options->PasswordAgainEdit->text().isEmpty());

        TForm5& read = *gui.windows.Form5;
        gui.platform.messages.clear();
        Read(gui, cover, *read.Options->TextButton, "pw");
        QCOMPARE(read.MessageText->toPlainText(), text);
        QVERIFY(gui.platform.messages.empty());
        QVERIFY(read.Options->PasswordEdit->text().isEmpty());

        // A wrong password and a missing one get the same answer, and the text of the good reading
        // above must be gone from MessageText.
        for (const QString& wrong : {QString("wp"), QString()}) {
            Read(gui, cover, *read.Options->TextButton, wrong);
            QCOMPARE(gui.platform.messages, std::vector<std::string>{kNoMessageFound});
            QVERIFY(read.MessageText->toPlainText().isEmpty());
            gui.platform.messages.clear();
        }
    }

    void aFileIsChosenHiddenAndSaved() {
        Cover cover;
        GuiHarness gui;
        std::string bytes;
        // The bytes are 0, 9, 18 up to 252 and then 261, which wraps to 5. A zero byte and values
        // above 127 must come back unchanged, which plain text would not test.
        for (int value = 0; value < 30; ++value) bytes += static_cast<char>(value * 9);
        const std::string hidden = cover.dir.Write("hidden.bin", bytes);
        TForm6& write = *gui.windows.Form6;
        write.Options->FileButton->click();
        gui.modal.scripts = {ChooseInFileDialog(hidden)};
        write.MessageFileButton->click();
        QCOMPARE(write.Edit1->text().toStdString(), hidden);
        // Write sets Edit1 again to the path the file dialog put there; text() returns a copy,
        // taken before the click on kind.
        Write(gui, cover, *write.Options->FileButton, write.Edit1->text(), "");
        QCOMPARE(gui.platform.messages, std::vector<std::string>{"Message was completely written."});

        gui.platform.messages.clear();
        const std::string saved = cover.At("saved.bin");
        // Read puts its chooser script in front of this one, which is left for the save dialog.
        gui.modal.scripts = {ChooseInFileDialog(saved)};
        Read(gui, cover, *gui.windows.Form5->Options->FileButton, "");
        QCOMPARE(ReadFileBytes(saved), bytes);
        QCOMPARE(gui.platform.messages, std::vector<std::string>{"The hidden file was saved to " + saved});
        QVERIFY(gui.modal.scripts.empty());
    }

    void aMessageThatDoesNotFitIsRefusedAndNothingWritten() {
        Cover cover;
        GuiHarness gui;
        // 32 bytes need 32 * 8 + 32 = 288 bits, one byte too many: 31 would need exactly 280.
        Write(gui, cover, *gui.windows.Form6->Options->TextButton, QString(32, 'x'), "pw");
        QCOMPARE(gui.platform.messages, std::vector<std::string>{"The message needs 288 bits; the sources hold 280."});
        QVERIFY(ListFiles(cover.At("out")).empty());
        QVERIFY(gui.windows.Form6->Options->PasswordEdit->text().isEmpty());
    }

    void passwordsThatDifferAreRefusedAndCleared() {
        Cover cover;
        GuiHarness gui;
        MessageOptions& options = *gui.windows.Form6->Options;
        options.TextButton->click();
        gui.windows.Form6->Label4->setText(QString::fromStdString(cover.At("src")));
        gui.windows.Form6->Label5->setText(QString::fromStdString(cover.At("out")));
        options.PasswordEdit->setText("one");
        options.PasswordAgainEdit->setText("two");
        gui.windows.Form6->BitBtn2->click();
        QCOMPARE(gui.platform.messages, std::vector<std::string>{"The two passwords differ"});
        // No pump at all means the refusal came before the operation started its work.
        QCOMPARE(gui.platform.pumps, 0);
        QVERIFY(options.PasswordEdit->text().isEmpty() && options.PasswordAgainEdit->text().isEmpty());
    }

    // Bits have no password, and their dialog says what it always said.
    void bitsKeepTheirTextsAndHaveNoPassword() {
        GuiHarness gui;
        TForm6& write = *gui.windows.Form6;
        // isVisible() is true for a child only when its window is shown, so the dialog must be
        // open for these checks.
        write.show();
        write.Options->FileButton->click();
        QCOMPARE(write.Label1->text(), QString("File to hide"));
        QVERIFY(write.Options->PasswordEdit->isVisible() && write.MessageFileButton->isVisible());
        // Switching to bits must drop a password already typed, not just hide its field.
        write.Options->PasswordEdit->setText("typed");
        write.Options->BitsButton->click();
        QCOMPARE(write.Label1->text(), QString("Message (only '1' or '0' symbols) "));
        QVERIFY(!write.Options->PasswordEdit->isVisible() && !write.MessageFileButton->isVisible());
        QVERIFY(write.Options->PasswordEdit->text().isEmpty());
        QCOMPARE(write.Options->PasswordEdit->echoMode(), QLineEdit::Password);
        write.close();
    }

    void capacityDialogShowsTheTextCapacity() {
        Cover cover;
        GuiHarness gui;
        TForm4& form = *gui.windows.Form4;
        gui.modal.scripts = {OpenFolder(cover.At("src"))};
        // click() works on a dialog that is not shown, since it needs just an enabled button; the
        // chooser it opens takes the one script.
        form.Button3->click();
        form.BitBtn1->click();
        QCOMPARE(gui.platform.messages, std::vector<std::string>{"Capacity=280"});
        QCOMPARE(form.TextCapacity->text(), QString("Text capacity=31 bytes"));
        // No script is queued now, so the dialog is reset, shown and closed at once.
        gui.windows.Form1->Determinecapasity1->trigger();
        QVERIFY(form.TextCapacity->text().isEmpty());
    }
};

QTEST_MAIN(MessagesTest)
#include "MessagesTest.moc"
