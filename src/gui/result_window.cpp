/*
 * Runs the result window: one file's listing with a document view beside it, a findings panel
 * docked below, and the buttons, menus and keys that drive the session. Commands go to session_,
 * which is given this window and its listing, while SetCaption and FileFinished bring view and
 * panel in step with the file. A finding picked in the panel leads to a listing row, and the row's
 * text to a line of the document. state_.run.fileIndex, counted from 1, says which file all these
 * parts mean. A run starts with Begin, which empties the old findings, and ends with
 * CloseResultWindow.
 */
#include "gui/result_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>

#include "common/unicode.h"
#include "gui/access_keys.h"
#include "gui/document_view.h"
#include "gui/find_bar.h"
#include "gui/findings_panel.h"
#include "gui/gui_font.h"
#include "gui/gui_text.h"
#include "gui/help_viewer.h"
#include "gui/listing_rows.h"
#include "gui/listing_widget.h"
#include "gui/qt_ui.h"
#include "gui/session_wiring.h"
#include "gui/tip_box.h"
#include "listing/docx_review.h"
#include "platform/process_runner.h"
#include "platform/safe_save.h"
#include "session/document_map.h"
#include "session/editor_command.h"
#include "session/report_run.h"

namespace kiran::gui {

// Members are initialised in the order the class declares them, not the order written here. pct_
// must therefore be declared before listing_, which is built on it, and listing_ before
// runFindings_ and session_. pct_ starts without a parent and belongs to the splitter once it is
// added there.
ResultWindow::ResultWindow(ProgramState& state, Ui& ui, HelpViewer& help, QWidget* parent)
    : QMainWindow(parent),
      state_(state),
      ui_(ui),
      help_(help),
      pct_(new ListingWidget),
      listing_(*pct_),
      runFindings_(listing_),
      print_(this),
      session_(state, listing_, ui, *this),
      services_(state, ui),
      generation_(ui, help, this) {
    setObjectName(QStringLiteral("FormRepo"));
    setWindowTitle(QStringLiteral("結果報告"));
    setFont(ProgramFont());

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("FormRepoBackground"));
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    auto* row = new QWidget(central);
    BuildButtons(row);
    layout->addWidget(row);

    auto* split = new QSplitter(Qt::Horizontal, central);
    split->setObjectName(QStringLiteral("splitListing"));
    // Without this the user could drag either pane down to nothing and lose sight of it.
    split->setChildrenCollapsible(false);
    split->addWidget(pct_);
    for (QScrollBar* bar : {pct_->horizontalScrollBar(), pct_->verticalScrollBar()}) {
        // Letting go of a scroll bar hands the keys back to 次へ, whose event filter also scrolls
        // the listing.
        connect(bar, &QScrollBar::sliderReleased, this, &ResultWindow::FocusNext);
    }
    docView_ = new DocumentView(split);
    docView_->hide();
    split->addWidget(docView_);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    connect(pct_, &ListingWidget::RowActivated, this, &ResultWindow::OpenDocumentAt);
    connect(docView_, &DocumentView::Closed, this, &ResultWindow::FocusNext);
    layout->addWidget(split, 1);
    findBar_ = new FindBar(central);
    layout->addWidget(findBar_);
    setCentralWidget(central);

    listing_.SetFindingSink(&runFindings_);
    BuildPanel();
    BuildMenus();
    BuildListingActions();
    BuildTips();
    // Owned by this window through Qt's parent link, so no pointer to it is kept.
    new KanaAccessKeys(this);
    resize(900, 640);

    services_.Wire(session_, generation_, [this] { FitListing(); });
    session_.SetPrintService(&print_);
    print_.SetNotice([this](const QString& text) { ui_.ShowMessage(kTitleKiran, ToSj(text)); });
    // The name is looked up when it is asked for, not now, so it follows the current file.
    // fileIndex 2 gives fileNames[1]; 0 or a number past the last file gives an empty name instead
    // of reading outside the list.
    print_.SetDocumentName([this] {
        const int index = state_.run.fileIndex;
        return index >= 1 && index <= state_.run.FileCount()
                   ? FromNative(state_.run.fileNames[static_cast<std::size_t>(index - 1)])
                   : QString();
    });
    // The session supplies the path and EditLine the line, taken from the listing row that is
    // current at that moment.
    session_.SetDocumentOpener([this](const std::string& path) {
        OpenInEditor(path, EditLine());
        FocusNext();
    });
    docView_->SetMenuExtras([this](QMenu& menu, std::int32_t layoutLine) {
        QAction* item = menu.addAction(QStringLiteral("エディタでこの行を開く(&O)"));
        connect(item, &QAction::triggered, this, [this, layoutLine] { EditViewLine(layoutLine); });
    });
}

