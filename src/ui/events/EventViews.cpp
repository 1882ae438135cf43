/*
 * Reads names, scores, flags and boards of an event for the views, and carries out the few
 * requests they make: marking an end as seen, fetching a board, claiming a prize and loading a
 * splash. Registration and scores come through the social service's participant, so the readers
 * fall back to an empty value when any link of that chain is absent. Claims run under a deed,
 * whose key ties repeated attempts together.
 */
#include "ui/events/EventViews.h"

#include "base/AssetManager.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "commands/account/FlagCommands.h"
#include "engine/core/Logger.h"
#include "game/Deeds.h"
#include "game/events/GameEventManager.h"
#include "player/Player.h"
#include "services/social/SocialManager.h"
#include "services/social/events/EventManager.h"
#include "simulation/Enqueue.h"
#include "ui/events/EventSplashImage.h"
#include "ui/helpers/UIUtils.h"

namespace glimmer::EventViews {
namespace {

constexpr Logger Log{"EventViews"};

// The id makes the flag separate for each event: event 42 uses "42_OverSeen".
std::string OverSeenFlag(const EventInstance& event) {
    return fmt::format("{}_OverSeen", event.UniqueId);
}

// Null without a service, without a registration or without a state for this event. Callers must
// check it.
const EventState* MyState(const EventInstance& event) {
    const EventManager* const service = ServiceLocator::Events ? ServiceLocator::Events->Service() : nullptr;
    const EventParticipant* const me = service && event.IsRegistered() ? service->Me() : nullptr;
    return me ? me->GetEventState(event.UniqueId) : nullptr;
}

// An event that names no text for a part of its looks shows nothing there.
std::string EventText(const std::string& key) {
    return key.empty() ? std::string() : Loc::alize(LocalizationSheet::Events, key);
}

} // namespace

std::shared_ptr<EventInstance> FindEvent(int64_t eventId) {
    return ServiceLocator::Events ? ServiceLocator::Events->GetEvent(eventId) : nullptr;
}

std::string FullName(const EventInstance& event) {
    return EventText(event.Configuration.Presentation.FullNameKey);
}

std::string ShortName(const EventInstance& event) {
    return EventText(event.Configuration.Presentation.ShortNameKey);
}

std::string ShortRules(const EventInstance& event) {
    return EventText(event.Configuration.Presentation.ShortRulesKey);
}

int MyScore(const EventInstance& event) {
    const EventState* const state = MyState(event);
    if (!state) {
        return 0;
    }
    const auto score = state->Scores.find(event.Configuration.Scoring.PrimaryScoreName);
    // A registered player who has no entry under the primary score counts as 0, the same as one
    // who is not registered.
    return score == state->Scores.end() ? 0 : score->second;
}

std::optional<int> HighestThresholdClaimed(const EventInstance& event) {
    const EventState* const state = MyState(event);
    // Keeps "not registered" (no value) apart from "registered, with nothing claimed yet".
    return state ? std::optional(state->HighestThresholdClaimed) : std::nullopt;
}

std::optional<EventLeaderboardMember> MyRow(const EventInstance& event) {
    const std::shared_ptr<EventLeaderboard> board = event.Leaderboard();
    // Hands out a copy of the row, so the caller's value does not change or vanish with the board.
    return board && board->Me ? std::optional(*board->Me) : std::nullopt;
}

bool IsEndSeen(const EventInstance& event) {
    // A flag that was never set reads as -1, which is below 1 and so counts as not seen.
    return GameState::Player->GetFlag(OverSeenFlag(event), -1) >= 1;
}

void MarkEndSeen(const EventInstance& event) {
    if (!IsEndSeen(event)) {
        WrapErrors(Enqueue(SetFlagCommand::Create({.FlagName = OverSeenFlag(event), .FlagValue = 1})));
    }
}

Task<std::shared_ptr<EventLeaderboard>> FetchLeaderboard(std::shared_ptr<EventInstance> event) {
    const Ref<EventManager> service = ServiceLocator::Social ? ServiceLocator::Social->Events() : nullptr;
    if (!service || !event) {
        co_return nullptr;
    }
    co_return co_await service->GetLeaderboardForEvent(std::move(event));
}

std::string PrizeDeed(int64_t eventId) {
    return fmt::format("EventPrize {}", eventId);
}

Task<EventCompletionResult> ClaimEvent(int64_t eventId) {
    const Ref<EventManager> service = ServiceLocator::Social ? ServiceLocator::Social->Events() : nullptr;
    if (!service) {
        co_return EventCompletionResult();
    }
    // The service marks the prize collected as it answers: a claim whose answer is lost is sent again under its key,
    // and is told the prize, which stays the deed's until it is booked.
    const std::string deedKey = co_await Deeds::Begin(PrizeDeed(eventId));
    EventCompletionResult result = co_await service->BeginClaimEvent(eventId, deedKey);
    // Deeds judges a ServiceResponse, so the claim's error code is put into one to ask whether the
    // service really answered.
    ServiceResponse answered;
    answered.Fail(result.ErrorCode);
    // The deed is finished here just for a claim that was answered and refused. After a lost
    // answer it stays open, so that the next attempt gets the same key; after a success it stays
    // open until the prize is booked.
    if (!result.Successful && Deeds::IsAnswered(answered)) {
        co_await Deeds::Finish(deedKey);
    }
    co_return result;
}

game::AssetRef Asset(const std::string& path) {
    game::AssetRef asset;
    asset.set_path(path);
    return asset;
}

Task<> LoadSplash(std::shared_ptr<EventInstance> event, Ref<GameObject> container) {
    // An event without a splash, or whose splash the service named outside the packaged assets, shows none.
    if (!event || !container || event->Configuration.Presentation.SplashPrefab.empty()) {
        co_return;
    }
    const Ref<GameObject> splash =
        ServiceLocator::AssetManager->CreateAsset(event->Configuration.Presentation.SplashPrefab, *container);
    if (!splash) {
        co_return;
    }
    const Ref<EventSplashImage> image = splash->GetComponent<EventSplashImage>();
    if (!image) {
        // Removed before returning, so that a layout without the script leaves nothing behind in
        // the container.
        splash->DestroyImmediate();
        Log.Error("Splash was missing event splash image component");
        co_return;
    }
    image->Render(event);
    UIUtils::SetParent(*splash, *container, /*setOffsets=*/true);
}

} // namespace glimmer::EventViews
