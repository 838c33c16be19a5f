#include "checks/support/support_gaps.h"

#include <algorithm>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "checks/claims/claims_antecedent_rules.h"
#include "checks/claims/claims_antecedents.h"
#include "checks/support/support_citations.h"
#include "checks/support/support_documents.h"
#include "checks/support/support_elements.h"
#include "checks/support/support_index.h"
#include "checks/support/support_messages.h"
#include "checks/support/support_quantities.h"
#include "checks/support/support_text.h"
#include "common/sjis_text.h"
#include "common/unicode.h"
#include "common/width.h"
#include "document/ignored_lead.h"
#include "document/layout.h"
#include "document/line_reader.h"

namespace kiran {
namespace {

namespace msg = support_messages;

// The kind of a finding in running text: its position alone.
const char* const kInText = "**";

// Where a line stands in the layout, and the layout line of a byte in it.
struct LineSpan {
    std::int32_t first = 0;
    std::int32_t last = 0;
    std::int32_t carry = 0;
    std::int32_t At(std::size_t byteInLine) const {
        const std::int64_t line =
            first + (static_cast<std::int64_t>(byteInLine) + carry) / kLineBytes;
        return static_cast<std::int32_t>(std::min<std::int64_t>(line, last));
    }
};

// One reading of the working text: each line with its place and span.
template <typename Visit>
bool ReadLines(const std::string& path, std::string_view ignoreChar, DocumentTracker& tracker,
               Visit visit) {
    LineReader reader;
    if (!reader.Open(path)) return false;
    LayoutCounter layout;
    std::string line;
    while (reader.ReadLine(line)) {
        StripIgnoredLead(line, ignoreChar);
        LineSpan span;
        span.carry = layout.LayoutCarry();
        span.first = layout.Advance(line.size());
        span.last = layout.LayoutLine();
        HeadingSplit split = SplitHeading(line);
        // A bracket after text cites (…を【数２】に示す); only a line that
        // starts with its tag is a tag line.
        if (split.IsTag() && !sjis::TrimAllBlanks(split.headBefore).empty()) split = HeadingSplit{};
        const LinePlace place = tracker.Next(split);
        // The text of a tag line is what follows its 】.
        const std::size_t textAt =
            split.IsTag() ? static_cast<std::size_t>(split.headAfter.data() - line.data()) : 0;
        visit(line, split, place, span, textAt);
    }
    return !reader.Failed();
}

// Code points of the characters of claims, decoded once per character.
class CodePoints {
  public:
    char32_t Of(char16_t code) {
        const auto [entry, added] = known_.try_emplace(code, U'\uFFFD');
        if (added) entry->second = Decode(code);
        return entry->second;
    }

