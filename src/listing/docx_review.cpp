/*
 * Writes a copy of a Word document in which each finding is a comment on the text it concerns.
 * WriteDocxReview reads the package, rebuilds the working text to turn finding positions into body
 * lines, prepares the comments, relationships and content types parts, lets CommentWriter add the
 * comments, and saves a rewritten package to the target. The wording comes from
 * ReviewCommentTexts, which prefers the listing's own row to a newly rendered one. CommentWriter
 * changes the body's XML and its line pieces as it goes, so a later finding on a line meets the
 * runs already split for an earlier one, and the body may be saved only after the last comment.
 */
#include "listing/docx_review.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <map>
#include <sstream>

#include "common/unicode.h"
#include "document/docx_input.h"
#include "document/ignored_lead.h"
#include "document/layout.h"
#include "document/source_lines.h"
#include "listing/listing.h"
#include "listing/text_canvas.h"
#include "platform/safe_save.h"

namespace kiran::listing {
namespace {

constexpr std::string_view kCommentsPart = "word/comments.xml";
// How far past the row of the finding before a finding's row is looked for.
constexpr std::size_t kRowsAhead = 256;
constexpr std::string_view kRelationshipsPart = "word/_rels/document.xml.rels";
constexpr std::string_view kContentTypesPart = "[Content_Types].xml";
constexpr std::string_view kCommentsType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/comments";
constexpr std::string_view kCommentsContentType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.comments+xml";
constexpr std::string_view kRelationshipsNamespace =
    "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr std::string_view kContentTypesNamespace =
    "http://schemas.openxmlformats.org/package/2006/content-types";

// pugixml hands its output over in several blocks, so each is appended to what is there.
struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, std::size_t size) override {
        out.append(static_cast<const char*>(data), size);
    }
};

std::string Saved(const pugi::xml_document& xml) {
    StringWriter writer;
    // Raw format adds no indentation, which would put white space between the elements. The
    // declaration is a node of the tree, kept by parse_declaration, and is written as such; the
    // flag only stops pugixml from adding a default one.
    xml.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return std::move(writer.out);
}

bool Parse(pugi::xml_document& xml, const std::string& bytes) {
    // parse_ws_pcdata_single keeps white space that is an element's only content: a text element
    // holding a single space would otherwise come back empty and two words would run together.
    if (!xml.load_buffer(
            bytes.data(), bytes.size(),
            pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single))
        return false;
    // Saved writes UTF-8 whatever encoding the part was read in, so the declaration has to agree
    // with that.
    DeclareUtf8(xml);
    return true;
}

// A part of the package to change: its parsed XML, or a new one.
bool ReadPart(const DocxPackage& package, std::string_view name, pugi::xml_document& xml,
              std::string_view fresh) {
    DocxFault fault = DocxFault::kNone;
    const std::optional<std::string> bytes = package.Read(name, fault);
    // A part that is there but does not parse is a failure; it is not replaced by the fresh one,
    // which would lose its content.
    if (bytes) return Parse(xml, *bytes);
    if (fault != DocxFault::kNoBody) return false;  // there, but unreadable
    return Parse(xml, std::string(fresh));
}

// The characters a finding's kind names in its line (UTF-8), empty when none.
std::string MarkedText(const Finding& finding) {
    const std::string_view kind = finding.kind;
    switch (WhatKindNames(kind)) {
        case KindNames::kNothing:
            return {};
        case KindNames::kWord:
            // The first two bytes of such a kind are not part of the word. The kind must have at
            // least these two, as substr throws when the start lies past the end.
            return SjisToUtf8(kind.substr(2));
        case KindNames::kTag:
            break;
    }
    // A tag stands in the text within its brackets, so they are part of what Anchor searches for.
    return SjisToUtf8(Sj("【") + std::string(kind) + Sj("】"));
}

