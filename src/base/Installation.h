#pragma once

#include "engine/core/Object.h"
#include "engine/core/Task.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace glimmer {

class BaseDependencyAction;
class SlotBase;

/// The moments of a run at which the game calls its features.
enum class Moment {
    ProcessStart,        ///< Once a process: managers that outlive restarts.
    Bootstrap,           ///< Each run, before discovery and the account.
    Discovered,          ///< The services have answered discovery: GameState::ProductConfiguration is there.
    PlayerLoaded,        ///< The player has been loaded and installed.
    SocialStarted,       ///< The social service has answered its start-up. Its steps are awaited in turn.
    RemoteConfigUpdated, ///< A new remote configuration has arrived.
    DayTurned,           ///< The game's day has turned while it runs: what a start reads once is read again, as a
                         ///< fresh start would. Its steps are awaited in turn.
    TearDown,            ///< Before a restart, and when quitting.
    AccountDeleted,      ///< The account is gone: the device forgets what it kept of it.
};

/// What the features add to the game. Each feature's `Install` fills it once a process, before the first start-up.
///
/// A moment runs its steps in an order that the game gives by name, so that a manager can use those made before it,
/// whatever order the features were installed in. A step is named for the registry slot that it fills or serves.
class Installation final : public Object {
public:
    using Step = std::function<void()>;
    using AwaitedStep = std::function<Task<>()>;
    using ActionFactory = std::function<std::shared_ptr<BaseDependencyAction>()>;
    /// The names of a moment's steps, in the order in which they run. They name static texts.
    using Order = std::vector<std::string_view>;

    /// Runs `step` at the place of `name` in the moment's order. Throws std::logic_error for a place taken already.
    void At(Moment moment, std::string_view name, Step step);
    void At(Moment moment, const SlotBase& slot, Step step);
    void Awaiting(Moment moment, const SlotBase& slot, AwaitedStep step);

    /// Adds an action to every start-up.
    void AddStartupAction(ActionFactory make);

    /// Gives the order of each moment's steps. Throws std::logic_error for a step whose name its moment's order lacks,
    /// which would never run.
    void SetOrder(std::function<Order(Moment)> orderOf);

    /// Runs the steps of a moment that awaits nothing, in its order. Throws for a step that awaits.
    void Run(Moment moment) const;
    /// Runs the steps of a moment in its order, each after the one before has finished.
    Task<> RunAwaited(Moment moment) const;

    const std::vector<ActionFactory>& StartupActions() const { return _actions; }
    bool Has(Moment moment, std::string_view name) const;
    bool IsEmpty() const { return _entries.empty() && _actions.empty(); }

    /// The installation of the process, which the game fills once.
    static Installation& Current();

private:
    struct Entry {
        Moment When;
        std::string Name;
        Step Now;          ///< A step that awaits nothing, or
        AwaitedStep Later; ///< one that does.
    };

    void Add(Entry entry);
    std::vector<const Entry*> InOrder(Moment moment, const Order& order) const;

    std::function<Order(Moment)> _orderOf;
    std::vector<Entry> _entries;
    std::vector<ActionFactory> _actions;
};

} // namespace glimmer
