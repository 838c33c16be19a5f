/*
 * Turns calendar days into the texts that the dialog and the form show, and does the day
 * arithmetic behind them. The functions share no state, and their texts leave as Windows-31J. Day
 * steps and weekdays go through sys_days, while the era text is built from the date's own fields.
 */
#include "forms/era_date.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <ctime>
#include <memory>

#include "common/unicode.h"
#include "common/width.h"

namespace kiran {

using std::chrono::day;
using std::chrono::month;
using std::chrono::sys_days;
using std::chrono::year;

Date TodayLocal() {
    const std::time_t now = std::time(nullptr);
    // localtime_r gives years since 1900 and months from 0, while chrono's month starts at 1.
    std::tm local{};
    localtime_r(&now, &local);
    return Date{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                day{static_cast<unsigned>(local.tm_mday)}};
}

// Going through a day count carries over month and year ends: 2024-02-28 plus 2 days gives
// 2024-03-01.
Date AddDays(Date date, int days) { return Date{sys_days{date} + std::chrono::days{days}}; }

int WeekdayIndex(Date date) {
    return static_cast<int>(std::chrono::weekday{sys_days{date}}.c_encoding());
}

std::string WeekdayName(Date date) {
    static constexpr const char* kNames[] = {"日", "月", "火", "水", "木", "金", "土"};
    return Sj(kNames[WeekdayIndex(date)]);
}

namespace {

std::string ShortDateIn(Date date, const icu::Locale& locale) {
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateInstance(icu::DateFormat::kShort, locale));
    if (format == nullptr) return {};
    // The date is a calendar day: format it in UTC so no zone shifts it.
    format->adoptTimeZone(icu::TimeZone::createTimeZone("UTC"));
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(sys_days{date}.time_since_epoch());
    icu::UnicodeString text;
    format->format(static_cast<UDate>(millis.count()), text);
    std::string utf8;
    text.toUTF8String(utf8);
    return Utf8ToSjis(utf8);
}

}  // namespace

std::string JapaneseShortDate(Date date) { return ShortDateIn(date, icu::Locale::getJapan()); }

std::string SubmissionDateText(Date date) {
    const int y = static_cast<int>(date.year());
    const Date reiwa{year{2019}, month{5}, day{1}};
    const Date heisei{year{1989}, month{1}, day{8}};
    std::string era;
    int eraYear = 0;
    // The newest era is tested first, so each test needs only a start day. An era's first calendar
    // year is year 1: 2019-05-01 gives 2019 - 2018 = 1, while 2019-04-30 is still 平成 with 2019 -
    // 1988 = 31.
    if (date >= reiwa) {
        era = Sj("令和");
        eraYear = y - 2018;
    } else if (date >= heisei) {
        era = Sj("平成");
        eraYear = y - 1988;
    } else {
        era = Sj("昭和");
        eraYear = y - 1925;
    }
    return era + sjis::WideNumText(eraYear) + Sj("年") +
           sjis::WideNumText(static_cast<unsigned>(date.month())) + Sj("月") +
           sjis::WideNumText(static_cast<unsigned>(date.day())) + Sj("日");
}

}  // namespace kiran
