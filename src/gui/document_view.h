// The document view beside the listing: the working text read-only, laid out
// in the layout lines of the filing format (36 full-width characters, cut
// where the checks' count cuts), a ruler with the 頁/行 of every layout line,
// the finding's layout line highlighted and its characters marked.
#pragma once

#include <QPlainTextEdit>
#include <QWidget>
#include <functional>

#include "session/document_map.h"

class QLabel;
class QMenu;

namespace kiran::gui {

class DocumentText;

class DocumentView : public QWidget {
    Q_OBJECT
  public:
    explicit DocumentView(QWidget* parent = nullptr);

    // Shows `map` (read from `name`); `converted` says that it is the working
    // text of a converted document rather than the document itself.
    void ShowDocument(const DocumentMap& map, const QString& name, bool converted);
    // Scrolls layout line `layoutLine` into the middle and highlights it, with
    // the occurrence of `marked` (UTF-16, may be empty) in its document line
    // nearest to it marked; false when the document has no such line.
    bool GoToLayoutLine(std::int32_t layoutLine, const QString& marked = {});

    // 0-based layout row highlighted (layout line - 1), -1 for none.
    int HighlightedRow() const { return highlighted_; }
    // The layout line of the highlighted row, 0 for none.
    std::int32_t HighlightedLayoutLine() const { return highlighted_ + 1; }
    // The marked characters, empty when none.
    QString MarkedText() const;
    QString Caption() const;
    QPlainTextEdit* Text() const;
    // The ruler's text at a row: page and line of that layout line.
    QString RulerOf(int row) const;
    const DocumentMap& Map() const { return map_; }
    // The document line (0-based) a row of the view belongs to.
    int DocumentLineOf(int row) const;

    // Entries the context menu of the text adds after its own (open in the
    // editor, say); `layoutLine` is the one under the pointer.
    void SetMenuExtras(std::function<void(QMenu&, std::int32_t layoutLine)> addExtras) {
        menuExtras_ = std::move(addExtras);
    }

    // Hides the view (閉じる, Esc).
    void CloseView();

  signals:
    void Closed();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    DocumentText* text_;
    QLabel* caption_;
    DocumentMap map_;  // the text shown, with the layout lines of each line
    int highlighted_ = -1;
    int markFrom_ = -1;  // document positions of the marked characters
    int markTo_ = -1;
    std::function<void(QMenu&, std::int32_t)> menuExtras_;
    friend class DocumentText;
};

}  // namespace kiran::gui
