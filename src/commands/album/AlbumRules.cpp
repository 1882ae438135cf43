/*
 * Decides which album event counts as running or as recently finished for a player at a given
 * time. Both questions go through KeptOrFirst, which prefers the event id stored in the player's
 * album state and otherwise scans the content. Only KeepRunningEvent writes that id;
 * EventTakingPacks reaches it through that call, and the other queries leave the player unchanged.
 */
#include "commands/album/AlbumRules.h"

#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "game/album/AlbumEventManager.h"
#include "player/Player.h"

namespace glimmer {
namespace {

// Both ends belong to the window, so an event still runs at the exact moment of its end.
bool IsRunningAt(const game::AlbumEventComponent& event, DateTime time) {
    return AlbumEventManager::StartOf(event) <= time && time <= AlbumEventManager::EndOf(event);
}

// The strict comparison leaves the end itself to IsRunningAt, so an event is never both running
// and recently finished.
bool EndedRecentlyAt(const game::AlbumEventComponent& event, DateTime time) {
    const DateTime end = AlbumEventManager::EndOf(event);
    return end < time && (time - end).TotalDays() <= AlbumEventManager::RecentlyFinishedDays;
}

/// The event that the record keeps, while the content still has it.
const game::AlbumEventComponent* KeptEvent(const Player& player) {
    // An id of 0 means that no event has been kept.
    const int kept = player.Record().album_state().running_event_etid();
    const game::EntityTemplate* event = kept != 0 ? player.GetEntityTemplateById(kept) : nullptr;
    return event && event->components().has_album_event() ? &event->components().album_event() : nullptr;
}

/// The kept event if it meets the test, or else the first in content order that does.
template <class Test>
const game::AlbumEventComponent* KeptOrFirst(const Player& player, Test meets) {
    // Say A runs on days 1 to 10, B on days 5 to 15, and B comes first in the content. With A
    // kept, day 7 gives A and day 11 gives B; with nothing kept, day 7 would give B.
    if (const game::AlbumEventComponent* kept = KeptEvent(player); kept && meets(*kept)) {
        return kept;
    }
    for (const game::EntityTemplate* event : player.GetEntityTemplatesByTag(game::EntityTag::AlbumEvent)) {
        if (event->components().has_album_event() && meets(event->components().album_event())) {
            return &event->components().album_event();
        }
    }
    return nullptr;
}

} // namespace

const game::AlbumEventComponent* AlbumRules::RunningEvent(const Player& player, DateTime time) {
    return KeptOrFirst(player, [time](const game::AlbumEventComponent& event) { return IsRunningAt(event, time); });
}

const game::AlbumEventComponent* AlbumRules::KeepRunningEvent(Player& player, DateTime time) {
    const game::AlbumEventComponent* running = RunningEvent(player, time);
    // When nothing runs, the old id stays, which lets RecentlyFinishedEvent still prefer the event
    // that was kept until its end.
    if (running && running->event_etid() != player.Record().album_state().running_event_etid()) {
        player.Record().mutable_album_state()->set_running_event_etid(running->event_etid());
    }
    return running;
}

const game::AlbumEventComponent* AlbumRules::RecentlyFinishedEvent(const Player& player, DateTime time) {
    return KeptOrFirst(player, [time](const game::AlbumEventComponent& event) { return EndedRecentlyAt(event, time); });
}

const game::AlbumEventComponent* AlbumRules::EventTakingPacks(Player& player, DateTime time) {
    const game::AlbumEventComponent* running = KeepRunningEvent(player, time);
    return running ? running : RecentlyFinishedEvent(player, time);
}

bool AlbumRules::IsShown(const Player& player, DateTime time) {
    const game::AlbumEventComponent* event = RunningEvent(player, time);
    if (!event || !RequirementManager::CheckFeature(KnownETs::FeatureAlbum, player, player, time)) {
        return false;
    }
    const auto& states = player.Record().album_state().album_event_states();
    // An event without a stored state counts as one whose intro is unseen, and the lookup adds no
    // entry.
    const auto state = states.find(event->event_etid());
    return state != states.end() && state->second.event_intro_popup_seen();
}

} // namespace glimmer
