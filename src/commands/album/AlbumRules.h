#pragma once

#include "common/DateTime.h"
#include "schema/collection_content.pb.h"

namespace glimmer {

class Player;

/// What a command knows of the album from the player and the content alone.
///
/// Which event runs is one fact, kept in the player's record: the album tab, the requirements and the opening of packs
/// all read it here, so that they name the same event when two windows overlap, before and after a restart.
namespace AlbumRules {

/// The event that the record keeps while its window holds the time, or else the first album event in content order
/// whose window does; null when none does.
const game::AlbumEventComponent* RunningEvent(const Player& player, DateTime time);

/// As `RunningEvent`, for a command that acts on the running event: the answer is kept in the record, so that an event
/// whose window opens later stays behind it until its end.
const game::AlbumEventComponent* KeepRunningEvent(Player& player, DateTime time);

/// An event that ended at most a week before the time: the one that the record keeps, or else the first in content
/// order.
const game::AlbumEventComponent* RecentlyFinishedEvent(const Player& player, DateTime time);

/// The event that takes packs at the time: the running one, kept in the record, or else the recently finished one.
const game::AlbumEventComponent* EventTakingPacks(Player& player, DateTime time);

/// An album event runs, the album feature is visible and unlocked, and the player has seen the event's intro.
bool IsShown(const Player& player, DateTime time);

} // namespace AlbumRules
} // namespace glimmer
