/*
 * Collects in one pass over a document the figure, table and formula tags, the first citation of
 * each number and the text of each claim. ReadLines splits the lines and tells their place, and
 * hands each to FirstReading::Line, which sends tags to Tag and claim text to AppendClaim and
 * looks for citations itself. Finish adds what the tracker saw of the document's parts and gives
 * up the collected facts, so it comes once, after the last line.
 */
#include "checks/support/support_reading.h"

#include <algorithm>
#include <iterator>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "common/unicode.h"

namespace kiran {
namespace {

// Code points of the characters of claims, decoded once per character.
class CodePoints {
  public:
    char32_t Of(char16_t code) {
        // try_emplace finds or adds the entry in one lookup, and the placeholder is overwritten at
        // once when the entry is new.
        const auto [entry, added] = known_.try_emplace(code, U'\uFFFD');
        if (added) entry->second = Decode(code);
        return entry->second;
    }

  private:
    static char32_t Decode(char16_t code) {
        const std::string utf8 = SjisToUtf8(BytesOf(std::u16string_view(&code, 1)));
        // Read as unsigned because a plain char may be negative, which would spoil the shifts
        // below.
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
        if (utf8.size() == 1 && byte(0) < 0x80) return byte(0);
        if (utf8.size() == 2) return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
        if (utf8.size() == 3) {
            // Joins 4, 6 and 6 bits: 図 is E5 9B B3 in UTF-8 and gives 0x5000, 0x6C0 and 0x33,
            // together U+56F3.
            return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
        }
        return U'\uFFFD';
    }
    std::unordered_map<char16_t, char32_t> known_;
};

// Whether a line can hold a citation at all: most lines of a long
// description hold none of 図, 表 or 【. A pair found across two
// characters only costs a closer look.
bool MayCite(std::string_view sjis) {
    // Converted once, on the first call. A citation written without any of these marks would be
    // dropped before FindCitations sees the line.
    static const std::string marks[] = {Sj("図"), Sj("表"), Sj("【")};
    return std::any_of(std::begin(marks), std::end(marks), [&](const std::string& mark) {
        return sjis.find(mark) != std::string_view::npos;
    });
}

class FirstReading {
  public:
    explicit FirstReading(const SupportOptions& options) : options_(options) {}

    void Line(const std::string& line, const HeadingSplit& split, const LinePlace& place,
              const LineSpan& span, std::size_t textAt) {
        const std::string_view text = std::string_view(line).substr(textAt);
        if (split.IsTag()) Tag(split, place, span);
        // Inside a claim a tag line adds text only when the tag is the claim's own. Other tag
        // lines, such as that of a formula, are left out of the claim text.
        if (place.role == DocRole::kClaims && place.claim > 0 &&
            (!split.IsTag() || place.claimTag)) {
            AppendClaim(place, text, span, textAt);
        }
        // The option switches off only the search for citations; tags and claim texts have been
        // collected by now.
        if (!options_.figures) return;
        const bool citing = place.role == DocRole::kDescription || place.role == DocRole::kClaims;
        if (!citing && !place.selectedFigure) return;
        if (!MayCite(text)) return;
        NormalizeCodes(text, codes_, &offsets_);
        citations_.clear();
        FindCitations(codes_, citations_);
        for (const Citation& c : citations_) {
            // The citation's position counts codes. offsets_ turns it into a byte offset within
            // `text`, and textAt into one within the line, from which the span gives the layout
            // line.
            Cited cited{c.kind, c.number, place.role == DocRole::kClaims,
                        BytesOf(std::u16string_view(codes_).substr(c.at, c.length)),
                        span.At(textAt + offsets_[c.at])};
            if (place.selectedFigure) {
                // Names in the selected-figure part go to their own list and are not counted as
                // citations.
                if (c.kind == CitedKind::kFigure) facts_.selected.push_back(std::move(cited));
                continue;
            }
            if (!citing) continue;
            const auto key = std::make_tuple(c.kind, c.number, cited.inClaims);
            // insert reports whether the key is new, so only the first citation is kept. The part
            // belongs to the key: 図１ cited in both the description and the claims is kept once for
            // each.
            if (citedKeys_.insert(key).second) facts_.cited.push_back(std::move(cited));
        }
    }

