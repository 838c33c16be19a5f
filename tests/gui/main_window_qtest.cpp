// The main window: task-box rules, the start messages, the renumbering lock
// and what the two quit commands remember.
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "checks/task_registry.h"
#include "common/unicode.h"
#include "gui/access_keys.h"
#include "gui/help_viewer.h"
#include "gui/listing_widget.h"
#include "gui/main_window.h"
#include "gui/result_window.h"
#include "gui/settings_window.h"
#include "gui/tip_box.h"
#include "gui_test_support.h"
#include "session/settings_file.h"

using namespace kiran;
using namespace kiran::gui;
using kiran::gui::testing::KanaKeyClick;
using kiran::gui::testing::RecordingUi;
using kiran::gui::testing::ScratchState;

// A task added in a table of its own: a box, one option and one message.
TaskOption ToyOption() {
    // Kept in one function because the registry entry and the task's run function must both
    // describe the same option. The label and the access key come back joined as "トイを深く調べる(&J)" in
    // the settings window.
    return {.key = "toy-deep",
            .settingsKey = "toy-deep=",
            .flag = "toy-deep",
            .label = "トイを深く調べる",
            .defaultOn = false,
            .accessKey = "J",
            .tip = "トイの奥まで調べます"};
}

// Adds one task to a copy of the standard ones. Nothing is registered globally: a window knows the
// toy task only if this registry is passed to its constructor.
TaskRegistry WithToyTask() {
    TaskRegistry tasks = StandardTasks();
    tasks.Add({.name = "toy",
               .title = {.heading = "トイ検査"},
               .box = {.caption = "トイ検査", .accessKeys = "&7&ﾔ", .tip = "トイを調べます"},
               .options = {ToyOption()},
               .messages = {{"toy/found", MessageKind::kFinding, "トイがあります", "", ""}},
               .run = [](TaskContext& context) {
                   // The option is off by default, so the task writes nothing until it is switched
                   // on. A finding in the listing therefore shows both that the task ran and that
                   // the option reached it.
                   if (TaskOptionOn(context.state.settings, ToyOption(), false))
                       context.listing.ReportLine("toy/found", Sj("トイがあります"), "", 1);
               }});
    return tasks;
}

