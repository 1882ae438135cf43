#pragma once

#include "common/DateTime.h"
#include "common/Slot.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "schema/collection_content.pb.h"
#include "schema/grants.pb.h"
#include "schema/meta_state.pb.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace glimmer {

class GrantContext;
class Player;
class Random;
struct GrantResult;

/// The card album: which album event runs, the player's collection in it, and the opening of card packs into it.
///
/// An album event is a template tagged `AlbumEvent`. Its pages list its cards; a pack draws cards from all of them by
/// its type's rules. A card owned already turns into its stars, the first complete page pays its reward, and the first
/// complete album pays the album's. For a week after its end an event still takes packs and trades stars.
class AlbumEventManager final : public Object {
public:
    /// What an opened pack was, as the record that the pack dialog shows. It travels as JSON in the grant's
    /// `meta_data`.
    struct AlbumCardPackGrantMetaData {
        int EventEtid = 0;
        game::AlbumCardPackType CardPackType = game::Brown;
        int StarsBefore = 0;
        std::vector<int> NewlyCompletedSubcategoryIndexes;
        bool AlbumRewardGiven = false;

        std::string ToJson() const;
        /// Missing keys read as their defaults; a text that is no JSON object reads as all defaults.
        static AlbumCardPackGrantMetaData FromJson(std::string_view text);
    };

    /// Whether one drawn card was owned before it was drawn.
    struct AlbumCardGrantMetaData {
        bool IsDuplicate = false;

        std::string ToJson() const;
        static AlbumCardGrantMetaData FromJson(std::string_view text);
    };

    /// How long a finished event still takes packs and serves the stars exchange.
    static constexpr double RecentlyFinishedDays = 7.0;

    /// Raised by each pack's dialog as it closes, for the views that show the album to draw what its pack brought.
    Event<> PackShown;

    /// The event's first and last instants, in UTC.
    static DateTime StartOf(const game::AlbumEventComponent& event);
    static DateTime EndOf(const game::AlbumEventComponent& event);

    // Event and state.
    /// The active player's state of the event, or an empty one stored nowhere: a view reads, and only a command writes.
    static const game::AlbumEventState& GetAlbumEventState(int albumEtid);
    /// For a command: stores a new state, whose wheel spin is due at `now`, when the player has none for the event.
    static game::AlbumEventState& GetAlbumEventState(int albumEtid, Player& player, DateTime now);
    /// The event running at the game's now: the one that the player's record keeps until its end, or else the first in
    /// content order whose window holds now (see `AlbumRules`).
    const game::AlbumEventComponent* GetActiveAlbumEvent();
    /// An event runs and the album feature is unlocked.
    bool IsAlbumEventActive();
    /// As `IsAlbumEventActive`, once the player has seen the running event's intro.
    bool ShouldShowAlbumFeature();
    /// The event that ended at most a week ago: the one that the record keeps, or else the first in content order.
    const game::AlbumEventComponent* GetRecentlyFinishedAlbumEvent() const;
    /// The running event, or else the recently finished one.
    const game::AlbumEventComponent* GetActiveOrRecentlyFinishedAlbumEvent();

    // Counting, over the active player.
    const std::vector<int>& GetAllAlbumEventCardsEtids(const game::AlbumEventComponent& event);
    int GetNumOwnedCards(const game::AlbumEventComponent& event, const std::vector<int>& cardEtids);
    int GetNumOfNewCards(const game::AlbumEventComponent& event, const std::vector<int>& cardEtids);
    int GetNumOfNewCards(const game::AlbumEventComponent& event);
    int GetOwnedCardsCount(const game::AlbumEventComponent& event);
    int GetNumOfCompletedSubcategories(const game::AlbumEventComponent& event);
    bool IsAlbumCompleted(const game::AlbumEventComponent& event);
    bool IsAnyCardNew(const game::AlbumEventComponent& event);
    /// The balance covers the cheapest offer of the stars exchange.
    bool CanExchangeStars(const game::AlbumEventComponent& event);

    /// Opens the pack that `grant` names into the event that takes packs at `currTime`, and adds the record of the
    /// opened pack to `grantResult`. A grant that carries `meta_data` is such a record already and opens nothing. A
    /// function of the player and the content: the cards are drawn from a generator seeded by the player's stream
    /// `PackStream`, so that every run of the granting command opens the same cards.
    static void ProcessAlbumPackGrant(Player& player, const game::Grant& grant, DateTime currTime,
                                      GrantResult& grantResult, const GrantContext& grantContext);
    static constexpr auto PackStream = "AlbumPacks";

    // The draw, in parts.
    static std::vector<game::Grant> ProcessAlbumPackCardGrants(const game::AlbumEventComponent& event,
                                                               const game::AlbumCardPackComponent& pack,
                                                               game::AlbumEventState& state, Player& player,
                                                               Random& random, int& newCardsGranted,
                                                               int& duplicateCardsGranted);
    static std::vector<int> GetSubcategoryOwnedCounts(const game::AlbumEventComponent& event,
                                                      const game::AlbumEventState& state);
    static std::vector<int> GetNewlyCompletedSubcategoryIndexes(const game::AlbumEventComponent& event,
                                                                const game::AlbumEventState& state,
                                                                const std::vector<int>& ownedCountsBefore);
    static bool ShouldApplyPurpleBoost(int streak, float roll);
    static int DetermineStarsFromRoll(float roll);

private:
    static int GetRandomCardEtid(Random& random, const Player& player, const std::vector<int>& all);
    static int SelectRedPackGuaranteedCard(Random& random, const Player& player, const game::AlbumEventComponent& event,
                                           const std::vector<int>& all, const game::AlbumEventState& state);
    static int SelectRandomGoldCard(Random& random, const Player& player, const std::vector<int>& all);
    static bool HasMissingCard(const std::vector<int>& all, const game::AlbumEventState& state);
    static int GetRandomMissingCard(Random& random, const Player& player, const std::vector<int>& all,
                                    const game::AlbumEventState& state, int minStars);
    static int GetRandomCardWithMinStars(Random& random, const Player& player, const std::vector<int>& all,
                                         int minStars);
    static std::vector<int> GetCardsFromAlmostCompleteSets(const game::AlbumEventComponent& event,
                                                           const game::AlbumEventState& state);

    const game::AlbumEventState* FindAlbumEventState(int albumEtid) const;

    std::map<int, std::vector<int>> _allCardEtidsCache;
};

namespace ServiceLocator {
inline Slot<glimmer::AlbumEventManager> AlbumEventManager{"AlbumEventManager"};
}

} // namespace glimmer
