#include "checks/claims/claims_antecedent_findings.h"

#include "checks/claims/claims_messages.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "checks/claims/claims_ref_list.h"
#include "checks/claims/claims_words.h"
#include "common/sjis_text.h"
#include "common/unicode.h"
#include "common/width.h"
#include "document/layout.h"

namespace kiran {
namespace {

// Windows-31J to code points by table. ICU fills one row of the table (all
// characters of one lead byte) the first time a claim uses it, so a claim
// is read with one look-up per character. A claim with a byte sequence the
// table has no single code point for is left to ICU whole.
class CodePointDecoder {
  public:
    CodePointDecoder() {
        UErrorCode status = U_ZERO_ERROR;
        converter_ = ucnv_open("windows-31j", &status);
        if (U_FAILURE(status)) converter_ = nullptr;
        singles_.fill(kUnknown);
        if (converter_ == nullptr) return;
        for (unsigned byte = 0; byte < kRows; ++byte) {
            if (sjis::IsLeadByte(static_cast<unsigned char>(byte))) continue;
            const char one = static_cast<char>(byte);
            singles_[byte] = OneCodePoint(std::string_view(&one, 1));
        }
    }
    ~CodePointDecoder() {
        if (converter_ != nullptr) ucnv_close(converter_);
    }
    CodePointDecoder(const CodePointDecoder&) = delete;
    CodePointDecoder& operator=(const CodePointDecoder&) = delete;

    static constexpr char32_t kUnknown = 0xFFFFFFFF;

    // The code point of the character at `byte` and its length in bytes;
    // kUnknown when the table has none for it.
    char32_t CodePointAt(std::string_view sjis, std::size_t byte, std::size_t& length) {
        const auto lead = static_cast<unsigned char>(sjis[byte]);
        if (!sjis::IsLeadByte(lead) || byte + 1 >= sjis.size()) {
            length = 1;
            return singles_[lead];
        }
        length = 2;
        if (rowOf_[lead] == 0) FillRow(lead);
        const char16_t unit =
            pairs_[(rowOf_[lead] - 1) * kRows + static_cast<unsigned char>(sjis[byte + 1])];
        return unit == kUnknownUnit ? kUnknown : unit;
    }

    // The code points of `sjis` as ICU gives them, one per character (a view
    // of a buffer the next call reuses); for text the table cannot read.
    std::u32string_view DecodeByConverter(std::string_view sjis) {
        chars_.clear();
        if (converter_ == nullptr || sjis.empty()) return {};
        units_.resize(sjis.size() + 1);
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length =
            ucnv_toUChars(converter_, units_.data(), static_cast<int32_t>(units_.size()),
                          sjis.data(), static_cast<int32_t>(sjis.size()), &status);
        if (U_FAILURE(status)) return {};
        // The document text is never valid UTF-16 surrogates, so each unit is
        // one code point.
        chars_.assign(units_.begin(), units_.begin() + length);
        return chars_;
    }

  private:
    static constexpr unsigned kRows = 256;

