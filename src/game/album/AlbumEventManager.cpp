/*
 * Opens card packs for the album event and answers questions about the cards a player owns, misses
 * or has not looked at. ProcessAlbumPackGrant leads: it finds the event, seeds a generator for
 * this one pack, notes what is complete, has ProcessAlbumPackCardGrants draw and grant the cards,
 * and then rewards the pages and the album that have become complete. The order of the random
 * draws decides the outcome, so moving one changes the later ones. Progress lives in the player's
 * record: the queries read the active player's, the pack path that of the player passed in.
 */
#include "game/album/AlbumEventManager.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/analytics/Stats.h"
#include "commands/album/AlbumRules.h"
#include "commands/economy/GrantManager.h"
#include "common/Json.h"
#include "common/Random.h"
#include "common/Shuffle.h"
#include "common/Timestamps.h"
#include "content/Date.h"
#include "content/KnownETs.h"
#include "engine/core/Logger.h"
#include "player/GrantContext.h"
#include "player/Player.h"
#include "player/RandomManager.h"
#include "simulation/Enqueue.h"

#include <algorithm>

namespace glimmer {
namespace {

constexpr Logger Log{"AlbumEventManager"};

// The highest star count. DetermineStarsFromRoll falls back to it when a roll lies above all its
// bounds.
constexpr int GoldStars = 6;
// The least stars of the card that a purple pack guarantees.
constexpr int SpecialMinStars = 3;
constexpr float RedAlmostCompleteChance = 0.8f;

// A card whose template is missing has 0 stars. It therefore matches no star count that is rolled
// and no minimum, and is drawn only where the stars are not looked at.
int StarsOf(const Player& player, int cardEtid) {
    const game::EntityTemplate* card = player.GetEntityTemplateById(cardEtid);
    return card ? card->components().album_card().stars_amount() : 0;
}

// Being in the map is what makes a card owned, whatever its entry holds.
bool IsOwned(const game::AlbumEventState& state, int cardEtid) {
    return state.owned_cards().contains(cardEtid);
}

// A page without cards counts as complete.
bool IsPageComplete(const game::AlbumEventSubcategory& page, const game::AlbumEventState& state) {
    return std::ranges::all_of(page.card_etids(), [&](int card) { return IsOwned(state, card); });
}

// An event without pages is complete from the start. Rewards therefore depend on a comparison of
// before and after, not on this answer alone.
bool IsComplete(const game::AlbumEventComponent& event, const game::AlbumEventState& state) {
    return std::ranges::all_of(event.album_subcategories(),
                               [&](const game::AlbumEventSubcategory& page) { return IsPageComplete(page, state); });
}

/// Every card of the event, page by page.
std::vector<int> CardsOf(const game::AlbumEventComponent& event) {
    std::vector<int> cards;
    for (const game::AlbumEventSubcategory& page : event.album_subcategories()) {
        // Repeats are kept: a card listed on two pages stands in the list twice and is twice as
        // likely in a uniform pick.
        cards.insert(cards.end(), page.card_etids().begin(), page.card_etids().end());
    }
    return cards;
}

// The list must not be empty. For a list of 5 the index runs from 0 to 4.
int PickUniformly(Random& random, const std::vector<int>& candidates) {
    return candidates[static_cast<std::size_t>(random.Next(static_cast<int32_t>(candidates.size())))];
}

// Each call uses up a draw from the generator, so adding or dropping one changes whatever is drawn
// after it.
float Roll(Random& random) {
    return random.NextFloat(0, 1);
}

// Whether the card was a duplicate has to travel with the grant: once the card is owned, the
// player's state no longer tells.
game::Grant MakeCardGrant(int cardEtid, bool isDuplicate) {
    game::Grant grant;
    grant.set_grant_type(game::AlbumSingleCardGrant);
    grant.set_grant_amount(1);
    grant.set_grant_subject_id(cardEtid);
    grant.set_meta_data(AlbumEventManager::AlbumCardGrantMetaData{.IsDuplicate = isDuplicate}.ToJson());
    return grant;
}

} // namespace

// The keys must stay the same as those that FromJson reads, and the pack type is written as its
// number.
std::string AlbumEventManager::AlbumCardPackGrantMetaData::ToJson() const {
    Json json = Json::object();
    json["EventEtid"] = EventEtid;
    json["CardPackType"] = static_cast<int>(CardPackType);
    json["StarsBefore"] = StarsBefore;
    json["NewlyCompletedSubcategoryIndexes"] = NewlyCompletedSubcategoryIndexes;
    json["AlbumRewardGiven"] = AlbumRewardGiven;
    return ToJsonText(json);
}

AlbumEventManager::AlbumCardPackGrantMetaData
AlbumEventManager::AlbumCardPackGrantMetaData::FromJson(std::string_view text) {
    AlbumCardPackGrantMetaData meta;
    const std::optional<Json> json = TryParseJson(text);
    // Text that does not parse, or is not an object, gives the defaults rather than an error.
    if (!json || !json->is_object()) {
        return meta;
    }
    meta.EventEtid = SafeGetInt(*json, "EventEtid");
    // The number is checked before the cast, so a pack type that this build does not know becomes
    // Brown instead of an enum value outside its range.
    const int type = SafeGetInt(*json, "CardPackType");
    meta.CardPackType =
        game::AlbumCardPackType_IsValid(type) ? static_cast<game::AlbumCardPackType>(type) : game::Brown;
    meta.StarsBefore = SafeGetInt(*json, "StarsBefore");
    meta.NewlyCompletedSubcategoryIndexes =
        SafeGetIntList(*json, "NewlyCompletedSubcategoryIndexes").value_or(std::vector<int32_t>{});
    meta.AlbumRewardGiven = SafeGetBool(*json, "AlbumRewardGiven");
    return meta;
}

std::string AlbumEventManager::AlbumCardGrantMetaData::ToJson() const {
    Json json = Json::object();
    json["IsDuplicate"] = IsDuplicate;
    return ToJsonText(json);
}

AlbumEventManager::AlbumCardGrantMetaData AlbumEventManager::AlbumCardGrantMetaData::FromJson(std::string_view text) {
    const std::optional<Json> json = TryParseJson(text);
    // Text that does not parse reads as a card that was not a duplicate.
    return {.IsDuplicate = json && SafeGetBool(*json, "IsDuplicate")};
}

// The content's calendar date becomes a moment in universal time. EndOf converts in the same way,
// so the two can be compared.
DateTime AlbumEventManager::StartOf(const game::AlbumEventComponent& event) {
    return ToDateTime(event.start_calendar_date()).ToUniversalTime();
}

DateTime AlbumEventManager::EndOf(const game::AlbumEventComponent& event) {
    return ToDateTime(event.end_calendar_date()).ToUniversalTime();
}

// The reading overload: an album without a state yields the shared default instance, and nothing
// is written to the record. Callers that must tell the two apart use FindAlbumEventState.
const game::AlbumEventState& AlbumEventManager::GetAlbumEventState(int albumEtid) {
    const auto& states = GameState::Player->Record().album_state().album_event_states();
    const auto found = states.find(albumEtid);
    return found == states.end() ? game::AlbumEventState::default_instance() : found->second;
}

// The writing overload: it creates the state on first use, and the wheel spin is then available
// from that moment.
game::AlbumEventState& AlbumEventManager::GetAlbumEventState(int albumEtid, Player& player, DateTime now) {
    auto& states = *player.Record().mutable_album_state()->mutable_album_event_states();
    // The test has to come before the subscript, which inserts a missing entry by itself. An
    // existing state keeps its spin time.
    if (!states.contains(albumEtid)) {
        *states[albumEtid].mutable_next_album_pack_wheel_spin_available_time() = ToTimestamp(now);
    }
    return states[albumEtid];
}

const game::AlbumEventState* AlbumEventManager::FindAlbumEventState(int albumEtid) const {
    const auto& states = GameState::Player->Record().album_state().album_event_states();
    const auto found = states.find(albumEtid);
    return found == states.end() ? nullptr : &found->second;
}

const game::AlbumEventComponent* AlbumEventManager::GetActiveAlbumEvent() {
    return AlbumRules::RunningEvent(*GameState::Player, GameTime::Now());
}

bool AlbumEventManager::IsAlbumEventActive() {
    // A running event is not enough: the feature must be unlocked for the player too.
    return GetActiveAlbumEvent() != nullptr && Feature::IsUnlocked(KnownETs::FeatureAlbum);
}

bool AlbumEventManager::ShouldShowAlbumFeature() {
    if (!IsAlbumEventActive()) {
        return false;
    }
    const game::AlbumEventState* state = FindAlbumEventState(GetActiveAlbumEvent()->event_etid());
    // No state means that the intro has not been seen, so the feature stays hidden until a state
    // exists and carries the flag.
    return state && state->event_intro_popup_seen();
}

const game::AlbumEventComponent* AlbumEventManager::GetRecentlyFinishedAlbumEvent() const {
    return AlbumRules::RecentlyFinishedEvent(*GameState::Player, GameTime::Now());
}

const game::AlbumEventComponent* AlbumEventManager::GetActiveOrRecentlyFinishedAlbumEvent() {
    const game::AlbumEventComponent* active = GetActiveAlbumEvent();
    // A running event takes precedence over one that has just ended; null when there is neither.
    return active ? active : GetRecentlyFinishedAlbumEvent();
}

const std::vector<int>& AlbumEventManager::GetAllAlbumEventCardsEtids(const game::AlbumEventComponent& event) {
    // The list is built once for each event id and kept, so a later change to that event's pages
    // is not picked up. An event without cards is cached as well, since the insertion decides and
    // not whether the list is empty.
    const auto [found, isNew] = _allCardEtidsCache.try_emplace(event.event_etid());
    if (isNew) {
        for (const game::AlbumEventSubcategory& page : event.album_subcategories()) {
            found->second.insert(found->second.end(), page.card_etids().begin(), page.card_etids().end());
        }
    }
    return found->second;
}

int AlbumEventManager::GetNumOwnedCards(const game::AlbumEventComponent& event, const std::vector<int>& cardEtids) {
    const game::AlbumEventState& state = GetAlbumEventState(event.event_etid());
    // Counts entries of the given list, so a card that appears in it twice counts twice.
    return static_cast<int>(std::ranges::count_if(cardEtids, [&](int card) { return IsOwned(state, card); }));
}

int AlbumEventManager::GetNumOfNewCards(const game::AlbumEventComponent& event, const std::vector<int>& cardEtids) {
    const game::AlbumEventState& state = GetAlbumEventState(event.event_etid());
    return static_cast<int>(std::ranges::count_if(cardEtids, [&](int card) {
        const auto found = state.owned_cards().find(card);
        // A card must be owned and still flagged as new; one that is missing does not count.
        return found != state.owned_cards().end() && found->second.is_new();
    }));
}

int AlbumEventManager::GetNumOfNewCards(const game::AlbumEventComponent& event) {
    int count = 0;
    for (const game::AlbumEventSubcategory& page : event.album_subcategories()) {
        count += GetNumOfNewCards(event, {page.card_etids().begin(), page.card_etids().end()});
    }
    return count;
}

int AlbumEventManager::GetOwnedCardsCount(const game::AlbumEventComponent& event) {
    return GetNumOwnedCards(event, GetAllAlbumEventCardsEtids(event));
}

int AlbumEventManager::GetNumOfCompletedSubcategories(const game::AlbumEventComponent& event) {
    const game::AlbumEventState& state = GetAlbumEventState(event.event_etid());
    return static_cast<int>(
        std::ranges::count_if(event.album_subcategories(),
                              [&](const game::AlbumEventSubcategory& page) { return IsPageComplete(page, state); }));
}

bool AlbumEventManager::IsAlbumCompleted(const game::AlbumEventComponent& event) {
    // Agrees with IsComplete for an event without pages: 0 of 0 is complete.
    return GetNumOfCompletedSubcategories(event) == event.album_subcategories_size();
}

bool AlbumEventManager::IsAnyCardNew(const game::AlbumEventComponent& event) {
    const game::AlbumEventState& state = GetAlbumEventState(event.event_etid());
    return std::ranges::any_of(GetAllAlbumEventCardsEtids(event), [&](int card) {
        const auto found = state.owned_cards().find(card);
        return found != state.owned_cards().end() && found->second.is_new();
    });
}

// True as soon as the stars cover the cheapest offer, whatever its place in the list. With offers
// at 50, 80 and 120, 60 stars are enough, and so are exactly 50.
bool AlbumEventManager::CanExchangeStars(const game::AlbumEventComponent& event) {
    const auto& offers = GameState::Player->Tuning().stars_exchange_definitions();
    if (offers.empty()) {
        return false;
    }
    const auto cheapest = std::ranges::min_element(
        offers, {}, [](const game::CardStarsExchangeDefinition& offer) { return offer.stars_cost(); });
    return GetAlbumEventState(event.event_etid()).stars_for_exchange_amount() >= cheapest->stars_cost();
}

void AlbumEventManager::ProcessAlbumPackGrant(Player& player, const game::Grant& grant, DateTime currTime,
                                              GrantResult& grantResult, const GrantContext& grantContext) {
    // Metadata marks a pack that has been opened: the grant built at the end of this method
    // carries it. If such a grant comes through here, it draws no second set of cards.
    if (!grant.meta_data().empty()) {
        return;
    }
    const game::EntityTemplate* packTemplate = player.GetEntityTemplateById(grant.grant_subject_id());
    if (!packTemplate || !packTemplate->components().has_album_card_pack()) {
        Log.Error("No card pack in template {}", grant.grant_subject_id());
        return;
    }
    const game::AlbumCardPackComponent& pack = packTemplate->components().album_card_pack();
    const game::AlbumEventComponent* event = AlbumRules::EventTakingPacks(player, currTime);
    // With no event to take the pack, nothing is granted and nothing is added to the result.
    if (!event) {
        return;
    }

    // Fetched only after the checks above, so a pack that is turned away does not create a state.
    game::AlbumEventState& state = GetAlbumEventState(event->event_etid(), player, currTime);
    // The player's pack stream advances by a single roll for each pack, however many draws the
    // pack makes from its own generator. The same stored stream and state therefore lead to the
    // same cards.
    Random random(static_cast<int32_t>(player.Random().RollRaw(PackStream)));
    // This count, the flag below it and the star balance in the metadata must be taken before any
    // card is granted; afterwards they could no longer show what the pack changed.
    const std::vector<int> ownedBefore = GetSubcategoryOwnedCounts(*event, state);
    const bool wasComplete = IsComplete(*event, state);
    AlbumCardPackGrantMetaData meta{.EventEtid = event->event_etid(),
                                    .CardPackType = pack.pack_type(),
                                    .StarsBefore = state.stars_for_exchange_amount()};

    int newCards = 0;
    int duplicateCards = 0;
    const std::vector<game::Grant> cards =
        ProcessAlbumPackCardGrants(*event, pack, state, player, random, newCards, duplicateCards);

    meta.NewlyCompletedSubcategoryIndexes = GetNewlyCompletedSubcategoryIndexes(*event, state, ownedBefore);
    // Only the step from incomplete to complete earns the album's reward. Packs opened with a full
    // album leave this false.
    meta.AlbumRewardGiven = !wasComplete && IsComplete(*event, state);
    // The rewards may change the album's state, which is not read past this point.
    for (const int index : meta.NewlyCompletedSubcategoryIndexes) {
        const game::AlbumEventSubcategory& page = event->album_subcategories(index);
        GrantManager::ProcessGrant(page.subcategory_completion_reward(), player, currTime, nullptr, grantContext);
        // Once the completed page is kept: a crash before then would have it completed and reported again.
        ReportOnceSaved(
            [name = page.name()] { Stats::Count(StatsAction::album_complete_subtheme, StatsProp::type, name); });
    }
    if (meta.AlbumRewardGiven) {
        GrantManager::ProcessGrants(event->album_completion_rewards(), player, currTime, grantContext);
        // The closure holds its own copy of the name, because it may run after this call has
        // returned.
        ReportOnceSaved([name = event->name()] { Stats::Count(StatsAction::album_complete, StatsProp::type, name); });
    }

    // The result receives one grant for the whole pack, with its cards nested inside. Page and
    // album rewards show up in it only through the metadata.
    game::Grant opened;
    opened.set_grant_type(game::AlbumCardPackGrant);
    opened.set_grant_amount(1);
    opened.set_grant_subject_id(grant.grant_subject_id());
    opened.set_meta_data(meta.ToJson());
    for (const game::Grant& card : cards) {
        *opened.add_nested_grants() = card;
    }
    grantResult.Add(std::move(opened));

    // As the pages: a pack whose cards a crash took back would be opened and reported again.
    Stats::CountOnceSaved(StatsAction::album_open_pack,
                          {{StatsProp::type, game::AlbumCardPackType_Name(pack.pack_type())},
                           {StatsProp::source, grantContext.GetStatString()},
                           {StatsProp::new_cards_obtained, newCards},
                           {StatsProp::repeated_cards_obtained, duplicateCards}});
}

// Draws the cards one by one and grants each before the next is drawn, so later draws can take the
// earlier ones into account. A card of -1 means that no special rule has chosen yet, and the
// general star roll then decides.
std::vector<game::Grant> AlbumEventManager::ProcessAlbumPackCardGrants(const game::AlbumEventComponent& event,
                                                                       const game::AlbumCardPackComponent& pack,
                                                                       game::AlbumEventState& state, Player& player,
                                                                       Random& random, int& newCardsGranted,
                                                                       int& duplicateCardsGranted) {
    const std::vector<int> all = CardsOf(event);
    const game::AlbumCardPackType type = pack.pack_type();
    const bool isPurple = type == game::Purple;
    // Every purple pack uses up this roll, even when the streak alone settles the answer; other
    // packs do not draw here.
    bool boost =
        isPurple && ShouldApplyPurpleBoost(state.purple_pack_streak_without_missing_card_grant(), Roll(random));

    newCardsGranted = 0;
    duplicateCardsGranted = 0;
    bool specialGiven = false;
    bool hasThreeStarsOrMore = false;
    bool newInPurple = false;
    std::vector<game::Grant> grants;
    // Must come before the first pick, since choosing from an empty list is not possible.
    if (all.empty()) {
        Log.Error("Album event {} has no cards", event.event_etid());
        return grants;
    }
    for (int i = 0; i < pack.card_grants_count(); ++i) {
        int card = -1;
        if (type == game::Red && !specialGiven) {
            // This may answer -1. The guarantee counts as used all the same, and the card then
            // comes from the general roll below.
            card = SelectRedPackGuaranteedCard(random, player, event, all, state);
            specialGiven = true;
        } else if (type == game::BlueIntro && !specialGiven) {
            card = SelectRandomGoldCard(random, player, all);
            specialGiven = true;
        } else if (isPurple && i == pack.card_grants_count() - 1) {
            // The last purple card is the special one. A boost first looks for a missing card of
            // three stars or more and then settles for any card of that rank. With a full album
            // nothing is missing, so it goes straight to the second choice.
            if (boost || !HasMissingCard(all, state)) {
                card = GetRandomMissingCard(random, player, all, state, SpecialMinStars);
                if (card < 0) {
                    card = GetRandomCardWithMinStars(random, player, all, SpecialMinStars);
                }
            }
            // Ensures a card of three stars or more where the album has one. After cards of 1, 2
            // and 2 stars the last must be such a card; after 1, 4 and 2 it is left to the general
            // roll.
            if (card < 0 && !hasThreeStarsOrMore) {
                card = GetRandomCardWithMinStars(random, player, all, SpecialMinStars);
            }
        }
        if (card < 0) {
            card = GetRandomCardEtid(random, player, all);
        }

        // Read before the card is granted below; afterwards the card itself would make the answer
        // true.
        const bool isDuplicate = IsOwned(state, card);
        if (!isDuplicate && isPurple) {
            state.set_purple_pack_streak_without_missing_card_grant(0);
            newInPurple = true;
            // A new card earlier in the pack has already done what the boost is for, so the last
            // card is not boosted as well.
            boost = false;
        }
        ++(isDuplicate ? duplicateCardsGranted : newCardsGranted);
        grants.push_back(MakeCardGrant(card, isDuplicate));
        player.GrantAlbumCard(card, event.event_etid());
        // The same limit as SpecialMinStars, written as more than 2; the two have to change
        // together.
        if (StarsOf(player, card) > 2) {
            hasThreeStarsOrMore = true;
        }
    }
    // The streak counts packs, not cards: it grows by one at most for a purple pack, and only if
    // no card in it was new.
    if (isPurple && !newInPurple) {
        state.set_purple_pack_streak_without_missing_card_grant(state.purple_pack_streak_without_missing_card_grant() +
                                                                1);
    }
    // Hides which card was the guaranteed one, as that has a fixed place in the drawing order. It
    // comes after all the picks, so it cannot alter them.
    Shuffle(grants, random);
    return grants;
}

// One count for each page, in page order; GetNewlyCompletedSubcategoryIndexes matches them up by
// index.
std::vector<int> AlbumEventManager::GetSubcategoryOwnedCounts(const game::AlbumEventComponent& event,
                                                              const game::AlbumEventState& state) {
    std::vector<int> counts;
    for (const game::AlbumEventSubcategory& page : event.album_subcategories()) {
        counts.push_back(
            static_cast<int>(std::ranges::count_if(page.card_etids(), [&](int card) { return IsOwned(state, card); })));
    }
    return counts;
}

std::vector<int> AlbumEventManager::GetNewlyCompletedSubcategoryIndexes(const game::AlbumEventComponent& event,
                                                                        const game::AlbumEventState& state,
                                                                        const std::vector<int>& ownedCountsBefore) {
    std::vector<int> indexes;
    for (int i = 0; i < event.album_subcategories_size(); ++i) {
        const game::AlbumEventSubcategory& page = event.album_subcategories(i);
        // A page without an earlier count is treated as having had no cards.
        const int before = i < std::ssize(ownedCountsBefore) ? ownedCountsBefore[i] : 0;
        // On a page of 9 cards, going from 8 to 9 reports it, while 9 before does not. A page
        // without cards is never reported, since 0 is not below 0.
        if (before < page.card_etids_size() && IsPageComplete(page, state)) {
            indexes.push_back(i);
        }
    }
    return indexes;
}

// The streak is the number of purple packs in a row without a new card. Below 2 there is no boost,
// and from 4 on it is certain. With a roll of 0.5, a streak of 3 gives the boost and a streak of 2
// does not.
bool AlbumEventManager::ShouldApplyPurpleBoost(int streak, float roll) {
    if (streak > 3) {
        return true;
    }
    if (streak == 3) {
        return roll < 0.66f;
    }
    if (streak == 2) {
        return roll < 0.33f;
    }
    return false;
}

int AlbumEventManager::DetermineStarsFromRoll(float roll) {
    // Cumulative bounds: the chances for 1 to 6 stars are 35, 26, 18, 10, 6 and 5 percent. A roll
    // of 0.60 lies below 0.61 and gives 2 stars; one of exactly 0.35 is not below the first bound
    // and also gives 2.
    constexpr std::array<float, 5> Bounds{0.35f, 0.61f, 0.79f, 0.89f, 0.95f};
    for (int i = 0; i < std::ssize(Bounds); ++i) {
        if (roll < Bounds[i]) {
            return i + 1;
        }
    }
    return GoldStars;
}

int AlbumEventManager::GetRandomCardEtid(Random& random, const Player& player, const std::vector<int>& all) {
    const int stars = DetermineStarsFromRoll(Roll(random));
    std::vector<int> candidates;
    std::ranges::copy_if(all, std::back_inserter(candidates), [&](int card) { return StarsOf(player, card) == stars; });
    // If the album has no card of the rolled rank, the choice widens to all its cards, so this
    // always answers a card as long as the list is not empty.
    return PickUniformly(random, candidates.empty() ? all : candidates);
}

// Tries three choices in order: a missing gold card, the last missing card of a page, and then any
// card that is missing or has at least three stars.
int AlbumEventManager::SelectRedPackGuaranteedCard(Random& random, const Player& player,
                                                   const game::AlbumEventComponent& event, const std::vector<int>& all,
                                                   const game::AlbumEventState& state) {
    std::vector<int> missingGold;
    std::ranges::copy_if(all, std::back_inserter(missingGold),
                         [&](int card) { return !IsOwned(state, card) && StarsOf(player, card) == GoldStars; });
    if (!missingGold.empty()) {
        return PickUniformly(random, missingGold);
    }
    // Rolled only when no gold card is missing. If the roll succeeds but no page lacks exactly one
    // card, the wider choice below still applies.
    if (Roll(random) < RedAlmostCompleteChance) {
        if (const std::vector<int> almost = GetCardsFromAlmostCompleteSets(event, state); !almost.empty()) {
            return PickUniformly(random, almost);
        }
    }
    // Owned cards of one or two stars are left out. An owned card of 4 stars stays in, so this
    // choice can still give a duplicate.
    std::vector<int> wanted;
    std::ranges::copy_if(all, std::back_inserter(wanted),
                         [&](int card) { return !IsOwned(state, card) || StarsOf(player, card) > 2; });
    // A complete album without a card of three stars or more leaves the choice to the star roll.
    return wanted.empty() ? -1 : PickUniformly(random, wanted);
}

int AlbumEventManager::SelectRandomGoldCard(Random& random, const Player& player, const std::vector<int>& all) {
    std::vector<int> gold;
    std::ranges::copy_if(all, std::back_inserter(gold), [&](int card) { return StarsOf(player, card) == GoldStars; });
    // Ownership plays no part here, so the gold card may be a duplicate. An album without gold
    // cards gives any of its cards.
    return PickUniformly(random, gold.empty() ? all : gold);
}

bool AlbumEventManager::HasMissingCard(const std::vector<int>& all, const game::AlbumEventState& state) {
    return std::ranges::any_of(all, [&](int card) { return !IsOwned(state, card); });
}

int AlbumEventManager::GetRandomMissingCard(Random& random, const Player& player, const std::vector<int>& all,
                                            const game::AlbumEventState& state, int minStars) {
    std::vector<int> candidates;
    std::ranges::copy_if(all, std::back_inserter(candidates),
                         [&](int card) { return !IsOwned(state, card) && StarsOf(player, card) >= minStars; });
    // -1 when every card of that rank is owned, even if cards of fewer stars are still missing.
    return candidates.empty() ? -1 : PickUniformly(random, candidates);
}

// Unlike GetRandomMissingCard it also considers owned cards, so it answers -1 only when the album
// has no card of that rank at all.
int AlbumEventManager::GetRandomCardWithMinStars(Random& random, const Player& player, const std::vector<int>& all,
                                                 int minStars) {
    std::vector<int> candidates;
    std::ranges::copy_if(all, std::back_inserter(candidates),
                         [&](int card) { return StarsOf(player, card) >= minStars; });
    return candidates.empty() ? -1 : PickUniformly(random, candidates);
}

std::vector<int> AlbumEventManager::GetCardsFromAlmostCompleteSets(const game::AlbumEventComponent& event,
                                                                   const game::AlbumEventState& state) {
    std::vector<int> cards;
    for (const game::AlbumEventSubcategory& page : event.album_subcategories()) {
        std::vector<int> missing;
        std::ranges::copy_if(page.card_etids(), std::back_inserter(missing),
                             [&](int card) { return !IsOwned(state, card); });
        // Exactly one card must be missing. A page with 8 of 9 adds its last card; one with 7 of
        // 9, or a full one, adds nothing.
        if (missing.size() == 1) {
            cards.push_back(missing.front());
        }
    }
    return cards;
}

} // namespace glimmer
