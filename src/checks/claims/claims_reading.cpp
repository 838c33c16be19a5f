#include "checks/claims/claims_reading.h"

#include "checks/claims/claims_kinds.h"
#include "checks/claims/claims_references.h"
#include "common/sjis_text.h"
#include "common/unicode.h"
#include "common/width.h"
#include "document/heading.h"
#include "document/ignored_lead.h"
#include "document/layout.h"

namespace kiran {
namespace {

void StoreClaim(ClaimLists& claims, int number, std::string text, const ClaimWords& words) {
    if (number < 1 || number > kMaxClaims) return;
    AnalyzeClaimText(text, words, claims.claimDeps[number], claims.claimKinds[number]);
    claims.claimTexts[number] = std::move(text);
}

// True for a tag line of a claim (【請求項１】, not 【請求項の数】).
bool IsClaimTag(std::string_view headName, const ClaimWords& words) {
    return sjis::CharCount(headName) > 3 && sjis::StartsWith(headName, words.claim) &&
           !sjis::ContainsText(headName, words.no);
}

// 【数１】, 【化１】, 【外１】 and 【表１】 stand inside a claim's text.
bool ContinuesClaim(std::string_view line, const HeadingSplit& split, const ClaimWords& words) {
    if (!split.HasOpen()) return false;
    const std::string_view after = line.substr(split.openPos - 1 + kOpenBracket.size());
    if (after.empty()) return false;
    const std::string_view lead = after.substr(0, sjis::CharByteLength(after, 0));
    return lead.size() == 2 && sjis::ContainsText(words.formulaLeads, lead);
}

}  // namespace

void ResetClaimLists(ClaimLists& claims) {
    const std::size_t size = kMaxClaims + 1;
    claims.claimTexts.assign(size, std::string());
    claims.claimDeps.assign(size, std::string());
    claims.claimKinds.assign(size, kClaimUnknown);
    claims.claimRows.assign(size, 0);
    claims.claimCols.assign(size, 0);
}

void AnalyzeClaimText(std::string_view sjisText, const ClaimWords& words, std::string& references,
                      int& kind) {
    references = ClaimRefs(sjisText, words);
    kind = ClaimKind(sjisText, words);
}

void ReadClaims(LineReader& reader, TaskContext& context, ClaimLists& claims,
                const ClaimWords& words, ClaimLineTable* lines) {
    const ProgramState& state = context.state;
    const ResultState& result = context.result;
    if (claims.claimTexts.size() != kMaxClaims + 1) ResetClaimLists(claims);

    claims.lastClaimNumber = 0;
    // The cap holds for the analysis only: the claim count stays as the format
    // check found it, since a generated or checked application form states it.
    int count = result.summary.claimCount;
    if (count > kMaxClaims) {
        context.ui.ShowMessage(kTitleKiran, Sj("請求項２００までを解析します"));
        count = kMaxClaims;
    }

    bool inClaim = false;
    std::string text;
    std::string line;
    if (lines != nullptr) lines->assign(kMaxClaims + 1, {});
    // Counted as the format check counts, so positions agree with its listing.
    LayoutCounter layout;
    std::vector<ClaimLine> claimLines;
    ClaimLine current;
    auto countLine = [&](const std::string& read) {
        if (lines == nullptr) return;
        std::size_t bytes = read.size();
        if (!state.settings.ignoreChar.empty()) {
            std::string counted = read;
            StripIgnoredLead(counted, state.settings.ignoreChar);
            bytes = counted.size();
        }
        current.layoutCarry = layout.LayoutCarry();
        current.firstLayoutLine = layout.Advance(bytes);
        current.lastLayoutLine = layout.LayoutLine();
    };
    auto noteLine = [&](std::size_t offset, std::size_t byteInLine) {
        if (lines == nullptr) return;
        current.byteOffset = offset;
        current.byteInLine = byteInLine;
        claimLines.push_back(current);
    };
    auto store = [&]() {
        const int number = claims.lastClaimNumber;
        StoreClaim(claims, number, std::move(text), words);
        if (lines != nullptr && number >= 1 && number <= kMaxClaims) {
            (*lines)[number] = std::move(claimLines);
        }
        claimLines.clear();
    };

    while (claims.lastClaimNumber <= count && reader.ReadLine(line)) {
        countLine(line);
        const HeadingSplit split = SplitHeading(line);
        if (!split.HasAnyBracket() || ContinuesClaim(line, split, words)) {
            if (inClaim) {
                noteLine(text.size(), 0);
                text += line;
            }
            continue;
        }
        if (inClaim) {
            store();
            text.clear();
            inClaim = false;
        }
        if (!split.IsTag() || !IsClaimTag(split.headName, words)) continue;
        inClaim = true;
        text.assign(line, split.closePos - 1, std::string::npos);
        noteLine(0, split.closePos - 1);
        claims.lastClaimNumber = sjis::TagNumber(split.headName.substr(words.claim.size()));
    }
    // The last claim of a file that ends with the claims has no tag line after
    // it; it is stored all the same. A claim beyond the count never is.
    if (inClaim && claims.lastClaimNumber <= count) store();
}

}  // namespace kiran
