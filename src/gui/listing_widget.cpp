/*
 * Shows the recorded listing in a scrolling view and lets the user select, copy, search, zoom and
 * narrow it. Drawing calls only fill rows_; Refresh has to follow so that the scroll ranges fit
 * and the view repaints. Rows are counted in two ways: by their number in rows_, used by the
 * selection, the current row and the signals, and by their place among the rows shown, used for
 * scrolling and painting. RowAtDisplay and DisplayOf translate between the two, which differ only
 * while the view is narrowed. Pixel positions follow metrics_, which SetZoom replaces.
 */
#include "gui/listing_widget.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "gui/gui_font.h"
#include "gui/gui_text.h"
#include "listing/svg_canvas.h"

namespace kiran::gui {
namespace {

QColor ToQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

constexpr double kMinZoom = 0.5;
constexpr double kMaxZoom = 4.0;
constexpr double kZoomStep = 1.25;

// Behind the selected text; light enough that every listing colour stays readable.
const QColor kSelectionBack(0xC8, 0xDC, 0xF8);

}  // namespace

ListingWidget::ListingWidget(QWidget* parent) : QAbstractScrollArea(parent) {
    setObjectName(QStringLiteral("pctBase"));
    viewport()->setObjectName(QStringLiteral("pct"));
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(pal);
    viewport()->setAutoFillBackground(true);
    viewport()->setCursor(Qt::IBeamCursor);
    // Without tracking, move events come only while a button is held, and HoverAt would not see
    // the bare mouse.
    viewport()->setMouseTracking(true);
    metrics_ = ScreenMetrics(ListingFont(), viewport());
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    horizontalScrollBar()->setObjectName(QStringLiteral("hsb"));
    verticalScrollBar()->setObjectName(QStringLiteral("vsb"));
    // Clicking into the listing takes the focus for selecting; the keys of the
    // window's buttons reach it through ScrollKey.
    setFocusPolicy(Qt::ClickFocus);
}

void ListingWidget::Clear() {
    rows_.Clear();
    // These are indexes into the recorded lines, so they must go together with the lines or
    // painting would reach past the end.
    hotLines_.clear();
    selection_ = {};
    anchor_ = {};
    currentRow_ = -1;
    narrowed_ = false;
    shownRows_.clear();
    FitContents();
    viewport()->update();
    emit SelectionChanged();
}

void ListingWidget::DrawText(std::int32_t x, std::int32_t y, std::string_view sjisText, Rgb color) {
    rows_.AddText(x, y, sjisText, color);
}

void ListingWidget::DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                             Rgb color, LineStyle style) {
    rows_.AddLine(x1, y1, x2, y2, color, style);
}

void ListingWidget::Refresh() {
    FitContents();
    viewport()->update();
}

void ListingWidget::FitContents() {
    const QSize view = viewport()->size();
    // Two cells of margin stay free on the right: at 8 px a cell, 8000 units give 640 + 16 = 656
    // px.
    const int width = static_cast<int>(std::ceil(metrics_.X(rows_.Right()) + metrics_.cellPx * 2));
    const int height = narrowed_ ? static_cast<int>(std::ceil(ShownCount() * metrics_.rowPx))
                                 : static_cast<int>(std::ceil(metrics_.Y(rows_.Bottom())));
    QScrollBar* v = verticalScrollBar();
    QScrollBar* h = horizontalScrollBar();
    v->setRange(0, std::max(0, height - view.height()));
    h->setRange(0, std::max(0, width - view.width()));
    // Large change the visible size, small change a tenth of it.
    v->setPageStep(view.height());
    // At least 1, so that the arrows still move a view less than 10 px high.
    v->setSingleStep(std::max(1, view.height() / 10));
    h->setPageStep(view.width());
    h->setSingleStep(std::max(1, view.width() / 10));
}

void ListingWidget::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    FitContents();
}

int ListingWidget::ShownCount() const {
    return narrowed_ ? static_cast<int>(shownRows_.size()) : rows_.RowCount();
}

// With rows 3, 7 and 12 shown, place 1 is row 7, and place 3 or more gives RowCount(), one behind
// the last row, which callers must check before reading runs. Without narrowing the number comes
// back unchecked.
int ListingWidget::RowAtDisplay(int display) const {
    if (!narrowed_) return display;
    if (display < 0) return 0;
    if (display >= ShownCount()) return rows_.RowCount();
    return shownRows_[static_cast<std::size_t>(display)];
}

