// A whole run from the main window through the result window on sample
// documents: next, back, repeat, close, the scroll keys and printing to PDF.
#include <QCheckBox>
#include <QClipboard>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTimer>
#include <QtTest>

#include "document/docx_package.h"
#include "document/layout.h"
#include "gui/document_view.h"
#include "gui/find_bar.h"
#include "gui/findings_panel.h"
#include "gui/gui_text.h"
#include "gui/help_viewer.h"
#include "gui/listing_rows.h"
#include "gui/listing_widget.h"
#include "gui/main_window.h"
#include "gui/qt_ui.h"
#include "gui/result_window.h"
#include "gui/tip_box.h"
#include "gui_test_support.h"
#include "session/document_map.h"

using namespace kiran;
using namespace kiran::gui;
using kiran::gui::testing::RecordingUi;
using kiran::gui::testing::ScratchState;

// Runs `onQuestion` inside every question, as a user acting while it is open.
class ActingUi : public RecordingUi {
  public:
    // The callback runs before the base class is called, so the base deals with the question and
    // gives its answer only after the acts are done. An empty callback leaves a plain RecordingUi.
    bool AskYesNo(std::string_view title, std::string_view text) override {
        if (onQuestion) onQuestion();
        return RecordingUi::AskYesNo(title, text);
    }
    // Tests hand in lambdas that capture their own locals by reference, so a callback must not run
    // once its test has returned. init() makes a new ActingUi for each test, which drops the old
    // callback.
    std::function<void()> onQuestion;
};

