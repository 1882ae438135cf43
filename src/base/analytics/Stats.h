#pragma once

#include "common/Slot.h"
#include "engine/core/Event.h"

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace glimmer {

#define STATS_NAME(name) name,
enum class StatsAction {
#include "base/analytics/StatsActions.inc"
};

enum class StatsProp {
#include "base/analytics/StatsProps.inc"
};
#undef STATS_NAME

/// The name under which it is sent.
std::string_view ToString(StatsAction action);
std::string_view ToString(StatsProp property);

/// The value of a stat's property: one of the six kinds that can be sent, or absent, which is dropped on the way.
/// Other kinds do not compile; send an enumeration by its name and a size as an int.
class StatValue {
public:
    using Variant = std::variant<std::monostate, int32_t, int64_t, float, double, std::string, bool>;

    StatValue() = default;
    StatValue(std::nullopt_t) {}
    StatValue(std::string text) : _value(std::move(text)) {}
    StatValue(std::string_view text) : _value(std::string(text)) {}
    StatValue(const char* text) : _value(std::string(text)) {}

    template <class T>
        requires std::same_as<T, int32_t> || std::same_as<T, int64_t> || std::same_as<T, float> ||
                 std::same_as<T, double> || std::same_as<T, bool>
    StatValue(T value) : _value(value) {}

    template <class T>
    StatValue(const std::optional<T>& value) : StatValue(value ? StatValue(*value) : StatValue()) {}

    bool IsAbsent() const { return std::holds_alternative<std::monostate>(_value); }
    const Variant& Value() const { return _value; }

    bool operator==(const StatValue&) const = default;

private:
    Variant _value;
};

/// The value as text, the same in every culture.
std::string GetAnalyticsValueString(const StatValue& value, std::string_view nullValue = "");

using StatsProperties = std::map<StatsProp, StatValue>;

/// Where stats go.
class IStatsSink {
public:
    virtual ~IStatsSink() = default;
    virtual void Count(StatsAction action, StatsProperties properties) = 0;
};

/// Reports what the player does:
///
///     Stats::Count(StatsAction::turn_swap, {{StatsProp::round, round}, {StatsProp::game_mode, "classic"}});
namespace Stats {

/// The analytics manager, once there is one. Until then stats are lost.
inline Slot<IStatsSink> Sink{"Stats::Sink"};

/// For tests and tools that listen in.
inline Event<StatsAction, StatsProperties> Counted;

/// A key that is given twice is logged as an error, and its last value wins.
void Count(StatsAction counter, std::initializer_list<std::pair<StatsProp, StatValue>> properties = {});
void Count(StatsAction counter, StatsProp propertyName, StatValue value);
void Count(StatsAction counter, StatsProperties properties);

/// As `Count`, for a stat of the state that a command leaves (a level reached, a bar begun, revenue booked): sent once
/// the device holds that state, so that a crash a moment later neither loses what it tells of nor has it reached and
/// sent again. Outside a command it is sent after a save made now.
void CountOnceSaved(StatsAction counter, StatsProperties properties);

/// Counts once in a player's life, which a flag of the action's name records. Does nothing without a player.
void CountOnce(StatsAction counter, StatsProperties properties = {});

/// The older six-level taxonomy, which no destination takes any more: sends nothing.
void Count(std::string_view counter, std::string_view kingdom, std::string_view phylum = {},
           std::string_view clazz = {}, std::string_view order = {}, std::string_view family = {});

/// Logs an error when the key is already there.
void AddOrOverwriteProperty(StatsProperties& properties, StatsProp propertyName, StatValue value);

} // namespace Stats

} // namespace glimmer
