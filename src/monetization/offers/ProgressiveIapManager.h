#pragma once

#include "common/DateTime.h"
#include "common/Slot.h"
#include "engine/core/Object.h"
#include "schema/economy_state.pb.h"
#include "schema/shop_content.pb.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace glimmer {

class Player;

/// Where the clock stands in the offer's schedule of windows.
struct ProgressiveIapWindow {
    bool IsActive = false;
    /// The end of the current window while one is open, else the start of the next; Unix seconds.
    std::int64_t NextTimestamp = 0;
};

/// The progressive offer as it stands for one player at one time, from the player and the content alone.
class ProgressiveIapOffer {
public:
    ProgressiveIapOffer(const Player& player, DateTime now) : _player(player), _now(now) {}

    bool IsUnlocked() const;
    bool IsActive() const;
    ProgressiveIapWindow Window() const;
    const game::ProgressiveIapComponent& Config() const;
    /// The stored state is the current window's: its end lies ahead, or the window is in its last second.
    bool IsStoredStateRunning() const;
    /// The stored state while it runs, else a fresh one at the first step.
    game::ProgressiveIapState State() const;
    /// As `State`, and a fresh state is stored on the player while the offer is active.
    static game::ProgressiveIapState TakeState(Player& player, DateTime now);
    int ItemListIndex() const;
    std::vector<game::ProgressiveIapItem> Items(const game::ProgressiveIapState& state) const;

private:
    const Player& _player;
    DateTime _now;
};

/// The progressive offer: a ladder of free, video and paid steps, taken one after the other during windows that recur
/// on a fixed schedule. Every window starts the ladder afresh. Computes everything when asked; the claim is
/// `ClaimNextProgressiveIapRewardsCommand`. Main thread only.
class ProgressiveIapManager final : public Object {
public:
    /// The offer's feature, template 104079, is unlocked.
    bool IsUnlocked() const;
    /// Unlocked, and a window is open now.
    bool IsActive() const;
    /// A schedule whose window and pause add up to nothing has no window.
    ProgressiveIapWindow GetEventInfo() const;
    /// The offer's content; empty when the template has none.
    const game::ProgressiveIapComponent& GetConfig() const;

    /// The player's state for the current window: the stored one while it runs, else a fresh one at the
    /// first step, which is stored on `player` when one is given and the offer is active. Null reads the active player
    /// and stores nothing.
    game::ProgressiveIapState GetState(Player* player = nullptr) const;
    /// The first ladder whose requirements pass for the player, else the first.
    int GetItemListIndex(const Player& player) const;
    /// The steps of the ladder of `GetState()`.
    std::vector<game::ProgressiveIapItem> GetItems() const;
    std::vector<game::ProgressiveIapItem> GetItems(const game::ProgressiveIapState& state) const;
    /// Active, and every step of the ladder taken.
    bool IsComplete() const;

    /// Hooks for reports of the dialog's views and claims; they record nothing.
    void LogViewUI(std::string_view /*trigger*/) const {}
    void LogClaim(int /*step*/, std::string_view /*type*/) const {}
};

/// The kinds of a step, decided in this order: sold, watched for, free.
enum class ProgressiveStepKind { Paid, Video, Free };
ProgressiveStepKind KindOf(const game::ProgressiveIapItem& item);
std::string_view NameOf(ProgressiveStepKind kind);

namespace ServiceLocator {
inline Slot<glimmer::ProgressiveIapManager> ProgressiveIap{"ProgressiveIap"};
} // namespace ServiceLocator

} // namespace glimmer
