/*
 * Collects named steps for the moments of the game's life and runs them in an order that is
 * supplied separately. Steps are registered first, then SetOrder checks that each has a place, and
 * after that Run or RunAwaited carries out a moment. Until an order is set, both do nothing.
 */
#include "base/Installation.h"

#include "common/Slot.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace glimmer {
namespace {

constexpr std::string_view MomentName(Moment moment) {
    switch (moment) {
    case Moment::ProcessStart:
        return "ProcessStart";
    case Moment::Bootstrap:
        return "Bootstrap";
    case Moment::Discovered:
        return "Discovered";
    case Moment::PlayerLoaded:
        return "PlayerLoaded";
    case Moment::SocialStarted:
        return "SocialStarted";
    case Moment::RemoteConfigUpdated:
        return "RemoteConfigUpdated";
    case Moment::DayTurned:
        return "DayTurned";
    case Moment::TearDown:
        return "TearDown";
    case Moment::AccountDeleted:
        return "AccountDeleted";
    }
    return "?";
}

// SetOrder checks just the moments listed here, so a new Moment has to be added or its misplaced
// steps go unnoticed.
constexpr Moment AllMoments[] = {Moment::ProcessStart, Moment::Bootstrap,     Moment::Discovered,
                                 Moment::PlayerLoaded, Moment::SocialStarted, Moment::RemoteConfigUpdated,
                                 Moment::DayTurned,    Moment::TearDown,      Moment::AccountDeleted};

} // namespace

void Installation::At(Moment moment, std::string_view name, Step step) {
    Add({.When = moment, .Name = std::string(name), .Now = std::move(step)});
}

void Installation::At(Moment moment, const SlotBase& slot, Step step) {
    At(moment, slot.Name(), std::move(step));
}

void Installation::Awaiting(Moment moment, const SlotBase& slot, AwaitedStep step) {
    Add({.When = moment, .Name = slot.Name(), .Later = std::move(step)});
}

void Installation::AddStartupAction(ActionFactory make) {
    _actions.push_back(std::move(make));
}

// A name is unique within one moment but may return at another.
void Installation::Add(Entry entry) {
    if (Has(entry.When, entry.Name)) {
        throw std::logic_error(fmt::format("{} has a step for {} already", MomentName(entry.When), entry.Name));
    }
    _entries.push_back(std::move(entry));
}

bool Installation::Has(Moment moment, std::string_view name) const {
    return std::ranges::any_of(_entries,
                               [&](const Entry& entry) { return entry.When == moment && entry.Name == name; });
}

// The order decides, not the registration: with A registered before B, the order {B, A} yields B,
// A. A name without a step is passed over. The pointers lead into _entries, so they are not to be
// kept past a later Add.
std::vector<const Installation::Entry*> Installation::InOrder(Moment moment, const Order& order) const {
    std::vector<const Entry*> steps;
    for (const std::string_view name : order) {
        for (const Entry& entry : _entries) {
            if (entry.When == moment && entry.Name == name) {
                steps.push_back(&entry);
            }
        }
    }
    return steps;
}

// Sees just the steps registered so far. One added later without a place in the order is silently
// left out of its moment. The order is stored last, so a throw keeps the previous one.
void Installation::SetOrder(std::function<Order(Moment)> orderOf) {
    for (const Moment moment : AllMoments) {
        const Order order = orderOf(moment);
        for (const Entry& entry : _entries) {
            if (entry.When == moment && std::ranges::find(order, entry.Name) == order.end()) {
                throw std::logic_error(fmt::format("{} has no place for {}", MomentName(moment), entry.Name));
            }
        }
    }
    _orderOf = std::move(orderOf);
}

void Installation::Run(Moment moment) const {
    if (!_orderOf) {
        return;
    }
    for (const Entry* entry : InOrder(moment, _orderOf(moment))) {
        // An awaited step has no Now and needs RunAwaited. The steps before it have already run
        // when this throws.
        if (!entry->Now) {
            throw std::logic_error(fmt::format("{} cannot wait for {}", MomentName(moment), entry->Name));
        }
        entry->Now();
    }
}

Task<> Installation::RunAwaited(Moment moment) const {
    if (!_orderOf) {
        co_return;
    }
    // Each step is looked up after the wait before it, so that nothing is held across a wait.
    for (const std::string_view name : _orderOf(moment)) {
        for (const Entry* entry : InOrder(moment, {name})) {
            if (entry->Now) {
                entry->Now();
            } else {
                // A copy, so that the callable outlives the wait even if _entries changes
                // meanwhile.
                const AwaitedStep step = entry->Later;
                co_await step();
            }
        }
    }
}

Installation& Installation::Current() {
    static const auto installation = std::make_shared<Installation>();
    return *installation;
}

} // namespace glimmer
