/*
 * Follows the tags of a document line by line and returns the byte ranges to analyse. Read lets
 * ReadTag update the place first, then cuts the bracketed text out of lines that stand in ordinary
 * text. The part, the label and the skipped-document flag carry over between lines, so one object
 * must see every line in order.
 */
#include "checks/terms/term_places.h"

#include "common/sjis_text.h"
#include "common/unicode.h"
#include "common/width.h"
#include "document/heading.h"
#include "document/ignored_lead.h"

namespace kiran {
namespace {

struct Words {
    std::string documentName = Sj("書類名");
    std::string legend = Sj("符号の説明");
    std::string patentLiterature = Sj("特許文献");
    std::string nonPatentLiterature = Sj("非特許文献");
    std::string sequenceListing = Sj("配列表");
    std::string patentForm = Sj("特許願");
    std::string utilityForm = Sj("実用新案登録願");
};

const Words& TheWords() {
    static const Words words;
    return words;
}

// 特許文献１ passes; a bare 特許文献 fails the size test and is then handled like an ordinary section tag.
bool IsNumbered(std::string_view name, std::string_view stem) {
    return name.size() > stem.size() && name.substr(0, stem.size()) == stem &&
           sjis::IsWideDigitCode(sjis::FirstCharCode(name.substr(stem.size())));
}

}  // namespace

TermPlaces::TermPlaces(std::string ignoreChar) : ignoreChar_(std::move(ignoreChar)) {}

void TermPlaces::ReadTag(std::string_view name, std::string_view after) {
    const Words& words = TheWords();
    // The only way back to reading after a sequence listing or an application form: the part is
    // reset and skipDocument_ is worked out anew from the document's kind.
    if (name == words.documentName) {
        const std::string_view kind = sjis::TrimAllBlanks(after);
        skipDocument_ = kind == words.patentForm || kind == words.utilityForm;
        part_ = Part::kText;
        label_.clear();
        skipLine_ = true;
        return;
    }
    if (skipDocument_) return;
    if (name == words.sequenceListing) {
        part_ = Part::kSkipped;
        return;
    }
    if (part_ == Part::kSkipped) return;
    // Only this line is dropped: part_ and label_ stay, so the lines after it still stand under
    // the earlier tag.
    if (IsNumbered(name, words.patentLiterature) || IsNumbered(name, words.nonPatentLiterature)) {
        skipLine_ = true;
        return;
    }
    const bool paragraph = sjis::IsWideDigitCode(sjis::FirstCharCode(name));
    // A paragraph number after 【符号の説明】 (today's layout) does not end the legend.
    if (paragraph && part_ == Part::kLegend) return;
    part_ = name == words.legend ? Part::kLegend : Part::kText;
    label_ = std::string(kOpenBracket) + std::string(name) + std::string(kCloseBracket);
}

// The returned vector is a member that the next call refills, so it must be used before then.
const std::vector<TermPlaces::Segment>& TermPlaces::Read(std::string_view line) {
    segments_.clear();
    skipLine_ = false;
    scratch_.assign(line);
    const std::size_t lead = StripIgnoredLead(scratch_, ignoreChar_).size();
    const std::string_view rest = line.substr(lead);
    const std::string_view trimmed = sjis::TrimLeadingAllBlanks(rest);
    const HeadingSplit split = SplitHeading(trimmed);
    if (split.IsTag() && split.openPos == 1) ReadTag(split.headName, split.headAfter);
    // Tested after ReadTag, so a tag's own line already follows the place it opens.
    if (skipLine_ || skipDocument_ || part_ != Part::kText) return segments_;
    SplitOutsideBrackets(line, lead);
    return segments_;
}

// For 【０００１】モータ read from 0, the tag fills bytes 0 to 11 and adds nothing; the text after it adds
// {12, 6}.
void TermPlaces::SplitOutsideBrackets(std::string_view line, std::size_t from) {
    std::size_t start = from;
    while (start < line.size()) {
        const std::size_t open = sjis::FindText(line, kOpenBracket, start);
        const std::size_t end = open == std::string_view::npos ? line.size() : open;
        if (end > start) segments_.push_back({start, end - start});
        if (open == std::string_view::npos) break;
        const std::size_t close = sjis::FindText(line, kCloseBracket, open);
        if (close == std::string_view::npos) break;  // an open tag: the rest is its name
        start = close + kCloseBracket.size();
    }
}

}  // namespace kiran
