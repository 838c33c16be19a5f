// The document view beside the listing: the working text read-only, a ruler
// with the 頁/行 of the filing layout at every line, and the line of the
// finding the user opened highlighted.
#pragma once

#include <QPlainTextEdit>
#include <QWidget>

#include "session/document_map.h"

class QLabel;

namespace kiran::gui {

class DocumentText;

class DocumentView : public QWidget {
    Q_OBJECT
  public:
    explicit DocumentView(QWidget* parent = nullptr);

    // Shows `map` (read from `name`); `converted` says that it is the working
    // text of a converted document rather than the document itself.
    void ShowDocument(const DocumentMap& map, const QString& name, bool converted);
    // Scrolls to the line holding `layoutLine` and highlights it; false when
    // the document has no such line.
    bool GoToLayoutLine(std::int32_t layoutLine);

    // 0-based line highlighted, -1 for none.
    int HighlightedLine() const { return highlighted_; }
    QString Caption() const;
    QPlainTextEdit* Text() const;
    // The ruler's text at a line: page and line of its first layout line.
    QString RulerOf(int line) const;

  signals:
    void Closed();

  private:
    DocumentText* text_;
    QLabel* caption_;
    DocumentMap map_;  // the text shown, with the layout lines of each line
    int highlighted_ = -1;
    friend class DocumentText;
};

}  // namespace kiran::gui
