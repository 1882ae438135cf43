/*
 * Gathers the properties of a stat in a map and sends it to the listeners of `Counted`, then to
 * `Sink` if there is one. The `Count` overloads that take properties all end in the one that takes
 * a map. `CountOnceSaved` puts that call off until a save, and `CountOnce` guards it with a flag
 * of the player.
 */
#include "base/analytics/Stats.h"

#include "base/GameState.h"
#include "commands/account/FlagCommands.h"
#include "engine/core/Logger.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"

#include <fmt/format.h>

namespace glimmer {
namespace {

constexpr Logger Log{"Stats"};

// The arrays are built from the same lists as the enums, so an enumerator's number is the place of
// its name. This holds only while no enumerator is given a value of its own.
#define STATS_NAME(name) #name,
constexpr std::string_view ActionNames[] = {
#include "base/analytics/StatsActions.inc"
};

constexpr std::string_view PropertyNames[] = {
#include "base/analytics/StatsProps.inc"
};
#undef STATS_NAME

} // namespace

std::string_view ToString(StatsAction action) {
    return ActionNames[static_cast<size_t>(action)];
}

std::string_view ToString(StatsProp property) {
    // "template" is a keyword, so its enumerator is spelled differently.
    return property == StatsProp::template_ ? "template" : PropertyNames[static_cast<size_t>(property)];
}

std::string GetAnalyticsValueString(const StatValue& value, std::string_view nullValue) {
    return std::visit(
        [nullValue]<class T>(const T& held) -> std::string {
            if constexpr (std::same_as<T, std::monostate>) {
                return std::string(nullValue);
            } else if constexpr (std::same_as<T, bool>) {
                // Without this branch fmt would write "true" and "false".
                return held ? "True" : "False";
            } else {
                return fmt::format("{}", held);
            }
        },
        value.Value());
}

namespace Stats {

void Count(StatsAction counter, std::initializer_list<std::pair<StatsProp, StatValue>> properties) {
    StatsProperties collected;
    for (const auto& [name, value] : properties) {
        AddOrOverwriteProperty(collected, name, value);
    }
    Count(counter, std::move(collected));
}

void Count(StatsAction counter, StatsProp propertyName, StatValue value) {
    Count(counter, {{propertyName, std::move(value)}});
}

void Count(StatsAction counter, StatsProperties properties) {
    // Listeners come first because the map is moved into the sink below. They are called even when
    // there is no sink.
    Counted.Raise(counter, properties);
    if (Sink) {
        Sink->Count(counter, std::move(properties));
    }
}

namespace {

/// The mark is saved before the stat goes, so that a crash a moment after it went does not send it again.
Task<> CountMarked(StatsAction counter, StatsProperties properties) {
    // The flag bears the name of the action, so renaming an action would count it again for
    // players who already have it.
    co_await EnqueueAndSave(SetFlagCommand::Create({.FlagName = std::string(ToString(counter)), .FlagValue = 1}));
    Count(counter, std::move(properties));
}

} // namespace

void CountOnceSaved(StatsAction counter, StatsProperties properties) {
    // The properties are captured by value, since the call may run after this function has
    // returned.
    ReportOnceSaved([counter, properties = std::move(properties)] { Count(counter, properties); });
}

void CountOnce(StatsAction counter, StatsProperties properties) {
    // A flag of 1 or more means that the stat has been counted.
    if (GameState::Player && GameState::Player->GetFlag(std::string(ToString(counter))) < 1) {
        WrapErrors(CountMarked(counter, std::move(properties)));
    }
}

void Count(std::string_view, std::string_view, std::string_view, std::string_view, std::string_view, std::string_view) {
}

void AddOrOverwriteProperty(StatsProperties& properties, StatsProp propertyName, StatValue value) {
    // Only the error message needs this lookup, as `insert_or_assign` overwrites either way.
    if (const auto existing = properties.find(propertyName); existing != properties.end()) {
        Log.Error("Property: {} already exists in dict with value: {} - overwriting with new value {}",
                  ToString(propertyName), GetAnalyticsValueString(existing->second), GetAnalyticsValueString(value));
    }
    properties.insert_or_assign(propertyName, std::move(value));
}

} // namespace Stats

} // namespace glimmer
