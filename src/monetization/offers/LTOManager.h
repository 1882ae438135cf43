#pragma once

#include "common/DateTime.h"
#include "common/Slot.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/core/UpdateManager.h"
#include "schema/economy_state.pb.h"
#include "schema/player_command.pb.h"
#include "schema/templates.pb.h"

#include <map>
#include <string>
#include <vector>

namespace glimmer {

class Player;

/// The calendar window of one offer, its zero year, month and day filled from the clock at the first check of the
/// run, and kept so for the rest of it.
struct LTOWindow {
    std::optional<game::Date> Start;
    std::optional<game::Date> End;
};

/// Limited-time offers: discounted store products sold for a bounded time. Starts the offers that start by themselves,
/// ends those that have expired or whose requirements fail, chains follow-up offers, and tells the views which offers
/// run. It never writes the player itself: every change of an offer's state is one of the offer commands. Main thread
/// only.
class LTOManager final : public Object, public IUpdateable {
public:
    /// Collects the offer templates, and begins the passes, one every half second.
    void Init();

    /// Once the remote configuration is there and the offers' feature is unlocked; then for good.
    bool IsEnabled() const { return _isReady; }
    float UpdateFrequencySeconds() const override { return 0.5f; }
    void Update() override;

    /// Whether the offer may start now for the player (the active one by default): its requirements pass, neither it
    /// nor another of its group runs, the calendar window holds and, for one that ran before, it may recur by now.
    bool CanStartLto(const game::EntityTemplate& ltoEt, const Player& player) const;
    bool CanStartLto(const game::EntityTemplate& ltoEt) const;
    /// False for 0 and for an id that names no template.
    bool CanStartLto(int ltoEtid) const;
    bool CanAutoStartLto(const game::EntityTemplate& ltoEt) const;
    /// The command that starts the offer, with this manager's start check and calendar end; for the follow-up that a
    /// purchase of `followUpOf` owes, the command that pays that debt.
    game::PlayerCommand StartCommand(int ltoEtid, int followUpOf = 0) const;

    bool IsLtoActive(const game::EntityTemplate& ltoEt) const;
    bool IsLtoActive(int ltoEtid) const;
    static bool IsActive(const game::LTOState& state) { return !state.marked_finished(); }
    bool IsGroupLtoActive(const std::string& groupId) const;
    /// Active, and its run has reached its end. A state that never had an end (bought or marked before it started)
    /// counts as expired.
    bool IsNowExpired(const game::EntityTemplate& ltoEt) const;

    /// The running offers, in the order of their display priority.
    std::vector<const game::EntityTemplate*> GetActiveLtos() const;

    /// After a purchase of the offer: completes it as bought where the purchase's booking has not (an offer that a
    /// shop's item names without selling its product), then starts its follow-up offer when that may start. Nothing
    /// for 0 or an id that names no offer. A purchase that no dialog saw through (delivered at the next start, or cut
    /// off by a kill) has its follow-up started by the next pass, with the same checks.
    Task<> MarkLtoPurchaseComplete(int ltoEtid);

    /// Where the run of an offer started now ends by its end date, in UTC; nothing without an end date. Valid after a
    /// start check of the same run has filled the date's zeros.
    std::optional<DateTime> CalendarEnd(int ltoEtid) const;

    /// The calendar windows fill their zeros anew at their next check, from the new day: a window that names only its
    /// hours opens each day that the game stays open, as it does at each start.
    void ReadWindowsAgain() { _windows.clear(); }

    /// Every offer template, by display priority.
    const std::vector<const game::EntityTemplate*>& AllLtos() const { return _allLtoEts; }

private:
    Task<> UpdateLTOs();
    /// Starts the follow-up that a booked purchase of the offer owes, when it may start; the debt is paid either way.
    Task<> StartOwedFollowUp(int ltoEtid);
    bool WindowHolds(const game::EntityTemplate& ltoEt, const game::LimitedTimeOfferComponent& config) const;
    static bool MayRecur(const game::LimitedTimeOfferComponent& config, const game::LTOState& state, DateTime now);

    bool _isReady = false;
    bool _isUpdatingLtos = false;
    std::vector<const game::EntityTemplate*> _allLtoEts;
    std::map<std::string, std::vector<const game::EntityTemplate*>> _groupLtos;
    mutable std::map<int, LTOWindow> _windows;
};

/// The state of the offer, or null when the player has none.
const game::LTOState* FindLtoState(const Player& player, int ltoEtid);

namespace ServiceLocator {
inline Slot<glimmer::LTOManager> LTO{"LTO"};
} // namespace ServiceLocator

} // namespace glimmer