// The 0-based line of the working text a finding is at.
std::size_t LineOf(const Finding& finding, const std::vector<std::int32_t>& firstLayoutLines) {
    // Form line kinds already count lines of the text; other positions count layout lines and are
    // translated first.
    std::int32_t line = IsFormLineKind(finding.kind)
                            ? finding.position
                            : TextLineOf(firstLayoutLines, finding.position);
    // A position outside the text falls back to the first line, so that its comment is kept: with
    // 3 lines, both 0 and 7 give index 0. The caller uses the index on the body's lines, so it
    // needs at least one line there and relies on the working text having no more lines than the
    // body.
    if (line < 1 || static_cast<std::size_t>(line) > firstLayoutLines.size()) line = 1;
    return static_cast<std::size_t>(line - 1);
}

class CommentWriter {
  public:
    // The comments part and the body may bind the Word namespace to different prefixes, so names
    // are built by Name for the one and by BodyName for the other. `firstId` must lie above each
    // id in use; all comments of one writer share one date.
    CommentWriter(DocxBody& body, pugi::xml_node comments, std::string commentsPrefix, int firstId)
        : body_(body),
          comments_(comments),
          prefix_(std::move(commentsPrefix)),
          next_(firstId),
          date_(UtcNow()) {}

    void Add(DocxLine& line, const std::string& marked, const std::string& text) {
        const int id = next_++;
        // The anchor in the body and the entry in the comments part are tied together by this id
        // alone, so both must be written with the same one.
        Anchor(line, marked, std::to_string(id));
        pugi::xml_node comment = comments_.append_child(Name("comment").c_str());
        comment.append_attribute(Name("id").c_str()) = id;
        comment.append_attribute(Name("author").c_str()) = std::string(kReviewAuthor).c_str();
        comment.append_attribute(Name("initials").c_str()) = "K";
        comment.append_attribute(Name("date").c_str()) = date_.c_str();
        pugi::xml_node paragraph = comment.append_child(Name("p").c_str());
        paragraph.append_child(Name("r").c_str()).append_child(Name("annotationRef").c_str());
        pugi::xml_node t =
            paragraph.append_child(Name("r").c_str()).append_child(Name("t").c_str());
        // Keeps blanks at the ends of the text. The xml prefix is bound by XML itself, so the name
        // takes no prefix of the part's.
        t.append_attribute("xml:space") = "preserve";
        t.text().set(text.c_str());
    }

  private:
    std::string Name(std::string_view local) const { return prefix_ + std::string(local); }
    std::string BodyName(std::string_view local) const { return body_.Name(local); }

    static bool InTextBox(pugi::xml_node paragraph, const std::string& textBox) {
        for (pugi::xml_node up = paragraph.parent(); up; up = up.parent()) {
            if (textBox == up.name()) return true;
        }
        return false;
    }

    // The run that starts at byte `offset` of the line, split off from the run
    // holding it when that run holds nothing but its text; null at the end.
    pugi::xml_node RunAt(DocxLine& line, std::size_t offset) {
        for (std::size_t i = 0; i < line.pieces.size(); ++i) {
            DocxPiece& piece = line.pieces[i];
            // Pieces without a text node are passed over, so an offset that falls in one gives
            // null, just as the end of the line does; Anchor then takes a wider range.
            if (offset < piece.start || offset >= piece.start + piece.size || !piece.text) continue;
            pugi::xml_node run = piece.text.parent();
            const std::size_t cut = offset - piece.start;
            // A run that cannot be split is returned whole, so the result may start before
            // `offset`.
            if (cut == 0 || !SimpleRun(run)) return run;
            // Copying the whole run gives the second half the same formatting; the texts are cut
            // to their halves below.
            pugi::xml_node second = run.parent().insert_copy_after(run, run);
            // A copy of its own: the first SetText replaces the node's content, and the second
            // half is still to be taken from it.
            const std::string text = piece.text.child_value();
            pugi::xml_node secondText = second.child(BodyName("t").c_str());
            SetText(piece.text, text.substr(0, cut));
            SetText(secondText, text.substr(cut));
            // Keeps the pieces in step with the split runs. A piece at 10 of size 6, cut at offset
            // 14, becomes one at 10 of size 4 and one at 14 of size 2. The insertion may move the
            // vector's elements, so `piece` must not be used after it; the first half is reached
            // by its index.
            line.pieces.insert(line.pieces.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                               DocxPiece{secondText, offset, piece.size - cut});
            line.pieces[i].size = cut;
            return second;
        }
        return {};
    }