ResultWindow::~ResultWindow() {
    // The listing must not outlive its canvas: stop any print job first.
    listing_.StopPrinting();
}

// Either hook may be left empty; both are tested before they are called.
void ResultWindow::SetMainWindowHooks(std::function<void()> showMain,
                                      std::function<void()> minimiseMain) {
    showMain_ = std::move(showMain);
    minimiseMain_ = std::move(minimiseMain);
}

void ResultWindow::BuildButtons(QWidget* row) {
    auto* buttons = new QHBoxLayout(row);
    buttons->setContentsMargins(0, 0, 0, 0);
    auto make = [&](const char* name, const char* caption) {
        auto* button = new QPushButton(QString::fromUtf8(caption), row);
        button->setObjectName(QString::fromLatin1(name));
        // Lets eventFilter see the keys pressed on this button first, so that scroll keys move the
        // listing and Esc closes the document view while a button has the focus.
        button->installEventFilter(this);
        // Narrower than the style's least button width when the screen is small
        // (1280 pixels at 200 %), never narrower than the caption.
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance(button->text()) + 16);
        buttons->addWidget(button);
        return button;
    };
    comBack_ = make("comBack", "戻る(&B)");
    comNext_ = make("comNext", "次へ(&N)");
    comClose_ = make("comClose", "閉じる(&C)");
    comRepeat_ = make("comRepeat", "再度(&S)");
    comEdit_ = make("comEdit", "編集(&E)");
    comGanYo_[0] = make("comGanYo(0)", "願書(&G)");
    comGanYo_[1] = make("comGanYo(1)", "要約書(&Y)");
    comPrint_ = make("comPrint", "印刷(&P)");
    buttons->addStretch();

    // 戻る and 印刷 run the file again, after which the keys belong to 次へ.
    connect(comBack_, &QPushButton::clicked, this, [this] {
        FocusNext();
        session_.PrevFile();
    });
    connect(comNext_, &QPushButton::clicked, this, [this] { session_.NextFile(); });
    connect(comClose_, &QPushButton::clicked, this, [this] { session_.CloseReport(); });
    connect(comRepeat_, &QPushButton::clicked, this, [this] {
        FocusNext();
        session_.RepeatFile();
        RefreshPanel();
    });
    connect(comEdit_, &QPushButton::clicked, this, [this] { session_.EditSource(); });
    connect(comGanYo_[0], &QPushButton::clicked, this, [this] { Generate(0); });
    connect(comGanYo_[1], &QPushButton::clicked, this, [this] { Generate(1); });
    connect(comPrint_, &QPushButton::clicked, this, [this] {
        FocusNext();
        session_.PrintResult();
    });
}