    SupportFacts Finish(const DocumentTracker& tracker) {
        facts_.description = tracker.SawDescription();
        facts_.claims = tracker.SawClaims();
        facts_.drawings = tracker.SawDrawings();
        facts_.briefDescription = tracker.SawBriefDescription();
        return std::move(facts_);
    }

  private:
    void Tag(const HeadingSplit& split, const LinePlace& place, const LineSpan& span) {
        NormalizeCodes(split.headName, name_);
        // Figure tags are sorted by where they stand, and one that is neither among the drawings
        // nor in their brief description is ignored. The return keeps figures away from
        // NumberedTags::Of, which would file them under the chemical formulas.
        if (const int figure = TagNumberOf(name_, CitedKind::kFigure); figure > 0) {
            if (place.role == DocRole::kDrawings) {
                facts_.drawn.push_back(FigureTag{name_, figure, span.first});
            } else if (place.briefDescription) {
                facts_.described.push_back(FigureTag{name_, figure, span.first});
            }
            return;
        }
        // Tables and formulas are recorded only for the description and the claims; tags in other
        // parts are passed over.
        NumberedTags* tags = place.role == DocRole::kDescription ? &facts_.descriptionTags
                             : place.role == DocRole::kClaims    ? &facts_.claimsTags
                                                                 : nullptr;
        if (tags == nullptr) return;
        for (const CitedKind kind :
             {CitedKind::kTable, CitedKind::kFormula, CitedKind::kChemical}) {
            if (const int number = TagNumberOf(name_, kind); number > 0)
                tags->Of(kind).insert(number);
        }
    }

    void AppendClaim(const LinePlace& place, std::string_view text, const LineSpan& span,
                     std::size_t textAt) {
        // A claim's own tag starts a new entry even if the number repeats the last one. Lines
        // without a tag are added to the entry already open for their claim.
        if (place.claimTag || facts_.claimTexts.empty() ||
            facts_.claimTexts.back().number != place.claim) {
            facts_.claimTexts.push_back(ClaimText{place.claim, {}, {}});
        }
        ClaimText& claim = facts_.claimTexts.back();
        NormalizeCodes(text, codes_, &offsets_);
        for (std::size_t i = 0; i < codes_.size(); ++i) {
            // Codes and code points are added in the same step, so that both forms of the claim
            // run in parallel.
            claim.codes.push_back(codes_[i]);
            claim.text.Append(codePoints_.Of(codes_[i]), span.At(textAt + offsets_[i]));
        }
    }

    const SupportOptions& options_;
    SupportFacts facts_;
    // Work buffers reused from line to line. Line and AppendClaim share codes_ and offsets_, so
    // their contents hold only until the next NormalizeCodes.
    SjisCodes codes_, name_;
    std::vector<std::uint32_t> offsets_;
    std::vector<Citation> citations_;
    std::set<std::tuple<CitedKind, int, bool>> citedKeys_;
    CodePoints codePoints_;
};

}  // namespace

bool ReadSupportFacts(const std::string& path, std::string_view ignoreChar,
                      const SupportOptions& options, SupportFacts& facts) {
    FirstReading first(options);
    DocumentTracker tracker;
    const bool read =
        ReadLines(path, ignoreChar, tracker,
                  [&](const std::string& line, const HeadingSplit& split, const LinePlace& place,
                      const LineSpan& span,
                      std::size_t textAt) { first.Line(line, split, place, span, textAt); });
    // `facts` is replaced only after a complete reading and keeps its old content on failure.
    if (read) facts = first.Finish(tracker);
    return read;
}

}  // namespace kiran
