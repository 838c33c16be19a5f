// Renumbering a Word (.docx) document in its own form: the renumbering reads
// the working text as for any document, and what it would write as a number
// line becomes a change of the paragraph's tag inside the document, or a new
// paragraph holding the number. Everything else in the document stays.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "checks/renumber/renumberer.h"
#include "document/docx_text.h"

namespace kiran {

struct DocxNumberEdit {
    std::size_t line = 0;    // of the working text
    std::string numberLine;  // Windows-31J, as the renumbering writes it
    std::string numberText;  // Windows-31J
    bool replacesTag = false;
};

// Keeps the number lines the renumbering writes, by the line being read;
// the rest of its text is not needed.
class DocxEditSink : public LineSink {
  public:
    // Called before each line is handed to the renumbering.
    void NextLine() { ++line_; }
    void WriteLine(std::string_view) override {}
    void WriteNumberLine(std::string_view line, std::string_view numberText,
                         bool replacesTag) override;
    const std::vector<DocxNumberEdit>& Edits() const { return edits_; }

  private:
    std::size_t line_ = static_cast<std::size_t>(-1);
    std::vector<DocxNumberEdit> edits_;
};

// Makes the edits in the body whose lines are those of the working text: a
// replaced tag gets the new number in the runs it stands in (the first run
// keeps its formatting), a new number becomes a paragraph of its own before
// its line (or the start of that line after a line break). False when an
// edit cannot be made; the body may then be partly changed.
bool ApplyNumberEdits(DocxBody& body, const std::vector<DocxNumberEdit>& edits);

}  // namespace kiran
