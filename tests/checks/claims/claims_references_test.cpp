#include "checks/claims/claims_references.h"

#include <gtest/gtest.h>

#include "checks/claims/claims_kinds.h"
#include "checks/claims/claims_ref_list.h"
#include "checks/claims/claims_words.h"
#include "common/unicode.h"

namespace kiran {
namespace {

TEST(ClaimRefs, ReadsTheReferenceWordings) {
    const ClaimWords words;
    struct Case {
        const char* text;
        const char* refs;
    } cases[] = {
        {"】請求項１又は２に記載の装置。", "1,2"},
        {"】請求項１～３のいずれかに記載の装置。", "1-3"},
        {"】請求項１乃至３に記載の装置。", "1-3"},
        {"】請求項第２項に記載の装置。", "2"},
        {"】請求項１から３に記載の装置。", "1"},  // "か" ends the numbers
        {"】前記請求項", "?"},
        {"】請求項に記載の装置。", "#"},
        {"】骨を備えた傘。", "0"},
        {"】請求項１ないし５のいずれか１項に記載の装置。", "1-5"},
        {"】請求項１、３又は５に記載の装置。", "1,3,5"},
        {"】請求項１０又は１１に記載の装置。", "10,11"},
        {"】請求項1又は2に記載の装置。", "1,2"},
        {"】請求項１に記載の部材と、請求項２に記載の部材とを備えた装置。", "1,2"},
        // The first reading runs on into the second mention, which is read again.
        {"】請求項１又は請求項２に記載の装置。", "1,2,2"},
        // Wordings of today's filings.
        {"】請求項１乃至請求項３のいずれか一項に記載の装置。", "1-3,3"},
        {"】請求項１～請求項３のいずれか一項に記載の装置。", "1-3"},
        {"】請求項１～３及び５のいずれかに記載の装置。", "1-3,5"},
        {"】請求項１から請求項３の何れか１項に記載の装置。", "1,3"},
        {"】前記請求項１に記載の装置。", "1"},
        {"】請求項第１項乃至第３項に記載の装置。", "1-3"},
        // Numbers beyond the first ten characters are not part of the reference.
        {"】請求項ＡＢＣＤＥＦＧＨＩＪ１", "#"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClaimRefs(Sj(c.text), words), c.refs) << c.text;
    }
}

TEST(ClaimKind, ReadsTheCategoryFromTheLastWords) {
    const ClaimWords words;
    struct Case {
        const char* text;
        int kind;
    } cases[] = {
        {"】部品を製造する方法。", kClaimProducingMethod},
        {"】傘を生産する方法", kClaimProducingMethod},
        {"】傘の長さを測定する方法。", kClaimMethod},
        {"】前記方法を用いた装置。", kClaimProduct},  // 方法 is not within the last five characters
        {"】方法", kClaimProduct},                    // four characters or fewer
        {"】骨を備えた傘。", kClaimProduct},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClaimKind(Sj(c.text), words), c.kind) << c.text;
    }
}

TEST(ClaimRefList, ExpandsListsAndRangesAndDropsLaterClaims) {
    struct Case {
        const char* refs;
        int claim;
        std::vector<int> expanded;
    } cases[] = {
        {"1,2", 3, {1, 2}},
        {"1-3", 5, {1, 2, 3, 0}},
        {"1,3-5", 6, {1, 3, 4, 5, 0}},
        {"5,1", 4, {1}},  // the later claim 5 is dropped without a message
        {"4", 4, {4}},    // the last item is kept whatever its number
        {"2,", 3, {2}},
        {"0", 1, {0}},
        {"#", 2, {0}},
        {"?", 2, {0}},
        {"", 2, {0}},
        {"1-999999999", 3, {1, 2, 0}},  // a huge range costs no time
        {"2147483647-2147483647", 3, {0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExpandClaimRefs(c.refs, c.claim).refs, c.expanded) << c.refs << " of " << c.claim;
    }
    EXPECT_TRUE(ExpandClaimRefs("1,2", 3).IsMultiple());
    EXPECT_FALSE(ExpandClaimRefs("5,1", 4).IsMultiple());
}

TEST(Wchr, WideUpToNineNarrowFromTen) {
    EXPECT_EQ(Wchr(0), Sj("０"));
    EXPECT_EQ(Wchr(3), Sj("３"));
    EXPECT_EQ(Wchr(9), Sj("９"));
    EXPECT_EQ(Wchr(12), "12");
    EXPECT_EQ(Wchr(200), "200");
}

}  // namespace
}  // namespace kiran