// Runs a MainWindow on scratch state, with a RecordingUi that keeps message boxes in a list for
// the tests to inspect. init() makes the surroundings but no window: most tests call Start(), so
// that stored settings can be prepared first.
class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScratchState> scratch_;
    std::unique_ptr<RecordingUi> ui_;
    std::unique_ptr<HelpViewer> help_;
    // Built on the scratch state, ui_ and help_, so it must go before them. It is declared last,
    // which makes it the first member to be destroyed.
    std::unique_ptr<MainWindow> window_;

    // The callback changes a copy of the state, which is then saved. scratch_->state itself is not
    // touched, so such a change can reach the window only by being read back from the stored
    // settings.
    MainWindow& Start(const std::function<void(ProgramState&)>& settings = {}) {
        if (settings) {
            ProgramState stored = scratch_->state;
            settings(stored);
            SaveSettings(stored);
        }
        window_ = std::make_unique<MainWindow>(scratch_->state, *ui_, *help_);
        window_->Startup({});
        return *window_;
    }
    QCheckBox* Box(int i) { return window_->TaskBox(i); }
    // Gives the texts in the order shown, without the titles; tests that care about a title read
    // ui_->boxes directly.
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& box : ui_->boxes) texts.push_back(box.text);
        return texts;
    }

  private slots:
    // Replaces the objects a window is built on, so window_ must already be empty when this runs.
    void init() {
        scratch_ = std::make_unique<ScratchState>();
        ui_ = std::make_unique<RecordingUi>();
        help_ = std::make_unique<HelpViewer>();
    }
    // The window goes before the help viewer it was given. ui_ and scratch_ stay until the next
    // init() replaces them.
    void cleanup() {
        window_.reset();
        help_.reset();
    }

    void captionsAndMenusAreThoseOfTheWindow() {
        MainWindow& w = Start();
        QCOMPARE(w.windowTitle(), QStringLiteral("キラン"));
        QCOMPARE(Box(2)->text(), QStringLiteral("番号振り    (&3&ｱ)"));
        QCOMPARE(Box(7)->text(), QStringLiteral("HTML文書整形のみ (&M)"));
        auto* kankyo = w.findChild<QAction*>(QStringLiteral("mnuKankyo"));
        QVERIFY(kankyo);
        QCOMPARE(kankyo->shortcut(), QKeySequence(Qt::Key_F5));
        for (const char* hidden : {"mnuPrintSet", "mnuFontSet"}) {
            auto* item = w.findChild<QAction*>(QString::fromLatin1(hidden));
            // These two menu items must still exist under their names, but be both hidden and
            // disabled.
            QVERIFY(item && !item->isVisible() && !item->isEnabled());
        }
    }

    void htmlOnlyAndTheOtherBoxesExcludeEachOther() {
        Start();
        // Puts these boxes into a known state, since what is ticked after startup depends on the
        // settings.
        for (int i : {0, 1, 4, 5, 6}) Box(i)->setChecked(false);
        Box(0)->setChecked(true);
        Box(4)->setChecked(true);
        Box(5)->setChecked(true);
        Box(6)->setChecked(true);
        Box(7)->setChecked(true);
        // The four main checks go; the options stay.
        for (int i : {0, 1, 2, 3}) QVERIFY(!Box(i)->isChecked());
        for (int i : {4, 5, 6}) QVERIFY(Box(i)->isChecked());
        // The flag in the run state must follow the box at once, because the run state is what the
        // rest of the program sees.
        QCOMPARE(scratch_->state.run.taskFlags[7], 1);
        // Box 6 is still ticked, and setChecked(true) on a ticked box changes nothing and sends no
        // signal. It is unticked first so that ticking it is a real change, which then clears box
        // 7.
        Box(6)->setChecked(false);
        Box(6)->setChecked(true);
        QVERIFY(!Box(7)->isChecked());
        QCOMPARE(scratch_->state.run.taskFlags[7], 0);
        QVERIFY(ui_->boxes.empty());
    }

    void printOnlyAndRenumberingExcludeEachOther() {
        Start();
        Box(2)->setChecked(true);
        Box(5)->setChecked(true);  // silently unticks 番号振り
        QVERIFY(!Box(2)->isChecked());
        QVERIFY(ui_->boxes.empty());
        Box(2)->setChecked(true);  // refused with the message
        QVERIFY(!Box(2)->isChecked());
        // A refused tick must not stay behind in the run state either. The single message expected
        // below also proves that the silent untick before it added none.
        QCOMPARE(scratch_->state.run.taskFlags[2], 0);
        QCOMPARE(Messages(), std::vector<std::string>{
                                 "印刷のみ(P) がチェックしてあると、\r\n番号振りはできません"});
        QCOMPARE(ui_->boxes[0].title, std::string("ｷﾗﾝ"));
    }

    void startNeedsFilesAndAMainTask() {
        MainWindow& w = Start();
        // With neither files nor tasks chosen, the first StartRun() complains only about the
        // files, so that check comes first.
        for (int i = 0; i < 8; ++i) Box(i)->setChecked(false);
        w.StartRun();
        scratch_->state.run.fileListText = "a.txt ";
        // The file list was written straight into the state, so the window has to be told to take
        // it up.
        w.RefreshSelection();
        // Boxes 4, 5 and 6 are options and do not count as something to run, so the second start
        // is still refused.
        for (int option : {4, 5, 6}) Box(option)->setChecked(true);
        w.StartRun();
        QCOMPARE(Messages(), (std::vector<std::string>{
                                 "参照(R)ボタンを押して、処理するファイルを指定してください",
                                 "実行動作を選択してください"}));
        QVERIFY(!w.Results().isVisible());
    }

    void forbiddenRenumberingIsGreyedAtStartup() {
        // The stored settings contradict themselves: renumbering is forbidden, yet box 2 is saved
        // as ticked. The ban must win, clearing the box and its flag, and it also disables box 4.
        Start([](ProgramState& s) {
            s.settings.renumberAllowed = false;
            s.run.taskFlags[2] = 1;
            s.run.taskFlags[4] = 1;
        });
        QVERIFY(!Box(2)->isChecked());
        QVERIFY(!Box(2)->isEnabled());
        QVERIFY(!Box(4)->isEnabled());
        QCOMPARE(scratch_->state.run.taskFlags[2], 0);
    }

    void previousFilesKeepSixtyNames() {
        MainWindow& w = Start();
        std::string list;
        // Builds one name more than the limit, each followed by a space. f61.txt must be dropped
        // from the end, leaving f60.txt as the last name in both the state and the file field.
        for (int i = 1; i <= 61; ++i) list += "f" + std::to_string(i) + ".txt ";
        scratch_->state.settings.prevFileList = list;
        scratch_->state.settings.prevFileDir = "/tmp";
        w.PreviousFiles();
        QCOMPARE(scratch_->state.run.FileCount(), 60);
        QCOMPARE(scratch_->state.run.fileNames.back(), std::string("f60.txt"));
        QVERIFY(w.FileField()->toPlainText().endsWith(QStringLiteral("f60.txt ")));
        QCOMPARE(w.FolderLabel()->text(), QStringLiteral("/tmp"));
    }

    void quitButtonRemembersTheFilesAndTheMenuDoesNot() {
        for (bool button : {true, false}) {
            // QtTest calls init() once for the whole slot, but the loop needs fresh state for each
            // way of quitting; otherwise files remembered in the first round could show up in the
            // second.
            init();
            MainWindow& w = Start();
            scratch_->state.run.fileListText = "spec.txt ";
            scratch_->state.run.fileDir = "/docs";
            if (button) {
                w.QuitRemembering();
            } else {
                w.QuitFromMenu();
            }
            QVERIFY(w.ClosedDown());
            // A blank state that shares only the data folder, so a file list found in it can only
            // have come from the saved settings.
            ProgramState reread;
            reread.dataFolder = scratch_->state.dataFolder;
            LoadSettings(reread);
            // The name must be there after the quit button and absent after the menu command, so
            // the expected value is the loop variable itself.
            QCOMPARE(reread.settings.prevFileList.find("spec.txt") != std::string::npos, button);
            // The window must be gone before the next round's init() replaces the objects it uses.
            window_.reset();
        }
    }

    void aboutBoxHasItsOwnTitle() {
        Start().ShowAbout();
        QCOMPARE(ui_->boxes.size(), std::size_t{1});
        QCOMPARE(ui_->boxes[0].title, std::string("キランVer.2.51の情報"));
        QCOMPARE(ui_->boxes[0].text, std::string("\r\nキラン Ver.2.51\r\n"));
    }

    void tipsArePlacedByTheirRules() {
        MainWindow& w = Start();
        w.show();
        auto* help = w.findChild<QPushButton*>(QStringLiteral("ComHelp"));
        w.Tips().ShowFor(help);
        QLabel* tip = w.Tips().Box();
        QVERIFY(tip->isVisible());
        QCOMPARE(tip->text(), QStringLiteral("このソフトの説明を表示します"));
        // The tip's position is measured in the main window, so the button's rectangle is mapped
        // to the same coordinates.
        const QRect control(help->mapTo(&w, QPoint(0, 0)), help->size());
        QCOMPARE(tip->y(), control.top() + static_cast<int>(1.1 * control.height()));
        // Right-aligned at 1.2 x the width, unless that would leave the window.
        const int wanted = control.left() + static_cast<int>(1.2 * control.width()) - tip->width();
        // For a button at x 200 and 100 wide with a tip 150 wide, the wanted x is 200 + 120 - 150
        // = 170. The clamp keeps the tip between the window's left and right edges.
        QCOMPARE(tip->x(), std::clamp(wanted, 0, w.width() - tip->width()));
        QVERIFY(tip->width() > QFontMetrics(tip->font()).horizontalAdvance(tip->text()));

        w.Tips().ShowFor(Box(0));
        QCOMPARE(tip->text(), QStringLiteral("書式をチェックします"));
        // A task box follows another rule than the button: its tip starts at the box's own left
        // edge.
        QCOMPARE(tip->x(), Box(0)->mapTo(&w, QPoint(0, 0)).x());
    }

    void helpOpensTheTopicOfEachWindow() {
        MainWindow& w = Start();
        for (int topic : {17, 18, 19, 21, 25}) {
            const QString url = HelpTopicUrl(topic);
            // The URL must name a page other than index.html, and the page must have text once
            // loaded, so a topic without a page of its own fails here.
            QVERIFY2(!url.endsWith(QStringLiteral("index.html")), qPrintable(url));
            help_->ShowTopic(topic);
            QCOMPARE(help_->Window()->source().toString(), url);
            QVERIFY(!help_->Window()->toPlainText().trimmed().isEmpty());
        }
        auto* menuHelp = w.findChild<QAction*>(QStringLiteral("mnuHelpMokuji"));
        QCOMPARE(menuHelp->shortcut(), QKeySequence(Qt::Key_F1));
        menuHelp->trigger();
        QCOMPARE(help_->LastTopic(), 17);
        QVERIFY(help_->Window()->toPlainText().contains(QStringLiteral("メイン画面")));
    }

    // ﾍﾙﾌﾟ shows (H): the key shows help and leaves every box as it was;
    // HTML文書整形のみ has a key of its own.
    void altHShowsHelpAndLeavesTheTasks() {
        MainWindow& w = Start();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.activateWindow();
        Box(0)->setChecked(true);
        // Keys go to the widget with the focus, as they would for a user, or to the window if
        // nothing has the focus.
        QTest::keyClick(w.focusWidget() ? w.focusWidget() : &w, Qt::Key_H, Qt::AltModifier);
        QCOMPARE(help_->LastTopic(), 17);
        QVERIFY(Box(0)->isChecked());
        QVERIFY(!Box(7)->isChecked());
        // In the file field too, where the key must not type an "h".
        w.FileField()->setFocus();
        const QString files = w.FileField()->toPlainText();
        QTest::keyClick(w.FileField(), 'h', Qt::AltModifier);  // with its text, as X11 sends it
        QCOMPARE(w.FileField()->toPlainText(), files);
        QVERIFY(Box(0)->isChecked());
        // An open help window may have become the active one. It is closed and the main window
        // made active again, because the Alt+M shortcut works only in the active window.
        if (help_->Window()) help_->Window()->close();
        QApplication::setActiveWindow(&w);
        Box(1)->setFocus();
        QTest::keyClick(Box(1), Qt::Key_M, Qt::AltModifier);
        QTRY_VERIFY(Box(7)->isChecked());  // the toolkit clicks a little later
        // Ticking HTML文書整形のみ with the key applies the same exclusion as a click and clears box 0.
        QVERIFY(!Box(0)->isChecked());
    }

    // A task of the table has its box in the main window and its option in
    // the settings window, with nothing else changed for it.
    void anAddedTaskHasItsBoxAndItsOption() {
        const TaskRegistry tasks = WithToyTask();
        // The flag number is looked up by name, because it is the registry that assigns it.
        const int flag = tasks.Find("toy")->flag;
        // Built here and not by Start(), which has no way to pass a registry. window_ stays empty,
        // so Box() cannot be used in this test and the boxes are reached through w.TaskBox().
        MainWindow w(scratch_->state, *ui_, *help_, nullptr, tasks);
        w.Startup({});
        QCheckBox* box = w.TaskBox(flag);
        QVERIFY(box != nullptr);
        QCOMPARE(box->text(), QStringLiteral("トイ検査(&7&ﾔ)"));
        w.Tips().ShowFor(box);
        QCOMPARE(w.Tips().Box()->text(), QStringLiteral("トイを調べます"));
        w.Tips().Hide();

        {
            SettingsWindow settings(scratch_->state, *ui_, *help_, {}, nullptr, tasks);
            QCheckBox* option = settings.OptionBox("toy-deep");
            QVERIFY(option != nullptr);
            QCOMPARE(option->text(), QStringLiteral("  トイを深く調べる(&J)"));
            QVERIFY(!option->isChecked());  // its default
            option->setChecked(true);
            // Ok() takes the ticked option over into the state. The block then ends, so the
            // settings window is gone before the run starts.
            QVERIFY(settings.Ok());
        }
        // The optional tells an option that was explicitly set from one that has no stored value.
        QCOMPARE(scratch_->state.settings.Option("toy-deep"), std::optional<bool>(true));

        // Ticked alone, it runs under its heading and writes its finding.
        QVERIFY(QFile::copy(QStringLiteral(KIRAN_EXAMPLES "/umbrella.txt"),
                            QString::fromStdString(scratch_->Path("a.txt"))));
        ProgramState& s = scratch_->state;
        s.run.fileDir = s.dataFolder;
        s.run.fileNames = {"a.txt"};
        s.run.fileListText = "a.txt ";
        w.RefreshSelection();
        // Clears the eight standard boxes, so the listing afterwards holds the output of the toy
        // task alone.
        for (int i = 0; i < 8; ++i) w.TaskBox(i)->setChecked(false);
        box->setChecked(true);
        w.StartRun();
        QCOMPARE(s.run.taskFlags[static_cast<std::size_t>(flag)], 1);
        const QString listing = w.Results().Pct().PlainText();
        QVERIFY2(listing.contains(QStringLiteral("トイ検査 - [ a.txt ]")), qPrintable(listing));
        QVERIFY(listing.contains(QStringLiteral("トイがあります")));
    }

    void droppedFilesBecomeTheSelection() {
        MainWindow& w = Start();
        const QString folder = scratch_->dir.path();
        for (const char* name : {"a.txt", "b.txt"}) {
            // Opening for writing is enough to create the files; they stay empty, since only their
            // names matter here.
            QFile file(folder + "/" + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(folder + "/b.txt"),
                      QUrl::fromLocalFile(folder + "/a.txt"),
                      QUrl(QStringLiteral("https://example.invalid/c.txt"))});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        // The events are sent by hand, without a real drag. The enter event must be accepted,
        // because Qt delivers a drop only to a widget that accepted the drag.
        QCoreApplication::sendEvent(&w, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &drop);
        // The files keep the order in which they were dropped, b before a, and are not sorted. The
        // web address is left out without a message.
        QCOMPARE(scratch_->state.run.fileNames, (std::vector<std::string>{"b.txt", "a.txt"}));
        QCOMPARE(w.FileField()->toPlainText(), QStringLiteral("b.txt a.txt "));
        QVERIFY(ui_->boxes.empty());
        // A folder alone selects nothing and says so.
        QVERIFY(!w.DropFiles({QUrl::fromLocalFile(folder)}));
        QCOMPARE(ui_->boxes.size(), std::size_t{1});
        // The refused folder must leave the two files chosen before it in place.
        QCOMPARE(scratch_->state.run.fileNames.size(), std::size_t{2});
    }

    void kanaAccessKeysDoWhatTheRomanOnesDo() {
        // Pairs a caption with the code of its expected kana key, or 0 for none. The kana counts
        // only as a second key after a roman one: "(&R&ｽ)" gives ｽ, 0xFF7D, while "&ｽ" alone gives
        // none. In "A&&ｽ(&R)" the doubled && is a literal ampersand, so ｽ is plain text.
        const std::pair<const char*, char16_t> captions[] = {
            {"参照(&R&ｽ)", 0xFF7D},
            {"参照(&R)", 0},
            {"今日  (&0&ﾜ) : ", 0xFF9C},
            {"刊行物･学会  (特30①(&G&ｷ)   |新規性喪失例外", 0xFF77},
            {"A&&ｽ(&R)", 0},
            {"&ｽ", 0}};
        for (const auto& [caption, kana] : captions)
            QCOMPARE(KanaAccessKey(QString::fromUtf8(caption)).unicode(), kana);

        MainWindow& w = Start();
        int settingsRuns = 0;
        // A counter stands in for the settings window, so choosing the menu item opens nothing
        // that would hold up the test.
        w.SetSettingsRunner([&] { ++settingsRuns; });
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        Box(0)->setChecked(false);
        // Alt + ﾇ as the kana key of "1" arrives in kana input mode.
        KanaKeyClick(&w, 0xFF87, Qt::AltModifier);
        QTRY_VERIFY(Box(0)->isChecked());
        // Alt + ﾗ opens ｵﾌﾟｼｮﾝ(&O&ﾗ); ﾗ in it chooses 環境設定(&O&ﾗ).
        KanaKeyClick(&w, 0xFF97, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
        // With the menu open, the second key goes to the popup and needs no Alt.
        KanaKeyClick(QApplication::activePopupWidget(), 0xFF97);
        QTRY_COMPARE(settingsRuns, 1);
        QVERIFY(QApplication::activePopupWidget() == nullptr);
    }

    void tipTimerWaits600Milliseconds() {
        MainWindow& w = Start();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* start = w.findChild<QPushButton*>(QStringLiteral("ComStart"));
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), start->mapToGlobal(QPointF(2, 2)));
        // The enter event is sent directly, so the test does not depend on where the real pointer
        // is. Right after it the timer must be running and the tip still hidden.
        QCoreApplication::sendEvent(start, &enter);
        QVERIFY(w.Tips().TimerActive());
        QVERIFY(!w.Tips().Box()->isVisible());
        // Polls for up to 2000 ms and goes on as soon as the tip appears, which leaves slow
        // machines well over the timer's delay.
        QTRY_VERIFY_WITH_TIMEOUT(w.Tips().Box()->isVisible(), 2000);
        QCOMPARE(w.Tips().Box()->text(), QStringLiteral("処理を開始します"));
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_qtest.moc"
