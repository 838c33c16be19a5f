#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "checks/format/format_check.h"
#include "checks/support/support_check.h"
#include "listing/listing.h"
#include "listing/text_canvas.h"
#include "support/recording_ui.h"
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

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The check's part of the listing after the format check, as a run of the
// two writes it below the separator and heading.
std::string SupportListing(const std::string& path) {
    ProgramState state;
    state.run.taskFlags[kTaskFormatCheck] = 1;
    state.run.fileNames = {"doc.txt"};
    state.run.fileIndex = 1;
    ResultState result;
    result.workFile = path;
    TextCanvas canvas;
    Listing listing(canvas);
    testing::RecordingUi ui;
    TaskContext context{state, result, listing, ui};
    FormatCheck(context);
    listing.ClearListing();
    CheckSupport(context);
    return canvas.Render(false);
}

class SupportFixture : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(SupportFixture, GivesTheExpectedFindings) {
    const FixtureCase& c = GetParam();
    const std::string expected =
        ReadText(testing::FixturePath(std::string("support/") + c.expected));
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

}  // namespace
}  // namespace kiran