    // True for a run with exactly one text element and otherwise nothing but its properties.
    // Splitting copies the run, so anything else in it, such as a break, would appear twice.
    bool SimpleRun(pugi::xml_node run) const {
        int texts = 0;
        for (const pugi::xml_node child : run.children()) {
            if (BodyName("rPr") == child.name()) continue;
            if (BodyName("t") != child.name()) return false;
            ++texts;
        }
        return texts == 1;
    }

    static void SetText(pugi::xml_node t, const std::string& text) {
        t.text().set(text.c_str());
        // A cut may leave a blank at the end of one half or the start of the other, which Word
        // drops without this attribute. One already there is left as it is.
        if (!t.attribute("xml:space")) t.append_attribute("xml:space") = "preserve";
    }

    pugi::xml_node LastRun(const DocxLine& line) const {
        for (auto piece = line.pieces.rbegin(); piece != line.pieces.rend(); ++piece) {
            if (piece->text) return piece->text.parent();
        }
        return {};
    }

    // Marks the range of comment `id` in the body. The range covers the marked text when the line
    // has it, else the line from its first to its last text run; a paragraph without text, or one
    // holding a text box, is taken whole.
    void Anchor(DocxLine& line, const std::string& marked, const std::string& id) {
        pugi::xml_node start;
        pugi::xml_node endBefore;  // the range ends before it, or after `last` when null
        pugi::xml_node last;
        const std::string textBox = BodyName("txbxContent");
        pugi::xml_node paragraph = line.paragraph;
        if (InTextBox(paragraph, textBox)) {
            // Comments belong to the body's own paragraphs: the one holding the box.
            while (paragraph &&
                   (BodyName("p") != paragraph.name() || InTextBox(paragraph, textBox)))
                paragraph = paragraph.parent();
        } else if (!line.pieces.empty()) {
            // Only the first occurrence in the line is marked, even when the finding means a later
            // one. Text that is not found, like an empty mark, leaves the whole line as the range.
            const std::size_t at = marked.empty() ? std::string::npos : line.text.find(marked);
            if (at != std::string::npos) {
                start = RunAt(line, at);
                // Looked up after the start, on the pieces as that call left them. Splitting here
                // cuts off the later part of a run, so `start` still begins at the mark. With a
                // 6-byte mark found at 4, the runs wanted start at 4 and 10.
                endBefore = RunAt(line, at + marked.size());
            } else {
                for (const DocxPiece& piece : line.pieces) {
                    if (piece.text) {
                        start = piece.text.parent();
                        break;
                    }
                }
            }
            // Taken after the splits: before them it could be the run whose front half now lies
            // ahead of `start`, and the range would end before it begins.
            last = LastRun(line);
        }
        pugi::xml_node rangeStart;
        pugi::xml_node rangeEnd;
        // Without `endBefore` the mark reaches the end of the line's text and the range closes
        // after the last run. Without `start` there is no run to begin at, and the whole paragraph
        // is used.
        if (start && (endBefore || last)) {
            // The markers go into the run's own parent, which need not be the paragraph: a run may
            // sit in a hyperlink, and pugixml inserts only beside a child of the node it is called
            // on.
            rangeStart =
                start.parent().insert_child_before(BodyName("commentRangeStart").c_str(), start);
            rangeEnd = endBefore ? endBefore.parent().insert_child_before(
                                       BodyName("commentRangeEnd").c_str(), endBefore)
                                 : last.parent().insert_child_after(
                                       BodyName("commentRangeEnd").c_str(), last);
        } else {
            // The whole paragraph (empty, or a text box's host).
            const pugi::xml_node properties = paragraph.child(BodyName("pPr").c_str());
            // Paragraph properties must stay the first child of their paragraph, so the marker
            // follows them.
            rangeStart = properties
                             ? paragraph.insert_child_after(BodyName("commentRangeStart").c_str(),
                                                            properties)
                             : paragraph.prepend_child(BodyName("commentRangeStart").c_str());
            rangeEnd = paragraph.append_child(BodyName("commentRangeEnd").c_str());
        }
        rangeStart.append_attribute(BodyName("id").c_str()) = id.c_str();
        rangeEnd.append_attribute(BodyName("id").c_str()) = id.c_str();
        // The reference gets a run of its own right behind the range. It is not entered in the
        // line's pieces, so later searches and splits on the line do not see it.
        pugi::xml_node reference =
            rangeEnd.parent().insert_child_after(BodyName("r").c_str(), rangeEnd);
        reference.append_child(BodyName("commentReference").c_str())
            .append_attribute(BodyName("id").c_str()) = id.c_str();
    }

