#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "checks/claims/claims_analysis.h"
#include "checks/format/format_check.h"
#include "listing/text_canvas.h"
#include "support/recording_ui.h"
#include "support/sjis_files.h"

namespace kiran {
namespace {

// A whole claim set run as the driver runs it (format check, then the
// analysis), beside the message lines of its listing (UTF-8).
struct ListingCase {
    const char* document;
    std::optional<bool> antecedents;  // the setting; unset follows the layout
    const char* expected;             // empty: no message line at all
};

void PrintTo(const ListingCase& c, std::ostream* out) { *out << c.document << " " << c.expected; }

// The lines below the diagram: dependency messages and antecedent findings.
std::string MessageLines(const std::string& rendered) {
    std::istringstream in(rendered);
    std::string kept;
    for (std::string line; std::getline(in, line);) {
        if (line.find("請求項") != std::string::npos &&
            line.find("請求項の従属関係") == std::string::npos) {
            kept += line + "\n";
        }
    }
    return kept;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class ClaimsListingFixture : public ::testing::TestWithParam<ListingCase> {};

TEST_P(ClaimsListingFixture, GivesTheExpectedMessages) {
    const ListingCase& c = GetParam();
    ProgramState state;
    state.run.taskFlags[kTaskClaims] = 1;
    state.run.fileNames = {"doc.txt"};
    state.run.fileIndex = 1;
    state.settings.SetOption("antecedents", c.antecedents);
    ResultState result;
    result.workFile = testing::FixturePath(c.document);
    TextCanvas canvas;
    Listing listing(canvas);
    testing::RecordingUi ui;
    TaskContext context{state, result, listing, ui};

    FormatCheck(context);
    listing.ClearListing();
    AnalyzeClaims(context);

    const std::string expected =
        *c.expected == '\0' ? ""
                            : ReadText(testing::FixturePath(std::string("claims/") + c.expected));
    EXPECT_EQ(MessageLines(canvas.Render(false)), expected);
}

INSTANTIATE_TEST_SUITE_P(
    WholeClaimSets, ClaimsListingFixture,
    ::testing::Values(
        // Today's layout: antecedents on, the multiple dependency refused today.
        ListingCase{"claims/container_current.txt", std::nullopt, "container_current.listing"},
        ListingCase{"claims/container_current.txt", false, "container_no_antecedents.listing"},
        // A file holding only the claims document of today's layout.
        ListingCase{"claims/claims_document_only.txt", std::nullopt,
                    "claims_document_only.listing"},
        // The old layout keeps its listing unless the check is asked for.
        ListingCase{"claims/umbrella_claims.txt", std::nullopt, "umbrella_claims.listing"},
        ListingCase{"claims/umbrella_claims.txt", true, "umbrella_antecedents.listing"},
        // Published specifications: two real defects in one, none in the other.
        ListingCase{"real/jp2021044249a.txt", std::nullopt, "jp2021044249a.listing"},
        ListingCase{"real/jp2021041306a.txt", std::nullopt, "jp2021041306a.listing"}));

}  // namespace
}  // namespace kiran