int ListingWidget::DisplayOf(int row) const {
    if (!narrowed_) return row >= 0 && row < rows_.RowCount() ? row : -1;
    // The binary search needs shownRows_ in ascending order. Among 3, 7 and 12, row 7 is at place
    // 1; row 8 is not shown and gives -1.
    const auto at = std::lower_bound(shownRows_.begin(), shownRows_.end(), row);
    return at != shownRows_.end() && *at == row ? static_cast<int>(at - shownRows_.begin()) : -1;
}

int ListingWidget::FirstVisibleDisplay() const {
    // A row scrolled partly out at the top still counts as the first: 40 px at 16 px a row is
    // place 2.
    return static_cast<int>(verticalScrollBar()->value() / metrics_.rowPx);
}

int ListingWidget::FirstVisibleRow() const { return RowAtDisplay(FirstVisibleDisplay()); }

int ListingWidget::VisibleRows() const {
    // Counts whole rows, but never 0, so that paging moves even in a very low view.
    return std::max(1, static_cast<int>(viewport()->height() / metrics_.rowPx));
}

void ListingWidget::ScrollToDisplay(int display) {
    // The scroll bar limits the value to its range, so callers may pass places before the first or
    // behind the last row, as they do when centring.
    verticalScrollBar()->setValue(static_cast<int>(std::lround(display * metrics_.rowPx)));
}

void ListingWidget::ScrollToRow(int row) {
    if (!narrowed_) {
        ScrollToDisplay(row);
        return;
    }
    // A row not shown: the first shown one after it.
    const auto at = std::lower_bound(shownRows_.begin(), shownRows_.end(), row);
    ScrollToDisplay(static_cast<int>(at - shownRows_.begin()));
}

// The rows must be ascending, without duplicates and inside the listing: DisplayOf searches them
// by halves, and painting passes them to RunsOf, which does not check its index.
void ListingWidget::ShowOnlyRows(std::vector<int> rows) {
    shownRows_ = std::move(rows);
    narrowed_ = true;
    hotLines_.clear();
    // The range has to fit the new height before scrolling, because the scroll bar cuts values to
    // the range it has.
    FitContents();
    if (currentRow_ >= 0 && DisplayOf(currentRow_) >= 0) {
        ScrollToDisplay(DisplayOf(currentRow_) - VisibleRows() / 2);
    } else {
        ScrollToDisplay(0);
    }
    viewport()->update();
}

void ListingWidget::ShowAllRows() {
    if (!narrowed_) return;
    narrowed_ = false;
    shownRows_.clear();
    FitContents();
    if (currentRow_ >= 0) ScrollToDisplay(currentRow_ - VisibleRows() / 2);
    viewport()->update();
}

TextPoint ListingWidget::PointAt(QPoint p) const {
    const double y = p.y() + verticalScrollBar()->value();
    const double x = p.x() + horizontalScrollBar()->value();
    const int display = std::max(0, static_cast<int>(std::floor(y / metrics_.rowPx)));
    // Below the last row shown the point is the end of the whole listing, also in a narrowed view;
    // callers recognise it by its row number.
    if (display >= ShownCount()) return TextPoint{rows_.RowCount(), 0};
    const int row = RowAtDisplay(display);
    // Rounds to the nearest cell border, as a text cursor does: at 8 px a cell, x 11 gives cell 1
    // and x 13 gives cell 2.
    return TextPoint{row, std::max(0, static_cast<int>(std::lround(x / metrics_.cellPx)))};
}

void ListingWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), Qt::white);
    const double dx = horizontalScrollBar()->value();
    const double dy = verticalScrollBar()->value();
    const QRectF clip = QRectF(event->rect()).translated(dx, dy);
    const int first = std::max(0, static_cast<int>(clip.top() / metrics_.rowPx) - 1);
    const int last = std::min(ShownCount() - 1, static_cast<int>(clip.bottom() / metrics_.rowPx));
    // From here on everything is drawn in content coordinates, the same ones that clip is in.
    painter.translate(-dx, -dy);
    painter.setFont(metrics_.font);
    for (int d = first; d <= last; ++d) {
        // With 16 px rows, row 7 shown at place 1 has its text at 112 px; the shift of (1 - 7) *
        // 16 = -96 brings it to 16.
        const int r = RowAtDisplay(d);
        // A shown row stands at its place among the shown ones.
        const double shift = (d - r) * metrics_.rowPx;
        // Filled before the runs, or it would cover their text.
        PaintSelection(painter, r, d * metrics_.rowPx);
        for (const ListingRows::Run& run : rows_.RunsOf(r)) {
            if (run.sjisText.empty()) continue;
            painter.setPen(ToQColor(run.color));
            painter.drawText(
                QPointF(metrics_.X(run.x), metrics_.Y(run.y) + shift + metrics_.ascentPx),
                FromSj(run.sjisText));
        }
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    PaintCurrentRow(painter);
    // Lines keep their place in the full listing, which no longer matches rows that have moved
    // together.
    if (narrowed_) return;
    for (const ListingRows::Line& line : rows_.Lines()) {
        const QPointF a(metrics_.X(line.x1), metrics_.Y(line.y1));
        const QPointF b(metrics_.X(line.x2), metrics_.Y(line.y2));
        // A level or upright line has a rectangle without height or width, which intersects
        // nothing; the extra pixel on each side gives it an area.
        if (!clip.intersects(QRectF(a, b).normalized().adjusted(-1, -1, 1, 1))) continue;
        DrawListingLine(painter, a, b, ToQColor(line.color), line.style, metrics_);
    }
    // The lines of the claim under the mouse, drawn over the others.
    for (const std::size_t index : hotLines_) {
        const ListingRows::Line& line = rows_.Lines()[index];
        ListingMetrics wide = metrics_;
        // Only the line width follows from this cell size; the end points are worked out with the
        // unchanged metrics_ and stay in place.
        wide.cellPx *= 3;
        DrawListingLine(painter, QPointF(metrics_.X(line.x1), metrics_.Y(line.y1)),
                        QPointF(metrics_.X(line.x2), metrics_.Y(line.y2)), ToQColor(line.color),
                        LineStyle::kSolid, wide);
    }
}

void ListingWidget::SetZoom(double zoom) {
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    if (zoom == zoom_) return;
    // The current row stays where it stands in the view; without one in view, the top row.
    const int first = FirstVisibleDisplay();
    const int currentDisplay = DisplayOf(currentRow_);
    const bool current = currentDisplay >= first && currentDisplay < first + VisibleRows();
    const int anchor = current ? currentDisplay : first;
    // With 16 px rows and the view scrolled to 240, row 20 stands 80 px below the top. When rows
    // grow to 20 px, the new value is 400 - 80 = 320, and the row is again 80 px down.
    const double offset = current ? anchor * metrics_.rowPx - verticalScrollBar()->value() : 0.0;
    zoom_ = zoom;
    // Starts from the unscaled font each time, so that zoom factors do not multiply up.
    QFont font = ListingFont();
    font.setPointSizeF(font.pointSizeF() * zoom_);
    metrics_ = ScreenMetrics(font, viewport());
    FitContents();
    verticalScrollBar()->setValue(static_cast<int>(std::lround(anchor * metrics_.rowPx - offset)));
    viewport()->update();
}

void ListingWidget::ZoomBy(int steps) {
    // 0 steps return to the normal size; two steps up from there give 1.5625. SetZoom holds the
    // result within the limits.
    SetZoom(steps == 0 ? 1.0 : zoom_ * std::pow(kZoomStep, steps));
}

std::string ListingWidget::ToSvg() const {
    SvgCanvas picture;
    // Replays the recorded content, so zoom, selection and narrowing do not show in the picture.
    rows_.ReplayTo(picture);
    return picture.Render();
}

