#include "document/html_normalizer.h"

#include <algorithm>
#include <fstream>

#include "common/sjis_text.h"
#include "document/line_reader.h"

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
// case, so both have the same bytes at the same offsets and every edit is made to both.
class WorkLine {
  public:
    explicit WorkLine(std::string text)
        : text_(std::move(text)), upper_(sjis::UpperAsciiLetters(text_)) {}

    const std::string& Text() const { return text_; }
    const std::string& Upper() const { return upper_; }

    // Byte offset of `needle` in the upper-case form at or after byte `from`; npos when none.
    std::size_t Find(std::string_view needle, std::size_t from = 0) const {
        return sjis::FindText(upper_, needle, from);
    }
    bool Contains(std::string_view needle) const { return Find(needle) != std::string::npos; }

    void Erase(std::size_t offset, std::size_t bytes) {
        text_.erase(offset, bytes);
        upper_.erase(offset, bytes);
    }
    void Insert(std::size_t offset, std::string_view bytes) {
        text_.insert(offset, bytes);
        upper_.insert(offset, bytes);
    }

    // Replaces every occurrence; returns their number.
    int ReplaceAll(std::string_view needle, std::string_view with) {
        int count = 0;
        for (std::size_t at = Find(needle); at != std::string::npos;
             at = Find(needle, at + with.size())) {
            Erase(at, needle.size());
            Insert(at, with);
            ++count;
        }
        return count;
    }

  private:
    std::string text_;
    std::string upper_;
};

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
        paragraphEnds_ += line.ReplaceAll("</P>", kLineBreak);
        line.ReplaceAll("</DL>", kLineBreak);
        RemoveOtherTags(line);
        line.ReplaceAll("<BR>", kLineBreak);

        out = line.Text();
        out.append(kLineBreak);
        if (blankLineMode_) out.append(kLineBreak);
        return Status::kDone;
    }

    int ParagraphStarts() const { return paragraphStarts_; }
    int ParagraphEnds() const { return paragraphEnds_; }

  private:
    // <PR> and </PR> switch the blank lines on and off; step 8 removes the tags.
    void ScanPreformatted(const WorkLine& line) {
        std::size_t scan = 0;
        for (;;) {
            const std::size_t open = line.Find("<PR>", scan);
            const std::size_t close = line.Find("</PR>", scan);
            if (open == std::string::npos && close == std::string::npos) return;
            const bool isOpen = open < close;
            blankLineMode_ = isOpen;
            scan = (isOpen ? open : close) + 1;
        }
    }

    Status RemoveParagraphTags(WorkLine& line) {
        std::size_t scan = 0;
        while (paragraphStarts_ < kMaxParagraphTags) {
            const std::size_t p = line.Find("<P ", scan);
            if (p == std::string::npos) break;
            const std::size_t q = line.Find(">", p);
            if (q == std::string::npos) return Status::kUnclosedParagraphTag;
            const std::size_t span =
                sjis::CharCount(std::string_view(line.Text()).substr(p, q - p));
            if (span > static_cast<std::size_t>(kMaxParagraphTagChars)) {
                return Status::kParagraphTagTooLong;
            }
            line.Erase(p, q - p + 1);
            scan = p;
            ++paragraphStarts_;
        }
        scan = 0;
        while (paragraphStarts_ < kMaxParagraphTags) {
            const std::size_t p = line.Find("<P>", scan);
            if (p == std::string::npos) break;
            line.Erase(p, 3);
            scan = p;
            ++paragraphStarts_;
        }
        return Status::kDone;
    }

    void RemoveOtherTags(WorkLine& line) {
        std::size_t scan = 0;
        while (paragraphStarts_ < kMaxParagraphTags) {
            const std::size_t p = line.Find("<", scan);
            if (p == std::string::npos) return;
            const std::size_t q = line.Find(">", p);
            const std::size_t s = line.Find(" ", p);
            std::size_t nameEnd = std::min({q, s, line.Text().size()});
            if (line.Text().size() >= kNameEndCap) {
                nameEnd = std::min(nameEnd, sjis::ByteOffsetOfChar(line.Text(), kNameEndCap - 1));
            }
            std::string_view name;
            if (nameEnd > p + 1)
                name = std::string_view(line.Upper()).substr(p + 1, nameEnd - p - 1);
            if (!name.empty() && name.front() == '/') name.remove_prefix(1);
            if (IsKeptTag(name)) {
                scan = p + 1;
                if (scan < line.Text().size()) scan += sjis::CharByteLength(line.Text(), scan);
                continue;
            }
            line.Erase(p, q == std::string::npos ? std::string::npos : q - p + 1);
            scan = p;
        }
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
    std::ofstream out(targetPath, std::ios::binary | std::ios::trunc);
    if (!out) {
        result.status = Status::kCannotWrite;
        return result;
    }
    Normalizer normalizer;
    std::string line;
    std::string written;
    while (reader.ReadLine(line)) {
        result.status = normalizer.Line(std::move(line), written);
        if (result.status != Status::kDone) break;
        out.write(written.data(), static_cast<std::streamsize>(written.size()));
    }
    result.paragraphStarts = normalizer.ParagraphStarts();
    result.paragraphEnds = normalizer.ParagraphEnds();
    if (result.status != Status::kDone) return result;
    if (reader.Failed()) {
        result.status = Status::kCannotRead;
    } else if (result.paragraphStarts != result.paragraphEnds) {
        result.status = Status::kCountsDiffer;
    } else if (!out.flush()) {
        result.status = Status::kCannotWrite;
    }
    return result;
}

}  // namespace kiran
