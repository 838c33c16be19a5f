#include "document/html_normalizer.h"

#include <algorithm>

#include "common/sjis_text.h"
#include "document/line_reader.h"
#include "platform/safe_save.h"

namespace kiran {
namespace {

using Status = HtmlNormalization::Status;

constexpr std::string_view kLineBreak = "\r\n";
constexpr std::string_view kHeadingOpen = "\x81\x79";      // 【 in Windows-31J
constexpr std::string_view kTagThenHeading = ">\x81\x79";  // >【
// Lines beyond this many characters cut a tag name at this position.
constexpr std::size_t kNameEndCap = 9999;
// Lines read in which a "<" must show up.
constexpr int kTagSearchLines = 4;

// A line together with its upper-case form. Only single-byte letters change
// case, so both have the same bytes at the same offsets.
class WorkLine {
  public:
    explicit WorkLine(std::string text)
        : text_(std::move(text)), upper_(sjis::UpperAsciiLetters(text_)) {}

    const std::string& Text() const { return text_; }
    const std::string& Upper() const { return upper_; }

    // Byte offset of `needle` in the upper-case form at or after byte `from`,
    // which lies on a character boundary; npos when none. Scans from `from`
    // only, so a pass over the line stays linear.
    std::size_t Find(std::string_view needle, std::size_t from = 0) const {
        if (from > upper_.size()) return std::string::npos;
        const std::size_t at = sjis::FindText(std::string_view(upper_).substr(from), needle, 0);
        return at == std::string::npos ? at : from + at;
    }
    bool Contains(std::string_view needle) const { return Find(needle) != std::string::npos; }

    void Insert(std::size_t offset, std::string_view bytes) {
        text_.insert(offset, bytes);
        upper_.insert(offset, bytes);
    }

  private:
    std::string text_;
    std::string upper_;
};

// Builds the next form of a line left to right: the parts that stay are
// copied, removed parts are skipped. Erasing in place instead made a line
// with many tags take quadratic time.
class LineRewrite {
  public:
    explicit LineRewrite(const WorkLine& line) : line_(line) {}

    // Read position in the old line (a character boundary).
    std::size_t Position() const { return read_; }
    // Copies the old line up to byte `to`.
    void CopyTo(std::size_t to) {
        const std::string_view part = std::string_view(line_.Text()).substr(read_, to - read_);
        out_.append(part);
        outChars_ += sjis::CharCount(part);
        read_ = to;
    }
    // Leaves the old line out up to byte `to`.
    void SkipTo(std::size_t to) { read_ = std::min(to, line_.Text().size()); }
    void Append(std::string_view bytes) {
        out_.append(bytes);
        outChars_ += sjis::CharCount(bytes);
    }
    // Characters and bytes of the new line so far.
    std::size_t OutChars() const { return outChars_; }
    std::size_t OutBytes() const { return out_.size(); }

    WorkLine Finish() {
        CopyTo(line_.Text().size());
        return WorkLine(std::move(out_));
    }

  private:
    const WorkLine& line_;
    std::size_t read_ = 0;
    std::string out_;
    std::size_t outChars_ = 0;
};

// Replaces every occurrence; returns their number.
int ReplaceAll(WorkLine& line, std::string_view needle, std::string_view with) {
    int count = 0;
    LineRewrite rewrite(line);
    for (std::size_t at = line.Find(needle); at != std::string::npos;
         at = line.Find(needle, rewrite.Position())) {
        rewrite.CopyTo(at);
        rewrite.Append(with);
        rewrite.SkipTo(at + needle.size());
        ++count;
    }
    if (count > 0) line = rewrite.Finish();
    return count;
}

bool IsKeptTag(std::string_view name) {
    return std::find(kKeptTags.begin(), kKeptTags.end(), name) != kKeptTags.end();
}

class Normalizer {
  public:
    // Applies the steps to one line; the text to write is left in `out`.
    Status Line(std::string text, std::string& out) {
        ++lineNumber_;
        WorkLine line(std::move(text));
        if (lineNumber_ <= kTagSearchLines) {
            if (line.Contains("<")) tagSeen_ = true;
        } else if (lineNumber_ == kTagSearchLines + 1 && !tagSeen_) {
            return Status::kNoTagAtStart;
        }

        if (line.Contains("<BODY>")) {
            if (sjis::ContainsText(line.Text(), kTagThenHeading)) {
                line.Insert(sjis::FindText(line.Text(), kHeadingOpen), kLineBreak);
            }
            blankLineMode_ = false;
        }
        if (line.Contains("</BODY>")) blankLineMode_ = true;

        ScanPreformatted(line);
        if (const Status status = RemoveParagraphTags(line); status != Status::kDone) {
            return status;
        }
        paragraphEnds_ += ReplaceAll(line, "</P>", kLineBreak);
        ReplaceAll(line, "</DL>", kLineBreak);
        RemoveOtherTags(line);
        ReplaceAll(line, "<BR>", kLineBreak);

        out = line.Text();
        out.append(kLineBreak);
        if (blankLineMode_) out.append(kLineBreak);
        return Status::kDone;
    }

    int ParagraphStarts() const { return paragraphStarts_; }
    int ParagraphEnds() const { return paragraphEnds_; }

