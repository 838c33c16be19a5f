// The file dialog, the settings window and the generation dialog.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QtTest>

#include <optional>

#include "common/unicode.h"
#include "forms/party_files.h"
#include "gui/file_dialog.h"
#include "gui/generation_dialog.h"
#include "gui/help_viewer.h"
#include "gui/program_style.h"
#include "gui/qt_ui.h"
#include "gui/settings_window.h"
#include "gui/tip_box.h"
#include "gui/translations.h"
#include "gui_test_support.h"

using namespace kiran;
using namespace kiran::gui;
using kiran::gui::testing::KanaKeyClick;
using kiran::gui::testing::RecordingUi;
using kiran::gui::testing::ScratchState;

namespace {

// Drives the program's dialogs through their widgets and compares what they leave in the program
// state, the party files or the dialog's model. Fresh scratch state, a message recorder and a help
// viewer are made before each test. A test puts its files and settings in place first, because the
// windows read them when they are built or filled, and then clicks, types or calls the dialog's
// methods. Message boxes land in the recorder's list, where their number, text and title can be
// checked. Several tests build a second window on the same state to show that stored values come
// back.
void Touch(const QString& path, const QByteArray& content = "x") {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Takes the text as UTF-8 and stores it in Shift_JIS, the encoding of the party files. Without the
// Text flag the "\r\n" of the literals reaches the file unchanged. The folder must exist already,
// and a failed QVERIFY leaves only this helper, so the calling test runs on.
void WriteSjis(const std::string& path, const std::string& utf8) {
    QFile file(QString::fromStdString(path));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(Utf8ToSjis(utf8)));
}

}  // namespace