void ResultWindow::BuildMenus() {
    // The action menu pads its captions so that the shortcut column lines up.
    QMenu* action = menuBar()->addMenu(QStringLiteral("動作(&D&ｼ)"));
    action->setObjectName(QStringLiteral("mnuNextB"));
    // Makes one menu entry. An empty key leaves it without a shortcut and an empty function
    // without an action; the greyed entries of the tool menu use both.
    auto add = [this](QMenu* menu, const char* name, const char* caption, QKeySequence key,
                      std::function<void()> run) {
        QAction* item = menu->addAction(QString::fromUtf8(caption));
        item->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty()) item->setShortcut(key);
        if (run) connect(item, &QAction::triggered, this, std::move(run));
        return item;
    };
    // F2 does what 戻る does: the old entry had no action, which only confused.
    add(action, "mnuBack", "戻る(&B&ｺ)   ", Qt::Key_F2, [this] {
        FocusNext();
        session_.PrevFile();
    });
    add(action, "mnuNext", "次へ(&N&ﾐ)   ", Qt::Key_F3, [this] { session_.NextFile(); });
    add(action, "mnuClose", "閉じる(&C&ｿ) ", Qt::Key_F4, [this] { session_.CloseReport(); });
    action->addSeparator();
    add(action, "mnuRepeat", "再度(&S&ﾄ)   ", Qt::Key_F5, [this] {
        FocusNext();
        session_.RepeatFile();
        RefreshPanel();
    });
    action->addSeparator();
    add(action, "mnuEdit", "編集(&E&ｲ)   ", Qt::Key_F6, [this] { session_.EditSource(); });
    action->addSeparator();
    add(action, "mnuGan", "願書(&G&ｷ)   ", Qt::Key_F7, [this] { Generate(0); });
    // F8 walks the findings, as in an editor's problems panel.
    add(action, "mnuYoyaku", "要約書(&Y&ﾝ) ", QKeySequence(), [this] { Generate(1); });
    action->addSeparator();
    add(action, "mnuPrint", "印刷(&P&ｾ)   ", Qt::Key_F9, [this] {
        FocusNext();
        session_.PrintResult();
    });
    add(action, "mnuSavePdf", "PDF に保存(&F)...", QKeySequence(), [this] { SaveAsPdfAsked(); });
    add(action, "mnuSaveSvg", "SVG に保存(&V)...", QKeySequence(), [this] { SaveAsSvgAsked(); });
    add(action, "mnuSaveReview", "Word に注釈を付けて保存", QKeySequence(),
        [this] { SaveReviewAsked(); });
    // All files of the run on one page; they are checked again quietly, as printing does.
    add(action, "mnuSaveHtml", "HTMLで保存(&H)...", QKeySequence(), [this] {
        // The folder "/docs" suggests "/docs/kiran.html"; with no folder the dialog starts from
        // its own default.
        const QString suggested = state_.run.fileDir.empty() ? QString()
                                                             : FromNative(state_.run.fileDir) +
                                                                   QStringLiteral("/kiran.html");
        const QString path = QFileDialog::getSaveFileName(
            this, QStringLiteral("HTMLで保存"), suggested, QStringLiteral("HTML (*.html)"));
        if (path.isEmpty()) return;
        ui_.SetBusy(true);
        const bool saved = SaveRunAsHtml(state_, ToNative(path));
        ui_.SetBusy(false);
        if (!saved) {
            ui_.ShowMessage(kTitleKiran, Sj("[ ") + ToSj(path) + Sj("] を書き込めませんでした。"));
        }
    });

    QMenu* tool = menuBar()->addMenu(QStringLiteral("ﾂｰﾙ(&T)"));
    tool->setObjectName(QStringLiteral("mnuTool"));
    // Entries without an action of their own: shown greyed so that nothing seems to fail.
    for (auto [name, caption] : {std::pair{"mnuSinsaSeikyu", "出願審査請求書生成(&S)"},
                                 std::pair{"mnuYusenTeishutu", "優先権証明書提出書生成(&Y)"},
                                 std::pair{"mnuHTMLSeikei", "ＨＴＭＬ文書整形"}}) {
        add(tool, name, caption, QKeySequence(), {})->setEnabled(false);
    }

    QMenu* help = menuBar()->addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H&ｸ)"));
    help->setObjectName(QStringLiteral("mnuHelpB"));
    add(help, "mnuHelp", "ﾍﾙﾌﾟ(&H)", Qt::Key_F1, [this] { help_.ShowTopic(kHelpResultWindow); });
}

void ResultWindow::BuildTips() {
    tips_ = new TipBox(this);
    tips_->AddBare(centralWidget());
    tips_->AddBare(pct_);
    tips_->AddBare(pct_->viewport());
    const std::pair<QPushButton*, const char*> tips[] = {
        {comBack_, "前へ戻ります"},
        {comNext_, "次へ進みます"},
        {comClose_, "この窓を閉じます"},
        {comRepeat_, "現ファイルを再度処理します"},
        {comEdit_, "ワープロ等で編集します"},
        {comGanYo_[0], "願書をチェックまたは生成します"},
        {comGanYo_[1], "要約書をチェックまたは抽出生成します"},
        {comPrint_, "この結果を印刷します"},
    };
    for (const auto& [button, sentence] : tips) {
        tips_->Add(button, QString::fromUtf8(sentence), TipBox::UnderButton,
                   button == comRepeat_ ? 2 : 1);
    }
}

// Finds a button by the object name given in BuildButtons, such as "comGanYo(0)", at any depth in
// the window; nullptr when no button has that name.
QPushButton* ResultWindow::Button(const char* objectName) const {
    return findChild<QPushButton*>(QString::fromLatin1(objectName));
}

// Session and panel must be given the same registry, or the panel would describe other tasks than
// those that run.
void ResultWindow::SetTasks(const TaskRegistry& tasks) {
    session_.SetTasks(tasks);
    panel_->SetTasks(tasks);
}

// Starts a run; a call while one is going does nothing. What the last run left behind, its
// findings and a choice still waiting, is cleared before the window is shown, and session_.Start()
// comes last, when the window has its size and the focus is set.
void ResultWindow::Begin() {
    if (running_) return;
    running_ = true;
    runFindings_.Reset(state_.run.FileCount());
    pendingChoice_.reset();
    panel_->Show({}, state_.run.fileNames);
    emit RunningChanged(true);
    // The panel's height is worked out from the window's height after this call: 1000 pixels give
    // it 250, and anything under 480 still asks for 120.
    showMaximized();
    // The listing keeps most of the height; the panel a quarter of it.
    if (auto* dock = findChild<QDockWidget*>(QStringLiteral("dockFindings")))
        resizeDocks({dock}, {std::max(120, height() / 4)}, Qt::Vertical);
    raise();
    activateWindow();
    FocusNext();
    // The run can be over by the time this returns, so running_ and the window's visibility are
    // asked again afterwards and not assumed.
    session_.Start();
    // A print-only run that could not print (no printer, dialog cancelled)
    // has nothing to show: back to the main window.
    if (running_ && state_.run.Task(kTaskPrintOnly) && isVisible()) session_.CloseReport();
}

