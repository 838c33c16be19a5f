#include <gtest/gtest.h>

#include <string>

#include "checks/support/support_check.h"
#include "support/format_run.h"
#include "support/sjis_files.h"

namespace kiran {
namespace {

// A filing written as an attorney would, beside the check's part of its
// listing (UTF-8).
struct FixtureCase {
    const char* document;
    const char* expected;
};

void PrintTo(const FixtureCase& c, std::ostream* out) { *out << c.document; }

// The check's part of the listing after the format check, as a run of the
// two writes it below the separator and heading; `asked` sets every part's
// option on.
std::string SupportListing(const std::string& path, bool asked = false) {
    return testing::ListingAfterFormatCheck(path, CheckSupport, [asked](ProgramState& state) {
        if (asked) {
            for (const TaskOption& option : SupportTaskOptions()) {
                state.settings.SetOption(option.key, true);
            }
        }
        state.run.taskFlags[kTaskFormatCheck] = 1;
    });
}

class SupportFixture : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(SupportFixture, GivesTheExpectedFindings) {
    const FixtureCase& c = GetParam();
    const std::string expected =
        testing::ReadBytes(testing::FixturePath(std::string("support/") + c.expected));
    EXPECT_EQ(SupportListing(testing::FixturePath(c.document)), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Filings, SupportFixture,
    ::testing::Values(
        // 【図５】 described and cited, only 【図１】～【図４】 drawn.
        FixtureCase{"support/figure_not_drawn.txt", "figure_not_drawn.listing"},
        FixtureCase{"support/figure_not_described.txt", "figure_not_described.listing"},
        // 図６, 表２, 【数２】, 【化２】 cited and absent beside citations that hold.
        FixtureCase{"support/cited_missing.txt", "cited_missing.listing"},
        FixtureCase{"support/selected_figure_missing.txt", "selected_figure_missing.listing"},
        // The drawings live in another file: only the brief description is held.
        FixtureCase{"support/description_only.txt", "description_only.listing"},
        // An unsupported limit and element beside a limit written in another
        // form, an element with 第１の and a generic word.
        FixtureCase{"support/claims_support.txt", "claims_support.listing"},
        // Figure tags with a typo the format check reports (【図1】, 【図3Ａ】)
        // still describe their figures.
        FixtureCase{"format/current/figure_typo.txt", "clean.listing"},
        // Published specifications: nothing to report.
        FixtureCase{"real/jp2021041306a.txt", "clean.listing"},
        FixtureCase{"real/jp2021044249a.txt", "clean.listing"}));

// The old layout keeps its listing unless a part is asked for; asked, the
// claims inside the description are no support of themselves.
TEST(SupportCheck, OldLayoutOnlyWhenAskedAndTheClaimsSupportNothing) {
    testing::TempDir dir;
    const std::string path = dir.File("old.txt");
    testing::WriteSjisLines(
        path,
        {"【書類名】明細書", "【発明の名称】放熱装置", "【特許請求の範囲】", "　　【請求項１】",
         "　基板と、前記基板に取り付けられたヒートシンクとを備え、前記基板の厚さが２ｍｍ以下で"
         "ある放熱装置。",
         "【発明の詳細な説明】", "　　　【０００１】", "　　【発明の属する技術分野】",
         "　本発明は、基板の熱を逃がす放熱装置に関する。"});
    EXPECT_EQ(SupportListing(path), "");
    const std::string asked = SupportListing(path, true);
    EXPECT_NE(asked.find("請求項１の「ヒートシンク」は明細書に記載がありません"), std::string::npos)
        << asked;
    EXPECT_NE(asked.find("請求項１の「２ｍｍ以下」は明細書に記載がありません"), std::string::npos)
        << asked;
    EXPECT_EQ(asked.find("「基板」"), std::string::npos) << asked;
}

// A figure without a branch holds its branches; two different branches do not.
TEST(SupportCheck, FigureBranches) {
    testing::TempDir dir;
    const std::string path = dir.File("branches.txt");
    testing::WriteSjisLines(
        path,
        {"【書類名】明細書", "【発明の名称】ヒンジ装置", "【技術分野】", "【０００１】",
         "　本発明は、ヒンジ装置に関する。", "【図面の簡単な説明】", "【０００２】",
         "【図１】ヒンジ装置の（ａ）正面図及び（ｂ）側面図である。", "【図２Ａ】軸の断面図である。",
         "【図２Ｂ】軸の変形例の断面図である。", "【発明を実施するための形態】", "【０００３】",
         "　図１（ａ）及び図２Ａに示すように、ヒンジ装置は軸を備える。", "【書類名】図面",
         "【図１（ａ）】", "【図１（ｂ）】", "【図２Ａ】", "【図２Ｃ】"});
    const std::string listing = SupportListing(path);
    EXPECT_NE(listing.find("【図２Ｂ】:【図面の簡単な説明】にある図が図面にありません"),
              std::string::npos)
        << listing;
    EXPECT_NE(listing.find("【図２Ｃ】:図面にある図が【図面の簡単な説明】にありません"),
              std::string::npos)
        << listing;
    EXPECT_NE(listing.find("不備が2個 あります"), std::string::npos) << listing;
}

}  // namespace
}  // namespace kiran