    // The time of the review, as Word writes a comment's date.
    static std::string UtcNow() {
        const std::time_t now = std::time(nullptr);
        std::tm utc{};
        gmtime_r(&now, &utc);
        // The text takes 20 characters and the closing null, as in 2001-02-03T04:05:06Z.
        char text[32];
        std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
        return text;
    }

    // Held by reference and changed in place: the body must outlive the writer, and its lines must
    // still point into its XML.
    DocxBody& body_;
    pugi::xml_node comments_;
    std::string prefix_;
    int next_;
    std::string date_;
};

// The largest comment id the document uses, -1 when none.
int LargestCommentId(const DocxBody& body, pugi::xml_node comments, const std::string& prefix) {
    // With no comment in the document the caller's first id is thus 0. The body is searched as
    // well as the comments part, since an anchor there may have no entry, and reusing its id would
    // tie a new comment to it.
    int largest = -1;
    // Named: the loop's range keeps only a pointer to the name.
    const std::string comment = prefix + "comment";
    const std::string commentId = prefix + "id";
    for (const pugi::xml_node note : comments.children(comment.c_str())) {
        largest = std::max(largest, note.attribute(commentId.c_str()).as_int(-1));
    }
    const std::string start = body.Name("commentRangeStart");
    const std::string reference = body.Name("commentReference");
    const std::string id = body.Name("id");
    // Every element in document order, without recursion.
    pugi::xml_node node = body.xml.document_element();
    // Goes down to the first child, else on to the next sibling, climbing until an ancestor has
    // one. Climbing past the root gives a null node, which ends the walk. Deep nesting therefore
    // costs no stack.
    while (node) {
        if (start == node.name() || reference == node.name())
            largest = std::max(largest, node.attribute(id.c_str()).as_int(-1));
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && !node.next_sibling()) node = node.parent();
        if (node) node = node.next_sibling();
    }
    return largest;
}

// Lists the comments part in the body's relationships and the content types
// when it is not there yet.
bool ListCommentsPart(pugi::xml_document& relationships, pugi::xml_document& types) {
    // Gives false when either root is not in its expected namespace. Both documents are changed in
    // place, and a listing already there is not repeated.
    pugi::xml_node root = relationships.document_element();
    const std::optional<std::string> relPrefix = PrefixOf(root, kRelationshipsNamespace);
    if (!relPrefix) return false;
    const std::string relationship = *relPrefix + "Relationship";
    bool listed = false;
    std::map<std::string, bool> ids;
    for (const pugi::xml_node rel : root.children(relationship.c_str())) {
        ids[rel.attribute("Id").value()] = true;
        if (rel.attribute("Type").value() == kCommentsType) listed = true;
    }
    if (!listed) {
        // Ids must be unique within the part; a taken one grows by a 1 until it is free:
        // rIdKiranComments, rIdKiranComments1, rIdKiranComments11.
        std::string id = "rIdKiranComments";
        while (ids.count(id) != 0) id += "1";
        pugi::xml_node rel = root.append_child(relationship.c_str());
        rel.append_attribute("Id") = id.c_str();
        rel.append_attribute("Type") = std::string(kCommentsType).c_str();
        // Relative to the folder of word/document.xml, whose relationships these are, so it names
        // kCommentsPart. The content types below name the same part from the package's root, with
        // a leading slash.
        rel.append_attribute("Target") = "comments.xml";
    }
    pugi::xml_node typesRoot = types.document_element();
    const std::optional<std::string> typesPrefix = PrefixOf(typesRoot, kContentTypesNamespace);
    if (!typesPrefix) return false;
    const std::string override = *typesPrefix + "Override";
    for (const pugi::xml_node entry : typesRoot.children(override.c_str())) {
        if (std::string_view(entry.attribute("PartName").value()) == "/word/comments.xml")
            return true;
    }
    pugi::xml_node entry = typesRoot.append_child(override.c_str());
    entry.append_attribute("PartName") = "/word/comments.xml";
    entry.append_attribute("ContentType") = std::string(kCommentsContentType).c_str();
    return true;
}

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    // Finds the same file under another name, such as a link, but fails when the target does not
    // exist yet. Then the paths are compared with their dots and links resolved, which works for
    // missing files too.
    if (std::filesystem::equivalent(a, b, error)) return true;
    return std::filesystem::weakly_canonical(a, error) ==
           std::filesystem::weakly_canonical(b, error);
}

}  // namespace