// Sets the title and, when the file has changed, clears away what belonged to the file before.
// captionFile_ remembers the last file treated so: a further call for the same file changes the
// title alone and leaves the listing standing.
void ResultWindow::SetCaption(std::string_view sjisCaption) {
    setWindowTitle(FromSj(sjisCaption));
    // A new file: its conversion may ask before any task writes, and the
    // listing of the file before must not stand under this file's name.
    if (state_.run.fileIndex != captionFile_) {
        captionFile_ = state_.run.fileIndex;
        runFindings_.SetFile(captionFile_);
        if (!listing_.Printing()) listing_.ClearListing();
        docView_->hide();
        // Shows the emptied listing at once, since the work that follows may keep the event loop
        // waiting.
        Repaint();
    }
}

void ResultWindow::SetGenerateEnabled(bool enabled) {
    comGanYo_[0]->setEnabled(enabled);
    comGanYo_[1]->setEnabled(enabled);
}

// Ends the run and gives way to the main window. captionFile_ goes back to 0, which is no file's
// number, so the first file of the next run counts as new even if it has the same number as the
// last one shown.
void ResultWindow::CloseResultWindow() {
    tips_->Hide();
    hide();
    captionFile_ = 0;
    if (running_) {
        // Cleared before the signal goes out, so that a slot which calls Begin is not turned away
        // as a second start.
        running_ = false;
        emit RunningChanged(false);
    }
    if (showMain_) showMain_();
}

// Brings panel and view in step with the file just run. Emptying shownPath_ makes ShowInView load
// the text again even under the same path, which matters after 再度, when the document may have been
// edited in between.
void ResultWindow::FileFinished(int /*fileIndex*/) {
    FitListing();
    RefreshPanel();
    tips_->Hide();
    // The view showed the previous run's text.
    shownPath_.clear();
    docView_->hide();
}