void ListingWidget::HoverAt(QPoint p) {
    std::vector<std::size_t> hot;
    const TextPoint at = PointAt(p);
    if (!narrowed_ && at.row < rows_.RowCount() && !rows_.Lines().empty()) {
        const std::int32_t x = static_cast<std::int32_t>((p.x() + horizontalScrollBar()->value()) /
                                                         metrics_.cellPx * kCellWidth);
        for (const ListingRows::Run& run : rows_.RunsOf(at.row)) {
            const auto width = static_cast<std::int32_t>(run.sjisText.size()) * kCellWidth;
            if (run.sjisText.empty() || x < run.x || x >= run.x + width) continue;
            // A line starts just above the left of its claim's label and ends just
            // below the right of the label it refers to.
            auto nearLabel = [&](std::int32_t lx, std::int32_t ly) {
                // For a label at x 400, y 1000 and 600 units wide, an end point counts from x 300
                // to 1100 and from y 900 to 1300.
                return lx >= run.x - kCellWidth && lx <= run.x + width + kCellWidth &&
                       ly >= run.y - kRowHeight / 2 && ly <= run.y + kRowHeight * 3 / 2;
            };
            for (std::size_t i = 0; i < rows_.Lines().size(); ++i) {
                const ListingRows::Line& line = rows_.Lines()[i];
                if (nearLabel(line.x1, line.y1) || nearLabel(line.x2, line.y2)) hot.push_back(i);
            }
            break;
        }
    }
    // Mouse moves come in great numbers; the view repaints only when the set of lines changes.
    // Away from a label the set is empty, which ends the highlight.
    if (hot == hotLines_) return;
    hotLines_ = std::move(hot);
    viewport()->update();
}

