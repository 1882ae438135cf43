/*
 * Parses a date text from left to right with a FieldReader, whose unread rest is the only state.
 * ReadDateTime takes the date, an optional time and an optional zone, in that order, and demands
 * that nothing remains. The readers signal a mismatch by throwing, and TryParse turns that into an
 * empty result in one place.
 */
#include "common/DateTime.h"

#include "common/Text.h"

#include <algorithm>
#include <stdexcept>

namespace glimmer {
namespace {

/// Takes the fields of a date-time text from the left. A field that is not there throws std::invalid_argument.
class FieldReader {
public:
    explicit FieldReader(std::string_view text) : _rest(text) {}

    bool AtEnd() const { return _rest.empty(); }

    // Leaves the text untouched if the token is not there, so callers can try alternatives in
    // turn.
    bool Skip(std::string_view token) {
        const bool found = _rest.starts_with(token);
        _rest.remove_prefix(found ? token.size() : 0);
        return found;
    }

    void Expect(std::string_view token) { Require(Skip(token)); }

    size_t DigitsAhead() const { return std::min(_rest.find_first_not_of("0123456789"), _rest.size()); }

    int Number(size_t maxDigits) {
        // The limit keeps the value within an int and splits fields written together: "0130" gives
        // 1 and then 30.
        const size_t length = std::min(DigitsAhead(), maxDigits);
        Require(length > 0);
        int value = 0;
        for (const char digit : _rest.substr(0, length)) {
            value = value * 10 + (digit - '0');
        }
        _rest.remove_prefix(length);
        return value;
    }

    static void Require(bool condition) {
        if (!condition) {
            throw std::invalid_argument("Not a date");
        }
    }

private:
    std::string_view _rest;
};

DateTime ReadDate(FieldReader& reader) {
    // Four leading digits mean year, month, day; otherwise the order is month, day, year, so
    // "3/5/2024" is 5 March.
    const bool yearFirst = reader.DigitsAhead() == 4;
    const int first = reader.Number(4);
    // Remembered so that both separators must match: "2024-03/05" is refused.
    const std::string_view separator = reader.Skip("/") ? "/" : "-";
    FieldReader::Require(separator == "/" || reader.Skip("-"));
    const int second = reader.Number(2);
    reader.Expect(separator);
    // Exactly four digits are required: "3/5/24" is no date.
    FieldReader::Require(yearFirst || reader.DigitsAhead() == 4);
    const int third = reader.Number(yearFirst ? 2 : 4);
    return yearFirst ? DateTime(first, second, third) : DateTime(third, first, second);
}

TimeSpan ReadFraction(FieldReader& reader) {
    int64_t ticks = 0;
    int64_t place = TimeSpan::TicksPerSecond;
    // At least one digit must follow the point. ".25" gives 2 * 1,000,000 + 5 * 100,000 =
    // 2,500,000 ticks; from the eighth digit on, place is 0 and nothing is added.
    do {
        place /= 10;
        ticks += reader.Number(1) * place;
    } while (reader.DigitsAhead() > 0);
    return TimeSpan::FromTicks(ticks);
}

TimeSpan ReadTimeOfDay(FieldReader& reader) {
    constexpr int Noon = 12;
    int hour = reader.Number(2);
    reader.Expect(":");
    const int minute = reader.Number(2);
    const int second = reader.Skip(":") ? reader.Number(2) : 0;
    const TimeSpan fraction = reader.Skip(".") ? ReadFraction(reader) : TimeSpan::Zero();
    reader.Skip(" ");
    if (const bool afternoon = reader.Skip("PM"); afternoon || reader.Skip("AM")) {
        FieldReader::Require(hour <= Noon);
        // 12 AM becomes 0, 12 PM stays 12 and 2 PM becomes 14.
        hour = hour % Noon + (afternoon ? Noon : 0);
        reader.Skip(" ");
    }
    // Building a date lets its constructor check the ranges: 24:00 and 10:60 throw.
    return DateTime(1, 1, 1, hour, minute, second).TimeOfDay() + fraction;
}

TimeSpan ReadZoneOffset(FieldReader& reader) {
    if (reader.Skip("Z")) {
        return TimeSpan::Zero();
    }
    const bool behind = reader.Skip("-");
    FieldReader::Require(behind || reader.Skip("+"));
    const std::chrono::hours hours(reader.Number(2));
    reader.Skip(":");
    // Minutes are optional, as is the colon: "+01", "+0130" and "+01:30" are all read.
    const TimeSpan offset = hours + std::chrono::minutes(reader.AtEnd() ? 0 : reader.Number(2));
    return behind ? -offset : offset;
}

DateTime ReadDateTime(FieldReader reader) {
    DateTime time = ReadDate(reader);
    if (reader.Skip("T") || reader.Skip(" ")) {
        time += ReadTimeOfDay(reader);
    }
    if (!reader.AtEnd()) {
        // Subtracting the offset gives UTC: 14:30+01:00 is 13:30. The kind is still unspecified,
        // which ToLocalTime takes as UTC.
        time = (time - ReadZoneOffset(reader)).ToLocalTime();
    }
    FieldReader::Require(reader.AtEnd());
    return time;
}

} // namespace

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    try {
        // Raised to capitals first, so "pm", "t" and "z" match the readers' tokens.
        return ReadDateTime(FieldReader(ToUpper(Trim(text))));
    } catch (const std::logic_error&) {
        // std::logic_error is the base of both the reader's invalid_argument and the out_of_range
        // that DateTime throws for a day such as 30 February.
        return std::nullopt;
    }
}

} // namespace glimmer