// Every test drives a real main window over its own scratch state. Clicks and keys go in through
// QTest, and the checks read the windows, the program state and the boxes recorded by ActingUi.
// SelectSamples() must come before StartRun() in the tests that use the sample text, because
// closing a run empties the file list.
class ResultRunTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScratchState> scratch_;
    // Kept as an ActingUi rather than as the interface, since tests set its callback and default
    // answer and read the recorded boxes.
    std::unique_ptr<ActingUi> ui_;
    std::unique_ptr<HelpViewer> help_;
    // Built from the state, the ui and the help viewer above it. Being declared last it is also
    // destroyed first, so the objects it was given outlive it.
    std::unique_ptr<MainWindow> main_;

    // Asked of the main window on each call rather than kept, because init() replaces the main
    // window before every test.
    gui::ResultWindow& Results() { return main_->Results(); }
    // The text as it stands at the moment of the call. It has to be fetched again after a click or
    // key that may change the rows.
    QString Listing() { return Results().Pct().PlainText(); }
    // The click is delivered before this returns, so checks can follow at once. If the click opens
    // a modal dialog, the call does not come back until the dialog ends; such tests queue a timer
    // first that answers it.
    void Click(const char* button) { QTest::mouseClick(Results().Button(button), Qt::LeftButton); }

    // Two copies of the sample description in the scratch folder, selected.
    void SelectSamples(int tasks) {
        // A failing QVERIFY here leaves only this helper: the test is marked as failed, but its
        // caller still goes on to the next line.
        for (const char* name : {"a.txt", "b.txt"}) {
            // QFile::copy refuses to overwrite and returns false, so without this test a second
            // call within one test, as after a closed run, would fail on the files of the first.
            if (QFile::exists(QString::fromStdString(scratch_->Path(name)))) continue;
            QVERIFY(QFile::copy(QStringLiteral(KIRAN_EXAMPLES "/umbrella.txt"),
                                QString::fromStdString(scratch_->Path(name))));
        }
        // Writes the selection straight into the state instead of going through a file dialog. The
        // names are held twice, as a list and as one text with a blank after each name, and the
        // two have to agree.
        ProgramState& s = scratch_->state;
        s.run.fileDir = s.dataFolder;
        s.run.fileNames = {"a.txt", "b.txt"};
        s.run.fileListText = "a.txt b.txt ";
        // The state was changed without the window's doing, so it is told to take up the new
        // selection.
        main_->RefreshSelection();
        // Bit i of the mask stands for box i, and boxes whose bit is 0 are cleared, so nothing is
        // left over from an earlier selection. A mask of 5 (binary 101) checks boxes 0 and 2 and
        // clears the other six.
        for (int i = 0; i < 8; ++i) main_->TaskBox(i)->setChecked((tasks >> i) & 1);
    }

  private slots:
    // QtTest calls this before each test function. The main window comes last because it takes the
    // other three objects.
    void init() {
        scratch_ = std::make_unique<ScratchState>();
        ui_ = std::make_unique<ActingUi>();
        help_ = std::make_unique<HelpViewer>();
        main_ = std::make_unique<MainWindow>(scratch_->state, *ui_, *help_);
        main_->Startup({});
    }
    // The main window goes first, since it was given the help viewer. It must also be gone before
    // the next init(): assigning the new scratch state there destroys the old one, which the old
    // window was built on.
    void cleanup() {
        main_.reset();
        help_.reset();
    }

    void runPagesThroughTheFilesAndReturns() {
        // Shifts bind tighter than the bitwise or, so the mask needs no parentheses.
        SelectSamples(1 << kTaskFormatCheck | 1 << kTaskClaims);
        main_->StartRun();
        QVERIFY(Results().isVisible());
        QVERIFY(Results().isMaximized());
        QCOMPARE(Results().windowTitle(),
                 QStringLiteral("結果報告（明細書） - [ a.txt ]  ( 1 / 2 )"));
        QVERIFY(Listing().contains(QStringLiteral("書式チェック - [ a.txt ]")));
        QVERIFY(Listing().contains(QStringLiteral("請求項の従属関係 - [ a.txt ]")));
        // The claims diagram draws its lines into the listing.
        QVERIFY(!Results().Pct().Rows().Lines().empty());
        // However few rows the listing has, its widget is at least as high as the viewport,
        // leaving no bare strip below it.
        QVERIFY(Results().Pct().height() >= Results().PctBase().viewport()->height());

        Click("comNext");
        QCOMPARE(Results().windowTitle(),
                 QStringLiteral("結果報告（明細書） - [ b.txt ]  ( 2 / 2 )"));
        QVERIFY(Listing().contains(QStringLiteral("書式チェック - [ b.txt ]")));
        Click("comBack");
        // The file index counts from 1, as in the window title: going back from 2 / 2 gives 1.
        QCOMPARE(scratch_->state.run.fileIndex, 1);
        // focusWidget() is the window's own record of its focus child, so the check does not
        // depend on the window being the active one on the desktop.
        QCOMPARE(Results().focusWidget(), static_cast<QWidget*>(Results().Button("comNext")));
        QVERIFY(Listing().contains(QStringLiteral("[ a.txt ]")));
        Click("comRepeat");
        QCOMPARE(scratch_->state.run.fileIndex, 1);
        QVERIFY(Listing().contains(QStringLiteral("[ a.txt ]")));
        QCOMPARE(Results().focusWidget(), static_cast<QWidget*>(Results().Button("comNext")));

        Click("comClose");
        QVERIFY(!Results().isVisible());
        QVERIFY(main_->isVisible());
        // Closing empties the selection. That is why a test that starts another run afterwards has
        // to call SelectSamples() again.
        QVERIFY(scratch_->state.run.fileListText.empty());
        QVERIFY(Listing().isEmpty());
        // 開始 remembered the run for 前回のファイル.
        QCOMPARE(scratch_->state.settings.prevFileList, std::string("a.txt b.txt "));
        // These two tasks neither ask nor report anything on the samples, so any recorded box
        // would be an unexpected message.
        QVERIFY(ui_->boxes.empty());
    }

    void aRunCannotStartTwice() {
        SelectSamples(1 << kTaskRenumber);
        ui_->defaultAnswer = false;  // no rewrite: the question is what counts
        QPushButton* start = main_->findChild<QPushButton*>(QStringLiteral("ComStart"));
        auto* startItem = main_->findChild<QAction*>(QStringLiteral("mnuStart"));
        // They begin as true so that the test fails if the question is never asked and the
        // callback never sets them.
        bool startFree = true, boxFree = true, itemFree = true;
        ui_->onQuestion = [&] {
            startFree = start->isEnabled();
            boxFree = main_->TaskBox(kTaskFormatCheck)->isEnabled();
            itemFree = startItem->isEnabled();
            // Three ways to start again from inside the question: the button, the method and the
            // menu item. A disabled button takes no click, so the direct call is the one that
            // shows StartRun() itself refuses.
            QTest::mouseClick(start, Qt::LeftButton);
            main_->StartRun();
            startItem->trigger();
        };
        main_->StartRun();
        QVERIFY(!startFree && !boxFree && !itemFree);
        // One question for the first file: nothing started the run again inside it.
        QCOMPARE(ui_->boxes.size(), std::size_t{1});
        QCOMPARE(scratch_->state.run.fileIndex, 1);
        // The callback would try to start the run again from any later question, which would spoil
        // the checks on closing.
        ui_->onQuestion = nullptr;
        // Closed by its frame, the run ends as with 閉じる and 開始 is free again.
        Results().close();
        QVERIFY(start->isEnabled() && main_->TaskBox(kTaskFormatCheck)->isEnabled());
        QVERIFY(scratch_->state.run.fileListText.empty());
    }

    // A question about the next file stands over an empty listing, not over
    // the listing of the file before.
    void theListingBehindAQuestionIsThatOfItsFile() {
        SelectSamples(1 << kTaskFormatCheck | 1 << kTaskRenumber);
        QStringList behind;  // Yes to both: a No would end renumbering for the run
        // The listing is read while the question is still open; after the answer the run would go
        // on and fill it.
        ui_->onQuestion = [&] { behind << Listing(); };
        main_->StartRun();
        QVERIFY(Listing().contains(QStringLiteral("[ a.txt ]")));
        Click("comNext");
        // One question for each file: behind[0] belongs to a.txt and behind[1] to b.txt. Only the
        // second can have an earlier file's listing behind it, so only that one is looked at.
        QCOMPARE(behind.size(), 2);
        QVERIFY2(!behind[1].contains(QStringLiteral("a.txt")), qPrintable(behind[1]));
        QVERIFY(Listing().contains(QStringLiteral("[ b.txt ]")));
    }

    void aPrintOnlyRunThatCannotPrintGoesBack() {
        SelectSamples(1 << kTaskFormatCheck | 1 << kTaskPrintOnly);
        // Returning false is the dialog being cancelled. The override has to be set before
        // StartRun(), because a print-only run asks for the printer within that call.
        Results().Printer().SetDialogOverride([](QPrinter&) { return false; });
        main_->StartRun();
        QVERIFY(!Results().isVisible());
        QVERIFY(main_->isVisible());
        QVERIFY(main_->findChild<QPushButton*>(QStringLiteral("ComStart"))->isEnabled());
    }

    void questionsOfARunStandOverTheResultWindow() {
        QtUi qtUi(main_.get());
        // The result window is registered while still hidden. Parent() follows its visibility: the
        // main window before it is shown, the result window while it is shown, and the main window
        // again once it is hidden.
        qtUi.SetRunWindow(&Results());
        main_->show();
        QApplication::setActiveWindow(main_.get());
        QCOMPARE(qtUi.Parent(), static_cast<QWidget*>(main_.get()));
        Results().show();
        QCOMPARE(qtUi.Parent(), static_cast<QWidget*>(&Results()));
        Results().hide();
        QCOMPARE(qtUi.Parent(), static_cast<QWidget*>(main_.get()));
    }

    void nextAfterTheLastFileAndBackOnTheFirstClose() {
        SelectSamples(1 << kTaskFormatCheck);
        main_->StartRun();
        Click("comBack");  // on the first file: closes
        QVERIFY(!Results().isVisible());
        // The closed run emptied the file list, so the selection is made anew; the copies already
        // in the folder are kept.
        SelectSamples(1 << kTaskFormatCheck);
        main_->StartRun();
        Click("comNext");
        // The first click went to file 2 of 2, so this one has no file to go to and ends the run
        // as closing does.
        Click("comNext");
        QVERIFY(!Results().isVisible());
        QVERIFY(scratch_->state.run.fileListText.empty());
    }

    void scrollKeysMoveTheListing() {
        SelectSamples(1 << kTaskFormatCheck | 1 << kTaskClaims);
        main_->StartRun();
        Results().resize(500, 200);
        Results().showNormal();
        // The run leaves the window maximized, so the small size has to be set again once
        // showNormal() has taken it out of that state. A small window is what gives the listing
        // something to scroll.
        Results().resize(500, 200);
        QCoreApplication::processEvents();
        Results().FileFinished(1);
        QScrollBar* v = Results().PctBase().verticalScrollBar();
        QVERIFY(v->maximum() > 0);
        QPushButton* next = Results().Button("comNext");
        QTest::keyClick(next, Qt::Key_PageDown);
        // One page is the viewport's height, cut off at the end of the range. With a viewport of
        // 150 and a maximum of 400 the bar goes to 150; with a maximum of 90 it stops at 90.
        QCOMPARE(v->value(), std::min(v->maximum(), Results().PctBase().viewport()->height()));
        QTest::keyClick(next, Qt::Key_Home);
        QCOMPARE(v->value(), 0);
        QTest::keyClick(Results().Button("comPrint"),
                        Qt::Key_PageDown);  // other buttons pass keys on
        QVERIFY(v->value() > 0);
        QTest::keyClick(next, Qt::Key_PageUp);
        // Less than or exactly one page down, a page up has to stop at 0 and not below it.
        QCOMPARE(v->value(), 0);
    }

    void sideKeysMoveAcrossAndReturnTheFocus() {
        SelectSamples(1 << kTaskFormatCheck | 1 << kTaskClaims);
        main_->StartRun();
        Results().showNormal();
        Results().resize(500, 200);
        QCoreApplication::processEvents();
        Results().FileFinished(1);
        // The button row keeps the window about as wide as the listing: a wide
        // row gives the side keys room to move.
        Results().TheListing().ListLine(0, std::string(500, 'x'));
        // Called again after the long row was added, so that the horizontal range read below takes
        // in its width.
        Results().FileFinished(1);
        QScrollBar* h = Results().PctBase().horizontalScrollBar();
        QScrollBar* v = Results().PctBase().verticalScrollBar();
        // A side key moves a fifth of the viewport's width, rounded down: a viewport of 483 gives
        // steps of 96.
        const int step = Results().PctBase().viewport()->width() / 5;
        // The range must be longer than one step. Otherwise the first key would already reach the
        // end and the check of a single step back from the end would prove little.
        QVERIFY2(h->maximum() > step, qPrintable(QString::number(h->maximum())));
        QPushButton* next = Results().Button("comNext");
        QPushButton* edit = Results().Button("comEdit");
        // Focus is put on another button first, so that its return to 次へ after the key can be
        // seen.
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Delete);
        QCOMPARE(h->value(), std::min(step, h->maximum()));
        QCOMPARE(Results().focusWidget(), next);  // every key gives the focus back to 次へ
        // Forty steps of a fifth cover eight viewport widths, more than the long row needs. Ending
        // exactly on the maximum shows that further keys do not run past it.
        for (int i = 0; i < 40; ++i) QTest::keyClick(next, Qt::Key_Delete);
        QCOMPARE(h->value(), h->maximum());
        QTest::keyClick(next, Qt::Key_Insert);
        QCOMPARE(h->value(), h->maximum() - step);
        for (int i = 0; i < 40; ++i) QTest::keyClick(next, Qt::Key_Insert);
        QCOMPARE(h->value(), 0);
        // End only brings the left edge back; Home also goes to the top.
        QTest::keyClick(next, Qt::Key_Delete);
        QTest::keyClick(next, Qt::Key_PageDown);
        const int down = v->value();
        QVERIFY(down > 0);
        // Both bars were moved away from 0 first; otherwise End could not be told apart from Home.
        QTest::keyClick(next, Qt::Key_End);
        QCOMPARE(h->value(), 0);
        QCOMPARE(v->value(), down);
        QTest::keyClick(next, Qt::Key_Delete);
        QTest::keyClick(next, Qt::Key_Home);
        QCOMPARE(h->value(), 0);
        QCOMPARE(v->value(), 0);
    }

    void findAndCopyWorkFromTheButtons() {
        SelectSamples(1 << kTaskFormatCheck | 1 << kTaskClaims);
        main_->StartRun();
        QPushButton* next = Results().Button("comNext");
        QTest::keyClick(next, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(Results().Finder().isVisible());
        QTest::keyClicks(Results().Finder().Field(), QStringLiteral("[ a.txt ]"));
        QTest::keyClick(Results().Finder().Field(), Qt::Key_Return);
        // Kept by value, because the next search moves the selection and both later checks compare
        // against this first hit.
        const TextPoint first = Results().Pct().Selection().from;
        QCOMPARE(Results().Pct().SelectedText(), QStringLiteral("[ a.txt ]"));
        // The expected total is counted from the listing's text itself, so the test does not
        // depend on how many headings the chosen tasks write.
        const int total = static_cast<int>(Listing().count(QStringLiteral("[ a.txt ]")));
        QCOMPARE(Results().Finder().Status(), QStringLiteral("1 / %1 件").arg(total));
        QTest::keyClick(Results().Finder().Field(), Qt::Key_Return);
        QVERIFY(first < Results().Pct().Selection().from);  // the diagram's heading, further down
        QCOMPARE(Results().Finder().Status(), QStringLiteral("2 / %1 件").arg(total));
        // The hit stands inside the view, clear of its bottom edge.
        ListingWidget& pct = Results().Pct();
        // A hit on the bottom row counts only when the listing cannot scroll further. With 20
        // visible rows from row 10 on, rows 10 to 28 pass anywhere, while row 29 passes only with
        // the bar at its maximum.
        const int hitRow = pct.Selection().from.row;
        QVERIFY(hitRow >= pct.FirstVisibleRow());
        QVERIFY(hitRow < pct.FirstVisibleRow() + pct.VisibleRows() - 1 ||
                pct.verticalScrollBar()->value() == pct.verticalScrollBar()->maximum());
        QTest::keyClick(Results().Finder().Field(), Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(Results().Pct().Selection().from, first);
        QTest::keyClick(Results().Finder().Field(), Qt::Key_Escape);
        QVERIFY(!Results().Finder().isVisible());
        QCOMPARE(Results().focusWidget(), static_cast<QWidget*>(next));
        // The selection made by the search outlives the find bar, so copying from the button still
        // finds the last hit.
        QTest::keyClick(next, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("[ a.txt ]"));
        QTest::keyClick(next, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(next, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), Listing());
    }

    // The layout row of `view` that shows `row` lies inside its visible area,
    // near the middle.
    static void VerifyCentred(DocumentView& view, int row) {
        // `row` counts from 0, like the block numbers of the text document; callers pass the
        // layout line less one.
        QPlainTextEdit* text = view.Text();
        const QTextBlock block = text->document()->findBlockByNumber(row);
        QTextCursor cursor(block);
        // cursorRect() is in viewport coordinates, so it can be held directly against the
        // viewport's rectangle.
        const QRect at = text->cursorRect(cursor);
        const QRect visible = text->viewport()->rect();
        QVERIFY2(visible.contains(at), qPrintable(QStringLiteral("%1,%2 in %3")
                                                      .arg(at.top())
                                                      .arg(at.bottom())
                                                      .arg(visible.height())));
        // Two cursor heights of play on either side of the middle. With the middle at 200 and a
        // cursor 16 high, centres from 168 to 232 pass.
        QVERIFY2(std::abs(at.center().y() - visible.center().y()) <= 2 * at.height(),
                 qPrintable(QStringLiteral("%1 of %2").arg(at.center().y()).arg(visible.height())));
    }

    void doubleClickOpensTheDocumentAtTheFindingsLine() {
        SelectSamples(1 << kTaskFormatCheck | 1 << kTaskNumeralCheck);
        main_->StartRun();
        Results().showNormal();
        Results().resize(1000, 600);
        QCoreApplication::processEvents();
        ListingWidget& pct = Results().Pct();
        // The last finding with a position: far down, so the view has to scroll to it.
        int row = -1;
        std::int32_t layoutLine = 0;
        for (int r = 0; r < pct.Rows().RowCount(); ++r) {
            // A result above 0 means the row carries a position. Later hits overwrite earlier
            // ones, so the loop ends with the last such row.
            const std::int32_t at = LayoutLineOfRow(pct.Rows().TextOf(r).text.toStdString());
            if (at > 0) {
                row = r;
                layoutLine = at;
            }
        }
        QVERIFY(row >= 0);
        // The row has to be brought into the viewport first, or the click below would fall outside
        // it.
        pct.ScrollToRow(row);
        // Half a row is added to hit the middle of the row, then the scroll offset is taken off.
        // With rows of 20 pixels, row 30 and the bar at 400 this gives 610 - 400 = 210.
        const int y =
            static_cast<int>((row + 0.5) * pct.Metrics().rowPx) - pct.verticalScrollBar()->value();
        QTest::mouseDClick(pct.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, y));
        DocumentView& view = Results().DocView();
        QVERIFY(view.isVisible());
        // The first open lands: the finding's own layout line, in the middle.
        QCOMPARE(view.HighlightedLayoutLine(), layoutLine);
        // Layout lines count from 1 and text blocks from 0, hence the 1 taken off here and in the
        // calls below.
        QCOMPARE(view.Text()->textCursor().blockNumber(), layoutLine - 1);
        VerifyCentred(view, layoutLine - 1);
        QCoreApplication::processEvents();
        // Checked a second time because events still pending from the opening, such as a resize or
        // layout, could move the text after it was centred.
        VerifyCentred(view, layoutLine - 1);
        const PagePosition page = PositionOf(layoutLine);
        QCOMPARE(view.RulerOf(layoutLine - 1),
                 QStringLiteral("%1頁%2行").arg(page.page).arg(page.line, 2));
        // The numeral's characters are marked, on its own document line.
        DocumentMap map;
        // The map is built from the run's work file with the same ignore character, so that its
        // rows can be compared one to one with those of the view.
        QVERIFY(
            map.Load(Results().Session().Result().workFile, scratch_->state.settings.ignoreChar));
        const QString marked = view.MarkedText();
        // An empty mark has to be ruled out first, since every text contains the empty string and
        // the check on the document line would then pass for nothing.
        QVERIFY(!marked.isEmpty());
        QCOMPARE(marked, MarkOfRow(pct.Rows(), row));
        QVERIFY(
            FromSj(
                map.Lines()[static_cast<std::size_t>(view.DocumentLineOf(layoutLine - 1))].sjisText)
                .contains(marked));
        // Every row of the view is one layout line: at most 36 full-width characters.
        for (QTextBlock b = view.Text()->document()->begin(); b.isValid(); b = b.next())
            QVERIFY2(ToSj(b.text()).size() <= 72, qPrintable(b.text()));
        QCOMPARE(view.Text()->document()->blockCount(), static_cast<int>(map.Rows().size()));
        QVERIFY(view.Caption().contains(QStringLiteral("a.txt")));
        QVERIFY(!view.Caption().contains(QStringLiteral("変換後")));
        // Enter on the heading row (no position) leaves the view where it is.
        pct.SetCurrentRow(0);
        pct.setFocus();
        QTest::keyClick(&pct, Qt::Key_Return);
        QCOMPARE(view.HighlightedLayoutLine(), layoutLine);
        // Row 0 is the heading and has no position, so there is nothing to open and the call says
        // so by returning false.
        QVERIFY(!Results().OpenDocumentAt(0));
        // Esc closes the view, from the listing as from the view.
        QTest::keyClick(&pct, Qt::Key_Escape);
        QVERIFY(!view.isVisible());
        QVERIFY(Results().OpenDocumentAt(row));
        // The key goes to the text inside the view this time; the one before went to the listing.
        QTest::keyClick(view.Text(), Qt::Key_Escape);
        QVERIFY(!view.isVisible());
        // The next file's run closes the view of this one.
        QVERIFY(Results().OpenDocumentAt(row));
        Click("comNext");
        QVERIFY(!view.isVisible());
    }

    // A click makes a row current, the arrows move it and Enter opens that row.
    void theCurrentRowMovesWithTheArrowsAndEnterOpensIt() {
        SelectSamples(1 << kTaskNumeralCheck);
        main_->StartRun();
        Results().showNormal();
        Results().resize(1000, 600);
        QCoreApplication::processEvents();
        ListingWidget& pct = Results().Pct();
        int first = -1;
        // Stops at the first row with a position, unlike a search for the last one, so that there
        // are rows below it for the arrows to reach.
        for (int r = 0; r < pct.Rows().RowCount() && first < 0; ++r) {
            if (LayoutLineOfRow(pct.Rows().TextOf(r).text.toStdString()) > 0) first = r;
        }
        QVERIFY(first >= 0);
        const int y = static_cast<int>((first + 0.5) * pct.Metrics().rowPx) -
                      pct.verticalScrollBar()->value();
        QTest::mouseClick(pct.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, y));
        QCOMPARE(pct.CurrentRow(), first);
        QTest::keyClick(&pct, Qt::Key_Down);
        QTest::keyClick(&pct, Qt::Key_Down);
        QTest::keyClick(&pct, Qt::Key_Up);
        // Two down and one up make one row further than the click.
        QCOMPARE(pct.CurrentRow(), first + 1);
        QTest::keyClick(&pct, Qt::Key_Return);
        QVERIFY(Results().DocView().isVisible());
        // The expected line is that of row first + 1: Enter has to follow the arrows and not the
        // row that was clicked.
        QCOMPARE(Results().DocView().HighlightedLayoutLine(),
                 LayoutLineOfRow(pct.Rows().TextOf(first + 1).text.toStdString()));
    }

    // 編集 runs the settings' command with the current row's line, as one
    // argument vector; without a command the associated program, and a word
    // when it cannot start.
    void editOpensTheEditorAtTheCurrentRowsLine() {
        SelectSamples(1 << kTaskNumeralCheck);
        // The quotes group the file name into one argument even if the path holds blanks. They are
        // not part of the argument, as the comparison below shows.
        scratch_->state.settings.editorCommand = "my-ed --line {line} \"{file}\"";
        std::vector<std::vector<std::string>> started;
        bool starts = true;
        // Takes the place of starting a process: it records the arguments and answers with
        // `starts`, so the test can play a failed start without any editor being run.
        Results().SetProcessStarter([&](const std::vector<std::string>& argv) {
            started.push_back(argv);
            return starts;
        });
        main_->StartRun();
        ListingWidget& pct = Results().Pct();
        int row = -1;
        // Searched from the bottom up, which gives a finding well down in the document and so a
        // line number that is not simply 1.
        for (int r = pct.Rows().RowCount() - 1; r >= 0 && row < 0; --r) {
            if (LayoutLineOfRow(pct.Rows().TextOf(r).text.toStdString()) > 0) row = r;
        }
        QVERIFY(row >= 0);
        pct.SetCurrentRow(row);
        DocumentMap map;
        // The editor gets the user's own document, so the line is worked out from the source file
        // and not from the work file.
        const std::string source = Results().Session().Result().sourceFile;
        QVERIFY(map.Load(source, scratch_->state.settings.ignoreChar));
        const std::int32_t layoutLine = LayoutLineOfRow(pct.Rows().TextOf(row).text.toStdString());
        const int line = map.Rows()[static_cast<std::size_t>(layoutLine - 1)].line + 1;
        QVERIFY(line > 1);
        Click("comEdit");
        QCOMPARE(started.size(), std::size_t{1});
        QCOMPARE(started[0],
                 (std::vector<std::string>{"my-ed", "--line", std::to_string(line), source}));
        QVERIFY(ui_->boxes.empty());

        // An empty command falls back to the associated program, which is given the file alone and
        // no line.
        scratch_->state.settings.editorCommand.clear();
        starts = false;
        Click("comEdit");
        QCOMPARE(started.back(), (std::vector<std::string>{"xdg-open", source}));
        QCOMPARE(ui_->boxes.size(), std::size_t{1});
        QVERIFY(ui_->boxes[0].text.find("エディタを指定") != std::string::npos);
        // `starts` is still false, so this start fails too; the message then has to name the
        // command that failed.
        scratch_->state.settings.editorCommand = "no-such-editor {file}";
        Click("comEdit");
        QCOMPARE(ui_->boxes.size(), std::size_t{2});
        QVERIFY(ui_->boxes[1].text.find("no-such-editor") != std::string::npos);
    }

    // Zooming keeps the current row (else the top row) where the user reads.
    void zoomKeepsTheRowInView() {
        SelectSamples(1 << kTaskFormatCheck | 1 << kTaskNumeralCheck | 1 << kTaskClaims);
        main_->StartRun();
        Results().showNormal();
        // The dock is hidden so that it takes no room from the listing in this small window.
        Results().findChild<QDockWidget*>(QStringLiteral("dockFindings"))->hide();
        Results().resize(900, 300);
        QCoreApplication::processEvents();
        ListingWidget& pct = Results().Pct();
        // The listing has to be more than two screens long. In a shorter one the middle row might
        // stay in view by chance, whatever zooming did to the scroll position.
        QVERIFY2(
            pct.Rows().RowCount() > 2 * pct.VisibleRows(),
            qPrintable(QStringLiteral("%1 %2").arg(pct.Rows().RowCount()).arg(pct.VisibleRows())));
        const int row = pct.Rows().RowCount() / 2;
        pct.SetCurrentRow(row);
        QPushButton* next = Results().Button("comNext");
        next->setFocus();
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(next, Qt::Key_Plus, Qt::ControlModifier);
            // Lets the pending resize and scroll work finish before the visible rows are read.
            QCoreApplication::processEvents();
            QVERIFY2(
                row >= pct.FirstVisibleRow() && row < pct.FirstVisibleRow() + pct.VisibleRows(),
                qPrintable(QStringLiteral("%1 not in %2+%3")
                               .arg(row)
                               .arg(pct.FirstVisibleRow())
                               .arg(pct.VisibleRows())));
        }
        QVERIFY(pct.Zoom() > 1.5);
        QTest::keyClick(next, Qt::Key_0, Qt::ControlModifier);
        QCoreApplication::processEvents();
        // Going back to the normal size makes more rows fit, and the row must stay in view in that
        // direction too.
        QVERIFY(row >= pct.FirstVisibleRow() && row < pct.FirstVisibleRow() + pct.VisibleRows());
    }

    void buttonTipsStandDirectlyBelowTheirButtons() {
        SelectSamples(1 << kTaskFormatCheck);
        main_->StartRun();
        Results().showNormal();
        Results().resize(1000, 400);
        QCoreApplication::processEvents();
        // Pairs of button name and tip sentence. The names are the keys Button() looks up,
        // including the index in brackets.
        const std::pair<const char*, const char*> tips[] = {
            {"comBack", "前へ戻ります"},
            {"comNext", "次へ進みます"},
            {"comClose", "この窓を閉じます"},
            {"comRepeat", "現ファイルを再度処理します"},
            {"comEdit", "ワープロ等で編集します"},
            {"comGanYo(0)", "願書をチェックまたは生成します"},
            {"comGanYo(1)", "要約書をチェックまたは抽出生成します"},
            {"comPrint", "この結果を印刷します"},
        };
        // One label serves all buttons: ShowFor() changes its text and place, so the pointer can
        // be fetched once before the loop.
        QLabel* box = Results().Tips().Box();
        for (const auto& [name, sentence] : tips) {
            QPushButton* button = Results().Button(name);
            // Shown by a direct call, so the test need not hover over the button or wait for a
            // delay.
            Results().Tips().ShowFor(button);
            QVERIFY(box->isVisible());
            QCOMPARE(box->text(), QString::fromUtf8(sentence));
            // The button may sit inside other widgets, so its corner is mapped to the window,
            // whose coordinates the box is compared in.
            const QPoint at = button->mapTo(&Results(), QPoint(0, 0));
            QCOMPARE(box->y(), at.y() + button->height());
            // The box starts at the button's left edge unless it would stick out on the right. In
            // a window 1000 wide, a box 200 wide for a button at 850 stands at 800.
            QCOMPARE(box->x(), std::min(at.x(), Results().width() - box->width()));
            // The sentence and one full-width blank (two for 再度) fit in the box.
            const int blanks = QString::fromLatin1(name) == QStringLiteral("comRepeat") ? 2 : 1;
            QVERIFY(box->width() >=
                    QFontMetrics(box->font())
                        .horizontalAdvance(box->text() + QString(blanks, QChar(0x3000))));
        }
        // Over the listing the tip goes.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&Results().Pct(), &move);
        QVERIFY(!box->isVisible());
    }

    void printingToPdfHoldsTheListing() {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty()) QSKIP("pdftotext is not installed");
        SelectSamples(1 << kTaskFormatCheck | 1 << kTaskClaims);
        main_->StartRun();
        const QString pdf = QString::fromStdString(scratch_->Path("listing.pdf"));
        QVERIFY(Results().SaveAsPdf(pdf));
        QVERIFY(QFile::exists(pdf));
        QProcess text;
        // The final "-" sends the text to standard output, and -layout keeps the words placed as
        // on the page.
        text.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(20000));
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(printed.contains(QStringLiteral("書式チェック")), qPrintable(printed));
        QVERIFY(printed.contains(QStringLiteral("請求項の従属関係")));
        // After printing, the screen still shows the result and printing is over.
        QVERIFY(!Results().TheListing().Printing());
        QVERIFY(Listing().contains(QStringLiteral("書式チェック - [ a.txt ]")));
    }

    void svgOfTheListingHoldsTheDiagram() {
        SelectSamples(1 << kTaskClaims);
        main_->StartRun();
        QVERIFY(Results().findChild<QAction*>(QStringLiteral("mnuSaveSvg")) != nullptr);
        const QString svg = QString::fromStdString(scratch_->Path("diagram.svg"));
        QVERIFY(Results().SaveAsSvg(svg));
        QFile file(svg);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY(text.contains(QStringLiteral("請求項の従属関係 - [ a.txt ]")));
        QVERIFY(text.contains(QStringLiteral("<line")));
        // A folder that does not exist makes the save fail: it returns false and tells the user.
        QVERIFY(
            !Results().SaveAsSvg(QString::fromStdString(scratch_->Path("no/such/folder/x.svg"))));
        // One box in all, so the failed save was reported and the successful one before it was
        // silent.
        QCOMPARE(ui_->boxes.size(), std::size_t{1});
    }

    void wordReviewCopyHoldsACommentPerFinding() {
        const QString document = QString::fromStdString(scratch_->Path("faults.docx"));
        QVERIFY(QFile::copy(QStringLiteral(KIRAN_FIXTURES "/docx/faults-variety.docx"), document));
        ProgramState& s = scratch_->state;
        s.run.fileDir = s.dataFolder;
        s.run.fileNames = {"faults.docx"};
        s.run.fileListText = "faults.docx ";
        main_->RefreshSelection();
        // Clears the other seven boxes, so that the findings counted below come from the format
        // check alone.
        for (int i = 0; i < 8; ++i) main_->TaskBox(i)->setChecked(i == kTaskFormatCheck);
        main_->StartRun();
        QVERIFY(Results().findChild<QAction*>(QStringLiteral("mnuSaveReview")) != nullptr);
        const QString copy = QString::fromStdString(scratch_->Path("faults-review.docx"));
        QVERIFY(Results().SaveReview(copy));
        DocxFault fault = DocxFault::kNone;
        std::optional<DocxPackage> package = DocxPackage::OpenFile(copy.toStdString(), fault);
        QVERIFY(package);
        // A missing part gives an empty text and so a count of 0, which the check further down
        // turns into a failure.
        const std::string comments = package->Read("word/comments.xml", fault).value_or("");
        std::size_t count = 0;
        // The blank after the tag name matters: without it the root element w:comments would be
        // counted as one more comment.
        for (std::size_t at = comments.find("<w:comment "); at != std::string::npos;
             at = comments.find("<w:comment ", at + 1))
            ++count;
        // Files count from 1 here too. The two counts could also agree at 0, hence the separate
        // check that there was something to count.
        QCOMPARE(count, Results().Findings().OfFile(1).size());
        QVERIFY(count > 0);
        QVERIFY(ui_->boxes.empty());
        // The document itself is never the copy.
        QVERIFY(!Results().SaveReview(document));
        // The refusal is told to the user; no box had been recorded before it.
        QCOMPARE(ui_->boxes.size(), std::size_t{1});
    }

    void printOnlyRunShowsTheDialogOnceAndCloses() {
        SelectSamples(1 << kTaskFormatCheck | 1 << kTaskPrintOnly);
        const QString pdf = QString::fromStdString(scratch_->Path("run.pdf"));
        int dialogs = 0;
        // Acts as a dialog in which the user chose a PDF file, and counts how often it is asked
        // for.
        Results().Printer().SetDialogOverride([&](QPrinter& printer) {
            ++dialogs;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        });
        main_->StartRun();
        // Two files and one dialog: the print job started for the first file goes on through the
        // second.
        QCOMPARE(dialogs, 1);
        QVERIFY(!Results().isVisible());
        QVERIFY(QFile::exists(pdf));
        // The run ends with a word on what was printed, not in silence.
        QCOMPARE(ui_->boxes.size(), std::size_t{1});
        QVERIFY(ui_->boxes[0].text.find("頁を") != std::string::npos);
        QVERIFY(!Results().TheListing().Printing());
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        // A plain return rather than a skip, because the checks above have already run and should
        // count as passed.
        if (pdftotext.isEmpty()) return;
        QProcess text;
        text.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(20000));
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY(printed.contains(QStringLiteral("b.txt")));
        QVERIFY2(printed.contains(QStringLiteral("書式チェック - [ a.txt ]")), qPrintable(printed));
    }

    void applicationFormIsGeneratedThroughTheDialog() {
        const QString fixtures = QStringLiteral(KIRAN_FIXTURES "/application/");
        const QString folder = scratch_->dir.path();
        for (const char* name : {"ABC123M.TXT", "kiran-g.txt", "kiran-b.txt"}) {
            QVERIFY(QFile::copy(fixtures + name, folder + "/" + name));
        }
        ProgramState& s = scratch_->state;
        s.run.fileDir = s.dataFolder;
        s.run.fileNames = {"ABC123M.TXT"};
        s.run.fileListText = "ABC123M.TXT ";
        main_->RefreshSelection();
        main_->TaskBox(kTaskFormatCheck)->setChecked(true);
        main_->StartRun();
        bool asked = false;
        // Queued before the click, because the click does not return while the dialog is open. The
        // timer fires in the dialog's own event loop, notes that the dialog is visible and
        // confirms it; set after the click, it would never get its turn.
        QTimer::singleShot(0, this, [&] {
            asked = Results().Generation().isVisible();
            Results().Generation().Ok();
        });
        Click("comGanYo(0)");
        QVERIFY(asked);
        // The size of a missing file is 0, so this one check covers both that the form was written
        // and that it is not empty.
        QVERIFY(QFileInfo(folder + "/ABC123G.TXT").size() > 0);
        QVERIFY(!s.generation.ganAskCancelled);
        // The form exists now: 願書 checks it, and a row of the check opens the
        // form at its line.
        Click("comGanYo(0)");
        ListingWidget& pct = Results().Pct();
        int row = -1;
        int formLine = 0;
        // The loop ends as soon as `row` is set, before `formLine` is read again, so after it the
        // two belong to the same row.
        for (int r = 0; r < pct.Rows().RowCount() && row < 0; ++r) {
            formLine = FormLineOfRow(pct.Rows().TextOf(r).text.toStdString());
            if (formLine > 1) row = r;
        }
        QVERIFY(row >= 0);
        QVERIFY(Results().OpenDocumentAt(row + 1));  // the finding below its form line
        // The panel lists the form check's findings, on the rows the listing shows now.
        FindingsPanel& panel = Results().Panel();
        // Without this the loop below could pass over an empty panel and prove nothing.
        QVERIFY(panel.ShownCount() > 0);
        for (int r = 0; r < panel.ShownCount(); ++r) {
            // The row number is checked against the listing before it is used to fetch the text: a
            // finding left from the earlier listing could point past its end.
            QVERIFY(panel.ShownAt(r)->row < pct.Rows().RowCount());
            QVERIFY(!pct.Rows().TextOf(panel.ShownAt(r)->row).text.isEmpty());
        }
        DocumentView& view = Results().DocView();
        QVERIFY(view.Caption().contains(QStringLiteral("ABC123G.TXT")));
        // The form line in the listing counts from 1, the document lines of the view from 0.
        QCOMPARE(view.DocumentLineOf(view.HighlightedRow()), formLine - 1);
        // 要約書 with an existing abstract checks it; without one it extracts it.
        Click("comGanYo(1)");
        QVERIFY(QFileInfo(folder + "/ABC123Y.TXT").size() > 0);
    }

    // The format check and the form check name what the listing shows in the caption.
    void captionNamesTheAbstractAndTheFormCheck() {
        const QString fixtures = QStringLiteral(KIRAN_FIXTURES "/application/");
        const QString folder = scratch_->dir.path();
        for (const char* name : {"ABC123M.TXT", "kiran-g.txt", "kiran-b.txt"}) {
            QVERIFY(QFile::copy(fixtures + name, folder + "/" + name));
        }
        // A small document of its own, placed first in the run, so that the very first title
        // already has to name the abstract.
        QFile abstract(folder + "/Y.TXT");
        QVERIFY(abstract.open(QIODevice::WriteOnly));
        abstract.write("\x81\x79\x8F\x91\x97\xDE\x96\xBC\x81\x7A\x97\x76\x96\xF1\x8F\x91\r\n");
        abstract.close();
        ProgramState& s = scratch_->state;
        s.run.fileDir = s.dataFolder;
        s.run.fileNames = {"Y.TXT", "ABC123M.TXT"};
        s.run.fileListText = "Y.TXT ABC123M.TXT ";
        main_->RefreshSelection();
        main_->TaskBox(kTaskFormatCheck)->setChecked(true);
        main_->StartRun();
        QVERIFY2(
            Results().windowTitle().startsWith(QStringLiteral("結果報告（要約書） - [ Y.TXT ]")),
            qPrintable(Results().windowTitle()));

        Click("comNext");
        // As in the test above, the answer to the dialog must be queued before the click that
        // opens it.
        QTimer::singleShot(0, this, [&] { Results().Generation().Ok(); });
        Click("comGanYo(0)");
        QVERIFY(QFileInfo(folder + "/ABC123G.TXT").size() > 0);
        Click("comGanYo(0)");  // the form now exists: it is checked
        QVERIFY2(Results().windowTitle().startsWith(QStringLiteral("結果報告（願書） - [ ")),
                 qPrintable(Results().windowTitle()));
    }

    void cancelledPrinterDialogPrintsNothing() {
        SelectSamples(1 << kTaskFormatCheck);
        main_->StartRun();
        // Set only after the run has started, as this run asks for no printer until the button is
        // pressed.
        Results().Printer().SetDialogOverride([](QPrinter&) { return false; });
        Click("comPrint");
        QVERIFY(!Results().TheListing().Printing());
        // Cancelling must leave the result on the screen, since printing goes through the same
        // listing.
        QVERIFY(Listing().contains(QStringLiteral("書式チェック - [ a.txt ]")));
    }
};

// Makes the application object that widgets need and runs the private slots in the order they are
// declared. The .moc file is included below because the Q_OBJECT classes stand in this source file
// and not in a header.
QTEST_MAIN(ResultRunTest)
#include "result_run_qtest.moc"
