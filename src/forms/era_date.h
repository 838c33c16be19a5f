// Dates of the generation dialog and of generated application forms.
#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace kiran {

using Date = std::chrono::year_month_day;

// Today in the local time zone.
Date TodayLocal();

Date AddDays(Date date, int days);

// Weekday index, Sunday = 0.
int WeekdayIndex(Date date);

// "日", "月", ... "土" for the weekday of `date` (Windows-31J).
std::string WeekdayName(Date date);

// The date in the Japanese short form, 2026/12/20, whatever the system's
// locale is (Windows-31J): the dialog that offers it is Japanese throughout.
std::string JapaneseShortDate(Date date);

// The short date form the dialog uses; replaceable so that tests do not
// depend on the machine's locale.
using ShortDateFormatter = std::function<std::string(Date)>;

// Submission date of a form in the era in force on that day, numbers in
// full-width digits: 令和６年５月１日 (Windows-31J).
std::string SubmissionDateText(Date date);

}  // namespace kiran
