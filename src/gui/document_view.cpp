#include "gui/document_view.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>

#include "document/layout.h"
#include "gui/gui_font.h"
#include "gui/gui_text.h"

namespace kiran::gui {
namespace {

const QColor kLineBack(0xFF, 0xF0, 0x99);  // the finding's layout line
const QColor kMarkBack(0xFF, 0xB0, 0x40);  // its characters

}  // namespace

// The text with its ruler in the left margin, as an editor shows line numbers.
class DocumentText : public QPlainTextEdit {
  public:
    explicit DocumentText(DocumentView& view) : QPlainTextEdit(&view), view_(view) {
        setReadOnly(true);
        setObjectName(QStringLiteral("txtDocument"));
        // One block per layout line: the view never wraps on its own.
        setLineWrapMode(QPlainTextEdit::NoWrap);
        // The last lines can stand in the middle too.
        setCenterOnScroll(true);
        ruler_ = new Ruler(*this);
        connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { FitMargin(); });
        connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
            if (dy != 0) {
                ruler_->scroll(0, dy);
            } else {
                ruler_->update(0, rect.y(), ruler_->width(), rect.height());
            }
        });
        // Once the user scrolls, a resize no longer pulls the finding back.
        connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
                [this] { keepCentred_ = false; });
        FitMargin();
    }

    int RulerWidth() const {
        // Sized for a four-digit page and a two-digit line, plus 8 pixels of space, in the
        // editor's current font.
        return fontMetrics().horizontalAdvance(QStringLiteral("9999頁29行")) + 8;
    }

    // Centres the cursor now and again whenever the view changes its size
    // (the first open lays the pane out after it has been asked to scroll).
    void CentreCursor() {
        keepCentred_ = true;
        centerCursor();
        ensureCursorVisible();  // sideways too, on a line wider than the view
    }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QPlainTextEdit::resizeEvent(event);
        const QRect area = contentsRect();
        ruler_->setGeometry(QRect(area.left(), area.top(), RulerWidth(), area.height()));
        if (keepCentred_) {
            centerCursor();
            ensureCursorVisible();
        }
    }
    void wheelEvent(QWheelEvent* event) override {
        keepCentred_ = false;
        QPlainTextEdit::wheelEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        // Esc belongs to the view, which closes.
        if (event->key() == Qt::Key_Escape) {
            event->ignore();
            return;
        }
        keepCentred_ = false;
        QPlainTextEdit::keyPressEvent(event);
    }
    void contextMenuEvent(QContextMenuEvent* event) override {
        std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
        if (view_.menuExtras_) {
            const int row = cursorForPosition(event->pos()).blockNumber();
            menu->addSeparator();
            view_.menuExtras_(*menu, row + 1);
        }
        menu->exec(event->globalPos());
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
        QTextBlock block = firstVisibleBlock();
        double top = blockBoundingGeometry(block).translated(contentOffset()).top();
        while (block.isValid() && top <= ruler.height()) {
            const double height = blockBoundingRect(block).height();
            const int row = block.blockNumber();
            if (block.isVisible() && top + height >= 0) {
                // A line's first layout line darker than those it runs on into.
                const bool continued =
                    row > 0 && view_.DocumentLineOf(row - 1) == view_.DocumentLineOf(row);
                painter.setPen(continued ? QColor(0xA0, 0xA0, 0xA0) : QColor(0x50, 0x50, 0x50));
                painter.drawText(QRectF(0, top, ruler.width() - 4, fontMetrics().height()),
                                 Qt::AlignRight, view_.RulerOf(row));
            }
            top += height;
            block = block.next();
        }
    }

    DocumentView& view_;
    Ruler* ruler_;
    bool keepCentred_ = false;
};

DocumentView::DocumentView(QWidget* parent) : QWidget(parent), caption_(new QLabel(this)) {
    setObjectName(QStringLiteral("DocumentView"));
    text_ = new DocumentText(*this);
    text_->setFont(ListingFont());
    caption_->setObjectName(QStringLiteral("lblDocument"));
    caption_->setWordWrap(true);
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    close->setObjectName(QStringLiteral("comDocumentClose"));
    connect(close, &QPushButton::clicked, this, &DocumentView::CloseView);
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

void DocumentView::CloseView() {
    hide();
    emit Closed();
}

void DocumentView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        CloseView();
        return;
    }
    QWidget::keyPressEvent(event);
}

void DocumentView::ShowDocument(const DocumentMap& map, const QString& name, bool converted) {
    map_ = map;
    QString all;
    for (std::size_t r = 0; r < map_.Rows().size(); ++r) {
        const LayoutRow& row = map_.Rows()[r];
        const std::string& line = map_.Lines()[static_cast<std::size_t>(row.line)].sjisText;
        if (r > 0) all += QLatin1Char('\n');
        all += FromSj(std::string_view(line).substr(row.byteFrom, row.byteTo - row.byteFrom));
    }
    text_->setPlainText(all);
    text_->setExtraSelections({});
    highlighted_ = -1;
    markFrom_ = markTo_ = -1;
    caption_->setText(
        converted ? QStringLiteral("[ %1 ] の変換後の作業テキスト（読み取り専用）").arg(name)
                  : QStringLiteral("[ %1 ]（読み取り専用）").arg(name));
}

