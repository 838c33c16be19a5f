/*
 * Turns the XML of a Word body into lines of text and carries edits of those lines back into the
 * XML. Parsing finds the namespace prefixes on the root element, then a walker goes through the
 * body in document order and records, for each stretch of a line, the element it came from. A
 * replacement uses these records to change the tree and the line together, so that saving the tree
 * afterwards writes the edited text. Lines hold handles into the tree, and are therefore usable
 * only while their DocxBody lives.
 */
#include "document/docx_text.h"

#include <algorithm>

namespace kiran {
namespace {

constexpr std::string_view kCompatibilityNamespace =
    "http://schemas.openxmlformats.org/markup-compatibility/2006";

// The local name when `name` carries `prefix`, else empty.
std::string_view LocalName(const char* name, std::string_view prefix) {
    const std::string_view full(name);
    // With prefix "w:", "w:p" gives "p", while "a:p" and a bare "w:" give nothing. The result
    // points into `name`.
    if (full.size() <= prefix.size() || full.compare(0, prefix.size(), prefix) != 0) return {};
    const std::string_view local = full.substr(prefix.size());
    // Without a prefix only unprefixed names are ours.
    if (prefix.empty() && local.find(':') != std::string_view::npos) return {};
    return local;
}

class BodyWalker {
  public:
    // An undeclared compatibility namespace leaves `fallback_` empty, which switches that test off
    // in Enter.
    BodyWalker(DocxBody& body, std::optional<std::string> compatibility)
        : body_(body), fallback_(compatibility ? *compatibility + "Fallback" : std::string()) {}

    void Walk(pugi::xml_node top) {
        pugi::xml_node node = top.first_child();
        // Pre-order without recursion: a deeply nested part cannot exhaust the stack.
        while (node) {
            if (Enter(node) && node.first_child()) {
                node = node.first_child();
                continue;
            }
            // Climbs out of finished elements, calling Leave on each, until one has a next
            // sibling. Arriving at `top` means the whole body has been read.
            while (node && node != top) {
                Leave(node);
                if (node.next_sibling()) {
                    node = node.next_sibling();
                    break;
                }
                node = node.parent();
            }
            if (node == top) break;
        }
    }

  private:
    // False when the element's content is not text of the document.
    bool Enter(pugi::xml_node node) {
        if (node.type() != pugi::node_element) return false;
        if (!fallback_.empty() && fallback_ == node.name()) return false;  // the Choice has it
        const std::string_view local = LocalName(node.name(), body_.prefix);
        // Elements of other namespaces are entered, since they can wrap Word paragraphs, as the
        // markup around a text box does.
        if (local.empty()) return true;
        if (local == "p") {
            // An index is kept, not a pointer, because `lines` may reallocate as it grows.
            open_.push_back(body_.lines.size());
            body_.lines.push_back(DocxLine{node, paragraphs_++, false, {}, {}});
            return true;
        }
        if (local == "t") {
            if (codeDepth_ == 0) Append(node, node.child_value());
            return false;
        }
        if (local == "tab" || local == "ptab") {
            // A tab stop inside a paragraph's properties is no character.
            if (InRun(node)) Append({}, "\t");
            return false;
        }
        if (local == "noBreakHyphen") {
            Append({}, "-");
            return false;
        }
        if (local == "br") {
            const std::string_view type = node.attribute(body_.Name("type").c_str()).value();
            // Page and column breaks carry another type and start no new line.
            if (type.empty() || type == "textWrapping") Break();
            return false;
        }
        if (local == "cr") {
            Break();
            return false;
        }
        if (local == "fldChar") {
            Field(node.attribute(body_.Name("fldCharType").c_str()).value());
            return false;
        }
        // Field codes, deleted and moved-away text, ruby readings and properties.
        return !(local == "instrText" || local == "delText" || local == "del" ||
                 local == "moveFrom" || local == "rt" || local == "pPr" || local == "rPr" ||
                 local == "sectPr" || local == "tblPr" || local == "trPr" || local == "tcPr" ||
                 local == "fldData" || local == "sym");
    }