// Puts a text in the view and makes the view visible. The file is read only when its path differs
// from shownPath_, so stepping through findings of one document does not load it each time. If it
// cannot be read, a message is shown and the view, shownPath_ and shownConverted_ keep their
// former state.
bool ResultWindow::ShowInView(const std::string& path, const QString& name, bool converted,
                              std::string_view ignoreChar) {
    if (shownPath_ != path) {
        DocumentMap map;
        if (!map.Load(path, ignoreChar)) {
            ui_.ShowMessage(kTitleKiran, "[ " + Utf8ToSjis(path) + " ]" + Sj("を読めませんでした"));
            return false;
        }
        docView_->ShowDocument(map, name, converted);
        shownPath_ = path;
        shownConverted_ = converted;
    }
    if (!docView_->isVisible()) {
        docView_->show();
        // Lay the pane out now, so that it scrolls in its real height.
        if (QLayout* layout = centralWidget()->layout()) layout->activate();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    return true;
}

// Goes from a listing row to its place in the document: the layout line is read out of the row's
// text, the working file is put in the view, and the view moves to that line. False means that the
// row leads nowhere: it is outside the listing, bears no line number, or there is no working file
// or it cannot be read.
bool ResultWindow::OpenDocumentAt(int row) {
    if (row < 0 || row >= pct_->Rows().RowCount()) return false;
    // The rows of a form check speak of lines in the generated form, not in the checked document,
    // so they take a path of their own.
    if (session_.Result().checkResultShown) return OpenFormAt(row);
    const std::int32_t layoutLine = LayoutLineOfRow(pct_->Rows().TextOf(row).text.toStdString());
    if (layoutLine == 0) return false;
    const std::string& workFile = session_.Result().workFile;
    if (workFile.empty()) return false;
    const std::string& source = session_.Result().sourceFile;
    // The view shows the working text but bears the name of the source, the one the user knows;
    // the working file's name serves only when no source is set.
    const QString name = QFileInfo(FromNative(source.empty() ? workFile : source)).fileName();
    if (!ShowInView(workFile, name, session_.Result().convertedInput || workFile != source,
                    state_.settings.ignoreChar))
        return false;
    return docView_->GoToLayoutLine(layoutLine, MarkOfRow(pct_->Rows(), row));
}

// The form counterpart of OpenDocumentAt. The search goes upwards from the row over at most three
// rows and stops at the first with a form line: row 7 tries 7, 6 and 5, row 0 only itself.
bool ResultWindow::OpenFormAt(int row) {
    // A finding of the form check stands on the row after its form line.
    int formLine = 0;
    for (int r = row; r >= std::max(0, row - 2) && formLine == 0; --r)
        formLine = FormLineOfRow(pct_->Rows().TextOf(r).text.toStdString());
    const std::string& form = state_.generation.generatedPath;
    if (formLine == 0 || form.empty()) return false;
    // The form check reads the form's lines as they are.
    if (!ShowInView(form, QFileInfo(FromNative(form)).fileName(), false, {})) return false;
    const auto& lines = docView_->Map().Lines();
    const auto index =
        static_cast<std::size_t>(std::min<int>(formLine, static_cast<int>(lines.size())));
    if (index == 0) return false;
    return docView_->GoToLayoutLine(lines[index - 1].firstLayoutLine);
}

void ResultWindow::EditViewLine(std::int32_t layoutLine) {
    // A converted document is edited as itself, where the working text's lines mean nothing.
    if (shownConverted_) {
        OpenInEditor(session_.Result().sourceFile, 1);
        return;
    }
    const DocumentMap& map = docView_->Map();
    if (map.Rows().empty() || layoutLine < 1) return;
    const std::size_t at = std::min(static_cast<std::size_t>(layoutLine), map.Rows().size()) - 1;
    OpenInEditor(shownPath_, map.Rows()[at].line + 1);
}

// Gives the line at which 編集 opens the document, and 1 whenever no line can be told. It loads a
// map of its own instead of asking the view, which may be closed or hold another text.
int ResultWindow::EditLine() {
    // The current row's finding, in the working text's lines; converted
    // documents have other lines than their working text.
    const ResultState& result = session_.Result();
    if (result.convertedInput || result.workFile != result.sourceFile) return 1;
    const int row = pct_->CurrentRow();
    if (row < 0 || result.checkResultShown) return 1;
    const std::int32_t layoutLine = LayoutLineOfRow(pct_->Rows().TextOf(row).text.toStdString());
    if (layoutLine == 0) return 1;
    DocumentMap map;
    if (!map.Load(result.workFile, state_.settings.ignoreChar) || map.Rows().empty()) return 1;
    const std::size_t at = std::min(static_cast<std::size_t>(layoutLine), map.Rows().size()) - 1;
    return map.Rows()[at].line + 1;
}

// Starts the editor from the settings, or xdg-open when none is set; xdg-open gets the path alone,
// so the line is not passed on. An empty argument list counts as a failed start, and the message
// then names the whole command, as there is no first word to name. Paths are turned into Shift-JIS
// for the messages, which take that encoding.
void ResultWindow::OpenInEditor(const std::string& path, int line) {
    const std::string& command = state_.settings.editorCommand;
    const std::vector<std::string> argv = command.empty()
                                              ? std::vector<std::string>{"xdg-open", path}
                                              : EditorArguments(command, path, line);
    if (!argv.empty() && startProcess_(argv)) return;
    const std::string crlf = "\r\n";
    if (command.empty()) {
        ui_.ShowMessage(kTitleKiran,
                        "[ " + Utf8ToSjis(path) + " ]" + Sj("を開くプログラムが見つかりません。") +
                            crlf +
                            Sj("環境設定の「ﾌｧｲﾙ」タブで、編集に使うエディタを指定してください。"));
    } else {
        ui_.ShowMessage(kTitleKiran,
                        Sj("エディタ [ ") + Utf8ToSjis(argv.empty() ? command : argv.front()) +
                            Sj(" ] を起動できませんでした。") + crlf +
                            Sj("環境設定の「ﾌｧｲﾙ」タブで、編集に使うエディタを確かめてください。"));
    }
}

void ResultWindow::BuildPanel() {
    panel_ = new FindingsPanel;
    auto* dock = new QDockWidget(QStringLiteral("指摘一覧"), this);
    // Begin finds the dock by this name to set its height, so the two must agree.
    dock->setObjectName(QStringLiteral("dockFindings"));
    dock->setWidget(panel_);
    // Floating is left out: the panel can be moved and closed but stays part of this window.
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetClosable);
    addDockWidget(Qt::BottomDockWidgetArea, dock);
    connect(panel_, &FindingsPanel::FindingChosen, this, &ResultWindow::FindingChosen);
    connect(panel_, &FindingsPanel::FilterChanged, this, &ResultWindow::ApplyNarrowing);
    connect(panel_, &FindingsPanel::CheckAllRequested, this, &ResultWindow::CheckRemainingFiles);
    // The action belongs to the window and appears in no menu, so the key works whether the focus
    // is in the listing, the view or the panel.
    auto addKey = [this](const char* name, QKeySequence key, bool backward) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this,
                [this, backward] { panel_->ChooseNext(backward); });
        addAction(action);
    };
    addKey("actNextFinding", QKeySequence(Qt::Key_F8), false);
    addKey("actPreviousFinding", QKeySequence(Qt::SHIFT | Qt::Key_F8), true);
}

