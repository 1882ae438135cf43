/*
 * Writes numbers, dates and amounts for one locale from two sources: the LocaleData fetched in the
 * constructor, and a small table of word orders and percent spacing chosen by the language part of
 * the name. Number formatters build a plain text with a point first and then put in the locale's
 * separators; date formatters fill in a pattern. One shared current culture starts as the system's
 * and can be replaced, and the free functions at the end consult it at each call.
 */
#include "common/Culture.h"

#include "common/LocaleUtils.h"
#include "common/Text.h"
#include "engine/text/Collation.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace glimmer {
namespace {

// Built on first use rather than at program start, so the system's locale is not asked for before
// it is needed.
Culture& CurrentCulture() {
    static Culture culture(SystemLocale::GetSystemLocale());
    return culture;
}

/// What the locale data does not tell. The patterns name the {day}, the {month} and the {year}.
struct Conventions {
    std::string_view Language;
    std::string_view MonthDay;
    std::string_view ShortMonthDay;
    std::string_view MonthYear;
    /// Between a number and its percent sign.
    std::string_view PercentSpace;
};

constexpr double Hundred = 100;

// Keeps a number and its percent sign on one line when the text wraps.
constexpr std::string_view NoBreakSpace = "\u00A0";
constexpr std::string_view NarrowNoBreakSpace = "\u202F";

/// The currency sign and the amount in `LocaleData::CurrencyPattern`.
constexpr std::string_view CurrencyMark = "\u00A4";
// Stands for the whole amount, not for a digit: the pattern "¤1" puts the sign directly before the
// number.
constexpr std::string_view AmountMark = "1";

// Rows are matched by language alone, so "pt-BR" and "pt-PT" share one.
constexpr Conventions KnownConventions[] = {
    {"en", "{month} {day}", "{month} {day}", "{month} {year}", ""},
    {"de", "{day}. {month}", "{day}. {month}", "{month} {year}", NoBreakSpace},
    {"es", "{day} de {month}", "{day} {month}", "{month} de {year}", NoBreakSpace},
    {"fr", "{day} {month}", "{day} {month}", "{month} {year}", NarrowNoBreakSpace},
    {"pt", "{day} de {month}", "{day} de {month}", "{month} de {year}", ""},
};
// For a language without a row: the day before the month, and no space before the percent sign.
constexpr Conventions OtherConventions{"", "{day} {month}", "{day} {month}", "{month} {year}", ""};

const Conventions& ConventionsOf(std::string_view language) {
    const auto* known = std::ranges::find(KnownConventions, language, &Conventions::Language);
    return known == std::end(KnownConventions) ? OtherConventions : *known;
}

// The pattern is checked only when it runs: a placeholder other than {day} or {month} makes fmt
// throw.
std::string WithDayAndMonth(std::string_view pattern, int day, std::string_view month) {
    return fmt::format(fmt::runtime(pattern), fmt::arg("day", day), fmt::arg("month", month));
}

/// What a run of `width` times `letter` in a date pattern stands for.
std::string DateField(DateTime time, char letter, size_t width) {
    // The width is a minimum for day and month: "d" gives "5" or "15", "dd" gives "05". A year
    // gets at least four digits however long its run, and other characters are copied as they
    // stand.
    switch (letter) {
    case 'd':
        return fmt::format("{:0{}}", time.Day(), width);
    case 'M':
        return fmt::format("{:0{}}", time.Month(), width);
    case 'y':
        return fmt::format("{:04}", time.Year());
    default:
        return std::string(width, letter);
    }
}

} // namespace

Culture::Culture(std::string_view name) : _name(name), _data(LocaleData::For(name)) {}

const Culture& Culture::Current() {
    return CurrentCulture();
}

// Overwrites the one shared object in place, so a reference taken earlier from Current shows the
// new culture from here on.
void Culture::SetCurrent(Culture culture) {
    CurrentCulture() = std::move(culture);
}

std::optional<Culture> Culture::OfLanguageNamed(std::string_view languageName) {
    const std::string code = LocaleData::SpecificLocaleOf(languageName);
    // An empty code marks an unknown language, and is caught before a Culture is built from it.
    return code.empty() ? std::nullopt : std::optional(Culture(code));
}

int Culture::Compare(std::string_view a, std::string_view b) const {
    return Collation::Compare(a, b, _name);
}

std::string Culture::TwoLetterLanguage() const {
    // Without a hyphen, find gives npos and substr keeps the whole name: "pt-BR" gives "pt", "de"
    // stays "de".
    return _name.substr(0, _name.find('-'));
}

std::string Culture::Grouped(int64_t number) const {
    return GroupDigits(std::to_string(number));
}

std::string Culture::Grouped(double number, int decimals) const {
    const double scale = std::pow(10.0, decimals);
    // Rounded before formatting, because fmt sends an exact tie to the even digit: 0.125 with two
    // decimals becomes 0.13 here, where fmt alone would write 0.12.
    const double rounded = std::round(number * scale) / scale;
    // A small negative number can round to minus zero, which equals 0 and is replaced, so that
    // -0.4 without decimals reads "0" and not "-0".
    const std::string plain = fmt::format("{:.{}f}", rounded == 0 ? 0.0 : rounded, decimals);
    const std::vector<std::string> parts = Split(plain, '.');
    // Only the whole part is grouped. With no decimals there is no point to split at, and the
    // single part is the whole result.
    return GroupDigits(parts.front()) + (parts.size() > 1 ? _data.DecimalSeparator + parts.back() : "");
}