    void Leave(pugi::xml_node node) {
        // A line made by Break keeps its paragraph's node, so this match holds however many breaks
        // the paragraph had.
        if (node.type() == pugi::node_element && !open_.empty() &&
            body_.lines[open_.back()].paragraph == node &&
            LocalName(node.name(), body_.prefix) == "p") {
            open_.pop_back();
        }
    }

    bool InRun(pugi::xml_node node) const {
        return LocalName(node.parent().name(), body_.prefix) == "r";
    }

    void Append(pugi::xml_node element, std::string_view text) {
        // Text outside a paragraph has no line to go to. Skipping empty text avoids pieces of size
        // zero.
        if (open_.empty() || text.empty()) return;
        DocxLine& line = body_.lines[open_.back()];
        // The piece is recorded before the text is added, so its start is the old length. Pieces
        // thus follow each other without gaps and cover the line.
        line.pieces.push_back(DocxPiece{element, line.text.size(), text.size()});
        line.text.append(text);
    }

    void Break() {
        if (open_.empty()) return;
        const DocxLine& current = body_.lines[open_.back()];
        // Built completely before the push_back, which may move the line that `current` refers to.
        DocxLine next{current.paragraph, current.paragraphIndex, true, {}, {}};
        open_.back() = body_.lines.size();
        body_.lines.push_back(std::move(next));
    }

    // Complex fields: text between begin and separate is the code, between
    // separate and end the result; fields nest.
    void Field(std::string_view type) {
        // `codeDepth_` equals the number of true entries in `fields_`. For a field nested in
        // another's code, begin, begin, separate, end, separate gives 1, 2, 1, 1, 0: the inner
        // result stays hidden as part of the outer code.
        if (type == "begin") {
            fields_.push_back(true);
            ++codeDepth_;
        } else if (type == "separate") {
            if (!fields_.empty() && fields_.back()) {
                fields_.back() = false;
                --codeDepth_;
            }
        } else if (type == "end") {
            if (!fields_.empty()) {
                // A field that ends without a separate mark is still in its code and must give its
                // level back, or all later text would be dropped.
                if (fields_.back()) --codeDepth_;
                fields_.pop_back();
            }
        }
    }

    DocxBody& body_;
    std::string fallback_;
    std::vector<std::size_t> open_;  // the current line of each open paragraph
    std::vector<bool> fields_;       // each open field: still in its code
    std::size_t codeDepth_ = 0;
    std::uint32_t paragraphs_ = 0;
};

// pugixml delivers its output in several chunks, which are joined here.
struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, std::size_t size) override {
        out.append(static_cast<const char*>(data), size);
    }
};

}  // namespace

std::optional<std::string> PrefixOf(pugi::xml_node root, std::string_view uri) {
    for (const pugi::xml_attribute attribute : root.attributes()) {
        const std::string_view name = attribute.name();
        if (attribute.value() != uri) continue;
        // An empty string means the default namespace and differs from nullopt, which means no
        // declaration.
        if (name == "xmlns") return std::string();
        if (name.substr(0, 6) == "xmlns:") return std::string(name.substr(6)) + ":";
    }
    return std::nullopt;
}

std::unique_ptr<DocxBody> ParseDocxBody(std::string xml, DocxFault& fault) {
    // The tree may point into `buffer`, so the bytes move into their final place before parsing,
    // and the body stays at one heap address from then on.
    auto body = std::make_unique<DocxBody>();
    body->buffer = std::move(xml);
    // Whitespace alone in an element is kept: a w:t of one blank is text.
    const pugi::xml_parse_result parsed = body->xml.load_buffer_inplace(
        body->buffer.data(), body->buffer.size(),
        pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_declaration,
        pugi::encoding_auto);
    if (!parsed) {
        fault = DocxFault::kBadXml;
        return nullptr;
    }
    DeclareUtf8(body->xml);
    const pugi::xml_node root = body->xml.document_element();
    const std::optional<std::string> prefix = PrefixOf(root, kWordNamespace);
    // The prefix is looked up, not assumed to be "w:", so a document that binds the namespace to
    // another prefix is read too.
    if (!prefix || LocalName(root.name(), *prefix) != "document") {
        fault = DocxFault::kNotDocument;
        return nullptr;
    }
    body->prefix = *prefix;
    const pugi::xml_node main = root.child(body->Name("body").c_str());
    if (!main) {
        fault = DocxFault::kNotDocument;
        return nullptr;
    }
    BodyWalker(*body, PrefixOf(root, kCompatibilityNamespace)).Walk(main);
    // Word writes at least one paragraph; a body without any is no document's.
    if (body->lines.empty()) {
        fault = DocxFault::kNotDocument;
        return nullptr;
    }
    fault = DocxFault::kNone;
    return body;
}

