#include "commands/album/AlbumRules.h"

#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "game/album/AlbumEventManager.h"
#include "player/Player.h"

namespace glimmer {

const game::AlbumEventComponent* AlbumRules::RunningEvent(const Player& player, DateTime time) {
    for (const game::EntityTemplate* event : player.GetEntityTemplatesByTag(game::EntityTag::AlbumEvent)) {
        if (!event->components().has_album_event()) {
            continue;
        }
        const game::AlbumEventComponent& album = event->components().album_event();
        if (AlbumEventManager::StartOf(album) <= time && time <= AlbumEventManager::EndOf(album)) {
            return &album;
        }
    }
    return nullptr;
}

const game::AlbumEventComponent* AlbumRules::EventTakingPacks(const Player& player, DateTime time) {
    if (const game::AlbumEventComponent* running = RunningEvent(player, time)) {
        return running;
    }
    for (const game::EntityTemplate* event : player.GetEntityTemplatesByTag(game::EntityTag::AlbumEvent)) {
        if (!event->components().has_album_event()) {
            continue;
        }
        const DateTime end = AlbumEventManager::EndOf(event->components().album_event());
        if (end < time && (time - end).TotalDays() <= AlbumEventManager::RecentlyFinishedDays) {
            return &event->components().album_event();
        }
    }
    return nullptr;
}

bool AlbumRules::IsShown(const Player& player, DateTime time) {
    const game::AlbumEventComponent* event = RunningEvent(player, time);
    if (!event || !RequirementManager::CheckFeature(KnownETs::FeatureAlbum, player, player, time)) {
        return false;
    }
    const auto& states = player.Record().album_state().album_event_states();
    const auto state = states.find(event->event_etid());
    return state != states.end() && state->second.event_intro_popup_seen();
}

} // namespace glimmer