std::string Culture::Money(std::string_view amount, std::string_view sign) const {
    // The minus is taken off first, or it would land inside the pattern: "-5.00" would read
    // "$-5.00" instead of "-$5.00".
    const bool isNegative = amount.starts_with('-');
    if (isNegative) {
        amount.remove_prefix(1);
    }
    const std::string pattern =
        _data.CurrencyPattern.empty() ? std::string(CurrencyMark) + std::string(AmountMark) : _data.CurrencyPattern;
    // The amount goes in before the sign, so that a "1" within a currency sign is not taken for
    // the amount's mark.
    return (isNegative ? "-" : "") + ReplaceAll(ReplaceAll(pattern, AmountMark, amount), CurrencyMark, sign);
}

std::string Culture::Number(double number) const {
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 gives "0.3". From 1e15 on, the
    // format switches to an exponent.
    return ReplaceAll(fmt::format("{:.15g}", number), ".", _data.DecimalSeparator);
}

std::string Culture::Percent(double fraction) const {
    // Ties go away from zero here too: 0.125 becomes 12.5 and then 13.
    return WithPercentSign(Grouped(fraction * Hundred, 0));
}

std::string Culture::WholePercent(int64_t percent) const {
    return WithPercentSign(Grouped(percent));
}

std::string Culture::WithPercentSign(std::string number) const {
    // The symbol can be changed through SetPercentSymbol, but the space before it still follows
    // the language.
    return number.append(ConventionsOf(TwoLetterLanguage()).PercentSpace).append(_data.PercentSymbol);
}

const std::string& Culture::MonthName(int month) const {
    // Months count from 1 and the list from 0. An index outside the list, such as the one month 0
    // gives, throws std::out_of_range.
    return _data.MonthNames.at(month - 1);
}

const std::string& Culture::ShortMonthName(int month) const {
    return _data.ShortMonthNames.at(month - 1);
}

std::string Culture::MonthDay(DateTime time) const {
    return WithDayAndMonth(ConventionsOf(TwoLetterLanguage()).MonthDay, time.Day(), MonthName(time.Month()));
}

std::string Culture::ShortMonthDay(DateTime time) const {
    return WithDayAndMonth(ConventionsOf(TwoLetterLanguage()).ShortMonthDay, time.Day(), ShortMonthName(time.Month()));
}

std::string Culture::MonthYear(int year, int month) const {
    // French and Spanish write a month in lower case, but a heading begins with a capital.
    std::u16string heading = ToUtf16(fmt::format(fmt::runtime(ConventionsOf(TwoLetterLanguage()).MonthYear),
                                                 fmt::arg("month", MonthName(month)), fmt::arg("year", year)));
    if (!heading.empty()) {
        // Done in UTF-16, where a letter such as "é" is one unit; in UTF-8 its first byte alone
        // could not be raised.
        heading[0] = ToUpper(heading[0]);
    }
    return ToUtf8(heading);
}

const std::string& Culture::DayName(DayOfWeek day) const {
    // The names must begin with Sunday, as the enumeration does, whichever day the locale's week
    // starts with.
    return _data.DayNames.at(static_cast<size_t>(day));
}

const std::string& Culture::ShortDayName(DayOfWeek day) const {
    return _data.ShortDayNames.at(static_cast<size_t>(day));
}

std::string Culture::ShortDate(DateTime time) const {
    std::string text;
    for (std::string_view pattern = _data.ShortDatePattern; !pattern.empty();) {
        // Takes a run of one repeated character: "dd.MM.yyyy" splits into "dd", ".", "MM", "." and
        // "yyyy". For the last run the search finds nothing, and min turns npos into the remaining
        // length.
        const size_t width = std::min(pattern.find_first_not_of(pattern.front()), pattern.size());
        text += DateField(time, pattern.front(), width);
        pattern.remove_prefix(width);
    }
    return text;
}

std::string Culture::LongTime(DateTime time) const {
    constexpr int Noon = 12;
    if (!_data.UsesTwelveHourClock) {
        return fmt::format("{:02}:{:02}:{:02}", time.Hour(), time.Minute(), time.Second());
    }
    // Hours 0 and 12 both read 12: 00:05 is "12:05:00" with the AM text, 12:05 the same with the
    // PM text, and 13:05 reads "1:05:00".
    const int hour = time.Hour() % Noon == 0 ? Noon : time.Hour() % Noon;
    const std::string& half = time.Hour() < Noon ? _data.AmText : _data.PmText;
    return fmt::format("{}:{:02}:{:02} {}", hour, time.Minute(), time.Second(), half);
}

std::string Culture::DateAndTime(DateTime time) const {
    return ShortDate(time) + " " + LongTime(time);
}

std::string Culture::GroupDigits(std::string_view number) const {
    constexpr ptrdiff_t GroupSize = 3;
    std::string text(number);
    const ptrdiff_t firstDigit = number.starts_with('-') ? 1 : 0;
    // With a minimum of 2, four digits stay together and grouping starts at five: "1234", but
    // "12.345" where a point separates groups. The minus does not count as a digit.
    if (std::ssize(number) - firstDigit < GroupSize + _data.MinimumGroupingDigits) {
        return text;
    }
    // Works from the right, so an insertion does not shift the places still to come: 1234567 is
    // cut at 4, then at 1. Stopping above firstDigit keeps a separator from leading, as in
    // "-123,456".
    for (ptrdiff_t at = std::ssize(number) - GroupSize; at > firstDigit; at -= GroupSize) {
        text.insert(static_cast<size_t>(at), _data.GroupSeparator);
    }
    return text;
}

std::string FormatGrouped(int64_t number) {
    return Culture::Current().Grouped(number);
}

std::string FormatTimes(int64_t number) {
    // A negative number keeps its minus behind the sign: -5 gives "×-5".
    return "×" + FormatGrouped(number);
}

} // namespace glimmer