    // Every pair of one lead byte in one conversion; a pair that does not
    // give exactly one unit of its own stays unknown.
    void FillRow(unsigned char lead) {
        const std::size_t first = pairs_.size();
        pairs_.resize(first + kRows, kUnknownUnit);
        rowOf_[lead] = static_cast<std::uint16_t>(first / kRows + 1);
        if (converter_ == nullptr) return;
        std::string row;
        for (unsigned trail = 0; trail < kRows; ++trail) {
            row.push_back(static_cast<char>(lead));
            row.push_back(static_cast<char>(trail));
        }
        std::vector<UChar> units(row.size() + 1);
        std::vector<int32_t> offsets(units.size(), -1);
        UChar* target = units.data();
        const char* source = row.data();
        UErrorCode status = U_ZERO_ERROR;
        ucnv_resetToUnicode(converter_);
        ucnv_toUnicode(converter_, &target, units.data() + units.size(), &source,
                       row.data() + row.size(), offsets.data(), true, &status);
        if (U_FAILURE(status)) return;
        std::vector<int> unitsOfByte(row.size(), 0);
        const std::size_t count = static_cast<std::size_t>(target - units.data());
        for (std::size_t i = 0; i < count; ++i) {
            if (offsets[i] >= 0 && static_cast<std::size_t>(offsets[i]) < row.size()) {
                ++unitsOfByte[static_cast<std::size_t>(offsets[i])];
            }
        }
        for (std::size_t i = 0; i < count; ++i) {
            const auto at = static_cast<std::size_t>(offsets[i]);
            if (offsets[i] < 0 || at >= row.size() || at % 2 != 0) continue;
            if (unitsOfByte[at] == 1 && unitsOfByte[at + 1] == 0) {
                pairs_[first + at / 2] = static_cast<char16_t>(units[i]);
            }
        }
        ucnv_resetToUnicode(converter_);
    }

    char32_t OneCodePoint(std::string_view bytes) {
        UChar units[4];
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length = ucnv_toUChars(converter_, units, 4, bytes.data(),
                                             static_cast<int32_t>(bytes.size()), &status);
        return U_SUCCESS(status) && length == 1 ? static_cast<char32_t>(units[0]) : kUnknown;
    }

    UConverter* converter_ = nullptr;
    std::array<char32_t, kRows> singles_{};
    // The rows of the lead bytes met so far, 256 trail bytes each; a pair
    // with no code point of its own holds kUnknownUnit, which no Windows-31J
    // character gives.
    static constexpr char16_t kUnknownUnit = 0xFFFF;
    std::vector<char16_t> pairs_;
    std::array<std::uint16_t, kRows>
        rowOf_{};               // 1 + the row of a lead byte; 0 before its first use
    std::vector<UChar> units_;  // a Windows-31J byte never gives more than one unit
    std::u32string chars_;
};

// The claims a claim cites that can introduce something: those that exist,
// other than itself, each once. A later claim cited by mistake still names
// what the claim refers to.
std::vector<int> ParentsOf(const ClaimLists& result, int claim, int last) {
    std::vector<int> parents;
    for (const int p : ExpandClaimRefs(result.claimDeps[claim], claim).refs) {
        if (p >= 1 && p != claim && p <= last && !result.claimTexts[p].empty() &&
            std::find(parents.begin(), parents.end(), p) == parents.end()) {
            parents.push_back(p);
        }
    }
    return parents;
}

// The layout line a byte of the claim text stands on: the line's first
// layout line plus the layout lines its bytes before it fill.
std::int32_t LayoutLineOf(const ClaimLine& where, std::size_t byteInClaim) {
    const std::size_t byteInLine = where.byteInLine + (byteInClaim - where.byteOffset);
    return LineSpan{where.firstLayoutLine, where.lastLayoutLine, where.layoutCarry}.At(byteInLine);
}

// The layout lines of the bytes of one claim, asked in increasing order and
// worked out again only where they can change: at a new claim line or where
// the line's bytes fill a layout line.
class LayoutLineWalker {
  public:
    explicit LayoutLineWalker(const std::vector<ClaimLine>& lines) : lines_(lines) {}

    std::int32_t At(std::size_t byte) {
        if (byte < sameUntil_) return layoutLine_;
        while (line_ + 1 < lines_.size() && lines_[line_ + 1].byteOffset <= byte) ++line_;
        const ClaimLine& where = lines_[line_];
        sameUntil_ = byte + 1;
        layoutLine_ = 0;
        if (byte >= where.byteOffset) {
            layoutLine_ = LayoutLineOf(where, byte);
            const std::int64_t filled = static_cast<std::int64_t>(where.byteInLine) +
                                        static_cast<std::int64_t>(byte - where.byteOffset) +
                                        where.layoutCarry;
            if (filled >= 0) sameUntil_ = byte + (kLineBytes - filled % kLineBytes);
        }
        if (line_ + 1 < lines_.size()) {
            sameUntil_ = std::min(sameUntil_, lines_[line_ + 1].byteOffset);
        }
        return layoutLine_;
    }