  private:
    static char32_t Decode(char16_t code) {
        const std::string utf8 = SjisToUtf8(BytesOf(std::u16string_view(&code, 1)));
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
        if (utf8.size() == 1 && byte(0) < 0x80) return byte(0);
        if (utf8.size() == 2) return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
        if (utf8.size() == 3) {
            return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
        }
        return U'\uFFFD';
    }
    std::unordered_map<char16_t, char32_t> known_;
};

struct FigureTag {
    std::u16string label;  // the tag's name after 【 (図８Ａ)
    int number = 0;
    std::int32_t layoutLine = 0;
};

struct Cited {
    CitedKind kind = CitedKind::kFigure;
    int number = 0;
    bool inClaims = false;
    std::string shown;  // as written, Windows-31J
    std::int32_t layoutLine = 0;
};

struct ClaimText {
    int number = 0;
    AntecedentClaim text;  // code points, for the claims' own term readers
    SjisCodes codes;       // the same characters as codes
};

// Numbers of the tables, formulas and chemical formulas of one part.
struct NumberedTags {
    std::set<int> tables, formulas, chemicals;
    std::set<int>& Of(CitedKind kind) {
        return kind == CitedKind::kTable     ? tables
               : kind == CitedKind::kFormula ? formulas
                                             : chemicals;
    }
    const std::set<int>& Of(CitedKind kind) const {
        return kind == CitedKind::kTable     ? tables
               : kind == CitedKind::kFormula ? formulas
                                             : chemicals;
    }
};

// What the first reading learns.
struct Facts {
    bool description = false;
    bool claims = false;
    bool drawings = false;
    bool briefDescription = false;
    std::vector<FigureTag> described, drawn;
    std::vector<Cited> cited;     // the first citation of each number, by kind and part
    std::vector<Cited> selected;  // the figures 【選択図】 names
    NumberedTags descriptionTags, claimsTags;
    std::vector<ClaimText> claims_;
};

// Whether a line can hold a citation at all: most lines of a long
// description hold none of 図, 表 or 【. A pair found across two
// characters only costs a closer look.
bool MayCite(std::string_view sjis) {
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
        if (place.role == DocRole::kClaims && place.claim > 0 &&
            (!split.IsTag() || place.claimTag)) {
            AppendClaim(place, text, span, textAt);
        }
        if (!options_.figures) return;
        const bool citing = place.role == DocRole::kDescription || place.role == DocRole::kClaims;
        if (!citing && !place.selectedFigure) return;
        if (!MayCite(text)) return;
        NormalizeCodes(text, codes_, &offsets_);
        citations_.clear();
        FindCitations(codes_, citations_);
        for (const Citation& c : citations_) {
            Cited cited{c.kind, c.number, place.role == DocRole::kClaims,
                        BytesOf(std::u16string_view(codes_).substr(c.at, c.length)),
                        span.At(textAt + offsets_[c.at])};
            if (place.selectedFigure) {
                if (c.kind == CitedKind::kFigure) facts_.selected.push_back(std::move(cited));
                continue;
            }
            if (!citing) continue;
            const auto key = std::make_tuple(c.kind, c.number, cited.inClaims);
            if (citedKeys_.insert(key).second) facts_.cited.push_back(std::move(cited));
        }
    }

    Facts Finish(const DocumentTracker& tracker) {
        facts_.description = tracker.SawDescription();
        facts_.claims = tracker.SawClaims();
        facts_.drawings = tracker.SawDrawings();
        facts_.briefDescription = tracker.SawBriefDescription();
        return std::move(facts_);
    }

  private:
    void Tag(const HeadingSplit& split, const LinePlace& place, const LineSpan& span) {
        NormalizeCodes(split.headName, name_);
        if (const int figure = TagNumberOf(name_, CitedKind::kFigure); figure > 0) {
            if (place.role == DocRole::kDrawings) {
                facts_.drawn.push_back(FigureTag{name_, figure, span.first});
            } else if (place.briefDescription) {
                facts_.described.push_back(FigureTag{name_, figure, span.first});
            }
            return;
        }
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
        if (place.claimTag || facts_.claims_.empty() ||
            facts_.claims_.back().number != place.claim) {
            facts_.claims_.push_back(ClaimText{place.claim, {}, {}});
        }
        ClaimText& claim = facts_.claims_.back();
        NormalizeCodes(text, codes_, &offsets_);
        for (std::size_t i = 0; i < codes_.size(); ++i) {
            claim.codes.push_back(codes_[i]);
            claim.text.Append(codePoints_.Of(codes_[i]), span.At(textAt + offsets_[i]));
        }
    }

    const SupportOptions& options_;
    Facts facts_;
    SjisCodes codes_, name_;
    std::vector<std::uint32_t> offsets_;
    std::vector<Citation> citations_;
    std::set<std::tuple<CitedKind, int, bool>> citedKeys_;
    CodePoints codePoints_;
};

std::string Filled(const msg::Message& m, std::string_view sjisPart,
                   std::string_view sjisLead = "") {
    return std::string(sjisLead) + Sj(m.before) + std::string(sjisPart) + Sj(m.after);
}

std::string Label(std::u16string_view tagName) { return BytesOf(tagName); }

// A figure tag without a branch after its number (【図３】, not 【図３Ａ】).
bool IsBare(const FigureTag& tag) {
    return tag.label.size() == 1 + std::to_string(tag.number).size();
}

// The figures of one side, looked up by label and by number. A figure is held
// when the side has its label, or its number where either side gives no
// branch (【図３】 drawn as 【図３（ａ）】).
class FigureSet {
  public:
    explicit FigureSet(const std::vector<FigureTag>& tags) {
        for (const FigureTag& tag : tags) {
            labels_.insert(tag.label);
            numbers_.insert(tag.number);
            if (IsBare(tag)) bareNumbers_.insert(tag.number);
        }
    }
    bool Holds(const FigureTag& figure) const {
        return labels_.count(figure.label) > 0 ||
               (IsBare(figure) ? numbers_ : bareNumbers_).count(figure.number) > 0;
    }

