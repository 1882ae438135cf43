#pragma once

#include <array>
#include <string>
#include <string_view>

namespace glimmer {

/// How a locale writes numbers and dates. Game code uses it through common/Culture.h.
struct LocaleData {
    /// An unknown code gives the conventions of US English.
    static LocaleData For(std::string_view localeCode);
    /// The code of the country-specific locale of a language known by its English name, as a device names its
    /// language: "en-US" for "English", "fr-FR" for "French". Empty for a name that no language has.
    static std::string SpecificLocaleOf(std::string_view languageName);

    std::string GroupSeparator;
    /// How many digits a number needs before its highest group before that group is set apart: 1 in most locales, so
    /// "1,234", and 2 in Spanish, which writes "1234" but "12.345".
    int MinimumGroupingDigits = 1;
    std::string DecimalSeparator;
    std::string PercentSymbol;
    /// How an amount of money is written: "¤1" in US English, "1 ¤" in German, with "1" where the amount goes and "¤"
    /// where its currency sign goes.
    std::string CurrencyPattern;
    std::array<std::string, 12> MonthNames;
    std::array<std::string, 12> ShortMonthNames;
    /// Sunday first.
    std::array<std::string, 7> DayNames;
    std::array<std::string, 7> ShortDayNames;
    /// The day that a week of the calendar starts on, counted as the names are: 0 for Sunday, 1 for Monday.
    int FirstDayOfWeek = 0;
    /// Runs of "d", "M" and "y" stand for the day, the month and the year, as in "dd.MM.yy".
    std::string ShortDatePattern;
    bool UsesTwelveHourClock = false;
    std::string AmText;
    std::string PmText;
};

} // namespace glimmer
