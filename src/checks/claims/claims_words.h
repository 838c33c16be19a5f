// Words and limits shared by the parts of the claims analysis.
#pragma once

#include <array>
#include <string>

namespace kiran {

// Claims beyond this number are neither analysed nor drawn.
inline constexpr int kMaxClaims = 200;

// Kinds of invention a claim can claim.
enum ClaimKindValue : int {
    kClaimUnknown = 0,  // a claim never read
    kClaimProduct = 1,
    kClaimProducingMethod = 2,
    kClaimMethod = 3,
};

// The Windows-31J words the analysis looks for, converted once per task.
struct ClaimWords {
    ClaimWords();

    std::string claim;                     // 請求項
    std::string ordinal;                   // 第
    std::string no;                        // の
    std::string refStops;                  // characters that end the numbers of a reference
    std::string tilde;                     // ～
    std::string naishiKanji;               // 乃至
    std::string naishiKana;                // ないし
    std::string formulaLeads;              // 数, 化, 外, 表: tags that continue a claim
    std::string method;                    // 方法
    std::array<std::string, 3> producing;  // 生産, 製造, 作製
};

// A claim number as shown in messages and diagram labels: 0 to 9 as the
// full-width digit, larger numbers in half-width digits (３, 12).
std::string Wchr(int number);

}  // namespace kiran
