// The findings panel of the result window over a run of three files: what it
// lists and counts, its filters, F8 across the files, and the listing it narrows.
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>
#include <QtTest>
#include <cmath>
#include <map>

#include "gui/document_view.h"
#include "gui/findings_panel.h"
#include "gui/help_viewer.h"
#include "gui/listing_widget.h"
#include "gui/main_window.h"
#include "gui/result_window.h"
#include "gui_test_support.h"
#include "session/document_map.h"
#include "session/report_run.h"

using namespace kiran;
using namespace kiran::gui;
using kiran::gui::testing::RecordingUi;
using kiran::gui::testing::ScratchState;

// Runs the real main window over copies of three texts in a scratch folder and compares what the
// findings panel shows with a separate check of the same files by the core. Before each test a
// fresh state, Ui, help viewer and main window are built, and each test then calls
// StartThreeFiles, which leaves the first file's results on screen. The tests next press the
// panel's check-all button where they need the other files' findings, and from there act through
// buttons, filters and actions. File numbers count from 1 throughout, panel and listing rows from
// 0.
class FindingsPanelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScratchState> scratch_;
    // The main window is given references to the state, this Ui and the help viewer, so it is
    // declared after them: members are destroyed in reverse order, and the window goes first.
    std::unique_ptr<RecordingUi> ui_;
    std::unique_ptr<HelpViewer> help_;
    std::unique_ptr<MainWindow> main_;

    gui::ResultWindow& Results() { return main_->Results(); }
    FindingsPanel& Panel() { return Results().Panel(); }
    // Finds the action by its object name in the result window. The name must exist, since the
    // result is dereferenced unchecked.
    void Trigger(const char* action) {
        Results().findChild<QAction*>(QString::fromLatin1(action))->trigger();
    }

    // Format faults, numeral faults with notes, and notes alone.
    void StartThreeFiles() {
        const std::pair<const char*, const char*> files[] = {
            {"a.txt", KIRAN_FIXTURES "/format/faults.txt"},
            {"b.txt", KIRAN_FIXTURES "/numerals/list_and_names.txt"},
            {"c.txt", KIRAN_EXAMPLES "/umbrella.txt"},
        };
        // QFile::copy does not overwrite, so this relies on the scratch folder being new for each
        // test.
        for (const auto& [name, from] : files)
            QVERIFY(QFile::copy(QString::fromLatin1(from),
                                QString::fromStdString(scratch_->Path(name))));
        ProgramState& s = scratch_->state;
        s.run.fileDir = s.dataFolder;
        s.run.fileNames = {"a.txt", "b.txt", "c.txt"};
        s.run.fileListText = "a.txt b.txt c.txt ";
        main_->RefreshSelection();
        // Sets all eight boxes, not just the two wanted, so that a task ticked by default cannot
        // add findings.
        for (int i = 0; i < 8; ++i)
            main_->TaskBox(i)->setChecked(i == kTaskFormatCheck || i == kTaskNumeralCheck);
        main_->StartRun();
        // Gives the window a real size and lets the layout settle; the scroll range checked later
        // depends on the viewport's height.
        Results().showNormal();
        Results().resize(1100, 800);
        QCoreApplication::processEvents();
    }

    // Counted findings per file as the panel shows them with every filter open.
    std::map<int, int> CountedPerFile() {
        // A file gets a key only with its first counted finding: one that has notes alone, or is
        // not listed yet, is absent, and reading it with [] gives 0.
        std::map<int, int> counted;
        for (int r = 0; r < Panel().ShownCount(); ++r) {
            if (Panel().ShownAt(r)->finding.counted) ++counted[Panel().ShownAt(r)->file];
        }
        return counted;
    }

    // The same files checked by the core on its own.
    std::map<int, int> CountedByTheCore() {
        std::map<int, int> counted;
        const std::vector<listing::FileReport> reports = CheckFilesForReport(scratch_->state);
        // Reports are indexed from 0 but files from 1, so reports[0] becomes counted[1]. Unlike
        // the panel's map, this one has a key for a file with no errors too.
        for (std::size_t i = 0; i < reports.size(); ++i)
            counted[static_cast<int>(i + 1)] = reports[i].errorCount;
        return counted;
    }

  private slots:
    void init() {
        scratch_ = std::make_unique<ScratchState>();
        ui_ = std::make_unique<RecordingUi>();
        help_ = std::make_unique<HelpViewer>();
        main_ = std::make_unique<MainWindow>(scratch_->state, *ui_, *help_);
        main_->Startup({});
    }
    void cleanup() {
        // The window goes before the help viewer it refers to. The Ui and the state stay until the
        // next init replaces them, when no window uses them any more.
        main_.reset();
        help_.reset();
    }

    void listsEveryCountedFindingOfTheRunWithItsCounts() {
        StartThreeFiles();
        const std::map<int, int> expected = CountedByTheCore();
        // Without findings in both files the comparisons below would hold for an empty panel.
        QVERIFY(expected.at(1) > 0 && expected.at(2) > 0);
        QCOMPARE(expected.at(3), 0);
        // The first file at once; the others when asked for, quietly.
        QCOMPARE(CountedPerFile()[1], expected.at(1));
        QCOMPARE(CountedPerFile().count(2), std::size_t{0});
        QTest::mouseClick(Panel().CheckAllButton(), Qt::LeftButton);
        QCOMPARE(CountedPerFile()[1], expected.at(1));
        QCOMPARE(CountedPerFile()[2], expected.at(2));
        QCOMPARE(CountedPerFile()[3], 0);
        const int total = expected.at(1) + expected.at(2);
        // The total leaves out the third file because its count is 0: with 3 and 2 findings the
        // text must begin with 5.
        QVERIFY2(Panel().CountsText().startsWith(QStringLiteral("指摘 %1 件").arg(total)),
                 qPrintable(Panel().CountsText()));
        QVERIFY(Panel().CountsText().contains(QStringLiteral("a.txt: %1").arg(expected.at(1))));
        QVERIFY(Panel().CountsText().contains(QStringLiteral("c.txt: 0")));
        // Visiting the files replaces their quiet findings with the listing's own.
        QTest::mouseClick(Results().Button("comNext"), Qt::LeftButton);
        QTest::mouseClick(Results().Button("comNext"), Qt::LeftButton);
        QCOMPARE(scratch_->state.run.fileIndex, 3);
        // The same count as before the visit shows that the findings were replaced, not added a
        // second time.
        QCOMPARE(CountedPerFile()[2], expected.at(2));
        QCOMPARE(CountOfRows(), Panel().ShownCount());
        // Every row's columns: file, task, code, place, message.
        QCOMPARE(Panel().View()->model()->columnCount(), 5);
    }

    void filtersNarrowThePanelAndTheListing() {
        StartThreeFiles();
        QTest::mouseClick(Panel().CheckAllButton(), Qt::LeftButton);
        const int all = Panel().ShownCount();
        Panel().SetCodeFilter("numerals/unlisted");
        // Strictly fewer than before, so the filter must have dropped something as well as kept
        // something.
        QVERIFY(Panel().ShownCount() > 0 && Panel().ShownCount() < all);
        for (int r = 0; r < Panel().ShownCount(); ++r)
            QCOMPARE(Panel().ShownAt(r)->finding.code, std::string("numerals/unlisted"));
        QCOMPARE(Panel().ShownCount(), Panel().CountOfCode("numerals/unlisted"));
        Panel().SetCodeFilter("");
        Panel().SetKindFilter(FindingsPanel::Kinds::kNotes);
        QVERIFY(Panel().ShownCount() > 0);
        for (int r = 0; r < Panel().ShownCount(); ++r)
            QVERIFY(!Panel().ShownAt(r)->finding.counted);
        // Kind and task filters apply together, so each remaining row must pass both tests in the
        // loop.
        Panel().SetKindFilter(FindingsPanel::Kinds::kCounted);
        Panel().SetTaskFilter("format");
        for (int r = 0; r < Panel().ShownCount(); ++r) {
            QCOMPARE(Panel().ShownAt(r)->finding.task, std::string("format"));
            QVERIFY(Panel().ShownAt(r)->finding.counted);
        }
        // The listing shows only the rows of what the panel shows of its file.
        ListingWidget& pct = Results().Pct();
        // Row numbers keep their full-listing meaning while narrowed, so the loop below can ask
        // about every row, hidden ones included.
        const int rows = pct.Rows().RowCount();
        Panel().SetNarrowsListing(true);
        QVERIFY(pct.ShowsOnlySome());
        const std::vector<int> shown = Panel().ShownRowsOfFile(1);
        // Also rules out that the filter loop above passed merely because nothing was shown.
        QVERIFY(!shown.empty());
        for (int row = 0; row < rows; ++row) {
            const bool wanted = std::find(shown.begin(), shown.end(), row) != shown.end();
            QCOMPARE(pct.RowShown(row), wanted);
        }
        // The scroll range must shrink to the shown rows. If 100 rows of 18.5 px stood in a 600 px
        // viewport, the maximum would be 1850 - 600 = 1250; 10 rows take 185 px, fit, and give 0.
        QCOMPARE(pct.verticalScrollBar()->maximum(),
                 std::max(0, static_cast<int>(std::ceil(shown.size() * pct.Metrics().rowPx)) -
                                 pct.viewport()->height()));
        Panel().SetNarrowsListing(false);
        QVERIFY(!pct.ShowsOnlySome());
    }

    void f8WalksTheFindingsAcrossTheFiles() {
        StartThreeFiles();
        QTest::mouseClick(Panel().CheckAllButton(), Qt::LeftButton);
        // Leaves notes out, so each step below lands on a counted finding.
        Panel().SetKindFilter(FindingsPanel::Kinds::kCounted);
        auto* next = Results().findChild<QAction*>(QStringLiteral("actNextFinding"));
        QCOMPARE(next->shortcut(), QKeySequence(Qt::Key_F8));
        QCOMPARE(Results().findChild<QAction*>(QStringLiteral("actPreviousFinding"))->shortcut(),
                 QKeySequence(Qt::SHIFT | Qt::Key_F8));
        int inFirst = 0;
        // Adds 1 for each row of the first file. The walk below uses this sum as the panel row
        // where the second file begins, so the first file's rows must come first.
        for (int r = 0; r < Panel().ShownCount(); ++r) inFirst += Panel().ShownAt(r)->file == 1;
        QVERIFY(inFirst > 1);
        ListingWidget& pct = Results().Pct();
        // The first step must select row 0, so nothing may be current beforehand. With three
        // findings the steps give rows 0, 1 and 2.
        for (int step = 0; step < inFirst; ++step) {
            Trigger("actNextFinding");
            QCOMPARE(Panel().CurrentShownRow(), step);
            const RunFinding& finding = *Panel().ShownAt(step);
            QCOMPARE(pct.CurrentRow(), finding.row);
            // The listing's row is the finding's: its position stands at its start.
            if (finding.finding.position > 0 && finding.finding.kind != "_") {
                QCOMPARE(LayoutLineOfRow(pct.Rows().TextOf(finding.row).text.toStdString()),
                         finding.finding.position);
                QVERIFY(Results().DocView().isVisible());
                QCOMPARE(Results().DocView().HighlightedLayoutLine(), finding.finding.position);
            }
        }
        // Past the first file's last finding: the second file is run and its first finding shown.
        Trigger("actNextFinding");
        QCOMPARE(scratch_->state.run.fileIndex, 2);
        QCOMPARE(Panel().CurrentShownRow(), inFirst);
        // Fetched after the step, because running the second file replaces its findings in the
        // panel.
        const RunFinding& second = *Panel().ShownAt(inFirst);
        QCOMPARE(second.file, 2);
        // Once its file has been run, the finding must have a row in the listing to select.
        QVERIFY(second.row >= 0);
        QCOMPARE(pct.CurrentRow(), second.row);
        // And back.
        Trigger("actPreviousFinding");
        QCOMPARE(scratch_->state.run.fileIndex, 1);
        // One step back crosses the file boundary again and lands on the first file's last
        // finding, not its first.
        QCOMPARE(Panel().CurrentShownRow(), inFirst - 1);
        QCOMPARE(pct.CurrentRow(), Panel().ShownAt(inFirst - 1)->row);
    }

  private:
    // Asks the view's model rather than the panel, giving an independent figure to hold against
    // ShownCount.
    int CountOfRows() { return Panel().View()->model()->rowCount(); }
};

QTEST_MAIN(FindingsPanelTest)
#include "findings_panel_qtest.moc"