bool ReplaceInLine(DocxLine& line, std::size_t start, std::size_t size,
                   std::string_view replacement) {
    // Offsets count UTF-8 bytes, so both ends must fall between characters. An empty range is
    // accepted only strictly inside one piece; between two pieces it touches neither and gives
    // false.
    const std::size_t end = start + size;
    std::vector<std::size_t> touched;
    std::size_t covered = start;
    // The first pass only checks, so a refusal leaves everything unchanged. `covered` is the end
    // of the range matched so far; a piece without an element stops the search.
    for (std::size_t i = 0; i < line.pieces.size(); ++i) {
        const DocxPiece& piece = line.pieces[i];
        if (piece.start + piece.size <= start || piece.start >= end) continue;
        if (!piece.text || piece.start > covered) return false;
        touched.push_back(i);
        covered = piece.start + piece.size;
    }
    if (touched.empty() || covered < end) return false;
    // Take pieces "ab" and "cdef" with bytes 1 to 4 replaced by "XY": the first becomes "aXY", the
    // second "ef", and the line "aXYef". Starts keep their old values during this loop, because
    // `start` and `end` are measured in the old line.
    for (const std::size_t i : touched) {
        DocxPiece& piece = line.pieces[i];
        // This piece's share of the range, in its own text.
        const std::size_t from = std::max(start, piece.start) - piece.start;
        const std::size_t to = std::min(end, piece.start + piece.size) - piece.start;
        const std::string_view put = i == touched.front() ? replacement : std::string_view();
        // Copied first, because setting the element's text may overwrite or free the old
        // characters.
        std::string text = piece.text.child_value();
        text.replace(from, to - from, put);
        piece.text.text().set(text.c_str());
        // A blank now at an end of the element would be dropped without this.
        const bool edgeBlank = !text.empty() && (text.front() == ' ' || text.back() == ' ');
        if (edgeBlank && !piece.text.attribute("xml:space")) {
            piece.text.append_attribute("xml:space") = "preserve";
        }
        piece.size = piece.size - (to - from) + put.size();
    }
    line.text.replace(start, size, replacement);
    // Sizes have changed, so each start is recomputed as the sum of the sizes before it; in the
    // example above, 0 and 3.
    std::size_t offset = 0;
    for (DocxPiece& piece : line.pieces) {
        piece.start = offset;
        offset += piece.size;
    }
    return true;
}

void DeclareUtf8(pugi::xml_document& xml) {
    for (pugi::xml_node node = xml.first_child(); node; node = node.next_sibling()) {
        if (node.type() != pugi::node_declaration) continue;
        pugi::xml_attribute encoding = node.attribute("encoding");
        // A declaration that names no encoding is left alone, as XML then defaults to UTF-8.
        if (encoding) encoding.set_value("UTF-8");
    }
}

std::string SaveDocxBody(const DocxBody& body) {
    StringWriter writer;
    // Raw format adds no indentation, which could otherwise turn up as extra whitespace. The
    // no-declaration flag only stops pugixml from adding a default one; a declaration kept from
    // parsing is still written.
    body.xml.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    // The explicit move is needed because a member of a local object is not moved from implicitly
    // on return.
    return std::move(writer.out);
}

}  // namespace kiran