  private:
    std::set<std::u16string> labels_;
    std::set<int> numbers_, bareNumbers_;
};

void CheckFigures(const Facts& facts, std::vector<SupportFinding>& out) {
    if (facts.drawings && facts.briefDescription) {
        const FigureSet drawn(facts.drawn);
        const FigureSet described(facts.described);
        for (const FigureTag& figure : facts.described) {
            if (!drawn.Holds(figure)) {
                out.push_back({msg::kFigureNotDrawn.code, Label(figure.label),
                               Filled(msg::kFigureNotDrawn, ""), figure.layoutLine});
            }
        }
        for (const FigureTag& figure : facts.drawn) {
            if (!described.Holds(figure)) {
                out.push_back({msg::kFigureNotDescribed.code, Label(figure.label),
                               Filled(msg::kFigureNotDescribed, ""), figure.layoutLine});
            }
        }
    }
    // The figures there are, as far as this file shows: drawn or described.
    const bool figuresKnown = facts.drawings || facts.briefDescription;
    std::set<int> figures;
    for (const FigureTag& f : facts.drawn) figures.insert(f.number);
    for (const FigureTag& f : facts.described) figures.insert(f.number);
    for (const Cited& c : facts.cited) {
        if (c.kind == CitedKind::kFigure) {
            if (figuresKnown && figures.count(c.number) == 0) {
                out.push_back({msg::kFigureMissing.code, kInText,
                               Filled(msg::kFigureMissing, c.shown), c.layoutLine});
            }
            continue;
        }
        // A claim may cite a table of the description; the claims of a file
        // without one cite what this file cannot show.
        if (c.inClaims && !facts.description) continue;
        const bool held = facts.descriptionTags.Of(c.kind).count(c.number) > 0 ||
                          (c.inClaims && facts.claimsTags.Of(c.kind).count(c.number) > 0);
        if (held) continue;
        const msg::Message& m = c.kind == CitedKind::kTable     ? msg::kTableMissing
                                : c.kind == CitedKind::kFormula ? msg::kFormulaMissing
                                                                : msg::kChemicalMissing;
        out.push_back({m.code, kInText, Filled(m, c.shown), c.layoutLine});
    }
    if (!figuresKnown) return;
    for (const Cited& c : facts.selected) {
        if (figures.count(c.number) == 0) {
            out.push_back({msg::kSelectedFigureMissing.code, Sj("選択図"),
                           Filled(msg::kSelectedFigureMissing, c.shown), c.layoutLine});
        }
    }
}

// A limit or an element of one claim that the description has to state.
struct ClaimNeed {
    int claim = 0;
    bool limit = false;
    std::string shown;  // Windows-31J
    std::int32_t layoutLine = 0;
    std::u16string name;                         // an element's name, matching form
    std::vector<std::vector<std::string>> keys;  // a limit's values, each by its claimed keys
};

std::vector<ClaimNeed> ClaimNeeds(const std::vector<ClaimText>& claims,
                                  const SupportOptions& options, const QuantityRules& quantities) {
    std::vector<ClaimNeed> needs;
    const AntecedentRules rules;
    const ElementWords elements;
    std::vector<Quantity> found;
    for (const ClaimText& claim : claims) {
        std::set<std::string> shownOnce;  // a claim names a term once
        const std::u16string_view codes = claim.codes;
        if (options.limits) {
            found.clear();
            quantities.Find(codes, QuantityReading::kClaim, found);
            for (const Quantity& q : found) {
                ClaimNeed need{claim.number,
                               true,
                               BytesOf(codes.substr(q.begin, q.end - q.begin)),
                               claim.text.LayoutLineAt(q.begin),
                               {},
                               {}};
                for (const QuantityValue& v : q.values) need.keys.push_back(ClaimedKeys(v));
                if (shownOnce.insert(need.shown).second) needs.push_back(std::move(need));
            }
        }
        if (options.terms) {
            for (const ClaimElement& e : elements.Find(claim.text.text, rules)) {
                ClaimNeed need{claim.number,
                               false,
                               BytesOf(codes.substr(e.at, e.length)),
                               claim.text.LayoutLineAt(e.at),
                               {},
                               {}};
                MatchingForm(codes.substr(e.at, e.length), need.name);
                if (need.name.size() < 2) continue;
                if (shownOnce.insert(need.shown).second) needs.push_back(std::move(need));
            }
        }
    }
    return needs;
}

// What the second reading of the description finds for the claims' needs.
class DescriptionEvidence {
  public:
    DescriptionEvidence(const std::vector<ClaimNeed>& needs, const QuantityRules& quantities)
        : quantities_(quantities) {
        for (const ClaimNeed& need : needs) {
            if (!need.limit) {
                index_.Add(need.name);
                continue;
            }
            for (const auto& alternatives : need.keys) {
                for (const std::string& key : alternatives) wanted_.insert(key);
            }
        }
    }

