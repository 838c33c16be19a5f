/*
 * Pins FNameChange by pairs of input and result: the second character of the extension becomes
 * '$', or '%' where it already is '$', a one-letter extension grows by one character, and a name
 * without extension gets ".$$" appended.
 */
#include "document/alternate_name.h"

#include <gtest/gtest.h>

namespace kiran {
namespace {

TEST(FNameChange, FollowsTheExtensionRules) {
    const std::pair<const char*, const char*> cases[] = {
        {"A.T", "A.T$"},
        {"A.TX", "A.T$"},
        {"A.T$", "A.T%"},
        {"SPEC.TXT", "SPEC.T$T"},
        {"SPEC.T$T", "SPEC.T%T"},
        {"SPEC.T%T", "SPEC.T$T"},
        {"SPEC", "SPEC.$$"},
        {"SPEC.", "SPEC..$$"},
        {"SPEC.JSW", "SPEC.J$W"},
        {"SPEC.$$$", "SPEC.$%$"},
        {"/home/u/a b/SPEC.TXT", "/home/u/a b/SPEC.T$T"},
        // A dot in a folder name is not the file's extension.
        {"/x/a.b/c", "/x/a.b/c.$$"},
        {"/x/a.bc/de", "/x/a.bc/de.$$"},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(FNameChange(input), expected) << input;
}

}  // namespace
}  // namespace kiran