void ListingWidget::wheelEvent(QWheelEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        const int steps = event->angleDelta().y() / 120;
        // One notch of a common wheel is 120. Smaller turns give 0 steps, which ZoomBy would take
        // as a return to normal size, so they are dropped.
        if (steps != 0) ZoomBy(steps);
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void ListingWidget::leaveEvent(QEvent* event) {
    if (!hotLines_.empty()) {
        hotLines_.clear();
        viewport()->update();
    }
    QAbstractScrollArea::leaveEvent(event);
}

void ListingWidget::PaintSelection(QPainter& painter, int row, double top) const {
    if (selection_.Empty() || row < selection_.from.row || row > selection_.to.row) return;
    const int fromCell = row == selection_.from.row ? selection_.from.cell : 0;
    // A row selected through its end shows one cell more for its line end.
    const int toCell =
        row == selection_.to.row ? selection_.to.cell : rows_.TextOf(row).cellStart.back() + 1;
    // A selection from row 2, cell 4 to row 3, cell 0 fills row 2 from cell 4 through its line
    // end; on row 3 both cells are 0 and nothing is filled.
    if (toCell <= fromCell) return;
    painter.fillRect(QRectF(fromCell * metrics_.cellPx, top, (toCell - fromCell) * metrics_.cellPx,
                            metrics_.rowPx),
                     kSelectionBack);
}

void ListingWidget::PaintCurrentRow(QPainter& painter) const {
    const int display = DisplayOf(currentRow_);
    if (display < 0) return;
    const double top = display * metrics_.rowPx;
    const double width = std::max<double>(viewport()->width() + horizontalScrollBar()->value(),
                                          metrics_.X(rows_.Right()) + metrics_.cellPx * 2);
    painter.save();
    painter.setPen(QPen(QColor(0x30, 0x60, 0xC0), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(0.5, top + 0.5, width - 1, metrics_.rowPx - 1));
    painter.restore();
}

// -1 means no current row. The row is scrolled into view even when it is already current, while
// the signal is sent only for a change. A row hidden by narrowing can become current, but then
// nothing scrolls.
void ListingWidget::SetCurrentRow(int row) {
    row = rows_.RowCount() == 0 ? -1 : std::clamp(row, -1, rows_.RowCount() - 1);
    if (const int display = DisplayOf(row); display >= 0) {
        const int first = FirstVisibleDisplay();
        if (display < first || display >= first + VisibleRows())
            ScrollToDisplay(display - VisibleRows() / 2);
    }
    if (row == currentRow_) return;
    currentRow_ = row;
    viewport()->update();
    emit CurrentRowChanged(row);
}

void ListingWidget::SetSelection(const TextRange& range) {
    selection_ = range;
    if (selection_.to < selection_.from) std::swap(selection_.from, selection_.to);
    // The anchor is the start, so extending with Shift moves the end.
    anchor_ = selection_.from;
    viewport()->update();
    emit SelectionChanged();
}

void ListingWidget::SelectAll() { SetSelection(rows_.Everything()); }

void ListingWidget::Copy() {
    // Without a selection the text of PlainText is copied; an empty result leaves the clipboard as
    // it was.
    const QString text = selection_.Empty() ? PlainText() : SelectedText();
    if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

bool ListingWidget::FindNext(const QString& needle, bool backward) {
    // Going on from the far end of the selection, in the search's direction, keeps a repeated
    // search from finding the same match again. Without a selection the search starts at the top
    // row in view.
    const TextPoint from = selection_.Empty() ? TextPoint{FirstVisibleRow(), 0}
                           : backward         ? selection_.from
                                              : selection_.to;
    const auto found = rows_.Find(needle, from, backward);
    if (!found) return false;
    SetSelection(*found);
    SetCurrentRow(found->from.row);
    EnsureVisible(found->from);
    return true;
}

void ListingWidget::EnsureVisible(TextPoint point) {
    const int first = FirstVisibleDisplay();
    // The point may be the end behind the last row, which is treated as the last row here. A row
    // not shown gives -1, for which neither branch scrolls.
    const int display = DisplayOf(std::min(point.row, rows_.RowCount() - 1));
    if (display >= 0 && display < first) {
        ScrollToDisplay(display);
    } else if (display >= first + VisibleRows()) {
        // Puts the row at the bottom of the view: with 10 rows visible, place 30 makes 21 the
        // first.
        ScrollToDisplay(display - VisibleRows() + 1);
    }
    QScrollBar* h = horizontalScrollBar();
    const int x = static_cast<int>(point.cell * metrics_.cellPx);
    if (x < h->value()) {
        h->setValue(x);
    } else if (x > h->value() + viewport()->width() - metrics_.cellPx * 2) {
        h->setValue(x - viewport()->width() / 2);
    }
}

void ListingWidget::MoveCursor(TextPoint to, bool extend) {
    // RowCount() itself is allowed: it is the end of the listing, where cell 0 is the one
    // position.
    to.row = std::clamp(to.row, 0, rows_.RowCount());
    // A point past a row's text stands at its end.
    to.cell = to.row == rows_.RowCount()
                  ? 0
                  : std::clamp(to.cell, 0, rows_.TextOf(to.row).cellStart.back());
    // A plain move brings the anchor along and leaves an empty selection. When extending, the
    // anchor stays and the ends are put in order: anchor (5, 3) and a move to (2, 0) select (2, 0)
    // to (5, 3).
    if (!extend) anchor_ = to;
    selection_ = anchor_ < to ? TextRange{anchor_, to} : TextRange{to, anchor_};
    EnsureVisible(to);
    viewport()->update();
    emit SelectionChanged();
}

bool ListingWidget::ScrollKey(int key, Qt::KeyboardModifiers modifiers) {
    QScrollBar* v = verticalScrollBar();
    QScrollBar* h = horizontalScrollBar();
    const bool control = modifiers & Qt::ControlModifier;
    const int row = static_cast<int>(std::lround(metrics_.rowPx));
    const int cells = static_cast<int>(std::lround(metrics_.cellPx * 2));
    switch (key) {
        case Qt::Key_Up:
            // With a current row the arrows move it among the rows shown; otherwise they scroll by
            // one row. If narrowing hides the current row, its place is -1 and either arrow leads
            // to the first row shown.
            if (currentRow_ >= 0) {
                SetCurrentRow(RowAtDisplay(std::max(0, DisplayOf(currentRow_) - 1)));
            } else {
                v->setValue(v->value() - row);
            }
            return true;
        case Qt::Key_Down:
            if (currentRow_ >= 0) {
                SetCurrentRow(RowAtDisplay(std::min(ShownCount() - 1, DisplayOf(currentRow_) + 1)));
            } else {
                v->setValue(v->value() + row);
            }
            return true;
        case Qt::Key_Left:
            h->setValue(h->value() - cells);
            return true;
        case Qt::Key_Right:
            h->setValue(h->value() + cells);
            return true;
        case Qt::Key_PageUp:
            v->setValue(v->value() - viewport()->height());
            return true;
        case Qt::Key_PageDown:
            v->setValue(v->value() + viewport()->height());
            return true;
        case Qt::Key_Home:
            v->setValue(v->minimum());
            h->setValue(h->minimum());
            return true;
        case Qt::Key_End:
            // End brings the left edge back; Ctrl+End also goes to the last row.
            if (control) v->setValue(v->maximum());
            h->setValue(h->minimum());
            return true;
        case Qt::Key_Delete:
            h->setValue(h->value() + viewport()->width() / 5);
            return true;
        case Qt::Key_Insert:
            h->setValue(h->value() - viewport()->width() / 5);
            return true;
        default:
            return false;
    }
}

void ListingWidget::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        Copy();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
        return;
    }
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Without a current row, Enter acts on the start of the selection, or on the anchor when
        // nothing is selected.
        const int row = currentRow_ >= 0     ? currentRow_
                        : selection_.Empty() ? anchor_.row
                                             : selection_.from.row;
        if (row < rows_.RowCount()) emit RowActivated(row);
        return;
    }
    // Must come before ScrollKey, which would take the same keys for scrolling without looking at
    // Shift.
    if (mods & Qt::ShiftModifier) {
        // Shift with a movement key extends the selection from its anchor.
        TextPoint to = anchor_ == selection_.from ? selection_.to : selection_.from;
        const int rowEnd = rows_.TextOf(to.row).cellStart.back();
        // The end that moves is the one opposite the anchor. The steps may leave the listing or
        // the row, since MoveCursor brings the point back inside.
        switch (event->key()) {
            case Qt::Key_Up:
                --to.row;
                break;
            case Qt::Key_Down:
                ++to.row;
                break;
            case Qt::Key_Left:
                to.cell = std::max(0, to.cell - 1);
                break;
            case Qt::Key_Right:
                ++to.cell;
                break;
            case Qt::Key_PageUp:
                to.row -= VisibleRows();
                break;
            case Qt::Key_PageDown:
                to.row += VisibleRows();
                break;
            case Qt::Key_Home:
                to = (mods & Qt::ControlModifier) ? TextPoint{0, 0} : TextPoint{to.row, 0};
                break;
            case Qt::Key_End:
                to = (mods & Qt::ControlModifier) ? TextPoint{rows_.RowCount(), 0}
                                                  : TextPoint{to.row, rowEnd};
                break;
            default:
                QAbstractScrollArea::keyPressEvent(event);
                return;
        }
        MoveCursor(to, true);
        return;
    }
    if (ScrollKey(event->key(), mods)) return;
    QAbstractScrollArea::keyPressEvent(event);
}

void ListingWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    dragging_ = true;
    const TextPoint at = PointAt(event->position().toPoint());
    // With Shift held the earlier anchor stays, and the click extends the selection to here.
    MoveCursor(at, event->modifiers() & Qt::ShiftModifier);
    if (at.row < rows_.RowCount()) SetCurrentRow(at.row);
}

void ListingWidget::mouseMoveEvent(QMouseEvent* event) {
    // While dragging, lines are not highlighted; the move only extends the selection.
    if (dragging_ && (event->buttons() & Qt::LeftButton)) {
        MoveCursor(PointAt(event->position().toPoint()), true);
        return;
    }
    HoverAt(event->position().toPoint());
    QAbstractScrollArea::mouseMoveEvent(event);
}

void ListingWidget::mouseReleaseEvent(QMouseEvent* event) {
    dragging_ = false;
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void ListingWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const TextPoint at = PointAt(event->position().toPoint());
    if (at.row < rows_.RowCount()) emit RowActivated(at.row);
}

void ListingWidget::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* copy = menu.addAction(QStringLiteral("コピー(&C)"), this, &ListingWidget::Copy);
    // Shows the key in the menu; while the menu is closed, keyPressEvent handles it.
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(rows_.RowCount() > 0);
    QAction* all =
        menu.addAction(QStringLiteral("すべて選択(&A)"), this, &ListingWidget::SelectAll);
    all->setShortcut(QKeySequence::SelectAll);
    if (menuExtras_) {
        menu.addSeparator();
        // The menu lives only until exec returns, so the callback must not keep the reference.
        menuExtras_(menu);
    }
    menu.exec(event->globalPos());
}

}  // namespace kiran::gui