// Fills the panel from the run's findings and narrows the listing to match. If a finding of
// another file was chosen earlier, this is where it is found again and selected, now that its file
// has been run.
void ResultWindow::RefreshPanel() {
    panel_->Show(runFindings_.All(), state_.run.fileNames);
    ApplyNarrowing();
    if (!pendingChoice_) return;
    // The finding chosen in another file: the same one among the file's own findings.
    const Finding wanted = *pendingChoice_;
    // Emptied before the search, so that the choice is tried once: if the finding is gone because
    // the file was edited, nothing is selected and no later refresh looks for it again. The copy
    // above is needed because the reset destroys the value.
    pendingChoice_.reset();
    const std::vector<Finding> found = runFindings_.OfFile(state_.run.fileIndex);
    // Findings can agree in code, position and message, so pendingOrdinal_ says how many like ones
    // to pass over. With 1, the first match is skipped and raises ordinal to 1, and the second is
    // selected.
    int ordinal = 0;
    for (std::size_t i = 0; i < found.size(); ++i) {
        const Finding& f = found[i];
        if (f.code != wanted.code || f.position != wanted.position || f.message != wanted.message)
            continue;
        if (ordinal++ < pendingOrdinal_) continue;
        panel_->ChooseShownRow(panel_->ShownRowOf(state_.run.fileIndex, static_cast<int>(i)));
        return;
    }
}

// Shows a finding picked in the panel. One that has a row in the current listing is shown at once;
// otherwise its file is run first and RefreshPanel completes the choice.
void ResultWindow::FindingChosen(const RunFinding& finding, int indexInFile) {
    if (finding.file == state_.run.fileIndex && finding.row >= 0) {
        ShowFindingRow(finding.row);
        return;
    }
    if (finding.file < 1 || finding.file > state_.run.FileCount()) return;
    // Its file is run as 次へ and 戻る run theirs; the finding is chosen there again.
    const std::vector<Finding> others = runFindings_.OfFile(finding.file);
    // Counts the like findings ahead of the chosen one. If numbers 0, 2 and 4 of the file are
    // alike and 4 was picked, the count is 2, and RefreshPanel passes over two before it selects.
    pendingOrdinal_ = 0;
    for (int i = 0; i < indexInFile && i < static_cast<int>(others.size()); ++i) {
        const Finding& f = others[static_cast<std::size_t>(i)];
        if (f.code == finding.finding.code && f.position == finding.finding.position &&
            f.message == finding.finding.message)
            ++pendingOrdinal_;
    }
    // A copy, kept before the run starts, because the refresh during that run picks it up and
    // fills the panel anew.
    pendingChoice_ = finding.finding;
    // One short of the wanted file, 2 for file 3, because the run takes up the file after the
    // current one.
    state_.run.fileIndex = finding.file - 1;
    session_.RunTasks();
}

void ResultWindow::ShowFindingRow(int row) {
    // A row hidden by the narrowing could not be shown as current, so the whole listing comes back
    // first; the panel's own filter is not touched.
    if (pct_->ShowsOnlySome() && !pct_->RowShown(row)) pct_->ShowAllRows();
    pct_->SetCurrentRow(row);
    // A finding with a place in the document opens it there; the others leave the view.
    if (!OpenDocumentAt(row)) docView_->hide();
}

// Carries the panel's filter over to the listing, for the rows of the current file. It has to
// follow a new fill of the panel, or the listing would keep the rows of the older one.
void ResultWindow::ApplyNarrowing() {
    if (panel_->NarrowsListing()) {
        pct_->ShowOnlyRows(panel_->ShownRowsOfFile(state_.run.fileIndex));
    } else {
        pct_->ShowAllRows();
    }
}

// Checks the files the run has not reached, without moving the run itself. The work is done on a
// copy of the state, whose name list can be cut down freely, and files keeps the way back to the
// run's numbers: of four files with 1 and 3 checked it holds 2 and 4, so the second report belongs
// to file 4.
void ResultWindow::CheckRemainingFiles() {
    ProgramState others = state_;
    std::vector<int> files;
    others.run.fileNames.clear();
    for (int file = 1; file <= state_.run.FileCount(); ++file) {
        if (runFindings_.Checked(file)) continue;
        files.push_back(file);
        others.run.fileNames.push_back(state_.run.fileNames[static_cast<std::size_t>(file - 1)]);
    }
    if (files.empty()) return;
    BusyPointer busy(ui_);
    const std::vector<listing::FileReport> reports = CheckFilesForReport(others);
    // Both lengths bound the loop, so if fewer reports come back than files were sent, the rest
    // get no findings set.
    for (std::size_t i = 0; i < reports.size() && i < files.size(); ++i)
        runFindings_.SetFileFindings(files[i], reports[i].findings);
    panel_->Show(runFindings_.All(), state_.run.fileNames);
    ApplyNarrowing();
}

