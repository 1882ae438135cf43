#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Element.h"
#include "engine/scene/GameObject.h"
#include "schema/values.pb.h"
#include "services/social/events/EventRecords.h"

#include <memory>
#include <string>

namespace glimmer {

class EventInstance;

/// What the event views read of an event, each in one place.
namespace EventViews {

/// Missing when the event manager does not know the event.
std::shared_ptr<EventInstance> FindEvent(int64_t eventId);

std::string FullName(const EventInstance& event);
std::string ShortName(const EventInstance& event);
std::string ShortRules(const EventInstance& event);

/// My score under the event's primary score: 0 unless I am registered and have one.
int MyScore(const EventInstance& event);
/// How many of its score tiers I have claimed, if I am registered.
std::optional<int> HighestThresholdClaimed(const EventInstance& event);
/// My row of the event's loaded board, if it has one.
std::optional<EventLeaderboardMember> MyRow(const EventInstance& event);

/// Marks the end of the event as seen, so that the feature bar no longer offers it. Sends nothing once it is marked.
void MarkEndSeen(const EventInstance& event);
bool IsEndSeen(const EventInstance& event);

/// Fetches the event's board from the service, and answers the loaded one, refreshed or not. None without events.
Task<std::shared_ptr<EventLeaderboard>> FetchLeaderboard(std::shared_ptr<EventInstance> event);
/// Unsuccessful without events.
/// The subject of the deed that claims an ended event's prize (`Deeds`).
std::string PrizeDeed(int64_t eventId);
Task<EventCompletionResult> ClaimEvent(int64_t eventId);

/// A packaged picture or layout that the service names.
game::AssetRef Asset(const std::string& path);

/// Makes the event's splash into `container`. A layout without an `EventSplashImage` is destroyed with an error line.
Task<> LoadSplash(std::shared_ptr<EventInstance> event, Ref<GameObject> container);

} // namespace EventViews
} // namespace glimmer