  private:
    const std::vector<ClaimLine>& lines_;
    std::size_t line_ = 0;
    std::size_t sameUntil_ = 0;  // layoutLine_ holds for bytes before this
    std::int32_t layoutLine_ = 0;
};

// One claim decoded by the table in one pass; a claim the table cannot read
// is decoded by ICU instead and the bytes are walked beside its code points
// (every Windows-31J character gives one).
AntecedentClaim ReadClaimText(std::string_view sjisText, const std::vector<ClaimLine>& lines,
                              CodePointDecoder& decoder) {
    AntecedentClaim claim;
    claim.text.reserve(sjisText.size());
    LayoutLineWalker layout(lines);
    std::size_t length = 0;
    for (std::size_t byte = 0; byte < sjisText.size(); byte += length) {
        const char32_t c = decoder.CodePointAt(sjisText, byte, length);
        if (c == CodePointDecoder::kUnknown) {
            claim = AntecedentClaim{};
            LayoutLineWalker again(lines);
            std::size_t at = 0;
            for (const char32_t decoded : decoder.DecodeByConverter(sjisText)) {
                claim.Append(decoded, again.At(at));
                if (at < sjisText.size()) at += sjis::CharByteLength(sjisText, at);
            }
            return claim;
        }
        claim.Append(c, layout.At(byte));
    }
    return claim;
}

}  // namespace

std::vector<AntecedentClaim> AntecedentClaimsOf(const TaskContext& context, const ClaimLists& lists,
                                                const ClaimLineTable& lines) {
    const ClaimLists& result = lists;
    const int last = std::min({lists.lastClaimNumber, context.result.summary.claimCount, kMaxClaims,
                               static_cast<int>(result.claimTexts.size()) - 1});
    std::vector<AntecedentClaim> claims(static_cast<std::size_t>(std::max(last, 0)) + 1);
    const std::vector<ClaimLine> unplaced{ClaimLine{}};
    CodePointDecoder decoder;
    for (int c = 1; c <= last; ++c) {
        const bool placed = c < static_cast<int>(lines.size()) && !lines[c].empty();
        claims[c] = ReadClaimText(result.claimTexts[c], placed ? lines[c] : unplaced, decoder);
        claims[c].parents = ParentsOf(result, c, last);
    }
    return claims;
}

std::string AntecedentTermText(const MissingAntecedent& missing) {
    return Sj(CodePointsToUtf8(missing.term));
}

std::string AntecedentMessage(const MissingAntecedent& missing) {
    std::string message = Sj("請求項") + Wchr(missing.claim) + Sj("の「") +
                          AntecedentTermText(missing) + Sj("」に先行する記載がありません");
    if (!missing.parentsLacking.empty()) {
        message += Sj("（請求項");
        for (std::size_t i = 0; i < missing.parentsLacking.size(); ++i) {
            if (i > 0) message += Sj("、");
            message += Wchr(missing.parentsLacking[i]);
        }
        message += Sj("を引用する場合）");
    }
    return message;
}

std::vector<MissingAntecedent> FindClaimAntecedents(const TaskContext& context,
                                                    const ClaimLists& lists,
                                                    const ClaimLineTable& lines) {
    const AntecedentRules rules;
    return FindMissingAntecedents(AntecedentClaimsOf(context, lists, lines), rules);
}

void ListMissingAntecedents(TaskContext& context, const std::vector<MissingAntecedent>& missing) {
    for (const MissingAntecedent& finding : missing) {
        context.listing.ReportLine(claims_codes::kAntecedent, AntecedentMessage(finding), "**",
                                   finding.layoutLine);
    }
    context.listing.Refresh();
}

}  // namespace kiran
