/*
 * Builds the main window of the program and turns clicks, menu keys and dropped files into changes
 * of the shared ProgramState. The selected files live in `state_.run` and are copied to the screen
 * by RefreshSelection. The rules for which task boxes are ticked or enabled live in `tasks_`,
 * whose answers ShowTasks puts on the boxes. A run is checked by `tasks_`, carried out by the
 * result window and reported back through RunningChanged, which locks the controls meanwhile. The
 * constructor builds the widgets; Startup must follow to show the window and load the settings,
 * and CloseDown saves them at the end.
 */
#include "gui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "checks/task_registry.h"
#include "common/sjis_text.h"
#include "gui/access_keys.h"
#include "gui/file_dialog.h"
#include "gui/gui_font.h"
#include "gui/gui_text.h"
#include "gui/help_viewer.h"
#include "gui/key_claim.h"
#include "gui/qt_ui.h"
#include "gui/result_window.h"
#include "gui/settings_window.h"
#include "gui/tip_box.h"
#include "session/command_line_files.h"
#include "session/name_list.h"
#include "session/settings_file.h"

namespace kiran::gui {
namespace {

// The boxes that are options of the tasks, not tasks: caption and tip by flag.
// HTML文書整形のみ takes M: H is ﾍﾙﾌﾟ's, which must not untick every task.
struct OptionBox {
    // Doubles as the index into `chkTask_`, so it must lie in 0 to kMaxTaskFlags - 1: the option
    // loop in BuildControls doesn't test it as the task loop does.
    int flag;
    const char* caption;
    const char* tip;  // empty: no tip
};
// The position here is the row in the right-hand column: 印刷のみ goes to row 0, HTML文書整形のみ to row 3.
constexpr OptionBox kOptionBoxes[] = {
    {kTaskPrintOnly, "印刷のみ (&P)", "印刷のみ実行する"},
    {kTaskDifferencesOnly, "相違のみ (&D)", "符号チェックにおいて相違するもののみを報告する"},
    {kTaskNewNumbers, "新番号付与 (&N)", "番号振りにおいて既存の番号以外に新番号を付与します"},
    {kTaskHtmlOnly, "HTML文書整形のみ (&M)", ""},
};

// Captions keep their roman/kana access-key pairs as written: the toolkit shows
// both letters underlined and binds the roman one; KanaAccessKeys binds the kana.
QString Caption(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

// Null in two cases: the flag lies outside `chkTask_`, or it is in range but no box was made for
// it. Callers with flags from the task table have to test the result.
QCheckBox* MainWindow::TaskBox(int flag) const {
    if (flag < 0 || static_cast<std::size_t>(flag) >= chkTask_.size()) return nullptr;
    return chkTask_[static_cast<std::size_t>(flag)];
}

// `tasks_` is given the member `taskTable_`, as the parameter has been moved from by then.
// BuildControls comes before BuildTips because the tips are attached to the buttons and boxes it
// makes.
MainWindow::MainWindow(ProgramState& state, Ui& ui, HelpViewer& help, QWidget* parent,
                       TaskRegistry tasks)
    : QMainWindow(parent),
      state_(state),
      ui_(ui),
      help_(help),
      taskTable_(std::move(tasks)),
      tasks_(state, taskTable_) {
    setObjectName(QStringLiteral("Kiran"));
    setWindowTitle(QStringLiteral("キラン"));
    setFont(ProgramFont());
    BuildControls();
    BuildMenus();
    BuildTips();
    new KanaAccessKeys(this);
    setAcceptDrops(true);
    results_ = std::make_unique<ResultWindow>(state_, ui_, help_, nullptr);
    results_->SetTasks(taskTable_);
    // The first hook brings this window back to the front, rereading the selection first; the
    // second gets it out of the way.
    results_->SetMainWindowHooks(
        [this] {
            RefreshSelection();
            showNormal();
            raise();
            activateWindow();
        },
        [this] { showMinimized(); });
    // The result window reports start and end of a run through this signal; `running_` is set
    // nowhere else in this file.
    connect(results_.get(), &ResultWindow::RunningChanged, this, &MainWindow::RunningChanged);
}

// Defined here, where ResultWindow and FileSelectionDialog are complete types, as their owning
// pointers need to delete them.
MainWindow::~MainWindow() = default;

// A grid of four columns: heading, folder, file list, caption and task boxes run down the left in
// rows 0 to 4, and two button stacks share column 3, one beside rows 1 and 2, the other beside
// rows 3 and 4.
void MainWindow::BuildControls() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("KiranBackground"));
    auto* grid = new QGridLayout(central);
    grid->setContentsMargins(12, 10, 12, 10);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);

