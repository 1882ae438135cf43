#pragma once

#include "common/DateTime.h"
#include "schema/collection_content.pb.h"

namespace glimmer {

class Player;

/// What a command knows of the album from the player and the content alone.
namespace AlbumRules {

/// The first album event in content order whose window holds the time; null when none does.
const game::AlbumEventComponent* RunningEvent(const Player& player, DateTime time);

/// The event that takes packs at the time: the running one, or else the first in content order that ended at most a
/// week before.
const game::AlbumEventComponent* EventTakingPacks(const Player& player, DateTime time);

/// An album event runs, the album feature is visible and unlocked, and the player has seen the event's intro.
bool IsShown(const Player& player, DateTime time);

} // namespace AlbumRules
} // namespace glimmer