void ResultWindow::Repaint() {
    pct_->Refresh();
    // Paint events only: a click during a run must not start a second one inside it.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QAbstractScrollArea& ResultWindow::PctBase() { return *pct_; }

void ResultWindow::FitListing() { pct_->FitContents(); }

void ResultWindow::resizeEvent(QResizeEvent* event) {
    // The base class lays the window out first; FitListing then works with the new size.
    QMainWindow::resizeEvent(event);
    FitListing();
}

void ResultWindow::changeEvent(QEvent* event) {
    // Minimising this window takes the main window along, if a hook was set for it.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && minimiseMain_)
        minimiseMain_();
    QMainWindow::changeEvent(event);
}

// CloseResultWindow only hides the window, and hiding sends no close event, so ending the run from
// here does not lead back into this method.
void ResultWindow::closeEvent(QCloseEvent* event) {
    // Closing by the frame ends the run as 閉じる does, so 開始 is free again.
    if (running_) session_.CloseReport();
    QMainWindow::closeEvent(event);
}

void ResultWindow::keyPressEvent(QKeyEvent* event) {
    // Keys nobody took: Esc closes the document view wherever the focus is.
    if (event->key() == Qt::Key_Escape && docView_->isVisible()) {
        docView_->CloseView();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void ResultWindow::FocusNext() { comNext_->setFocus(); }

// Offers a key to the listing. False means the listing had no use for it and the caller should let
// it go on; true also returns the focus to 次へ.
bool ResultWindow::ScrollKey(int key, Qt::KeyboardModifiers modifiers) {
    if (!pct_->ScrollKey(key, modifiers)) return false;
    FocusNext();
    return true;
}

// Looks at the buttons' keys before they do. True swallows the key, so it is returned only when
// Esc has closed an open view or the listing has scrolled; other keys reach the button as usual.
bool ResultWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && qobject_cast<QPushButton*>(watched)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && docView_->isVisible()) {
            docView_->CloseView();
            return true;
        }
        if (ScrollKey(key->key(), key->modifiers())) return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void ResultWindow::BuildListingActions() {
    // Copy, select all and find work wherever the focus is in this window.
    auto add = [this](const char* name, QKeySequence key, std::function<void()> run) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, std::move(run));
        addAction(action);
        return action;
    };
    add("actCopy", QKeySequence::Copy, [this] {
        // A text field keeps its own copy.
        if (auto* field = qobject_cast<QLineEdit*>(focusWidget())) {
            field->copy();
            return;
        }
        pct_->Copy();
    });
    add("actSelectAll", QKeySequence::SelectAll, [this] {
        if (auto* field = qobject_cast<QLineEdit*>(focusWidget())) {
            field->selectAll();
            return;
        }
        pct_->SelectAll();
    });
    QAction* find = add("actFind", QKeySequence::Find, [this] { findBar_->Open(); });
    // On many keyboards plus needs Shift, so Ctrl with the equals key zooms in as well.
    // setShortcuts replaces the single key that add has set, which is why ZoomIn is named again.
    add("actZoomIn", QKeySequence::ZoomIn, [this] {
        pct_->ZoomBy(1);
    })->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    add("actZoomOut", QKeySequence::ZoomOut, [this] { pct_->ZoomBy(-1); });
    add("actZoomReset", QKeySequence(Qt::CTRL | Qt::Key_0), [this] { pct_->ZoomBy(0); });
    connect(findBar_, &FindBar::FindRequested, this, &ResultWindow::Find);
    connect(findBar_, &FindBar::Closed, this, &ResultWindow::FocusNext);
    // The entry in the listing's menu triggers the window's own find action, so key and menu share
    // one path and show the same shortcut.
    pct_->SetMenuExtras([find](QMenu& menu) {
        QAction* item = menu.addAction(QStringLiteral("検索(&F)..."));
        item->setShortcut(find->shortcut());
        connect(item, &QAction::triggered, find, &QAction::trigger);
    });
}

// Looks for the next or previous match and reports its number and the total to the find bar; 0 of
// 0 stands for no match. An empty text is ignored.
void ResultWindow::Find(const QString& text, bool backward) {
    if (text.isEmpty()) return;
    if (!pct_->FindNext(text, backward)) {
        findBar_->ShowFound(0, 0);
        return;
    }
    // Counted after FindNext, because the match's number is worked out from the start of the
    // selection as it now stands.
    const ListingRows::MatchCount count = pct_->Rows().CountMatches(text, pct_->Selection().from);
    findBar_->ShowFound(count.number, count.total);
}

