// The listing `pct` in its frame `pctBase`: a ListingCanvas that keeps what the
// tasks write row by row and paints only the rows in view, so a listing of any
// length opens and scrolls at once. Its text can be selected with the mouse or
// the keyboard, copied as the command line's text output and searched.
#pragma once

#include <QAbstractScrollArea>
#include <functional>
#include <string>
#include <vector>

#include "gui/listing_painter.h"
#include "gui/listing_rows.h"
#include "listing/listing_canvas.h"

class QMenu;

namespace kiran::gui {

class ListingWidget : public QAbstractScrollArea, public ListingCanvas {
    Q_OBJECT
  public:
    explicit ListingWidget(QWidget* parent = nullptr);

    void Clear() override;
    void DrawText(std::int32_t x, std::int32_t y, std::string_view sjisText, Rgb color) override;
    void DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Rgb color,
                  LineStyle style) override;
    void Refresh() override;

    // Scroll ranges for what was drawn: the end of the listing is its last row.
    void FitContents();

    const ListingRows& Rows() const { return rows_; }
    const ListingMetrics& Metrics() const { return metrics_; }
    // All text of the listing, as the command line prints it.
    QString PlainText() const { return rows_.TextIn(rows_.Everything()); }

    const TextRange& Selection() const { return selection_; }
    void SetSelection(const TextRange& range);
    QString SelectedText() const { return rows_.TextIn(selection_); }
    void SelectAll();
    // Puts the selected text (all text when nothing is selected) on the clipboard.
    void Copy();
    // Selects the next (previous) match after (before) the selection and
    // scrolls to it; false when the text is nowhere.
    bool FindNext(const QString& needle, bool backward = false);

    // The keys every control of the result window passes on: arrows, pages,
    // Home (top left), End (left edge), Ctrl+Home, Ctrl+End (last row), Insert
    // and Delete (a fifth of the width left and right); false for any other key.
    bool ScrollKey(int key, Qt::KeyboardModifiers modifiers);
    // Rows are the listing's own, also while only some of them are shown.
    void ScrollToRow(int row);
    int FirstVisibleRow() const;
    int VisibleRows() const;

    // Shows only `rows` (sorted), as a problems panel narrows its file; the
    // claims diagram's lines are left out meanwhile. ShowAllRows goes back.
    void ShowOnlyRows(std::vector<int> rows);
    void ShowAllRows();
    bool ShowsOnlySome() const { return narrowed_; }
    // Whether `row` is shown.
    bool RowShown(int row) const { return DisplayOf(row) >= 0; }
    // The current row, drawn with a frame: set by a click, moved by Up and
    // Down, opened by Enter; -1 for none (Up and Down then scroll).
    int CurrentRow() const { return currentRow_; }
    // Makes `row` current and scrolls it into view when it is not.
    void SetCurrentRow(int row);
    // Row and cell under a point of the viewport.
    TextPoint PointAt(QPoint viewportPoint) const;

    // Text size against the normal one: Ctrl+wheel, Ctrl+plus and Ctrl+minus
    // change it in steps, Ctrl+0 goes back; the top row stays in view.
    void SetZoom(double zoom);
    double Zoom() const { return zoom_; }
    void ZoomBy(int steps);

    // The listing as an SVG picture, as the command line's --diagram writes it.
    std::string ToSvg() const;

    // Indexes into Rows().Lines() of the lines drawn wide: those of the claim
    // label under the mouse.
    const std::vector<std::size_t>& HighlightedLines() const { return hotLines_; }
    // Highlights the lines of the label under a viewport point.
    void HoverAt(QPoint viewportPoint);

    // Entries of the context menu after コピー and すべて選択 (find, for example).
    void SetMenuExtras(std::function<void(QMenu&)> addExtras) {
        menuExtras_ = std::move(addExtras);
    }

  signals:
    void SelectionChanged();
    void CurrentRowChanged(int row);
    // A row double-clicked, or Enter pressed on the row of the selection.
    void RowActivated(int row);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    // Rows as shown: the n-th shown row, and where a row is shown (-1: not).
    int ShownCount() const;
    int RowAtDisplay(int display) const;
    int DisplayOf(int row) const;
    int FirstVisibleDisplay() const;
    void ScrollToDisplay(int display);
    void MoveCursor(TextPoint to, bool extend);
    void EnsureVisible(TextPoint point);
    void PaintSelection(QPainter& painter, int row, double top) const;
    void PaintCurrentRow(QPainter& painter) const;

    ListingRows rows_;
    ListingMetrics metrics_;
    TextRange selection_;
    TextPoint anchor_;
    int currentRow_ = -1;
    bool narrowed_ = false;
    std::vector<int> shownRows_;
    bool dragging_ = false;
    std::function<void(QMenu&)> menuExtras_;
    double zoom_ = 1.0;
    std::vector<std::size_t> hotLines_;
};

}  // namespace kiran::gui
