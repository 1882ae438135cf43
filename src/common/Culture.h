#pragma once

#include "common/DateTime.h"
#include "engine/text/LocaleData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glimmer {

/// Writes numbers and dates, and orders texts, the way the readers of one locale expect.
class Culture {
public:
    /// `name` is a locale code such as "de" or "pt-BR".
    explicit Culture(std::string_view name);

    /// The device's culture, which need not be that of the language the player chose in the game.
    static const Culture& Current();
    static void SetCurrent(Culture culture);
    /// The culture of a language's main country, for a language known by its English name as the device names it:
    /// US English for "English". None for a name that no language has.
    static std::optional<Culture> OfLanguageNamed(std::string_view languageName);

    const std::string& Name() const { return _name; }
    std::string TwoLetterLanguage() const;
    const std::string& PercentSymbol() const { return _data.PercentSymbol; }
    /// "." or ",": what sets a number's decimals apart from its whole part.
    const std::string& DecimalSeparator() const { return _data.DecimalSeparator; }
    void SetPercentSymbol(std::string symbol) { _data.PercentSymbol = std::move(symbol); }

    /// "1,234"
    std::string Grouped(int64_t number) const;

    /// "1,234.50"; a tie is rounded away from zero.
    std::string Grouped(double number, int decimals) const;

    /// "42.5": no groups, and only the decimals that the number needs.
    std::string Number(double number) const;

    /// "25%" for 0.25, and "25 %" where a space sets the sign apart.
    std::string Percent(double fraction) const;

    /// The same for a number that is already a whole percentage: "25%" for 25.
    std::string WholePercent(int64_t percent) const;

    /// An amount of money, already written as a number, with its currency sign where the locale puts it: "$5.00" in
    /// US English, "5,00 $" in French. A minus goes in front of it all.
    std::string Money(std::string_view amount, std::string_view sign) const;

    /// `month` counts from 1.
    const std::string& MonthName(int month) const;
    const std::string& ShortMonthName(int month) const;
    const std::string& DayName(DayOfWeek day) const;
    const std::string& ShortDayName(DayOfWeek day) const;
    /// Sunday in the United States, Monday in most of Europe.
    DayOfWeek FirstDayOfWeek() const { return static_cast<DayOfWeek>(_data.FirstDayOfWeek); }

    /// The day of the month with the month's name: "March 5", "5. März" or "5 de marzo".
    std::string MonthDay(DateTime time) const;

    /// The same with the month's short name: "Mar 5", "5. März" or "5 mar".
    std::string ShortMonthDay(DateTime time) const;

    /// A month of a year, as a calendar heads it: "March 2024" or "Marzo de 2024". `month` counts from 1.
    std::string MonthYear(int year, int month) const;

    /// "3/5/2024" or "05.03.2024"
    std::string ShortDate(DateTime time) const;

    /// "2:30:00 PM" or "14:30:00"
    std::string LongTime(DateTime time) const;

    /// The short date, a blank and the long time.
    std::string DateAndTime(DateTime time) const;

    /// Below zero, zero or above zero as `a` comes before `b`, with it or after it in the locale's alphabetical order:
    /// "Émile" before "Zoë", and in Spanish "Nuria" before "Ñandú".
    int Compare(std::string_view a, std::string_view b) const;

private:
    std::string GroupDigits(std::string_view number) const;
    std::string WithPercentSign(std::string number) const;

    std::string _name;
    LocaleData _data;
};

/// A whole number with the group separators of the current culture: the usual way to show a score or an amount.
std::string FormatGrouped(int64_t number);
/// "×1,200": so many of a thing, grouped as `FormatGrouped` does, after the sign that the sheets write too ("×2").
std::string FormatTimes(int64_t number);

} // namespace glimmer