// which is the index into comGanYo_: 0 for 願書, 1 for 要約書.
void ResultWindow::Generate(int which) {
    FocusNext();
    services_.Generate(session_, which);
    // A form check rewrote the listing: the panel lists its findings instead.
    RefreshPanel();
}

// Prints the current result into a file. Setting the target first makes the print service skip its
// dialog and drop any older job, so Job() afterwards can only be the one opened here, and null
// means that none was opened. The service gives no notice of its own while a PDF target is set, so
// a failure is reported here.
bool ResultWindow::SaveAsPdf(const QString& path) {
    print_.SetPdfTarget(path);
    session_.PrintResult();
    // Must be read before ClearPdfTarget, which destroys the job together with its result.
    const bool failed = print_.Job() == nullptr || print_.Job()->LastJobFailed();
    print_.ClearPdfTarget();
    if (failed) {
        ui_.ShowMessage(kTitleKiran,
                        "[ " + Utf8ToSjis(ToNative(path)) + " ]" + Sj("に書き込めませんでした"));
    }
    return !failed;
}

bool ResultWindow::SaveAsSvg(const QString& path) {
    if (SaveFileSafely(ToNative(path), pct_->ToSvg())) return true;
    ui_.ShowMessage(kTitleKiran,
                    "[ " + Utf8ToSjis(ToNative(path)) + " ]" + Sj("に書き込めませんでした"));
    return false;
}

void ResultWindow::SaveAsSvgAsked() {
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("SVG に保存"),
                                                      SuggestedName(QStringLiteral(".svg")),
                                                      QStringLiteral("SVG (*.svg)"));
    if (!path.isEmpty()) SaveAsSvg(path);
}

// Suggests a path beside the checked file, with the extension added and not exchanged: folder
// "/docs", file "a.txt" and ".pdf" give "/docs/a.txt.pdf". With no current file the result is
// empty.
QString ResultWindow::SuggestedName(const QString& extension) const {
    if (state_.run.fileIndex < 1 || state_.run.fileIndex > state_.run.FileCount()) return {};
    return FromNative(state_.run.fileDir) + QLatin1Char('/') +
           FromNative(state_.run.fileNames[static_cast<std::size_t>(state_.run.fileIndex - 1)]) +
           extension;
}

// Writes a copy of the Word document annotated with the current file's findings and the listing's
// text. The test for a Word document must stay ahead of any use of path, since SaveReviewAsked
// passes an empty path when there is none, just to have this message shown.
bool ResultWindow::SaveReview(const QString& path) {
    const std::optional<DocxSource>& docx = session_.Result().docxInput;
    if (!docx) {
        ui_.ShowMessage(kTitleKiran,
                        Sj("Word文書（.docx）ではありませんので、注釈を付けられません"));
        return false;
    }
    ui_.SetBusy(true);
    const listing::ReviewStatus status = listing::WriteDocxReview(
        docx->readFrom, state_.settings.ignoreChar, runFindings_.OfFile(state_.run.fileIndex),
        pct_->PlainText().toStdString(), ToNative(path));
    ui_.SetBusy(false);
    if (status == listing::ReviewStatus::kWritten) return true;
    ui_.ShowMessage(kTitleKiran, listing::ReviewFailureMessage(status, ToNative(path)));
    return false;
}

void ResultWindow::SaveReviewAsked() {
    const std::optional<DocxSource>& docx = session_.Result().docxInput;
    QString suggested;
    if (docx) {
        suggested = FromNative(docx->package);
        // Takes off five characters whatever they are, so package has to end in ".docx":
        // "/docs/a.docx" becomes "/docs/a-review.docx", which keeps the suggestion apart from the
        // original.
        suggested.chop(5);  // ".docx"
        suggested += QStringLiteral("-review.docx");
    }
    const QString path =
        docx ? QFileDialog::getSaveFileName(this, QStringLiteral("Word に注釈を付けて保存"),
                                            suggested, QStringLiteral("Word (*.docx)"))
             : QString();
    // Without a Word document in hand SaveReview says so.
    if (!docx || !path.isEmpty()) SaveReview(path);
}

void ResultWindow::SaveAsPdfAsked() {
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("PDF に保存"),
                                                      SuggestedName(QStringLiteral(".pdf")),
                                                      QStringLiteral("PDF (*.pdf)"));
    // A cancelled dialog gives an empty path; the print service is then not touched and keeps its
    // printer and job.
    if (!path.isEmpty()) SaveAsPdf(path);
}

}  // namespace kiran::gui