    label2_ = new QLabel(QStringLiteral("特許明細書をチェック、解析します"), central);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setFont(ProgramFont(11.0, true));
    grid->addWidget(label2_, 0, 0, 1, 4);

    auto* label1 = new QLabel(QStringLiteral("処理ファイル:"), central);
    label1->setObjectName(QStringLiteral("Label1"));
    grid->addWidget(label1, 1, 0);
    lblOpenFilePath_ = new QLabel(central);
    lblOpenFilePath_->setObjectName(QStringLiteral("lblOpenFilePath"));
    lblOpenFilePath_->setAutoFillBackground(true);
    lblOpenFilePath_->setStyleSheet(
        QStringLiteral("QLabel { background: white; border: 1px solid #A0A0A0; padding: 1px; }"));
    lblOpenFilePath_->setMinimumWidth(300);
    lblOpenFilePath_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(lblOpenFilePath_, 1, 1, 1, 2);

    text_ = new QPlainTextEdit(central);
    // Files dropped on the field select them like anywhere else in the window.
    text_->setAcceptDrops(false);
    text_->setObjectName(QStringLiteral("Text"));
    text_->setReadOnly(true);  // the program writes it; 開始 reads it back
    text_->setTabChangesFocus(true);
    const int lineHeight = text_->fontMetrics().lineSpacing();
    // Room for two lines of text plus 12 pixels for frame and margins: a line spacing of 16 gives
    // 2 * 16 + 12 = 44.
    text_->setFixedHeight(2 * lineHeight + 12);
    grid->addWidget(text_, 2, 0, 1, 3);

    auto* fileButtons = new QVBoxLayout;
    comFileIO_ = new QPushButton(Caption("参照(&R)"), central);
    comFileIO_->setObjectName(QStringLiteral("ComFileIO"));
    comPrevFiles_ = new QPushButton(Caption("前回のファイル(&Z)"), central);
    comPrevFiles_->setObjectName(QStringLiteral("comPrevFiles"));
    fileButtons->addWidget(comFileIO_);
    fileButtons->addWidget(comPrevFiles_);
    grid->addLayout(fileButtons, 1, 3, 2, 1, Qt::AlignTop);

    auto* label4 = new QLabel(QStringLiteral("実行動作："), central);
    label4->setObjectName(QStringLiteral("Label4"));
    grid->addWidget(label4, 3, 0, 1, 2);

    auto* tasks = new QGridLayout;
    tasks->setHorizontalSpacing(16);
    // One slot for each possible flag, filled before addBox writes by index. Slots without a box
    // stay null, which TaskBox and ShowTasks rely on.
    chkTask_.assign(kMaxTaskFlags, nullptr);
    auto addBox = [&](int flag, const QString& caption, int row, int column) {
        auto* box = new QCheckBox(caption, central);
        box->setObjectName(QStringLiteral("chkTask(%1)").arg(flag));
        // `toggled` also fires when code changes the tick, not just on a click, so ShowTasks has
        // to block it. `flag` is captured by value because the connection outlives this function.
        connect(box, &QCheckBox::toggled, this, [this, flag](bool on) { TaskClicked(flag, on); });
        chkTask_[static_cast<std::size_t>(flag)] = box;
        tasks->addWidget(box, row, column);
    };
    // The tasks of the table on the left, in their order; the options beside them.
    int row = 0;
    for (const TaskEntry& task : taskTable_.Tasks()) {
        // `row` advances only for tasks that get a box, so skipped ones leave no gap: with
        // captions A, none, B the boxes land in rows 0 and 1.
        if (task.box.caption.empty() || task.flag < 0 || task.flag >= kMaxTaskFlags) continue;
        addBox(task.flag, QString::fromStdString(task.box.Caption()), row++, 0);
    }
    for (std::size_t i = 0; i < std::size(kOptionBoxes); ++i) {
        addBox(kOptionBoxes[i].flag, Caption(kOptionBoxes[i].caption), static_cast<int>(i), 1);
    }
    grid->addLayout(tasks, 4, 0, 1, 3);