    void Line(std::string_view text) {
        NormalizeCodes(text, codes_);
        if (!wanted_.empty()) {
            found_.clear();
            quantities_.Find(codes_, QuantityReading::kDescription, found_);
            for (const Quantity& q : found_) {
                for (const QuantityValue& v : q.values) {
                    for (const std::string& key : StatedKeys(v)) {
                        if (wanted_.count(key) > 0) stated_.insert(key);
                    }
                }
            }
        }
        if (!index_.Empty()) {
            MatchingForm(codes_, matching_);
            index_.Scan(matching_);
        }
    }

    bool Supports(const ClaimNeed& need) const {
        if (!need.limit) return index_.Holds(need.name);
        return std::all_of(need.keys.begin(), need.keys.end(), [&](const auto& alternatives) {
            return std::any_of(alternatives.begin(), alternatives.end(),
                               [&](const std::string& key) { return stated_.count(key) > 0; });
        });
    }

  private:
    const QuantityRules& quantities_;
    SupportIndex index_;
    std::unordered_set<std::string> wanted_, stated_;
    SjisCodes codes_;
    std::u16string matching_;
    std::vector<Quantity> found_;
};

}  // namespace

SupportGaps FindSupportGaps(const std::string& path, std::string_view ignoreChar,
                            const SupportOptions& options) {
    SupportGaps gaps;
    FirstReading first(options);
    DocumentTracker tracker;
    const bool read =
        ReadLines(path, ignoreChar, tracker,
                  [&](const std::string& line, const HeadingSplit& split, const LinePlace& place,
                      const LineSpan& span,
                      std::size_t textAt) { first.Line(line, split, place, span, textAt); });
    if (!read) {
        gaps.readFailed = true;
        return gaps;
    }
    const Facts facts = first.Finish(tracker);
    if (options.figures) CheckFigures(facts, gaps.findings);

    // Claims are held against a description in the same file only.
    if (facts.description && (options.limits || options.terms)) {
        const QuantityRules quantities;
        const std::vector<ClaimNeed> needs = ClaimNeeds(facts.claims_, options, quantities);
        if (!needs.empty()) {
            DescriptionEvidence evidence(needs, quantities);
            DocumentTracker again;
            const bool reread =
                ReadLines(path, ignoreChar, again,
                          [&](const std::string& line, const HeadingSplit&, const LinePlace& place,
                              const LineSpan&, std::size_t textAt) {
                              if (place.role == DocRole::kDescription) {
                                  evidence.Line(std::string_view(line).substr(textAt));
                              }
                          });
            if (!reread) {
                gaps.readFailed = true;
                return gaps;
            }
            for (const ClaimNeed& need : needs) {
                if (evidence.Supports(need)) continue;
                const msg::Message& m = need.limit ? msg::kLimitUnsupported : msg::kTermUnsupported;
                const std::string lead = Sj("請求項") + sjis::WideNumText(need.claim);
                gaps.findings.push_back(
                    {m.code, kInText, Filled(m, need.shown, lead), need.layoutLine});
            }
        }
    }
    std::stable_sort(gaps.findings.begin(), gaps.findings.end(),
                     [](const SupportFinding& a, const SupportFinding& b) {
                         return a.layoutLine < b.layoutLine;
                     });
    return gaps;
}

}  // namespace kiran
