// The result listing as text: copying gives the command line's text output,
// selection by mouse and keyboard, find, the scroll keys and the context menu.
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>

#include "common/unicode.h"
#include "gui/listing_widget.h"
#include "listing/listing.h"
#include "listing/tee_canvas.h"
#include "listing/text_canvas.h"

using namespace kiran;
using namespace kiran::gui;

// Drives a live ListingWidget and checks what it shows, selects, finds, scrolls and exports. A
// test writes content through a Listing or by calling the widget's own DrawText() and DrawLine(),
// then sends it key, mouse, wheel or menu events or calls its methods, and reads the result back
// through accessors such as SelectedText() and the scroll bars. The slots share only view_, which
// init() builds anew and shows before each test and cleanup() destroys, so no selection, zoom or
// scroll position carries over.
class ListingTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ListingWidget> view_;

    // The centre of a cell in viewport coordinates.
    QPoint At(int row, int cell) const {
        // Only the row gets the half step: x is the left edge of the cell, which is a boundary
        // between characters. At(0, 2) on "ABCDEF" therefore falls between B and C. The scroll bar
        // values are subtracted because the metrics measure from the top left of the whole
        // listing.
        const ListingMetrics& m = view_->Metrics();
        return QPoint(
            static_cast<int>(cell * m.cellPx) - view_->horizontalScrollBar()->value(),
            static_cast<int>((row + 0.5) * m.rowPx) - view_->verticalScrollBar()->value());
    }

    // `count` rows "行 n"; row `needleRow` also holds 探す語.
    void WriteRows(int count, int needleRow) {
        // The Listing is only a writer on top of the widget, so it may go out of scope once
        // Refresh() has been called. A needleRow of -1 never equals i and gives plain rows.
        Listing listing(*view_);
        for (int i = 0; i < count; ++i) {
            // The numbers are not padded, so one search text can match many rows: "行 49" is found
            // in rows 49, 490 to 499 and 4900 to 4999.
            std::string row = Sj("行 ") + std::to_string(i);
            if (i == needleRow) row += Sj(" 探す語");
            listing.ListLine(0, row);
        }
        listing.Refresh();
    }

  private slots:
    void init() {
        view_ = std::make_unique<ListingWidget>();
        view_->resize(400, 300);
        view_->show();
        // The tests read the viewport's height and send it events, so the widget must really be on
        // screen. If this check fails, QtTest does not run the test function that follows.
        QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
    }
    void cleanup() { view_.reset(); }

    void copyingEverythingGivesTheTextOutput() {
        TextCanvas text;
        // One Listing draws through the tee, so the widget and the text canvas get the same calls.
        // The expected text is thus produced by the text output itself and is not spelled out
        // here.
        TeeCanvas both(*view_, text);
        Listing listing(both);
        listing.ListLine(0, Sj("書式チェック - [ a.txt ]"));
        listing.ListLine(0, "");
        listing.ReportLine("test/x", Sj("段落番号が重複しています"), Sj("０００３"), 40);
        listing.ReportLine("test/x", Sj("符号がありません"), Sj("**符号"), 5);
        listing.ReportLine("test/x", Sj("備考"), "_", 0);
        // A label written into a row already written, as the claims diagram does,
        // and a wide letter half overwritten by a narrow one.
        const std::int32_t y = listing.CurrentY();
        // The four wide letters fill cells 0 to 7, two each. Cell 3 is the right half of ２, so the
        // "x" written there leaves that letter half covered. y was taken before this row was
        // written, which lets SetListY() go back to it.
        listing.ListLine(0, Sj("１２３４"));
        listing.SetListY(y);
        listing.SetListX(3 * kCellWidth);
        listing.ListLine(1, "x");
        // Moves to the row below the overwritten one, so that the last line does not land on top
        // of it. Its trailing spaces check that both outputs treat the end of a row alike.
        listing.SetListY(y + kRowHeight);
        listing.ListLine(0, Sj("最後の行    "));
        listing.Refresh();

        const QString expected = QString::fromStdString(text.Render(false));
        QCOMPARE(view_->PlainText(), expected);
        view_->SelectAll();
        QCOMPARE(view_->SelectedText(), expected);
        view_->Copy();
        QCOMPARE(QApplication::clipboard()->text(), expected);
        // Ctrl+A, Ctrl+C in the listing itself.
        QApplication::clipboard()->clear();
        // The clipboard and the selection are emptied first; otherwise the text left by Copy()
        // above would satisfy the check even if the keys did nothing.
        view_->SetSelection({});
        QTest::keyClick(view_.get(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(view_.get(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), expected);
    }

    void mouseAndShiftKeysSelectText() {
        Listing listing(*view_);
        listing.ListLine(0, Sj("ABCDEF"));
        listing.ListLine(0, Sj("あいうえお"));
        listing.ListLine(0, Sj("xyz"));
        listing.Refresh();
        // The drag starts before C and ends on the next row, so the selection takes the rest of
        // row 0, a line break and the first four cells of row 1.
        QTest::mousePress(view_->viewport(), Qt::LeftButton, Qt::NoModifier, At(0, 2));
        QTest::mouseMove(view_->viewport(), At(1, 4));
        QTest::mouseRelease(view_->viewport(), Qt::LeftButton, Qt::NoModifier, At(1, 4));
        // Cells count half-width columns: cell 4 of the second row is after い.
        QCOMPARE(view_->SelectedText(), QStringLiteral("CDEF\nあい"));
        // The end moves down from cell 4 of row 1, but row 2 has only three cells, so it stops
        // after z. Left then steps back from cell 3 to cell 2 and leaves "xy"; an end still held
        // at cell 4 would leave "xyz".
        QTest::keyClick(view_.get(), Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(view_->SelectedText(), QStringLiteral("CDEF\nあいうえお\nxyz"));
        QTest::keyClick(view_.get(), Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(view_->SelectedText(), QStringLiteral("CDEF\nあいうえお\nxy"));
        // Shift+click moves the end; a plain click starts again.
        QTest::mouseClick(view_->viewport(), Qt::LeftButton, Qt::ShiftModifier, At(0, 4));
        QCOMPARE(view_->SelectedText(), QStringLiteral("CD"));
        // The click puts an empty selection after x, and that point is the anchor from which
        // Shift+End reaches "yz".
        QTest::mouseClick(view_->viewport(), Qt::LeftButton, Qt::NoModifier, At(2, 1));
        QVERIFY(view_->Selection().Empty());
        QTest::keyClick(view_.get(), Qt::Key_End, Qt::ShiftModifier);
        QCOMPARE(view_->SelectedText(), QStringLiteral("yz"));
    }

    void findMovesToTheNextMatchAndWraps() {
        // The match lies far below the first screenful, so finding it must also scroll: row 4000
        // has to be among the visible rows afterwards.
        WriteRows(5000, 4000);
        QVERIFY(view_->FindNext(QStringLiteral("探す語")));
        QCOMPARE(view_->Selection().from.row, 4000);
        QCOMPARE(view_->SelectedText(), QStringLiteral("探す語"));
        const int first = view_->FirstVisibleRow();
        QVERIFY(first <= 4000 && 4000 < first + view_->VisibleRows());
        // Once round the listing and back to the same match, both ways.
        QVERIFY(view_->FindNext(QStringLiteral("探す語")));
        QCOMPARE(view_->Selection().from.row, 4000);
        QVERIFY(view_->FindNext(QStringLiteral("探す語"), true));
        QCOMPARE(view_->Selection().from.row, 4000);
        // Next and previous step through several matches on one row and across rows.
        QVERIFY(view_->FindNext(QStringLiteral("行 49")));
        QCOMPARE(view_->Selection().from.row, 4900);
        // The search goes on from the current selection. From row 4000 the first hit was 4900, not
        // the earlier rows 49 or 490, and the next is 4901. A search that finds nothing returns
        // false and leaves the selection where it was.
        QVERIFY(view_->FindNext(QStringLiteral("行 49")));
        QCOMPARE(view_->Selection().from.row, 4901);
        QVERIFY(view_->FindNext(QStringLiteral("行 49"), true));
        QCOMPARE(view_->Selection().from.row, 4900);
        QVERIFY(!view_->FindNext(QStringLiteral("無い語")));
        QCOMPARE(view_->Selection().from.row, 4900);
    }

    void scrollKeysReachTheLastRowAndNoFurther() {
        WriteRows(300, -1);
        QScrollBar* v = view_->verticalScrollBar();
        const ListingMetrics& m = view_->Metrics();
        // The end of the listing is its last row.
        QCOMPARE(v->maximum(),
                 static_cast<int>(std::ceil(300 * m.rowPx)) - view_->viewport()->height());
        QTest::keyClick(view_.get(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(v->value(), v->maximum());
        QTest::keyClick(view_.get(), Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(v->value(), 0);
        QTest::keyClick(view_.get(), Qt::Key_Down);
        QCOMPARE(view_->FirstVisibleRow(), 1);
        QTest::keyClick(view_.get(), Qt::Key_PageDown);
        // Ctrl+Home left the bar at 0, Down added one row rounded to whole pixels, and PageDown
        // adds exactly one viewport height. Up and PageUp then take off the same two amounts and
        // must end at 0.
        QCOMPARE(v->value(), static_cast<int>(std::lround(m.rowPx)) + view_->viewport()->height());
        QTest::keyClick(view_.get(), Qt::Key_Up);
        QTest::keyClick(view_.get(), Qt::Key_PageUp);
        QCOMPARE(v->value(), 0);
    }

    void zoomScalesTheRowsAndKeepsTheTopRow() {
        WriteRows(300, -1);
        const double normalRow = view_->Metrics().rowPx;
        view_->ScrollToRow(100);
        view_->SetZoom(2.0);
        // At zoom 2.0 the row height need not be exactly double, so the check asks only for more
        // than 1.6 times the normal height.
        QVERIFY(view_->Metrics().rowPx > normalRow * 1.6);
        QCOMPARE(view_->FirstVisibleRow(), 100);
        // The end is still the last row at the new size.
        QCOMPARE(view_->verticalScrollBar()->maximum(),
                 static_cast<int>(std::ceil(300 * view_->Metrics().rowPx)) -
                     view_->viewport()->height());
        QWheelEvent wheel(QPointF(10, 10), view_->viewport()->mapToGlobal(QPointF(10, 10)),
                          QPoint(), QPoint(0, -120), Qt::NoButton, Qt::ControlModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view_->viewport(), &wheel);
        QVERIFY(view_->Zoom() < 2.0);
        // A step of 0 resets the zoom to 1.0, and the row height must come back to exactly its
        // first value, with no drift from the zooming before.
        view_->ZoomBy(0);
        QCOMPARE(view_->Zoom(), 1.0);
        QCOMPARE(view_->Metrics().rowPx, normalRow);
        for (int i = 0; i < 20; ++i) view_->ZoomBy(-1);
        QVERIFY(view_->Zoom() >= 0.5);  // never too small to read
    }

    void hoveringAClaimHighlightsItsLines() {
        // Claims 2 and 3 refer to claim 1, placed as the diagram places them.
        view_->DrawText(100, 7 * 400, Sj("１"), colors::kBlack);
        view_->DrawText(900, 14 * 400, Sj("２"), colors::kBlack);
        view_->DrawText(1700, 14 * 400, Sj("３"), colors::kBlack);
        // The line runs from (890, 5590), just above and left of the label ２ at (900, 5600), to
        // (260, 3020), just below and right of the label １ at (100, 2800). A line is tied to its
        // claims only by ends lying close to their labels.
        view_->DrawLine(900 - 10, 14 * 400 - 10, 2 * 100 + 60, 7 * 400 + 220, colors::kRed,
                        LineStyle::kSolid);
        view_->DrawLine(1700 - 10, 14 * 400 - 10, 2 * 100 + 60, 7 * 400 + 220, colors::kBlue,
                        LineStyle::kSolid);
        view_->Refresh();
        // Turns drawing units into viewport pixels and adds half a cell and half a row, so the
        // point falls inside the label and not on its corner.
        auto hover = [&](int x, int y) {
            const ListingMetrics& m = view_->Metrics();
            const QPoint p(
                static_cast<int>(m.X(x) + m.cellPx / 2) - view_->horizontalScrollBar()->value(),
                static_cast<int>(m.Y(y) + m.rowPx / 2) - view_->verticalScrollBar()->value());
            view_->HoverAt(p);
            return view_->HighlightedLines();
        };
        // The numbers are line indices in drawing order: 0 is the red line of claim 2 and 1 the
        // blue line of claim 3. Claim 1 is at the end of both, so it lights both; the last point
        // has no label and lights none.
        QCOMPARE(hover(900, 14 * 400), (std::vector<std::size_t>{0}));
        QCOMPARE(hover(1700, 14 * 400), (std::vector<std::size_t>{1}));
        QCOMPARE(hover(100, 7 * 400), (std::vector<std::size_t>{0, 1}));
        QVERIFY(hover(3000, 7 * 400).empty());
    }

    void svgHoldsTheTextsAndTheLines() {
        view_->DrawText(0, 0, Sj("請求項の従属関係"), colors::kPurple);
        view_->DrawLine(100, 400, 500, 800, colors::kRed, LineStyle::kSolid);
        // Refresh() has not been called here, so the export must work from what was drawn.
        const QString svg = QString::fromStdString(view_->ToSvg());
        QVERIFY(svg.startsWith(QStringLiteral("<?xml")) || svg.contains(QStringLiteral("<svg")));
        QVERIFY(svg.contains(QStringLiteral("請求項の従属関係")));
        QVERIFY(svg.contains(QStringLiteral("<line")));
    }

    void contextMenuOffersCopySelectAllAndTheExtras() {
        WriteRows(3, -1);
        bool extrasAsked = false;
        view_->SetMenuExtras([&](QMenu& menu) {
            extrasAsked = true;
            menu.addAction(QStringLiteral("検索(&F)..."));
        });
        QStringList captions;
        // The captions are compared as soon as sendEvent() returns, so the timer has to fire while
        // the menu is open and running its own event loop. Closing the menu there is what lets
        // sendEvent() return. With no popup, captions stays empty and the comparison fails.
        QTimer::singleShot(0, this, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr) return;
            for (QAction* action : menu->actions())
                if (!action->isSeparator()) captions << action->text();
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, At(0, 0),
                                view_->viewport()->mapToGlobal(At(0, 0)));
        QCoreApplication::sendEvent(view_->viewport(), &event);
        QVERIFY(extrasAsked);
        QCOMPARE(captions,
                 (QStringList{QStringLiteral("コピー(&C)"), QStringLiteral("すべて選択(&A)"),
                              QStringLiteral("検索(&F)...")}));
    }
};

// Supplies main() with a QApplication. The moc file is included below because a class with
// Q_OBJECT is defined in this .cpp file.
QTEST_MAIN(ListingTest)
#include "listing_qtest.moc"