    auto* runButtons = new QVBoxLayout;
    comStart_ = new QPushButton(Caption("開始(&S)"), central);
    comStart_->setObjectName(QStringLiteral("ComStart"));
    comQuit_ = new QPushButton(Caption("終了(&E)"), central);
    comQuit_->setObjectName(QStringLiteral("ComQuit"));
    comHelp_ = new QPushButton(Caption("ﾍﾙﾌﾟ(&H)"), central);
    comHelp_->setObjectName(QStringLiteral("ComHelp"));
    runButtons->addWidget(comStart_);
    runButtons->addWidget(comQuit_);
    runButtons->addWidget(comHelp_);
    runButtons->addStretch();
    grid->addLayout(runButtons, 3, 3, 2, 1);

    connect(comFileIO_, &QPushButton::clicked, this, &MainWindow::OpenFiles);
    connect(comPrevFiles_, &QPushButton::clicked, this, &MainWindow::PreviousFiles);
    connect(comStart_, &QPushButton::clicked, this, &MainWindow::StartRun);
    connect(comQuit_, &QPushButton::clicked, this, &MainWindow::QuitRemembering);
    // The ﾍﾙﾌﾟ button and the ﾍﾙﾌﾟ menu both show H: the key shows help at
    // once; the menu keeps its kana key.
    new KeyClaim(this, Qt::Key_H, comHelp_);
    connect(comHelp_, &QPushButton::clicked, this, &MainWindow::ShowHelp);
    setCentralWidget(central);
}

