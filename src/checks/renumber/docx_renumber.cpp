#include "checks/renumber/docx_renumber.h"

#include "common/unicode.h"

namespace kiran {
namespace {

constexpr std::string_view kOpen = "【";
constexpr std::string_view kClose = "】";

// A run holding `text`, with the run properties of `like` when it has any.
void FillRun(const DocxBody& body, pugi::xml_node run, pugi::xml_node like,
             const std::string& text) {
    const pugi::xml_node properties = like.child(body.Name("rPr").c_str());
    if (properties) run.append_copy(properties);
    run.append_child(body.Name("t").c_str()).text().set(text.c_str());
}

// The run that holds a line's first text element, if any.
pugi::xml_node FirstRun(const DocxLine& line) {
    for (const DocxPiece& piece : line.pieces) {
        if (piece.text) return piece.text.parent();
    }
    return {};
}

bool ReplaceTag(DocxLine& line, const std::string& number) {
    const std::size_t open = line.text.find(kOpen);
    const std::size_t close = open == std::string::npos ? open : line.text.find(kClose, open);
    if (close == std::string::npos) return false;
    const std::size_t start = open + kOpen.size();
    if (line.text.compare(start, close - start, number) == 0) return true;
    return ReplaceInLine(line, start, close - start, number);
}

bool InsertNumber(const DocxBody& body, const DocxLine& line, const std::string& numberLine) {
    const pugi::xml_node first = FirstRun(line);
    if (!line.afterBreak) {
        // A paragraph of its own, as the number line stands alone in the text.
        pugi::xml_node paragraph =
            line.paragraph.parent().insert_child_before(body.Name("p").c_str(), line.paragraph);
        FillRun(body, paragraph.append_child(body.Name("r").c_str()), first, numberLine);
        return true;
    }
    // After a line break inside a paragraph: the number and a break start that line.
    if (!first) return false;
    pugi::xml_node run = first.parent().insert_child_before(body.Name("r").c_str(), first);
    FillRun(body, run, first, numberLine);
    run.append_child(body.Name("br").c_str());
    return true;
}

}  // namespace

void DocxEditSink::WriteNumberLine(std::string_view line, std::string_view numberText,
                                   bool replacesTag) {
    edits_.push_back({line_, std::string(line), std::string(numberText), replacesTag});
}

bool ApplyNumberEdits(DocxBody& body, const std::vector<DocxNumberEdit>& edits) {
    for (const DocxNumberEdit& edit : edits) {
        if (edit.line >= body.lines.size()) return false;
        DocxLine& line = body.lines[edit.line];
        const bool done = edit.replacesTag ? ReplaceTag(line, SjisToUtf8(edit.numberText))
                                           : InsertNumber(body, line, SjisToUtf8(edit.numberLine));
        if (!done) return false;
    }
    return true;
}

}  // namespace kiran