int DocumentView::DocumentLineOf(int row) const {
    if (row < 0 || row >= static_cast<int>(map_.Rows().size())) return -1;
    return map_.Rows()[static_cast<std::size_t>(row)].line;
}

bool DocumentView::GoToLayoutLine(std::int32_t layoutLine, const QString& marked) {
    const int rows = static_cast<int>(map_.Rows().size());
    if (rows == 0 || layoutLine < 1) return false;
    // A position past the end (a count written after the last line) shows the last line.
    highlighted_ = std::min(layoutLine, static_cast<std::int32_t>(rows)) - 1;
    const QTextBlock block = text_->document()->findBlockByNumber(highlighted_);

    QList<QTextEdit::ExtraSelection> marks;
    QTextEdit::ExtraSelection line;
    line.format.setBackground(kLineBack);
    line.format.setProperty(QTextFormat::FullWidthSelection, true);
    line.cursor = QTextCursor(block);
    marks.append(line);

    markFrom_ = markTo_ = -1;
    if (!marked.isEmpty()) {
        // The document line as one text, with where each of its rows starts in it.
        const int docLine = DocumentLineOf(highlighted_);
        int firstRow = highlighted_;
        while (firstRow > 0 && DocumentLineOf(firstRow - 1) == docLine) --firstRow;
        QString whole;
        std::vector<int> rowStart;
        std::vector<int> rowPosition;
        for (int r = firstRow; r < rows && DocumentLineOf(r) == docLine; ++r) {
            const QTextBlock b = text_->document()->findBlockByNumber(r);
            rowStart.push_back(static_cast<int>(whole.size()));
            rowPosition.push_back(b.position());
            whole += b.text();
        }
        const int here = rowStart[static_cast<std::size_t>(highlighted_ - firstRow)];
        const int hereEnd = highlighted_ - firstRow + 1 < static_cast<int>(rowStart.size())
                                ? rowStart[static_cast<std::size_t>(highlighted_ - firstRow + 1)]
                                : static_cast<int>(whole.size());
        // The occurrence on the finding's layout line, else the nearest one before it.
        int best = -1;
        for (int at = whole.indexOf(marked); at >= 0; at = whole.indexOf(marked, at + 1)) {
            if (at < hereEnd && at + marked.size() > here) {
                best = at;
                break;
            }
            if (at < here || best < 0) best = at;
            if (at >= hereEnd) break;
        }
        if (best >= 0) {
            auto position = [&](int offset) {
                std::size_t r = 0;
                while (r + 1 < rowStart.size() && rowStart[r + 1] <= offset) ++r;
                // An end that falls on a row's start stays at the end of the row before.
                if (r > 0 && rowStart[r] == offset && offset > best) --r;
                return rowPosition[r] + offset - rowStart[r];
            };
            markFrom_ = position(best);
            markTo_ = position(best + static_cast<int>(marked.size()));
            QTextEdit::ExtraSelection word;
            word.format.setBackground(kMarkBack);
            word.format.setFontUnderline(true);
            word.cursor = QTextCursor(text_->document());
            word.cursor.setPosition(markFrom_);
            word.cursor.setPosition(markTo_, QTextCursor::KeepAnchor);
            marks.append(word);
        }
    }
    text_->setExtraSelections(marks);
    // The cursor on the marked characters where they stand on this line, so
    // that a long line scrolls sideways to them.
    QTextCursor cursor(block);
    const int blockEnd = block.position() + block.length() - 1;
    if (markTo_ > block.position() && markTo_ <= blockEnd) {
        cursor.setPosition(markTo_);
    } else if (markFrom_ >= block.position() && markFrom_ <= blockEnd) {
        cursor.setPosition(markFrom_);
    }
    text_->setTextCursor(cursor);
    text_->CentreCursor();
    return true;
}

QString DocumentView::MarkedText() const {
    if (markFrom_ < 0) return {};
    QTextCursor cursor(text_->document());
    cursor.setPosition(markFrom_);
    cursor.setPosition(markTo_, QTextCursor::KeepAnchor);
    // A mark across two layout lines reads as one word.
    return cursor.selectedText().remove(QChar::ParagraphSeparator);
}

QString DocumentView::RulerOf(int row) const {
    if (row < 0 || row >= static_cast<int>(map_.Rows().size())) return {};
    const PagePosition at = PositionOf(row + 1);
    return QStringLiteral("%1頁%2行").arg(at.page).arg(at.line, 2);
}

}  // namespace kiran::gui
