// The text of a Word body part (word/document.xml) as the lines of a working
// text: each paragraph (w:p) gives one line, or more where a line break
// (w:br, w:cr) stands inside it. Runs are joined, a field gives its result and
// not its code, deleted text and ruby readings are left out, a tab stays a
// tab, and tables and text boxes give their paragraphs where they stand (a
// text box's after the paragraph that holds it). Each line keeps the text
// elements it was made from, so a rewrite can change its characters in place.
#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/docx_package.h"

namespace kiran {

// UTF-8 bytes `start` to `start + size` of a line came from the element
// `text` (a w:t); a tab or hyphen has no element.
struct DocxPiece {
    pugi::xml_node text;
    std::size_t start = 0;
    std::size_t size = 0;
};

struct DocxLine {
    pugi::xml_node paragraph;
    std::uint32_t paragraphIndex = 0;  // of the paragraph in reading order
    bool afterBreak = false;           // starts at a line break inside its paragraph
    std::string text;                  // UTF-8
    std::vector<DocxPiece> pieces;
};

struct DocxBody {
    std::string buffer;  // the part's bytes, parsed in place
    pugi::xml_document xml;
    std::string prefix;  // of the WordprocessingML names, with its colon ("w:")
    std::vector<DocxLine> lines;

    // The element name `local` under the WordprocessingML prefix.
    std::string Name(std::string_view local) const { return prefix + std::string(local); }
};

// Parses a body part and reads its lines; nothing, with kBadXml or
// kNotDocument, when it is not a Word body.
std::unique_ptr<DocxBody> ParseDocxBody(std::string xml, DocxFault& fault);

// Replaces UTF-8 bytes `start` to `start + size` of the line by `replacement`
// in the text elements they came from: the first element keeps its run (and
// so its formatting) and takes the whole replacement, the others lose their
// share. False, with nothing changed, when a byte of the range came from no
// text element.
bool ReplaceInLine(DocxLine& line, std::size_t start, std::size_t size,
                   std::string_view replacement);

// The part's bytes as they now stand.
std::string SaveDocxBody(const DocxBody& body);

// Parts are written back as UTF-8: a declaration that names another encoding
// (a part read from UTF-16, say) is made to say so.
void DeclareUtf8(pugi::xml_document& xml);

// The namespace prefix (with its colon, or empty for the default namespace)
// that the root element `root` declares for `uri`; nothing when undeclared.
std::optional<std::string> PrefixOf(pugi::xml_node root, std::string_view uri);

inline constexpr std::string_view kWordNamespace =
    "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

}  // namespace kiran
