/*
 * Turns the body of a Word package into a Windows-31J working text. ReadDocxBody extracts and
 * parses the body part; WriteDocxWorkingText then sends its lines through the conversion used for
 * UTF-8 text and records which paragraph each came from. A fault reported by the first step
 * selects the refusal that DocxFaultMessage words.
 */
#include "document/docx_input.h"

#include <sstream>

#include "common/unicode.h"
#include "document/unicode_input.h"

namespace kiran {

std::unique_ptr<DocxBody> ReadDocxBody(const DocxPackage& package, DocxFault& fault) {
    std::optional<std::string> xml = package.Read(kDocxBodyPart, fault);
    if (!xml) return nullptr;
    return ParseDocxBody(std::move(*xml), fault);
}

bool WriteDocxWorkingText(const DocxBody& body, std::ostream& out, UnicodeSource& unicode,
                          DocxSource& source) {
    std::string utf8;
    source.paragraphOfLine.clear();
    source.paragraphOfLine.reserve(body.lines.size());
    for (const DocxLine& line : body.lines) {
        // A line end inside an element's text would shift every later line off its paragraph.
        for (const char c : line.text) utf8.push_back(c == '\r' || c == '\n' ? ' ' : c);
        utf8.append("\r\n");
        // One entry per CR LF written, so the 0-based line number is the index: lines from
        // paragraphs 0, 0 and 2 give {0, 0, 2}.
        source.paragraphOfLine.push_back(line.paragraphIndex);
    }
    std::istringstream in(std::move(utf8));
    // The conversion of a UTF-8 text, replaced characters and their notes included.
    const bool done = WriteUnicodeWorkingText(in, UnicodeForm::kUtf8, out, unicode);
    // Flushing first makes a write error still held back by buffering count as failure.
    return done && static_cast<bool>(out.flush());
}

std::string DocxFaultMessage(DocxFault fault, const std::string& path) {
    const std::string name = Sj("[ ") + Utf8ToSjis(path) + Sj(" ]");
    switch (fault) {
        case DocxFault::kCannotRead:
            return name + Sj("を読めませんので、処理しません");
        case DocxFault::kNotZip:
            return name + Sj("はWord文書（.docx）の形式ではありませんので、処理しません");
        case DocxFault::kTooManyParts:
            return name + Sj("は部品が多すぎます（１００００個まで）ので、処理しません");
        case DocxFault::kNoBody:
            return name + Sj("には本文（word/document.xml）がありませんので、処理しません");
        case DocxFault::kPartTooLarge:
            return name + Sj("の本文が大きすぎます（３２ＭＢまで）ので、処理しません");
        case DocxFault::kBrokenPart:
            return name + Sj("の本文を展開できません（壊れているか暗号化されています）ので、"
                             "処理しません");
        // These share the closing message; kNone lands here too, so ask for a message only after a
        // failure.
        case DocxFault::kBadXml:
        case DocxFault::kNotDocument:
        case DocxFault::kNone:
            break;
    }
    return name + Sj("の本文（word/document.xml）が壊れていますので、処理しません");
}

}  // namespace kiran