void MainWindow::BuildMenus() {
    // A null `slot` leaves the action unconnected, as for the two hidden entries below.
    auto add = [this](QMenu* menu, const char* name, const char* caption, QKeySequence key,
                      void (MainWindow::*slot)()) {
        QAction* action = menu->addAction(Caption(caption));
        // RunningChanged finds "mnuStart" and "mnuOpen" by these names, so a rename has to be made
        // there too.
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        if (slot) connect(action, &QAction::triggered, this, slot);
        return action;
    };
    QMenu* file = menuBar()->addMenu(Caption("ﾌｧｲﾙ(&F)"));
    file->setObjectName(QStringLiteral("mnuFile"));
    add(file, "mnuOpen", "参照(&R&ｽ)", Qt::Key_F2, &MainWindow::OpenFiles);
    file->addSeparator();
    add(file, "mnuStart", "開始(&S&ﾄ)", Qt::Key_F3, &MainWindow::StartRun);
    file->addSeparator();
    add(file, "mnuExit", "終了(&X)", Qt::Key_F4, &MainWindow::QuitFromMenu);

    QMenu* option = menuBar()->addMenu(Caption("ｵﾌﾟｼｮﾝ(&O&ﾗ)"));
    option->setObjectName(QStringLiteral("mnuOption"));
    add(option, "mnuKankyo", "環境設定(&O&ﾗ)", Qt::Key_F5, &MainWindow::OpenSettings);
    // Not offered: the printer dialog of 印刷 covers the printer, and no font choice is used.
    for (auto [name, caption, key] : {std::tuple{"mnuPrintSet", "ﾌﾟﾘﾝﾀ設定(&P&ｾ)", Qt::Key_F6},
                                      std::tuple{"mnuFontSet", "ﾌｫﾝﾄ設定(&F&ﾊ)", Qt::Key_F7}}) {
        QAction* hidden = add(option, name, caption, key, nullptr);
        hidden->setEnabled(false);
        hidden->setVisible(false);
    }

    QMenu* help = menuBar()->addMenu(Caption("ﾍﾙﾌﾟ(&H&ｸ)"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    add(help, "mnuHelpMokuji", "ﾍﾙﾌﾟ(&C&ｿ)", Qt::Key_F1, &MainWindow::ShowHelp);
    help->addSeparator();
    add(help, "mnuAbout", "情報(&I&ﾆ)", QKeySequence(), &MainWindow::ShowAbout);
}

void MainWindow::BuildTips() {
    tips_ = new TipBox(this);
    tips_->AddBare(centralWidget());
    tips_->Add(comFileIO_, QStringLiteral("処理するファイルを探します"), TipBox::RightAt(1.2));
    tips_->Add(comHelp_, QStringLiteral("このソフトの説明を表示します"), TipBox::RightAt(1.2));
    tips_->Add(comStart_, QStringLiteral("処理を開始します"));
    tips_->Add(comQuit_, QStringLiteral("このソフトを終了します"));
    for (const TaskEntry& task : taskTable_.Tasks()) {
        // A task skipped by BuildControls has no box and gets no tip. The options below need no
        // such test, since each of them was given a box.
        if (QCheckBox* box = TaskBox(task.flag); box != nullptr && !task.box.tip.empty())
            tips_->Add(box, QString::fromStdString(task.box.tip));
    }
    for (const OptionBox& option : kOptionBoxes) {
        if (*option.tip == '\0') continue;
        tips_->Add(TaskBox(option.flag), QString::fromUtf8(option.tip),
                   option.flag == kTaskNewNumbers ? TipBox::LeftAt(-0.5)
                                                  : TipBox::Placement(TipBox::BelowLeft));
    }
}

// The window is sized, centred and shown first, so that messages about the settings appear over
// it. Then the order decides who wins: stored settings, then the documents of the command line,
// then the task boxes with the renumbering lock applied to them, and last the file fields.
void MainWindow::Startup(const std::vector<std::string>& commandLine) {
    BusyPointer busy(ui_);
    adjustSize();
    setFixedSize(sizeHint());
    if (const QScreen* screen = QApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Centred in the area left free by task bars: 1920 wide from 0 and a window of 520 give
        // (1920 - 520) / 2 = 700 as the left edge.
        move(area.left() + (area.width() - width()) / 2,
             area.top() + (area.height() - height()) / 2);
    }
    show();

    const SettingsSource source = LoadSettings(state_);
    if (source == SettingsSource::kUnreadable) {
        ui_.ShowMessage(kTitleKiran, Sj("設定ファイル kiran.ini を読めませんでした。") + "\r\n" +
                                         Sj("初期設定で起動します。"));
    }
    if (source == SettingsSource::kRead) {
        const std::string shown = CommandLineFileListText(JoinCommandLine(commandLine));
        // An empty text leaves the file list that came with the settings.
        if (!shown.empty()) state_.run.fileListText = shown;
    }
    // Documents the program was opened with become the selection, whatever the settings said.
    if (!commandLine.empty()) SelectFilesFromCommandLine(state_, commandLine);
    ShowTasks(tasks_.ShowStoredTasks());
    ApplyRenumberingLock();
    RefreshSelection();
}

// Takes the local files among `urls` as the new selection, by the same function that Startup uses
// for documents. False means that nothing was selected: during a run silently, otherwise after a
// message.
bool MainWindow::DropFiles(const QList<QUrl>& urls) {
    // The run reads the selection file by file.
    if (running_) return false;
    std::vector<std::string> paths;
    for (const QUrl& url : urls) {
        if (url.isLocalFile()) paths.push_back(ToNative(url.toLocalFile()));
    }
    if (!SelectFilesFromCommandLine(state_, paths)) {
        ui_.ShowMessage(kTitleKiran, Sj("ドロップされたものにファイルがありません。"));
        return false;
    }
    RefreshSelection();
    return true;
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // One local file is enough to accept the drag; DropFiles leaves out the other URLs, such as a
    // web link dragged along with it. Without acceptance here Qt delivers no drop.
    const bool files =
        std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
    if (files) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    if (DropFiles(event->mimeData()->urls())) event->acceptProposedAction();
}

// Runs at startup, when a run starts or ends, and when the settings window calls back.
void MainWindow::ApplyRenumberingLock() { ShowTasks(tasks_.ApplyRenumberingLock()); }

// Copies the selection from `state_.run` to the fields, never the other way. StartRun reads the
// list from the field, so code that changes the selection has to call this. It also moves the
// focus: to 開始 when there is a list, otherwise to 参照.
void MainWindow::RefreshSelection() {
    text_->setPlainText(FromNative(state_.run.fileListText));
    lblOpenFilePath_->setText(FromNative(state_.run.fileDir));
    if (!text_->toPlainText().isEmpty()) {
        comStart_->setFocus();
    } else {
        comFileIO_->setFocus();
    }
}

// One click may change several boxes, so the model's answer is shown for the whole set, not just
// for `index`.
void MainWindow::TaskClicked(int index, bool ticked) {
    ShowTasks(tasks_.Click(index, ticked));
    RefreshSelection();
}

// Puts the model's answer on the boxes. `enabled` must be at least as long as `ticked`, whose
// length bounds the loop. The message comes last, when the boxes already show the outcome it
// speaks of.
void MainWindow::ShowTasks(const TaskClick& boxes) {
    // The model has already run the rules of every box it changed.
    for (std::size_t i = 0; i < boxes.ticked.size() && i < chkTask_.size(); ++i) {
        QCheckBox* box = chkTask_[i];
        if (box == nullptr) continue;
        // Without this, setChecked would emit `toggled`, and TaskClicked would hand the model its
        // own change as a new click.
        const QSignalBlocker quiet(box);
        box->setChecked(boxes.ticked[i]);
        // A run overrides the model: a box it would enable stays grey until `running_` is false
        // again.
        box->setEnabled(boxes.enabled[i] && !running_);
    }
    if (boxes.message) ui_.ShowMessage(boxes.message->title, boxes.message->text);
}

// The reference holds until a later call finds the dialog unloaded and replaces it, so don't keep
// it.
FileSelectionDialog& MainWindow::Files() {
    // Loaded at first use; closing it by its frame unloads it.
    if (!files_ || files_->Unloaded())
        files_ = std::make_unique<FileSelectionDialog>(state_, ui_, help_, this);
    return *files_;
}

void MainWindow::OpenFiles() {
    if (running_) return;
    {
        // The inner block ends the busy pointer before the dialog opens.
        BusyPointer busy(ui_);
        text_->clear();
    }
    Files().Open(text_->toPlainText().isEmpty());
    // The field was emptied above; this refills it from the state, whether or not the selection
    // changed.
    RefreshSelection();
}

void MainWindow::PreviousFiles() {
    if (running_) return;
    RestorePreviousFiles(state_);
    RefreshSelection();
}

void MainWindow::RunningChanged(bool running) {
    // Set before the lock is applied at the end, since ShowTasks reads it to grey or free the task
    // boxes.
    running_ = running;
    for (QWidget* control : {static_cast<QWidget*>(comStart_), static_cast<QWidget*>(comFileIO_),
                             static_cast<QWidget*>(comPrevFiles_)}) {
        control->setEnabled(!running);
    }
    // The menu entries are locked as well as the buttons, because F2 and F3 would still reach
    // them.
    for (const char* name : {"mnuStart", "mnuOpen"}) {
        if (auto* item = findChild<QAction*>(QString::fromLatin1(name))) item->setEnabled(!running);
    }
    // The renumbering lock decides which boxes come back.
    ApplyRenumberingLock();
}

// `tasks_` either refuses, with a title and text to show, or accepts, and then the result window
// begins. The controls are not locked here but when RunningChanged arrives.
void MainWindow::StartRun() {
    if (running_) return;
    if (const auto refusal = tasks_.Start(ToNative(text_->toPlainText()))) {
        ui_.ShowMessage(refusal->title, refusal->text);
        return;
    }
    results_->Begin();
}

// The 終了 button alone remembers the shown files; the menu entry and the window frame close without
// it. It has to happen before close(), which saves the state through CloseDown.
void MainWindow::QuitRemembering() {
    RememberShownFiles(state_);
    close();
}

void MainWindow::QuitFromMenu() { close(); }

// The event is accepted even when the settings could not be saved: the user is told, but the
// window still closes.
void MainWindow::closeEvent(QCloseEvent* event) {
    CloseDown();
    event->accept();
}

void MainWindow::CloseDown() {
    // A further close event must not save the settings or emit `closedDown` a second time.
    if (closedDown_) return;
    closedDown_ = true;
    if (!SaveSettings(state_)) {
        ui_.ShowMessage(kTitleKiran, Sj("設定ファイル kiran.ini を書き込めませんでした。") +
                                         "\r\n" + Sj("前回の設定ファイルはそのまま残っています。"));
    }
    // The other windows are hidden or closed before the signal, which main() connects to the
    // application's quit through the event queue.
    results_->hide();
    if (files_) files_->hide();
    if (help_.Window()) help_.Window()->close();
    emit closedDown();
}

void MainWindow::changeEvent(QEvent* event) {
    // Rereads the selection on gaining activation, not on losing it, so changes made in the state
    // while another window was in front become visible.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) RefreshSelection();
    QMainWindow::changeEvent(event);
}

void MainWindow::ShowAbout() {
    ui_.ShowMessage(Sj("キランVer.2.51の情報"), "\r\n" + Sj("キラン Ver.2.51") + "\r\n");
}

void MainWindow::OpenSettings() {
    BusyPointer busy(ui_);
    // A runner, when set, takes the place of the settings dialog; the selection is refreshed after
    // either.
    if (settingsRunner_) {
        settingsRunner_();
    } else {
        SettingsWindow settings(
            state_, ui_, help_, [this] { ApplyRenumberingLock(); }, this, taskTable_);
        // The dialog is modal and needs a normal pointer while exec() runs. The busy state is put
        // back afterwards because `busy` stays in scope until the function returns.
        ui_.SetBusy(false);
        settings.exec();
        ui_.SetBusy(true);
    }
    RefreshSelection();
}

void MainWindow::ShowHelp() { help_.ShowTopic(kHelpMainWindow); }

}  // namespace kiran::gui