std::string ReviewFailureMessage(ReviewStatus status, const std::string& target) {
    const std::string name = Sj("[ ") + Utf8ToSjis(target) + Sj(" ]");
    switch (status) {
        case ReviewStatus::kSameFile:
            return name + Sj("は元の文書ですので、注釈を付けた写しを書き込みません");
        case ReviewStatus::kNotRead:
            return Sj("元の文書をWord文書として読めませんので、") + name +
                   Sj("を書き込みませんでした");
        // Named without a default, so that the compiler can warn when a new status is left out.
        // Both end in the general message below.
        case ReviewStatus::kWritten:
        case ReviewStatus::kNotWritten:
            break;
    }
    return name + Sj("を書き込めませんでした");
}

namespace {

// The row ReportLine gives a finding (UTF-8), on one listing reused row after row.
class RowRenderer {
  public:
    RowRenderer() : listing_(canvas_) {}
    std::string Row(const Finding& finding) {
        // Without this the row would be rendered together with those of the findings before it.
        listing_.ClearListing();
        listing_.ReportLine(finding.code, finding.message, finding.kind, finding.position);
        return canvas_.Render(false);
    }

  private:
    // Must stay declared before listing_, which is constructed with it: members are constructed in
    // the order of their declaration.
    TextCanvas canvas_;
    Listing listing_;
};

std::string Trimmed(std::string_view row) {
    while (!row.empty() && (row.front() == ' ' || row.front() == '\n')) row.remove_prefix(1);
    while (!row.empty() && (row.back() == ' ' || row.back() == '\n')) row.remove_suffix(1);
    return std::string(row);
}

std::string WithCode(std::string row, const Finding& finding) {
    if (!finding.code.empty()) row += " [" + finding.code + "]";
    return row;
}

}  // namespace

// Gives exactly one text per finding, in the order of `findings`, since the caller pairs the two
// by index. A finding whose row is not in the listing keeps the row rendered here.
std::vector<std::string> ReviewCommentTexts(const std::vector<Finding>& findings,
                                            std::string_view listing) {
    std::vector<std::string_view> rows;
    for (std::size_t start = 0; start < listing.size();) {
        std::size_t end = listing.find('\n', start);
        if (end == std::string_view::npos) end = listing.size();
        // Views into `listing`, without copies. A last row without a line feed counts too, and a
        // closing line feed adds no empty row.
        rows.push_back(listing.substr(start, end - start));
        start = end + 1;
    }
    // A listing row serves one finding only, so two findings with the same position and message
    // get a row each.
    std::vector<bool> used(rows.size(), false);
    std::vector<std::string> texts;
    RowRenderer renderer;
    std::size_t from = 0;  // findings come in the order of their rows
    for (const Finding& finding : findings) {
        const std::string rendered = renderer.Row(finding);
        std::string text = Trimmed(rendered);
        const std::string message = SjisToUtf8(finding.message);
        // The rendered row up to its line number ("  1頁16行") starts the listing's row.
        const std::size_t line = rendered.find("行");
        // Cut from the untrimmed row, as the listing's rows start with the same blanks. A row
        // without a line number gives an empty position, which skips the search.
        const std::string position = line == std::string::npos
                                         ? std::string()
                                         : rendered.substr(0, line + std::string("行").size());
        // A finding is noted as its row is written: its row is near the last one found.
        const std::size_t until = std::min(rows.size(), from + kRowsAhead);
        for (std::size_t i = from; i < until && !position.empty(); ++i) {
            // Position and message must both agree, as several findings may stand on one line.
            if (used[i] || rows[i].substr(0, position.size()) != position ||
                rows[i].find(message) == std::string_view::npos)
                continue;
            used[i] = true;
            // Moves on only with a hit, so a finding that is not found does not shift the window
            // for the next. After a hit at row 100, rows 100 to 355 are searched.
            from = i;
            text = Trimmed(rows[i]);
            break;
        }
        texts.push_back(WithCode(std::move(text), finding));
    }
    return texts;
}

