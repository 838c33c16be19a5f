/*
 * Checks the date helpers against fixed days: era dates, short dates, weekdays and day arithmetic.
 */
#include "forms/era_date.h"

#include <gtest/gtest.h>

#include "common/unicode.h"

namespace kiran {
namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::year;

Date D(int y, unsigned m, unsigned d) { return Date{year{y}, month{m}, day{d}}; }

TEST(SubmissionDateText, UsesTheEraInForceOnTheDay) {
    // The second and third cases lie on either side of the era change: 30 April 2019 is still
    // 平成３１, the next day is 令和１, written with the digit and not as 元年.
    const std::pair<Date, const char*> cases[] = {
        {D(1998, 10, 6), "平成１０年１０月６日"},  {D(2019, 4, 30), "平成３１年４月３０日"},
        {D(2019, 5, 1), "令和１年５月１日"},       {D(2020, 1, 1), "令和２年１月１日"},
        {D(2024, 12, 31), "令和６年１２月３１日"},
    };
    for (const auto& [date, expected] : cases) {
        EXPECT_EQ(SjisToUtf8(SubmissionDateText(date)), expected);
    }
}

TEST(SubmissionDateText, TodayIsNotHeisei) {
    const std::string today = SjisToUtf8(SubmissionDateText(TodayLocal()));
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(today.rfind("令和", 0), 0u) << today;
}

TEST(JapaneseShortDate, YearMonthDayWhateverTheLocale) {
    EXPECT_EQ(SjisToUtf8(JapaneseShortDate(D(2026, 12, 20))), "2026/12/20");
    EXPECT_EQ(SjisToUtf8(JapaneseShortDate(D(2027, 1, 5))), "2027/01/05");
}

TEST(AddDays, CrossesMonthAndYearEnds) {
    EXPECT_EQ(AddDays(D(2019, 4, 30), 1), D(2019, 5, 1));
    EXPECT_EQ(AddDays(D(2023, 12, 30), 4), D(2024, 1, 3));
    EXPECT_EQ(AddDays(D(2024, 2, 28), 1), D(2024, 2, 29));
    EXPECT_EQ(SjisToUtf8(WeekdayName(D(1998, 10, 6))), "火");
    // 5 May 2019 is a Sunday, so the index counts from Sunday as 0.
    EXPECT_EQ(WeekdayIndex(D(2019, 5, 5)), 0);
}

}  // namespace
}  // namespace kiran
