// The reference-numeral check and the renumbering after the format check, as
// the driver runs them on one listing.
#include <gtest/gtest.h>

#include "checks/format/format_check.h"
#include "checks/numerals/numeral_check.h"
#include "checks/renumber/renumber_test_run.h"
#include "common/width.h"
#include "support/task_start.h"

namespace kiran::testing {
namespace {

// Runs the three tasks in the driver's order on one context, so each works with what the earlier
// ones left in the shared state, result and listing.
TEST(RenumberAfterFormatCheck, UsesWhatTheFormatCheckLeft) {
    RenumberRun run;
    WriteBytes(run.result.workFile, ReadBytes(FixturePath("renumber/description.txt")));
    // Clears the kind the RenumberRun constructor set, so that the check below proves the format
    // check found it in the document.
    run.result.summary.docKind = 0;
    run.state.run.taskFlags[kTaskFormatCheck] = 1;
    run.state.run.taskFlags[kTaskNumeralCheck] = 1;
    TaskContext context{run.state, run.result, run.listing, run.ui};

    FormatCheck(context);
    ASSERT_TRUE(run.result.summary.docKind & kDocDescription);
    ASSERT_GT(run.result.summary.paragraphCount, 0);

    // The listing keeps the findings of all tasks together. StartTask has to come before each
    // check, as the loops below pick findings by their task name.
    testing::StartTask("numerals", context);
    NumeralCheck(context);
    std::vector<std::string> numeralFindings;
    for (const Finding& finding : run.listing.Findings()) {
        if (finding.task == "numerals" && finding.counted)
            numeralFindings.push_back(SjisToUtf8(finding.message));
    }
    EXPECT_EQ(numeralFindings, (std::vector<std::string>{"の『５４』は符号にありません"}));

    testing::StartTask("renumber", context);
    RenumberParagraphs(context);
    std::vector<std::string> renumberFindings;
    for (const Finding& finding : run.listing.Findings()) {
        if (finding.task == "renumber") {
            renumberFindings.push_back(SjisToUtf8(finding.kind) + "|" +
                                       SjisToUtf8(finding.message));
        }
    }
    EXPECT_EQ(renumberFindings, (std::vector<std::string>{"０００４|【０００３】に変えました"}));
    // The old count in this line is the paragraphCount the format check stored, while the 8 comes
    // from the renumbering itself.
    EXPECT_EQ(
        run.LastLine(),
        "段落番号を振り、" + sjis::NumText(run.result.summary.paragraphCount) + "から8にしました");
    EXPECT_TRUE(run.result.renumberDone);
}

}  // namespace
}  // namespace kiran::testing
