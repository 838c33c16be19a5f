// Documents in the old layout: the listing is the same whether the profile is
// chosen automatically or set to the old rules, and it is the listing the old
// rules have always given.
#include <gtest/gtest.h>

#include "support/format_run.h"
#include "support/sjis_files.h"

namespace kiran {
namespace {

// Every specification among the fixtures that is written in the old layout,
// relative to tests/fixtures; old_listings/<same path>.listing holds its listing.
constexpr const char* kOldLayoutDocuments[] = {
    "../../examples/umbrella.txt", "format/faults.txt",
    "numerals/clean.txt",          "numerals/list_and_names.txt",
    "numerals/no_numerals.txt",    "numerals/no_section.txt",
    "numerals/unlisted.txt",       "renumber/description.txt",
    "renumber/doc_kind.txt",       "renumber/doc_kind.expected.txt",
    "renumber/gaps.txt",           "renumber/gaps.expected.txt",
    "renumber/ignore_char.txt",    "renumber/ignore_char.expected.txt",
    "renumber/new_numbers.txt",    "renumber/new_numbers.expected.txt",
    "renumber/outside.txt",        "renumber/outside.expected.txt",
    "renumber/split.txt",          "renumber/split.expected.txt",
    "renumber/text_after_tag.txt", "renumber/text_after_tag.expected.txt",
    "claims/umbrella_claims.txt",  "application/ABC123M.TXT",
    "application/UMX1M.TXT",
};

std::string ListingPath(std::string relative) {
    const std::string examples = "../../examples/";
    if (relative.rfind(examples, 0) == 0) relative = "examples/" + relative.substr(examples.size());
    return testing::FixturePath("format/old_listings/" + relative + ".listing");
}

TEST(OldLayoutProfile, AutoAndOldGiveTheOldListingByteForByte) {
    for (const char* document : kOldLayoutDocuments) {
        SCOPED_TRACE(document);
        const std::string path = testing::FixturePath(document);
        const std::string expected = testing::ReadBytes(ListingPath(document));
        ASSERT_FALSE(expected.empty());
        for (LayoutProfile profile : {LayoutProfile::kAuto, LayoutProfile::kOld}) {
            const testing::FormatRun run = testing::RunFormatCheckOn(
                path, [profile](ProgramState& s) { s.settings.layoutProfile = profile; });
            EXPECT_EQ(run.listing, expected) << static_cast<int>(profile);
            EXPECT_FALSE(run.summary.layoutCurrent);
        }
    }
}

}  // namespace
}  // namespace kiran
