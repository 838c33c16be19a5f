#include "checks/claims/claims_antecedent_findings.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <cstdint>

#include "checks/claims/claims_ref_list.h"
#include "checks/claims/claims_words.h"
#include "common/sjis_text.h"
#include "common/unicode.h"
#include "common/width.h"
#include "document/layout.h"

namespace kiran {
namespace {

// Windows-31J to code points through one ICU converter kept for the whole
// task; the document text is never valid UTF-16 surrogates, so each UTF-16
// unit is one code point.
class CodePointDecoder {
  public:
    CodePointDecoder() {
        UErrorCode status = U_ZERO_ERROR;
        converter_ = ucnv_open("windows-31j", &status);
        if (U_FAILURE(status)) converter_ = nullptr;
    }
    ~CodePointDecoder() {
        if (converter_ != nullptr) ucnv_close(converter_);
    }
    CodePointDecoder(const CodePointDecoder&) = delete;
    CodePointDecoder& operator=(const CodePointDecoder&) = delete;

    std::u32string Decode(std::string_view sjis) {
        if (converter_ == nullptr || sjis.empty()) return {};
        units_.resize(sjis.size() + 1);
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length =
            ucnv_toUChars(converter_, units_.data(), static_cast<int32_t>(units_.size()),
                          sjis.data(), static_cast<int32_t>(sjis.size()), &status);
        if (U_FAILURE(status)) return {};
        return std::u32string(units_.begin(), units_.begin() + length);
    }

  private:
    UConverter* converter_ = nullptr;
    std::vector<UChar> units_;  // a Windows-31J byte never gives more than one unit
};

std::string CodePointsToUtf8(std::u32string_view text) {
    std::string out;
    for (const char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// The claims a claim cites that can introduce something: lower numbers only,
// each once.
std::vector<int> ParentsOf(const std::string& references, int claim) {
    std::vector<int> parents;
    for (const int p : ExpandClaimRefs(references, claim).refs) {
        if (p >= 1 && p < claim && std::find(parents.begin(), parents.end(), p) == parents.end()) {
            parents.push_back(p);
        }
    }
    return parents;
}

// The layout line a byte of the claim text stands on: the line's first
// layout line plus the layout lines its bytes before it fill.
std::int32_t LayoutLineOf(const ClaimLine& where, std::size_t byteInClaim) {
    const std::size_t byteInLine = where.byteInLine + (byteInClaim - where.byteOffset);
    const std::int64_t reached =
        where.firstLayoutLine +
        (static_cast<std::int64_t>(byteInLine) + where.layoutCarry) / kLineBytes;
    return static_cast<std::int32_t>(std::min<std::int64_t>(reached, where.lastLayoutLine));
}

// One claim converted at once; every Windows-31J character gives one code
// point, so the bytes are walked beside the code points to place each one.
void AppendClaim(AntecedentClaim& claim, std::string_view sjisText,
                 const std::vector<ClaimLine>& lines, CodePointDecoder& decoder) {
    const std::u32string chars = decoder.Decode(sjisText);
    claim.text.reserve(chars.size());
    claim.layoutLines.reserve(chars.size());
    std::size_t line = 0;
    std::size_t byte = 0;
    for (const char32_t c : chars) {
        while (line + 1 < lines.size() && lines[line + 1].byteOffset <= byte) ++line;
        claim.Append(c, byte >= lines[line].byteOffset ? LayoutLineOf(lines[line], byte) : 0);
        if (byte < sjisText.size()) byte += sjis::CharByteLength(sjisText, byte);
    }
}

}  // namespace

std::vector<AntecedentClaim> AntecedentClaimsOf(const TaskContext& context,
                                                const ClaimLineTable& lines) {
    const ResultState& result = context.result;
    const int last = std::min({context.result.lastClaimNumber, context.result.summary.claimCount,
                               kMaxClaims, static_cast<int>(result.claimTexts.size()) - 1});
    std::vector<AntecedentClaim> claims(static_cast<std::size_t>(std::max(last, 0)) + 1);
    const std::vector<ClaimLine> unplaced{ClaimLine{}};
    CodePointDecoder decoder;
    for (int c = 1; c <= last; ++c) {
        AntecedentClaim& claim = claims[c];
        claim.parents = ParentsOf(result.claimDeps[c], c);
        const bool placed = c < static_cast<int>(lines.size()) && !lines[c].empty();
        AppendClaim(claim, result.claimTexts[c], placed ? lines[c] : unplaced, decoder);
    }
    return claims;
}

std::string AntecedentMessage(const MissingAntecedent& missing) {
    std::string message = Sj("請求項") + sjis::WideNumText(missing.claim) + Sj("の「") +
                          Sj(CodePointsToUtf8(missing.term)) + Sj("」に先行する記載がありません");
    if (!missing.parentsLacking.empty()) {
        message += Sj("（請求項");
        for (std::size_t i = 0; i < missing.parentsLacking.size(); ++i) {
            if (i > 0) message += Sj("、");
            message += sjis::WideNumText(missing.parentsLacking[i]);
        }
        message += Sj("を引用する場合）");
    }
    return message;
}

void ListMissingAntecedents(TaskContext& context, const ClaimLineTable& lines) {
    const AntecedentRules rules;
    const std::vector<MissingAntecedent> missing =
        FindMissingAntecedents(AntecedentClaimsOf(context, lines), rules);
    for (const MissingAntecedent& finding : missing) {
        context.listing.ReportLine(AntecedentMessage(finding), "", finding.layoutLine);
    }
    context.listing.Refresh();
}

}  // namespace kiran