ReviewStatus WriteDocxReview(const std::string& document, std::string_view ignoreChar,
                             const std::vector<Finding>& findings, std::string_view listing,
                             const std::string& target) {
    // Checked before anything is read, so the original document is never the file written.
    if (SameFile(document, target)) return ReviewStatus::kSameFile;
    const DocxLimits limits;
    const std::optional<std::string> bytes = ReadWholeFile(document, limits.maxPackageBytes);
    DocxFault fault = DocxFault::kNone;
    std::optional<DocxPackage> package =
        bytes ? DocxPackage::OpenBytes(*bytes, fault, limits) : std::nullopt;
    std::unique_ptr<DocxBody> body = package ? ReadDocxBody(*package, fault) : nullptr;
    // Covers each failure so far: a file that was not read, a package that did not open and a body
    // that was not found in it.
    if (!body) return ReviewStatus::kNotRead;

    // The layout lines of the text as the checks read it.
    std::ostringstream text;
    UnicodeSource unicode;
    DocxSource source;
    if (!WriteDocxWorkingText(*body, text, unicode, source)) return ReviewStatus::kNotRead;
    std::vector<std::int32_t> firstLayoutLines;
    LayoutCounter layout;
    std::istringstream lines(text.str());
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Has to come before the length is taken: the layout counts the line as the checks saw it,
        // and an extra lead would shift the positions of what follows.
        StripIgnoredLead(line, ignoreChar);
        firstLayoutLines.push_back(layout.Advance(line.size()));
    }

    pugi::xml_document comments;
    pugi::xml_document relationships;
    pugi::xml_document types;
    const std::string fresh =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<w:comments xmlns:w=\"" +
        std::string(kWordNamespace) + "\"/>";
    const std::string freshRelationships =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<Relationships "
        "xmlns=\"" +
        std::string(kRelationshipsNamespace) + "\"/>";
    // The order matters: ListCommentsPart works on the two documents parsed just before it, and a
    // failure stops the chain before anything is saved.
    if (!ReadPart(*package, kCommentsPart, comments, fresh) ||
        !ReadPart(*package, kRelationshipsPart, relationships, freshRelationships) ||
        !ReadPart(*package, kContentTypesPart, types, "") ||
        !ListCommentsPart(relationships, types))
        return ReviewStatus::kNotWritten;
    // Asked of the part itself, since a comments part already in the document may use another
    // prefix than the fresh one.
    const std::optional<std::string> prefix = PrefixOf(comments.document_element(), kWordNamespace);
    if (!prefix) return ReviewStatus::kNotWritten;

    // A body without lines has nothing to anchor to; the copy is then written without new
    // comments.
    if (!body->lines.empty()) {
        CommentWriter writer(*body, comments.document_element(), *prefix,
                             LargestCommentId(*body, comments.document_element(), *prefix) + 1);
        const std::vector<std::string> texts = ReviewCommentTexts(findings, listing);
        for (std::size_t i = 0; i < findings.size(); ++i) {
            writer.Add(body->lines[LineOf(findings[i], firstLayoutLines)], MarkedText(findings[i]),
                       texts[i]);
        }
    }
    // Starts from the original bytes and puts in the four parts as they now stand, so it must
    // follow the last Add.
    const std::optional<std::string> copy =
        RewriteDocxPackage(*bytes, {{std::string(kDocxBodyPart), SaveDocxBody(*body)},
                                    {std::string(kCommentsPart), Saved(comments)},
                                    {std::string(kRelationshipsPart), Saved(relationships)},
                                    {std::string(kContentTypesPart), Saved(types)}});
    if (!copy || !SaveFileSafely(target, *copy)) return ReviewStatus::kNotWritten;
    return ReviewStatus::kWritten;
}

}  // namespace kiran::listing