// Qt Test runs the private slots as tests, except init and cleanup, which it calls before and
// after each of them. A new test only needs to be a further private slot.
class DialogsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScratchState> scratch_;
    std::unique_ptr<RecordingUi> ui_;
    std::unique_ptr<HelpViewer> help_;
    QString Folder() const { return scratch_->dir.path(); }

  private slots:
    // Everything is built anew, so that settings, recorded boxes and files of one test cannot
    // reach the next.
    void init() {
        scratch_ = std::make_unique<ScratchState>();
        ui_ = std::make_unique<RecordingUi>();
        help_ = std::make_unique<HelpViewer>();
    }
    // Only the help viewer is dropped here; the state and the recorder live on until the next init
    // replaces them.
    void cleanup() { help_.reset(); }

    // --- file dialog ---

    void stockButtonsReadInJapanese() {
        // The translations must be loaded before the box is made, as the buttons take their
        // captions when they are created. Where the package is missing the test is skipped, not
        // failed.
        if (!LoadJapaneseTranslations(*QCoreApplication::instance()))
            QSKIP("qt6-translations-l10n is not installed");
        QMessageBox box(QMessageBox::Question, QStringLiteral("ｷﾗﾝ"), QStringLiteral("?"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // Looks for the word inside the caption, so an access key added to it does no harm.
        QVERIFY(box.button(QMessageBox::Yes)->text().contains(QStringLiteral("はい")));
        QVERIFY(box.button(QMessageBox::No)->text().contains(QStringLiteral("いいえ")));
        QVERIFY(box.button(QMessageBox::Cancel)->text().contains(QStringLiteral("キャンセル")));
    }

    void frameTitlesKeepTheirClosingBracket() {
        ProgramStyle style;
        for (const char* title : {"【提出日】", "【特記事項】", "優先権主張"}) {
            QGroupBox box(QString::fromUtf8(title));
            box.setStyle(&style);
            // The option is filled by hand because QGroupBox keeps its own initStyleOption
            // protected. Without the title in it the style would have no text to measure.
            QStyleOptionGroupBox option;
            option.initFrom(&box);
            option.text = box.title();
            option.subControls = QStyle::SC_All;
            const QRect label =
                style.subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
            QFont bold = box.font();
            bold.setBold(true);
            // The label rectangle must hold the title in bold, which runs wider than the plain
            // font; a narrower one would cut off the closing bracket.
            QVERIFY2(label.width() >= QFontMetrics(bold).horizontalAdvance(box.title()), title);
        }
    }

    void tipsStayInsideTheWindowAndGoWithTheFocus() {
        QWidget window;
        window.resize(300, 120);
        auto* top = new QPushButton(QStringLiteral("上"), &window);
        top->setGeometry(10, 10, 80, 30);
        auto* foot = new QPushButton(QStringLiteral("下"), &window);
        foot->setGeometry(10, 90, 80, 30);
        TipBox tips(&window);
        tips.Add(top, QStringLiteral("上のボタンです"));
        tips.Add(foot, QStringLiteral("下のボタンです"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QLabel* box = tips.Box();
        tips.ShowFor(top);
        // The tip starts 1.1 button heights below the button's top edge: 10 + 33 = 43.
        QCOMPARE(box->y(), 10 + static_cast<int>(1.1 * 30));  // below, where there is room
        tips.ShowFor(foot);
        // Below this button the tip would start at 90 + 33 = 123, outside the window of height
        // 120, so it has to go above.
        QVERIFY(box->geometry().bottom() < window.height());
        // QRect::bottom() is the last row inside the rectangle, so 89 means that the tip ends
        // directly above the button's first row at 90.
        QCOMPARE(box->geometry().bottom(), 90 - 1);  // above the button at the foot
        // Focus is put on the upper button first, so that the next call is a real move between the
        // two, which must hide the tip.
        top->setFocus();
        foot->setFocus();
        QVERIFY(!box->isVisible());
    }

    void boxesGoOverTheWindowTheUserIsIn() {
        QMainWindow mainWindow;
        QMainWindow result;
        QtUi ui(&mainWindow);
        mainWindow.show();
        result.show();
        QApplication::setActiveWindow(&result);
        QCOMPARE(ui.Parent(), static_cast<QWidget*>(&result));
        // No active window (a run in progress): still the result window, not the main one.
        QApplication::setActiveWindow(nullptr);
        // Some platforms do not let the active window be cleared; the fallback cannot be tried
        // there.
        if (QApplication::activeWindow() != nullptr) QSKIP("the platform keeps a window active");
        QCOMPARE(ui.Parent(), static_cast<QWidget*>(&result));
        // Once hidden, the result window no longer qualifies, and the main window becomes the
        // parent again.
        result.hide();
        QCOMPARE(ui.Parent(), static_cast<QWidget*>(&mainWindow));
    }

    void messageLinesBreakOnlyWhereTheTextBreaksThem() {
        const QString line = QStringLiteral(
            "このファイルはワープロ等で編集中である等の問題がありますので処理しません");
        QMessageBox box(QMessageBox::Information, QStringLiteral("ｷﾗﾝ"),
                        line + QStringLiteral("\n次の行"));
        QtUi::KeepLinesWhole(box);
        // This is the object name Qt itself gives the text label of a QMessageBox; the class
        // offers no accessor for it.
        auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label != nullptr);
        QVERIFY(!label->wordWrap());
        // The minimum width has to cover the longer first line in the label's own font, or the
        // layout could still squeeze it.
        QVERIFY(label->minimumWidth() >= QFontMetrics(label->font()).horizontalAdvance(line));
    }

    void fileDialogGoesToATypedOrPastedPath() {
        QDir(Folder()).mkpath(QStringLiteral("deep/er"));
        Touch(Folder() + "/deep/er/umbrella.txt");
        scratch_->state.run.fileDir = Folder().toStdString();
        scratch_->state.settings.fileKinds = {"*.txt", "", "", ""};
        FileSelectionDialog dialog(scratch_->state, *ui_, *help_);
        const QString deep = QDir::cleanPath(Folder() + "/deep/er");
        const struct {
            QString typed;
            QString folder;
            QString selected;
        } cases[] = {
            {deep, deep, {}},
            {QStringLiteral("  \"") + deep + QStringLiteral("/umbrella.txt\"  "), deep,
             QStringLiteral("umbrella.txt")},
            {QStringLiteral("file://") + deep + QStringLiteral("/umbrella.txt"), deep,
             QStringLiteral("umbrella.txt")},
            {QStringLiteral(".."), QDir::cleanPath(Folder() + "/deep"), {}},  // from deep/er
        };
        for (const auto& c : cases) {
            dialog.PathField()->setText(c.typed);
            QTest::keyClick(dialog.PathField(), Qt::Key_Return);
            QCOMPARE(dialog.Folder(), c.folder);
            // The field is rewritten to the folder reached, even where a file was typed; the file
            // name shows up as the selection in the list instead.
            QCOMPARE(dialog.PathField()->text(), QDir::toNativeSeparators(c.folder));
            const auto selected = dialog.FileList()->selectedItems();
            QCOMPARE(selected.isEmpty() ? QString() : selected.front()->text(), c.selected);
        }
        QVERIFY(ui_->boxes.empty());
        // Enter never ends the dialog; a path that is nowhere is said and changes nothing.
        QVERIFY(!dialog.GoToTypedPath(Folder() + "/nowhere"));
        QCOMPARE(ui_->boxes.size(), std::size_t{1});
        // Still the folder that the last case, "..", had led to.
        QCOMPARE(dialog.Folder(), QDir::cleanPath(Folder() + "/deep"));
        // Going to a file's path only selects it; names reach the state when the dialog is
        // accepted.
        QVERIFY(scratch_->state.run.fileNames.empty());
    }

    void fileDialogTakesTheSelectionInListOrder() {
        for (const char* name : {"c.txt", "A.TXT", "b.txt", "note.doc"})
            Touch(Folder() + "/" + name);
        QDir(Folder()).mkdir(QStringLiteral("sub"));
        scratch_->state.run.fileDir = Folder().toStdString();
        scratch_->state.settings.fileKinds = {"*.txt", "", "", ""};
        FileSelectionDialog dialog(scratch_->state, *ui_, *help_);
        QListWidget* files = dialog.FileList();
        QCOMPARE(files->count(), 3);  // the pattern matches in any case; no folders
        QCOMPARE(files->item(0)->text(), QStringLiteral("A.TXT"));
        // Clicked in another order than the list's.
        files->item(2)->setSelected(true);
        // Rows are ticked as c.txt, A.TXT, b.txt, but the state must get A.TXT, b.txt, c.txt.
        files->item(0)->setSelected(true);
        files->item(1)->setSelected(true);
        dialog.Accept();
        const ProgramState& s = scratch_->state;
        QCOMPARE(s.run.FileCount(), 3);
        QCOMPARE(s.run.fileNames, (std::vector<std::string>{"A.TXT", "b.txt", "c.txt"}));
        // Each name is followed by a blank, the last one too.
        QCOMPARE(s.run.fileListText, std::string("A.TXT b.txt c.txt "));
        QCOMPARE(QString::fromStdString(s.run.fileDir), QDir::cleanPath(Folder()));
        QVERIFY(ui_->boxes.empty());
    }

    void fileDialogRefusesAnEmptySelection() {
        scratch_->state.run.fileDir = Folder().toStdString();
        FileSelectionDialog dialog(scratch_->state, *ui_, *help_);
        // The dialog has to be shown first, or the closing check that it is still visible would
        // say nothing about the refusal.
        dialog.show();
        dialog.Accept();
        QCOMPARE(ui_->boxes.size(), std::size_t{1});
        QCOMPARE(ui_->boxes[0].text, std::string("ファイルが選択されていません"));
        QCOMPARE(ui_->boxes[0].title, std::string("KIRAN"));
        QVERIFY(dialog.isVisible());
    }

    void fileDialogCancelKeepsTheFolder() {
        QDir(Folder()).mkdir(QStringLiteral("sub"));
        scratch_->state.run.fileDir = Folder().toStdString();
        FileSelectionDialog dialog(scratch_->state, *ui_, *help_);
        // SetFolder moves only the dialog; the folder in the state stays as it was until the
        // dialog is accepted or closed by its frame.
        QVERIFY(dialog.SetFolder(Folder() + "/sub"));
        dialog.Cancel();
        QCOMPARE(scratch_->state.run.fileDir, Folder().toStdString());
        // Cancel leaves Unloaded() false, in contrast to closing by the frame, which sets it.
        QVERIFY(!dialog.Unloaded());
    }

    void escapeAnywhereInTheFileDialogCancels() {
        QDir(Folder()).mkdir(QStringLiteral("sub"));
        ProgramState& s = scratch_->state;
        s.run.fileDir = Folder().toStdString();
        s.settings.fileKinds = {"*.txt", "", "", ""};
        FileSelectionDialog dialog(s, *ui_, *help_);
        // One dialog is shown again for each widget, since the key goes first to the widget with
        // the focus, and a list or an editable box could keep Escape for itself.
        for (QWidget* focus :
             {static_cast<QWidget*>(dialog.OkButton()), static_cast<QWidget*>(dialog.PatternBox()),
              static_cast<QWidget*>(dialog.FileList())}) {
            dialog.show();
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            // Folder and pattern are changed in every pass, so that there is something for Escape
            // to discard.
            QVERIFY(dialog.SetFolder(Folder() + "/sub"));
            dialog.PatternBox()->setEditText(QStringLiteral("*.rtf"));
            focus->setFocus();
            QTest::keyClick(focus, Qt::Key_Escape);
            QVERIFY(!dialog.isVisible());
            QCOMPARE(s.run.fileDir, Folder().toStdString());
            QCOMPARE(s.settings.fileKinds[0], std::string("*.txt"));
            QVERIFY(!dialog.Unloaded());
        }
    }

    void patternMemory() {
        ProgramState s;
        s.settings.fileKinds = {"*.txt", "*.rtf", "", ""};
        // Slot 0 holds the pattern in use, slots 1 to 3 the recent ones. A new pattern is put in
        // lower case, goes into slot 0 and also into slot 1, and pushes *.rtf from slot 1 to slot
        // 2. The former slot 0, *.txt, is not kept as recent.
        RememberPattern(s, QStringLiteral("*.DOC"), false);
        QCOMPARE(s.settings.fileKinds, (std::array<std::string, 4>{"*.doc", "*.doc", "*.rtf", ""}));
        RememberPattern(s, QStringLiteral("*.rtf"), false);  // already remembered
        QCOMPARE(s.settings.fileKinds, (std::array<std::string, 4>{"*.rtf", "*.doc", "*.rtf", ""}));
        // These patterns only change slot 0; the recent ones stay, so slot 1 is still *.doc.
        for (const char* fixed : {"*.txt", "*.*", "*.htm", "*.jxw"}) {
            RememberPattern(s, QString::fromLatin1(fixed), false);
            QCOMPARE(s.settings.fileKinds[0], std::string(fixed));
            QCOMPARE(s.settings.fileKinds[1], std::string("*.doc"));
        }
        // Closing by the frame remembers *.htm as a recent pattern.
        RememberPattern(s, QStringLiteral("*.htm"), true);
        QCOMPARE(s.settings.fileKinds[1], std::string("*.htm"));
    }

    void patternListLeavesOutFixedAndRepeatedEntries() {
        // The remembered *.rtf comes first in lower case, then the five fixed entries. *.TXT
        // equals a fixed one once its case is ignored and is not repeated, and *.sgm, passed
        // twice, is expected nowhere in the list.
        QCOMPARE(PatternList({"*.RTF", "*.sgm", "*.sgm", "*.TXT"}),
                 (QStringList{"*.rtf", "*.txt", "*.doc", "*.j?w", "*.htm", "*.*"}));
    }

    void fileDialogClosedByItsFrameStoresPatternAndFolder() {
        QDir(Folder()).mkdir(QStringLiteral("sub"));
        scratch_->state.run.fileDir = Folder().toStdString();
        FileSelectionDialog dialog(scratch_->state, *ui_, *help_);
        dialog.show();
        dialog.SetFolder(Folder() + "/sub");
        dialog.PatternBox()->setEditText(QStringLiteral("*.RTF"));
        // close() sends the close event that the frame's button sends. Unlike Cancel, this way out
        // stores the folder and the pattern, but no file names.
        dialog.close();
        QCOMPARE(scratch_->state.settings.fileKinds[0], std::string("*.rtf"));
        // The pattern also enters the recent ones in slot 1, again in lower case.
        QCOMPARE(scratch_->state.settings.fileKinds[1], std::string("*.rtf"));
        QCOMPARE(QString::fromStdString(scratch_->state.run.fileDir),
                 QDir::cleanPath(Folder() + "/sub"));
        QVERIFY(dialog.Unloaded());
        QVERIFY(scratch_->state.run.fileNames.empty());
    }

    // --- settings window ---

    void settingsOkAppliesEverything() {
        ProgramState& s = scratch_->state;
        int locks = 0;
        // The callback only counts its calls; one successful Ok must call it exactly once.
        SettingsWindow window(s, *ui_, *help_, [&] { ++locks; });
        QCOMPARE(window.Tabs()->currentIndex(), 4);  // opens on 願書
        QVERIFY(!window.ChkSet(0)->isChecked());     // ticked means "do not check"
        window.ChkSet(0)->setChecked(true);
        window.ChkSet(2)->setChecked(true);
        // Blanks around the entry are trimmed and only the first character is kept, so " ab " is
        // stored as "a".
        window.MusiChar()->setText(QStringLiteral(" ab "));
        // The blanks at the ends go, while the full-width space between the names has to survive.
        window.Kan()->setText(QStringLiteral("  特許　太郎 "));
        window.FName(0)->setText(QStringLiteral("*G"));
        // A star alone is accepted in this field, the pattern of the reference number;
        // refusedOkKeepsWhatItAlreadyApplied shows it refused in field 1.
        window.FName(3)->setText(QStringLiteral("*"));
        window.LayoutBox()->setCurrentIndex(2);
        QVERIFY(window.Ok());
        // The boxes are stored inverted: ticking box 0 turns checkBlanks off, and ticking box 2
        // turns renumberAllowed off.
        QVERIFY(!s.settings.checkBlanks);
        QVERIFY(!s.settings.renumberAllowed);
        QCOMPARE(s.settings.ignoreChar, std::string("a"));
        // The name is held in Shift_JIS, so it is converted before it is compared with the UTF-8
        // literal.
        QCOMPARE(SjisToUtf8(s.settings.commissionerName), std::string("特許　太郎"));
        QCOMPARE(s.settings.fileNamePatterns[3], std::string("*"));
        QVERIFY(s.settings.layoutProfile == LayoutProfile::kCurrent);
        QCOMPARE(locks, 1);
        QVERIFY(ui_->boxes.empty());
        // Both party files were written.
        QVERIFY(QFile::exists(QString::fromStdString(PartyFilePath(s.dataFolder, kApplicants))));
    }

    // A preset fills the editor's command line, which stays the user's to edit.
    void editorPresetFillsTheCommandAndOkKeepsIt() {
        ProgramState& s = scratch_->state;
        {
            SettingsWindow window(s, *ui_, *help_, {});
            QComboBox* presets = window.EditorPresetBox();
            QCOMPARE(presets->currentIndex(), 0);  // the associated program
            const int gedit = presets->findText(QStringLiteral("gedit"));
            QVERIFY(gedit > 0);
            // Emits the signal directly, as a user's pick would; setCurrentIndex alone does not
            // send activated, and the command line would stay unfilled.
            presets->activated(gedit);
            QCOMPARE(window.Editor()->text(), QStringLiteral("gedit +{line} {file}"));
            QVERIFY(window.Ok());
            QCOMPARE(s.settings.editorCommand, std::string("gedit +{line} {file}"));
        }
        SettingsWindow reopened(s, *ui_, *help_, {});
        // A new window on the same state finds the preset again from the stored settings.
        QCOMPARE(reopened.EditorPresetBox()->currentText(), QStringLiteral("gedit"));
        QTest::keyClicks(reopened.Editor(), QStringLiteral(" -s"));
        QCOMPARE(reopened.EditorPresetBox()->currentIndex(), -1);  // a command of one's own
        QVERIFY(reopened.Ok());
        QCOMPARE(s.settings.editorCommand, std::string("gedit +{line} {file} -s"));
    }

    // Partly checked follows the layout; a click makes it a choice of its own.
    void antecedentBoxKeepsThreeStates() {
        ProgramState& s = scratch_->state;
        {
            SettingsWindow window(s, *ui_, *help_, {});
            // With nothing stored for the option the box is partly checked, and Ok must keep it
            // that way instead of turning it into true or false.
            QCOMPARE(window.OptionBox("antecedents")->checkState(), Qt::PartiallyChecked);
            QVERIFY(window.Ok());
            QVERIFY(!s.settings.Option("antecedents").has_value());
        }
        for (const Qt::CheckState state : {Qt::Unchecked, Qt::Checked}) {
            SettingsWindow window(s, *ui_, *help_, {});
            window.OptionBox("antecedents")->setCheckState(state);
            QVERIFY(window.Ok());
            // Compared as an optional, so a stored false is told apart from no stored value, which
            // would follow the layout.
            QCOMPARE(s.settings.Option("antecedents"), std::optional<bool>(state == Qt::Checked));
            SettingsWindow reopened(s, *ui_, *help_, {});
            QCOMPARE(reopened.OptionBox("antecedents")->checkState(), state);
        }
    }

    void refusedOkKeepsWhatItAlreadyApplied() {
        ProgramState& s = scratch_->state;
        SettingsWindow window(s, *ui_, *help_, {});
        window.Jstxt()->setText(QStringLiteral("/opt/jstxt"));
        window.ChkSet(1)->setChecked(true);
        window.MusiChar()->setText(QStringLiteral("＊"));
        window.FName(0)->setText(QStringLiteral("*A"));
        window.FName(1)->setText(QStringLiteral("*"));  // refused: a star alone
        window.FName(2)->setText(QStringLiteral("*C"));
        QVERIFY(!window.Ok());
        QCOMPARE(ui_->boxes.size(), std::size_t{1});
        QCOMPARE(ui_->boxes[0].text,
                 std::string("ファイル名は必ず｢*｣と他の文字を組み合わせてください"));
        QCOMPARE(ui_->boxes[0].title, std::string("KIRAN"));
        // Cancel does not take back what the refused Ok had stored. The checks below show how far
        // it came: converter path, tick boxes, ignored character and pattern 0.
        window.Cancel();
        QCOMPARE(s.settings.jstxPath, std::string("/opt/jstxt"));
        QVERIFY(!s.settings.checkParagraphs);
        // One character is kept, not one byte: ＊ takes two bytes in Shift_JIS.
        QCOMPARE(SjisToUtf8(s.settings.ignoreChar), std::string("＊"));
        QCOMPARE(s.settings.fileNamePatterns[0], std::string("*A"));
        // The patterns are stored one by one up to the refused one. Field 1 keeps *M, and field 2
        // keeps *Y although *C was a valid entry.
        QCOMPARE(s.settings.fileNamePatterns[1], std::string("*M"));
        QCOMPARE(s.settings.fileNamePatterns[2], std::string("*Y"));
    }

    void patternsWithJapaneseKeepThePlatformEncoding() {
        // Output names and the settings file take the patterns as file-name text (UTF-8).
        ProgramState& s = scratch_->state;
        {
            SettingsWindow window(s, *ui_, *help_, {});
            window.FName(1)->setText(QStringLiteral("*明細"));
            QVERIFY(window.Ok());
        }
        // No conversion here, unlike for commissionerName and ignoreChar, which are stored in
        // Shift_JIS.
        QCOMPARE(s.settings.fileNamePatterns[1], std::string("*明細"));
        SettingsWindow reopened(s, *ui_, *help_, {});
        QCOMPARE(reopened.FName(1)->text(), QStringLiteral("*明細"));
    }

    void referenceNumberPatternNeedsAStar() {
        SettingsWindow window(scratch_->state, *ui_, *help_, {});
        window.FName(3)->setText(QStringLiteral("REF"));
        QVERIFY(!window.Ok());
        // at() throws if no box was recorded, where [] would read past the end of the list.
        QCOMPARE(ui_->boxes.at(0).text, std::string("整理番号名は必ず｢*｣を用いてください"));
    }

    void partyTabEditsRecordsAndRefusesTailForAttorneys() {
        ProgramState& s = scratch_->state;
        // Must be written before the window is built, which loads the party files. The columns
        // after the ignored number are the default flag, then the values of boxes 0 to 5, so 甲社
        // lands in box 3.
        WriteSjis(PartyFilePath(s.dataFolder, kApplicants),
                  "1\t1\t000000001\t\t東京都\t甲社\t\t\r\n");
        SettingsWindow window(s, *ui_, *help_, {});
        // Opens at the new-record position of the applicants.
        QCOMPARE(window.NinNo(0)->text(), QStringLiteral("2"));
        // False moves back, here from the new record 2 to the only stored one; true moves forward.
        window.MoveRecord(kApplicants, false);
        QCOMPARE(window.NinNo(0)->text(), QStringLiteral("1"));
        QCOMPARE(window.GanText(3), QStringLiteral("甲社"));
        QVERIFY(window.DefNin()->isChecked());
        window.SetGanText(3, QStringLiteral("乙社"));
        window.MoveRecord(kAttorneys, true);  // switches kind, storing the record shown
        QCOMPARE(window.GanText(3), QString());
        // Box 5 is the tail text. For an attorney it is refused with a message and emptied again.
        window.SetGanText(5, QStringLiteral("以上"));
        QCOMPARE(ui_->boxes.size(), std::size_t{1});
        QCOMPARE(ui_->boxes[0].text, std::string("末尾(E)は、出願人に対してのみ指定します"));
        QCOMPARE(ui_->boxes[0].title, std::string("環境設定"));
        QCOMPARE(window.GanText(5), QString());
        QVERIFY(window.Ok());
        const auto records = ReadPartyFile(PartyFilePath(s.dataFolder, kApplicants));
        // Still one record: the new name replaced the old one in place and nothing was appended.
        QCOMPARE(records.size(), std::size_t{1});
        QCOMPARE(SjisToUtf8(records[0].fields[kFieldName]), std::string("乙社"));
    }

    void functionKeysPageThroughThePartiesFromAnyTab() {
        ProgramState& s = scratch_->state;
        WriteSjis(PartyFilePath(s.dataFolder, kApplicants),
                  "1\t0\tA1\t\t\t甲社\t\t\r\n2\t0\tA2\t\t\t乙社\t\t\r\n");
        WriteSjis(PartyFilePath(s.dataFolder, kAttorneys), "1\t0\tB1\t\t\t丙\t\t\r\n");
        // Both kinds start at their new-record position, 3 for the two applicants and 2 for the
        // one attorney. That is why the first F4 shows code 2 and the first F6 an empty record 2.
        SettingsWindow window(s, *ui_, *help_, {});
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // F4 and F5 move applicants back and forward, F6 and F7 attorneys (the first
        // key of the other kind switches to its new-record position); each key
        // first switches to the tab 出願人等.
        const std::tuple<Qt::Key, int, const char*, const char*> steps[] = {
            {Qt::Key_F4, kApplicants, "2", "乙社"}, {Qt::Key_F4, kApplicants, "1", "甲社"},
            {Qt::Key_F5, kApplicants, "2", "乙社"}, {Qt::Key_F6, kAttorneys, "2", ""},
            {Qt::Key_F6, kAttorneys, "1", "丙"},    {Qt::Key_F7, kAttorneys, "2", ""},
        };
        for (const auto& [key, kind, code, name] : steps) {
            // Back to another tab before every key, so that each key has to show the switch to tab
            // 3 by itself.
            window.Tabs()->setCurrentIndex(4);
            QTest::keyClick(&window, key);
            QCOMPARE(window.Tabs()->currentIndex(), 3);
            QCOMPARE(window.Parties().NinKind(), kind);
            QCOMPARE(window.NinNo(kind)->text(), QString::fromUtf8(code));
            QCOMPARE(window.GanText(3), QString::fromUtf8(name));
        }
        QVERIFY(ui_->boxes.empty());
    }

    void settingsTipGoesOverThePageBackground() {
        SettingsWindow window(scratch_->state, *ui_, *help_, {});
        window.Tabs()->setCurrentIndex(1);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.Tips().ShowFor(window.ChkSet(0));
        QCOMPARE(window.Tips().Box()->text(),
                 QStringLiteral("書式チェックにて「【 」の前の空白数をチェックしません"));
        QWidget* page = window.Tabs()->currentWidget();
        const QPoint bare(page->width() - 5, page->height() - 5);
        // Makes sure that the point is bare page; over a child widget the move would go to that
        // widget and the test would prove nothing.
        QVERIFY(page->childAt(bare) == nullptr);
        QTest::mouseMove(page, bare);
        // Retries while events are handled, as the mouse move may not have taken effect at once.
        QTRY_VERIFY(!window.Tips().Box()->isVisible());
    }

    void converterChoiceReplacesOnlyWhenAFileCameBack() {
        scratch_->state.settings.jstxPath = "/old/JSTXT.EXE";
        SettingsWindow window(scratch_->state, *ui_, *help_, {});
        // An empty name stands for a file choice that brought nothing back, and must leave the old
        // path in place.
        window.ChooseConverter(QString());
        QCOMPARE(window.Jstxt()->text(), QStringLiteral("/old/JSTXT.EXE"));
        window.ChooseConverter(QStringLiteral("/new/JSTXT.EXE"));
        QCOMPARE(window.Jstxt()->text(), QStringLiteral("/new/JSTXT.EXE"));
    }

    // --- generation dialog ---

    void generationDialogOpensWithTheDefaults() {
        ProgramState& s = scratch_->state;
        // Lines that are empty or blank are no records, so three remain. Codes count records by
        // position, and those with flag 1 are 1 and 3.
        WriteSjis(PartyFilePath(s.dataFolder, kApplicants),
                  "1\t1\tA\r\n\r\n   \r\n2\t0\tB\r\n3\t1\tC\r\n");
        s.generation.generatedPath = "/docs/SPEC1G.TXT";
        FormatSummary specification;
        specification.docKind = kDocDescription;
        s.settings.parisNotDefault = false;
        // The date formatter is passed in and returns a fixed Shift_JIS text, so the captions do
        // not depend on the system's date format.
        GanAskModel model(s, specification,
                          Date{std::chrono::year{2024}, std::chrono::month{5}, std::chrono::day{6}},
                          [](Date) { return Utf8ToSjis("24/05/06"); });
        GenerationDialog dialog(*ui_, *help_);
        dialog.Fill(model);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("願書生成 - [ /docs/SPEC1G.TXT ] "));
        QCOMPARE(dialog.Codes(0)->text(), QStringLiteral("1,3"));
        QCOMPARE(dialog.MaxNin(0)->text(), QStringLiteral("(3ﾃﾞｰﾀ中)"));
        // No attorney file was written, which counts as no records and is no error.
        QCOMPARE(dialog.MaxNin(1)->text(), QStringLiteral("(0ﾃﾞｰﾀ中)"));
        QVERIFY(dialog.Day(0)->isChecked());
        // The caption carries two access keys, the digit and a kana; the comparison stops before
        // the date text.
        QVERIFY(dialog.Day(1)->text().startsWith(QStringLiteral("明日  (&1&ﾇ) : ")));
        QVERIFY(dialog.Kind(1)->isChecked());  // the Paris claim is the default
        QVERIFY(dialog.Statement(0)->isChecked());
        QVERIFY(dialog.Explanation()->text().startsWith(QStringLiteral("特許出願の願書 [ ")));

        dialog.Day(2)->setChecked(true);
        dialog.Statement(4)->setChecked(true);
        dialog.Codes(1)->setText(QStringLiteral("2"));
        // Ok writes the choices back into the model that Fill was given, so the model has to
        // outlive the dialog's use.
        dialog.Ok();
        QVERIFY(dialog.Accepted());
        QCOMPARE(model.day, 2);
        QCOMPARE(model.priorityKind, 1);
        QCOMPARE(model.statement, 4);
        QCOMPARE(model.codes[1], std::string("2"));
    }

    void generationDialogForAUtilityModelLocksTheForeignLanguageChoice() {
        FormatSummary specification;
        // The kinds are bits that can be combined; the utility model bit changes the explanation
        // and the choices on offer.
        specification.docKind = kDocDescription | kDocUtilityModel;
        GanAskModel model(scratch_->state, specification,
                          Date{std::chrono::year{2024}, std::chrono::month{5}, std::chrono::day{6}},
                          [](Date) { return std::string("24/05/06"); });
        GenerationDialog dialog(*ui_, *help_);
        dialog.Fill(model);
        QVERIFY(!dialog.Statement(3)->isEnabled());
        // The locked choice loses its caption as well, so no access key is left that could reach
        // it.
        QVERIFY(dialog.Statement(3)->text().isEmpty());
        // Kind 0 is chosen here, while the patent case above opens with kind 1.
        QVERIFY(dialog.Kind(0)->isChecked());
        QVERIFY(
            dialog.Explanation()->text().startsWith(QStringLiteral("実用新案登録出願の願書 [ ")));
    }

    void kanaAccessKeysReachOptionButtonsAndLabelledBoxes() {
        GanAskModel model(scratch_->state, FormatSummary{},
                          Date{std::chrono::year{2024}, std::chrono::month{5}, std::chrono::day{6}},
                          [](Date) { return std::string("24/05/06"); });
        GenerationDialog dialog(*ui_, *help_);
        dialog.Fill(model);  // the captions, and with them the kana, come from the model
        dialog.show();
        // Access keys work only in the active window, so the test waits for that before sending
        // any.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        KanaKeyClick(&dialog, 0xFF7E, Qt::AltModifier);  // ﾊﾟﾘ (&P&ｾ)
        QTRY_VERIFY(dialog.Kind(1)->isChecked());
        // Hidden so that the settings window can become the active one.
        dialog.hide();

        SettingsWindow settings(scratch_->state, *ui_, *help_, {});
        settings.Tabs()->setCurrentIndex(3);
        settings.show();
        QVERIFY(QTest::qWaitForWindowActive(&settings));
        KanaKeyClick(&settings, 0xFF7A, Qt::AltModifier);  // (&B&ｺ)
        // The access key belongs to a label, and pressing it moves the focus to the box the label
        // is tied to.
        QTRY_COMPARE(QApplication::focusWidget(), settings.GanBox(0));
        // On another page the label is hidden and the key does nothing.
        settings.Tabs()->setCurrentIndex(1);
        // Puts the focus on a known widget, so that a key wrongly taken would show as a change of
        // focus.
        settings.ChkSet(0)->setFocus();
        KanaKeyClick(&settings, 0xFF7A, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), settings.ChkSet(0));
    }

    void generationDialogCodeBoxesTakeDigitsAndCommas() {
        GanAskModel model(scratch_->state, FormatSummary{},
                          Date{std::chrono::year{2024}, std::chrono::month{5}, std::chrono::day{6}},
                          [](Date) { return std::string("24/05/06"); });
        GenerationDialog dialog(*ui_, *help_);
        dialog.Fill(model);
        // One message comes for every character that is neither a digit nor a comma: "1a" gives
        // one and "ab" two. The box passes only when there are none.
        const std::pair<const char*, std::size_t> cases[] = {{"1,2", 0}, {"1a", 1}, {"ab", 2}};
        for (const auto& [text, messages] : cases) {
            // The recorder keeps adding boxes, so it is emptied to count those of this text alone.
            ui_->boxes.clear();
            dialog.Codes(0)->setText(QString::fromLatin1(text));
            QCOMPARE(dialog.CheckCodeBox(0), messages == 0);
            QCOMPARE(ui_->boxes.size(), messages);
        }
        // The list still holds the two boxes of "ab", the last case; a case without messages must
        // not be placed after it.
        QCOMPARE(ui_->boxes[0].text,
                 std::string("出願人ｺｰﾄﾞと弁理士ｺｰﾄﾞは、数字と「,」を組み合わせてください"));
        dialog.Cancel();
        QVERIFY(!dialog.Accepted());
    }
};

// Supplies main() with a QApplication and runs the slots. The moc file has to be included below
// because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(DialogsTest)
#include "dialogs_qtest.moc"
