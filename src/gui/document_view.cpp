/*
 * Shows a document read-only beside a ruler giving the page and line of each text line.
 * ShowDocument copies the map and fills the editor with one block per map line, so a block number
 * is also an index into map_.Lines(). RulerOf turns that index into a page and line, while
 * GoToLayoutLine goes from a layout line back to the block. The ruler lies over the editor's left
 * margin and is redrawn from the editor's updateRequest signal.
 */
#include "gui/document_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

#include "document/layout.h"
#include "gui/gui_font.h"
#include "gui/gui_text.h"

namespace kiran::gui {

// The text with its ruler in the left margin, as an editor shows line numbers.
class DocumentText : public QPlainTextEdit {
  public:
    explicit DocumentText(DocumentView& view) : QPlainTextEdit(&view), view_(view) {
        setReadOnly(true);
        setObjectName(QStringLiteral("txtDocument"));
        // ruler_ has no initial value and resizeEvent uses it, so it is made before FitMargin
        // changes the margins.
        ruler_ = new Ruler(*this);
        connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { FitMargin(); });
        connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
            // A vertical scroll shifts the pixels already drawn, leaving just the uncovered strip
            // to paint; otherwise the changed rows are repainted.
            if (dy != 0) {
                ruler_->scroll(0, dy);
            } else {
                ruler_->update(0, rect.y(), ruler_->width(), rect.height());
            }
        });
        FitMargin();
    }

    int RulerWidth() const {
        // Sized for a four-digit page and a two-digit line, plus 8 pixels of space, in the
        // editor's current font.
        return fontMetrics().horizontalAdvance(QStringLiteral("9999頁29行")) + 8;
    }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QPlainTextEdit::resizeEvent(event);
        const QRect area = contentsRect();
        // A child of the editor, not of its viewport, so it has to be placed over the margin by
        // hand at each resize.
        ruler_->setGeometry(QRect(area.left(), area.top(), RulerWidth(), area.height()));
    }

  private:
    // Hands its painting to DocumentText, because the block geometry functions it needs are
    // protected in QPlainTextEdit.
    class Ruler : public QWidget {
      public:
        explicit Ruler(DocumentText& text) : QWidget(&text), text_(text) {}
        QSize sizeHint() const override { return QSize(text_.RulerWidth(), 0); }

      protected:
        void paintEvent(QPaintEvent*) override { text_.PaintRuler(*this); }

      private:
        DocumentText& text_;
    };

    void FitMargin() { setViewportMargins(RulerWidth(), 0, 0, 0); }

    void PaintRuler(QWidget& ruler) {
        QPainter painter(&ruler);
        painter.fillRect(ruler.rect(), QColor(0xF0, 0xF0, 0xF0));
        painter.setPen(Qt::darkGray);
        // Starts at the first visible block and stops below the ruler's bottom edge, so the cost
        // depends on the rows on screen and not on the length of the document.
        QTextBlock block = firstVisibleBlock();
        double top = blockBoundingGeometry(block).translated(contentOffset()).top();
        while (block.isValid() && top <= ruler.height()) {
            const double height = blockBoundingRect(block).height();
            if (block.isVisible() && top + height >= 0) {
                // The label gets the height of one row while top advances by the whole block, so a
                // wrapped line carries its number once, at its first row.
                painter.drawText(QRectF(0, top, ruler.width() - 4, fontMetrics().height()),
                                 Qt::AlignRight, view_.RulerOf(block.blockNumber()));
            }
            top += height;
            block = block.next();
        }
    }

    DocumentView& view_;
    Ruler* ruler_;
};

DocumentView::DocumentView(QWidget* parent) : QWidget(parent), caption_(new QLabel(this)) {
    setObjectName(QStringLiteral("DocumentView"));
    text_ = new DocumentText(*this);
    text_->setFont(ListingFont());
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    caption_->setObjectName(QStringLiteral("lblDocument"));
    caption_->setWordWrap(true);
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    close->setObjectName(QStringLiteral("comDocumentClose"));
    // The view is hidden, not destroyed, so its text and highlight remain if it is shown again.
    connect(close, &QPushButton::clicked, this, [this] {
        hide();
        emit Closed();
    });
    auto* top = new QHBoxLayout;
    top->addWidget(caption_, 1);
    top->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(text_, 1);
}

QPlainTextEdit* DocumentView::Text() const { return text_; }

QString DocumentView::Caption() const { return caption_->text(); }

void DocumentView::ShowDocument(const DocumentMap& map, const QString& name, bool converted) {
    // The ruler reads map_, so it is replaced before the text it describes.
    map_ = map;
    QString all;
    for (const DocumentLine& line : map_.Lines()) {
        // The break goes before each line but the first: 3 lines give 2 breaks and 3 blocks. A
        // break after the last would add a block with no map line.
        if (&line != &map_.Lines().front()) all += QLatin1Char('\n');
        all += FromSj(line.sjisText);
    }
    text_->setPlainText(all);
    highlighted_ = -1;
    caption_->setText(
        converted ? QStringLiteral("[ %1 ] の変換後の作業テキスト（読み取り専用）").arg(name)
                  : QStringLiteral("[ %1 ]（読み取り専用）").arg(name));
}

bool DocumentView::GoToLayoutLine(std::int32_t layoutLine) {
    const int line = map_.LineOfLayout(layoutLine);
    // An unknown layout line leaves the earlier highlight and scroll position as they are.
    if (line < 0) return false;
    highlighted_ = line;
    const QTextBlock block = text_->document()->findBlockByNumber(highlighted_);
    QTextCursor cursor(block);
    // centerCursor scrolls to the cursor, so the cursor is set first.
    text_->setTextCursor(cursor);
    text_->centerCursor();
    QTextEdit::ExtraSelection mark;
    mark.format.setBackground(QColor(0xFF, 0xF0, 0x99));
    // A full-width format needs just a position, so a cursor without a selection is enough to
    // colour the row.
    mark.format.setProperty(QTextFormat::FullWidthSelection, true);
    mark.cursor = cursor;
    // Replaces the earlier list, so one mark at most is shown.
    text_->setExtraSelections({mark});
    return true;
}

QString DocumentView::RulerOf(int line) const {
    // An editor without text still has block 0, which an empty map has no line for.
    if (line < 0 || line >= static_cast<int>(map_.Lines().size())) return {};
    const PagePosition at =
        PositionOf(map_.Lines()[static_cast<std::size_t>(line)].firstLayoutLine);
    return QStringLiteral("%1頁%2行").arg(at.page).arg(at.line, 2);
}

}  // namespace kiran::gui
