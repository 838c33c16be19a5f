#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "checks/claims/claims_analysis.h"
#include "support/format_run.h"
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

class ClaimsListingFixture : public ::testing::TestWithParam<ListingCase> {};

TEST_P(ClaimsListingFixture, GivesTheExpectedMessages) {
    const ListingCase& c = GetParam();
    const std::string listing = testing::ListingAfterFormatCheck(
        testing::FixturePath(c.document), AnalyzeClaims, [&c](ProgramState& state) {
            state.run.taskFlags[kTaskClaims] = 1;
            state.settings.SetOption("antecedents", c.antecedents);
        });
    const std::string expected =
        *c.expected == '\0'
            ? ""
            : testing::ReadBytes(testing::FixturePath(std::string("claims/") + c.expected));
    EXPECT_EQ(MessageLines(listing), expected);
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