  private:
    // <PR> and </PR> switch the blank lines on and off (the last one on the
    // line counts); step 8 removes the tags.
    void ScanPreformatted(const WorkLine& line) {
        const std::string_view upper = line.Upper();
        for (std::size_t at = 0; at < upper.size(); at += sjis::CharByteLength(upper, at)) {
            if (upper.compare(at, 4, "<PR>") == 0) blankLineMode_ = true;
            if (upper.compare(at, 5, "</PR>") == 0) blankLineMode_ = false;
        }
    }

    Status RemoveParagraphTags(WorkLine& line) {
        {
            LineRewrite rewrite(line);
            while (paragraphStarts_ < kMaxParagraphTags) {
                const std::size_t p = line.Find("<P ", rewrite.Position());
                if (p == std::string::npos) break;
                const std::size_t q = line.Find(">", p);
                if (q == std::string::npos) return Status::kUnclosedParagraphTag;
                const std::size_t span =
                    sjis::CharCount(std::string_view(line.Text()).substr(p, q - p));
                if (span > static_cast<std::size_t>(kMaxParagraphTagChars)) {
                    return Status::kParagraphTagTooLong;
                }
                rewrite.CopyTo(p);
                rewrite.SkipTo(q + 1);
                ++paragraphStarts_;
            }
            line = rewrite.Finish();
        }
        LineRewrite rewrite(line);
        while (paragraphStarts_ < kMaxParagraphTags) {
            const std::size_t p = line.Find("<P>", rewrite.Position());
            if (p == std::string::npos) break;
            rewrite.CopyTo(p);
            rewrite.SkipTo(p + 3);
            ++paragraphStarts_;
        }
        line = rewrite.Finish();
        return Status::kDone;
    }

    // A tag's name runs from after "<" to its ">" or first blank. On a line of
    // kNameEndCap bytes or more it ends before the character kNameEndCap - 1
    // of the line (as it stands with the tags before it removed).
    static std::size_t NameEnd(const WorkLine& line, const LineRewrite& rewrite, std::size_t p,
                               std::size_t q) {
        const std::string_view text = line.Text();
        std::size_t end = std::min(q, text.size());
        for (std::size_t at = p; at < end; at += sjis::CharByteLength(text, at)) {
            if (text[at] == ' ') {
                end = at;
                break;
            }
        }
        const std::size_t lineBytes = rewrite.OutBytes() + (text.size() - p);
        if (lineBytes < kNameEndCap) return end;
        const std::size_t capChar = kNameEndCap - 1;
        if (rewrite.OutChars() >= capChar) return p;
        // Count characters from p only as far as the name could reach.
        std::size_t chars = rewrite.OutChars();
        std::size_t at = p;
        while (at < end && chars < capChar) {
            at += sjis::CharByteLength(text, at);
            ++chars;
        }
        return std::min(end, at);
    }

    void RemoveOtherTags(WorkLine& line) {
        if (paragraphStarts_ >= kMaxParagraphTags) return;
        LineRewrite rewrite(line);
        const std::string_view text = line.Text();
        for (;;) {
            const std::size_t p = line.Find("<", rewrite.Position());
            if (p == std::string::npos) break;
            rewrite.CopyTo(p);
            const std::size_t q = line.Find(">", p);
            const std::size_t nameEnd = NameEnd(line, rewrite, p, q);
            std::string_view name;
            if (nameEnd > p + 1)
                name = std::string_view(line.Upper()).substr(p + 1, nameEnd - p - 1);
            if (!name.empty() && name.front() == '/') name.remove_prefix(1);
            if (IsKeptTag(name)) {
                std::size_t next = p + 1;
                if (next < text.size()) next += sjis::CharByteLength(text, next);
                rewrite.CopyTo(std::min(next, text.size()));
                continue;
            }
            rewrite.SkipTo(q == std::string::npos ? text.size() : q + 1);
        }
        line = rewrite.Finish();
    }

    int lineNumber_ = 0;
    bool tagSeen_ = false;
    bool blankLineMode_ = true;
    int paragraphStarts_ = 0;
    int paragraphEnds_ = 0;
};

}  // namespace

HtmlNormalization NormalizeHtml(const std::string& sourcePath, const std::string& targetPath) {
    HtmlNormalization result;
    LineReader reader;
    if (!reader.Open(sourcePath)) {
        result.status = Status::kCannotRead;
        return result;
    }
    // A working text: whole or not at all, never written through a link.
    SafeSave out(targetPath);
    out.SkipSync();
    if (!out.Ok()) {
        result.status = Status::kCannotWrite;
        return result;
    }
    Normalizer normalizer;
    std::string line;
    std::string written;
    while (reader.ReadLine(line)) {
        result.status = normalizer.Line(std::move(line), written);
        if (result.status != Status::kDone) break;
        out.Write(written);
    }
    result.paragraphStarts = normalizer.ParagraphStarts();
    result.paragraphEnds = normalizer.ParagraphEnds();
    if (result.status != Status::kDone) return result;
    if (reader.Failed()) {
        result.status = Status::kCannotRead;
    } else if (result.paragraphStarts != result.paragraphEnds) {
        result.status = Status::kCountsDiffer;
    } else if (!out.Commit()) {
        result.status = Status::kCannotWrite;
    }
    return result;
}

}  // namespace kiran
