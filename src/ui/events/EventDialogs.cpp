/*
 * Four event dialogs: details with a leaderboard, details of a solo event, an event the player
 * cannot play yet, and the prize of an ended one. Show takes the dialog's parameters and does the
 * one-time setup, while Render holds what depends on the clock and the score. The prize dialog
 * works in stages: it claims out of sight, shows itself only if there is a prize to give, and
 * books the grants when it closes. Work that waits on the network checks afterwards whether the
 * dialog has been closed, since the player can leave at any time.
 */
#include "ui/events/EventDialogs.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "base/TimeFormat.h"
#include "base/analytics/AnalyticsManager.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "commands/account/DeedCommands.h"
#include "commands/events/EventRewardCommands.h"
#include "common/Containers.h"
#include "common/Culture.h"
#include "content/KnownETs.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "engine/ui/Slider.h"
#include "game/Deeds.h"
#include "player/Player.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "services/social/events/EventManager.h"
#include "simulation/Enqueue.h"
#include "ui/events/EventLeaderboardCell.h"
#include "ui/events/EventViews.h"
#include "ui/framework/UIManager.h"
#include "ui/levels/ProgressionBar.h"

namespace glimmer {
namespace {

constexpr Logger Log{"EventDialogs"};

// The event's rules while it runs, and the words for its end once it is over.
std::string RulesOrEndText(const EventInstance& event) {
    if (event.HasEnded()) {
        return Loc::alize(LocalizationSheet::Events, "Event_EndBody",
                          {{"tournamentName", EventViews::FullName(event)}});
    }
    return EventViews::ShortRules(event);
}

StatsProperties EventProperties(const std::shared_ptr<EventInstance>& event) {
    // A missing event gives empty properties, so the statistic is still counted.
    return event ? GetEventProperties(*event) : StatsProperties();
}

/// Whether the end reward of the event has been applied, by this dialog or by the own claim of a score event or a
/// board.
bool IsPaid(int64_t eventId) {
    // Read from the player's own record, so it also covers a payment made by another route while a
    // dialog was open.
    return Contains(GameState::Player->Record().claimed_event_rewards(), eventId);
}

std::vector<int64_t> MemberIds(const EventLeaderboard& board) {
    std::vector<int64_t> ids;
    for (const EventLeaderboardMember& member : board.Members) {
        ids.push_back(member.PlayerId);
    }
    return ids;
}

} // namespace

GLIMMER_SCRIPT(EventDetailsDialog);
GLIMMER_SCRIPT(SoloEventDetailsDialog);
GLIMMER_SCRIPT(EventNotRegisteredDialog);
GLIMMER_SCRIPT(EventRewardsDialog);

// Details of an event with a board

Task<bool> EventDetailsDialog::Display(std::shared_ptr<EventInstance> instance) {
    return Open({"UI/Events/EventDetailsDialog"}, {.Instance = std::move(instance)}, true);
}

void EventDetailsDialog::Show() {
    // Set before anything else, as the helpers below all read it. The splash and the leaderboard
    // are started without waiting, so the title and rules do not depend on them.
    _instance = Parameters().Instance;
    HeaderText->SetText(EventViews::FullName(*_instance));
    RulesText->SetText(RulesOrEndText(*_instance));
    WrapErrors(EventViews::LoadSplash(_instance, SplashImageContainer.Get()));
    Render();
    WrapErrors(LoadLeaderboard());
    Stats::Count(StatsAction::event_dialog_shown, EventProperties(_instance));
}

void EventDetailsDialog::Render() {
    const bool hasEnded = _instance->HasEnded();
    EventActiveState->SetActive(!hasEnded);
    EventOverState->SetActive(hasEnded);
    // An ended event swaps the rules for the closing words and returns before the countdown, which
    // would have no time left to show.
    if (hasEnded) {
        EventViews::MarkEndSeen(*_instance);
        RulesText->SetText(RulesOrEndText(*_instance));
        return;
    }
    EndingInTimer->SetActive(true);
    EndingInLabel->SetText(StringUtils::FormatTimeDigital(_instance->TimeRemainingToEnd()));
}

Task<> EventDetailsDialog::LoadLeaderboard() {
    LeaderboardContents->Init();
    const std::shared_ptr<EventLeaderboard> cached = _instance->Leaderboard();
    // With no board on the event there is nothing to show or refresh, so the failed state appears
    // and no fetch is tried.
    if (!cached) {
        EventLeaderboardFailedState->SetActive(true);
        LoadingScreen->SetActive(false);
        LoadedState->SetActive(false);
        co_return;
    }
    // Taken before the wait below, so the decision to fetch rests on the board as it was when the
    // dialog opened.
    const bool isFresh = !cached->IsDirty && !cached->IsStale();
    // An old board is shown first and refreshed after, so the player has rows to look at; the
    // second call replaces them with the fetched ones.
    co_await ShowLeaderboard();
    if (IsClosed()) {
        co_return;
    }
    if (isFresh) {
        LoadingScreen->SetActive(false);
        co_return;
    }
    LoadingScreen->SetActive(true);
    co_await EventViews::FetchLeaderboard(_instance);
    if (IsClosed()) {
        co_return;
    }
    co_await ShowLeaderboard();
    if (!IsClosed()) {
        LoadingScreen->SetActive(false);
    }
}

Task<> EventDetailsDialog::ShowLeaderboard() {
    std::shared_ptr<EventLeaderboard> board = _instance->Leaderboard();
    if (!board) {
        co_return;
    }
    const std::vector<int64_t> ids = MemberIds(*board);
    const Ref<ProfileManager> profiles = ServiceLocator::Social->Profiles();
    // With all profiles at hand the rows are swapped without passing through the loading state. An
    // empty board counts as cached too, because all_of is true for an empty list.
    const bool allCached = std::ranges::all_of(ids, [&](int64_t id) { return profiles->HasPlayerProfileCached(id); });
    if (!allCached) {
        EventLeaderboardFailedState->SetActive(false);
        LoadingScreen->SetActive(true);
        LoadedState->SetActive(false);
    }
    const ProfileMap loaded = co_await profiles->LoadPlayerProfiles(ids);
    // The board may have been refilled while the profiles loaded: take its rows as they are now.
    board = _instance->Leaderboard();
    if (IsClosed() || !board) {
        co_return;
    }
    LoadedState->SetActive(true);
    RenderLeaderboard(board->Members, loaded);
    // A board without members shows the failed state as well, in place of an empty list without
    // explanation.
    EventLeaderboardFailedState->SetActive(board->Members.empty());
}

void EventDetailsDialog::RenderLeaderboard(const std::vector<EventLeaderboardMember>& members,
                                           const ProfileMap& profiles) {
    std::vector<std::shared_ptr<EventLeaderboardCellData>> rows;
    for (const EventLeaderboardMember& member : members) {
        // The reference is to the shared object and not to the vector's slot, so it stays valid
        // when the vector grows.
        auto& row = *rows.emplace_back(std::make_shared<EventLeaderboardCellData>());
        row.Record = member;
        row.Event = _instance;
        // A member whose profile did not load keeps its row, only without a profile, so no place
        // is missing from the ranking.
        if (const auto profile = profiles.find(member.PlayerId); profile != profiles.end()) {
            row.LoadedProfile = profile->second;
        }
    }
    LeaderboardContents->Populate(rows);
}

// Details of a solo event

Task<bool> SoloEventDetailsDialog::Display(std::shared_ptr<EventInstance> instance,
                                           std::optional<glimmer::EventRewardTier> tier) {
    return Open({"UI/Events/SoloEventDetailsDialog"}, {.Tier = std::move(tier), .Instance = std::move(instance)}, true);
}

std::optional<float> SoloEventDetailsDialog::ThresholdFill(int score, int endThreshold) {
    // Guards the division. A score of 30 towards 120 gives 0.25 and 150 is held at 1, while a
    // threshold of zero or less has no fraction, and the caller decides what that means.
    if (endThreshold <= 0) {
        return std::nullopt;
    }
    return std::clamp(static_cast<float>(score) / static_cast<float>(endThreshold), 0.0f, 1.0f);
}

void SoloEventDetailsDialog::Show() {
    _instance = Parameters().Instance;
    HeaderText->SetText(EventViews::FullName(*_instance));
    RulesText->SetText(RulesOrEndText(*_instance));
    WrapErrors(EventViews::LoadSplash(_instance, SplashImageContainer.Get()));
    // Must come before Render, which draws the progress only once the first prize has been stored
    // here.
    RenderThresholdPanel();
    Render();
    Stats::Count(StatsAction::event_dialog_shown, EventProperties(_instance));
}

void SoloEventDetailsDialog::Render() {
    // Drawn before the check for the end, so an event that is over still shows the score that was
    // reached.
    RenderThresholdProgress();
    const bool hasEnded = _instance->HasEnded();
    EventActiveState->SetActive(!hasEnded);
    EventOverState->SetActive(hasEnded);
    if (hasEnded) {
        EventViews::MarkEndSeen(*_instance);
        RulesText->SetText(RulesOrEndText(*_instance));
        return;
    }
    EndingInTimer->SetActive(true);
    EndingInLabel->SetText(StringUtils::FormatTimeDigital(_instance->TimeRemainingToEnd()));
}

// A solo event without a first prize shows the rest of the dialog without the panel.
void SoloEventDetailsDialog::RenderThresholdPanel() {
    const auto& tiers = _instance->Configuration.Rewards.PrizeTiers;
    // The panel shows just the first grant of the first tier, so both must exist; the front calls
    // below would be undefined on empty lists.
    if (tiers.empty() || tiers.front().Rewards.empty()) {
        Log.Error("Solo event {} has no first prize to show", _instance->UniqueId);
        return;
    }
    // Stored only after the check, so an unset prize tells RenderThresholdProgress that there is
    // no panel to update.
    _firstPrize = tiers.front();
    ThresholdRewardAmount->SetText(Loc::alize(
        "event_threshold_reward_amount", {{"amount", FormatGrouped(_firstPrize->Rewards.front().grant_amount())}}));
    ThresholdRewardAmount->SetActive(!_firstPrize->HideQuantity);
    UIManager::SetIcon(EventIcon, EventViews::Asset(_instance->Configuration.Presentation.ScoreIconPrefab));
    UIManager::SetIcon(EventRewardIcon, EventViews::Asset(_firstPrize->IconPrefab));
}

// The feature bar claims a reached prize within moments of the score, which may be after the dialog has opened.
void SoloEventDetailsDialog::RenderThresholdProgress() {
    if (!_firstPrize) {
        return;
    }
    const int score = EventViews::MyScore(*_instance);
    ThresholdProgressAmount->SetText(
        Loc::alize("event_threshold_progress",
                   {{"curr", FormatGrouped(score)}, {"max", FormatGrouped(_firstPrize->EndThreshold)}}));
    // A threshold without a fraction shows as a full bar, since there is nothing left to reach.
    ThresholdProgressBar->SetValue(ThresholdFill(score, _firstPrize->EndThreshold).value_or(1));
    // No claim at all is read as 0, so the claimed mark appears only for a threshold above zero.
    ThresholdRewardClaimedState->SetActive(EventViews::HighestThresholdClaimed(*_instance).value_or(0) > 0);
}

// An event I cannot play yet

Task<bool> EventNotRegisteredDialog::Display(std::shared_ptr<EventInstance> instance) {
    return Open({"UI/Events/EventNotRegisteredDialog"}, {.Instance = std::move(instance)}, true);
}

void EventNotRegisteredDialog::Show() {
    _instance = Parameters().Instance;
    HeaderText->SetText(EventViews::FullName(*_instance));
    RulesText->SetText(EventViews::ShortRules(*_instance));
    WrapErrors(EventViews::LoadSplash(_instance, SplashImageContainer.Get()));
    Render();
}

void EventNotRegisteredDialog::Render() {
    // This dialog has no view for an event that is over, so it closes itself.
    if (_instance->HasEnded()) {
        Close();
        return;
    }
    const bool hasStarted = _instance->HasStarted();
    // Exactly one of the two countdowns is visible. The OK button comes with the running event;
    // before the start only the time until then is shown.
    EndingInTimer->SetActive(hasStarted);
    OKButton->SetActive(hasStarted);
    StartingInTimer->SetActive(!hasStarted);
    if (hasStarted) {
        EndingInLabel->SetText(StringUtils::FormatTimeDigital(_instance->TimeRemainingToEnd()));
    } else {
        StartingInLabel->SetText(StringUtils::FormatTimeDigital(_instance->TimeRemainingToStart()));
    }
}

// The prize of an ended event

Task<bool> EventRewardsDialog::Display(int64_t eventId) {
    return Open({"UI/Events/EventRewardsDialog"}, {.EventIdToClaim = eventId}, true);
}

void EventRewardsDialog::Show() {
    // Hidden until the claim is answered, so a claim that brings no prize passes without the
    // player seeing a dialog.
    SetShown(false);
    _eventId = Parameters().EventIdToClaim;
    // The set is shared by all dialogs of this class. The entry is removed when the booking ends,
    // or on closing if nothing was booked.
    _beingClaimed.insert(_eventId);
    // Kept for comparison with the screen shown when the answer arrives.
    _claimedOn = ServiceLocator::UI->ShownScreen();
    CoinHUDLabel->SetText(FormatGrouped(GameState::Player->GetResourceValue(KnownETs::Coins, GameTime::Now(), true)));
    LoadedState->SetActive(false);
    LoadingFailedState->SetActive(false);
    LoadingState->SetActive(true);
    WrapErrors(Claim());
}

// The dialog is out of sight while it claims, so a claim that throws closes it rather than leave it on the stack
// unseen, taking the back key and keeping every other dialog of the lobby away.
Task<> EventRewardsDialog::Claim() {
    // Declared outside the try block so that the result can be used after it; past the block it
    // always holds a value, as a failure is thrown on.
    std::optional<EventCompletionResult> result;
    try {
        result = co_await EventViews::ClaimEvent(_eventId);
    } catch (...) {
        Close();
        throw;
    }
    if (IsClosed()) {
        co_return;
    }
    if (!result->Successful) {
        Log.Error("Automatically closing since we failed to load event rewards");
        LoadingState->SetActive(false);
        LoadingFailedState->SetActive(true);
        // Nothing is booked on this path: the event info has not been stored yet, and Close books
        // only when it is there.
        Close();
        co_return;
    }
    // The score event's or the board's own claim may have paid the place while this one was on its way: it is not paid
    // twice.
    if (!result->RewardTier || IsPaid(_eventId)) {
        // Booked without grants. The tier and event info stay unset, so the Close that follows
        // does not book a second time, and the id given to the dialog is used instead.
        BookClaim({});
        Stats::Count(StatsAction::event_reward_claimed, EventProperties(result->EventInfo));
        Close();
        co_return;
    }
    // A prize answered once the player has gone into a game shows nothing over it: unbooked, it is the claim's deed's
    // still, and the lobby offers it again, when the service tells it once more.
    if (ServiceLocator::UI->ShownScreen() != _claimedOn) {
        Close();
        co_return;
    }
    ShowReward(*result);
}

void EventRewardsDialog::ShowReward(const EventCompletionResult& result) {
    // From here on, closing the dialog is what pays: Close finds the tier and the event info and
    // books the grants.
    _rewardTier = result.RewardTier;
    _eventInfo = result.EventInfo;
    SetShown(true);
    ServiceLocator::UI->ToggleBlurBackground(true, true);
    if (GameState::ProgressionBar) {
        GameState::ProgressionBar->Blur();
    }
    // Remembered so that Close takes back only a blur that this dialog has put on.
    _isBlurred = true;
    LoadedState->SetActive(true);
    LoadingState->SetActive(false);
    const std::string name = _eventInfo ? EventViews::FullName(*_eventInfo) : std::string();
    // Ranks count from zero, so rank 0 is told as place 1.
    BodyText->SetText(Loc::alize(LocalizationSheet::Events, "Event_RewardsBody",
                                 {{"placeNum", FormatGrouped(result.Rank + 1)}, {"tournamentName", name}}));
    ServiceLocator::Sound->PlayClip("DailyPuzzleCollect");
    // A tier may carry no grants; the place is still announced, with a plain OK button and no
    // reward to collect.
    if (_rewardTier->Rewards.empty()) {
        HasRewardState->SetActive(false);
        ButtonText->SetText(Loc::alize(LocalizationSheet::Events, "Event_RewardsButtonOk"));
        return;
    }
    HasRewardState->SetActive(true);
    ButtonText->SetText(Loc::alize(LocalizationSheet::Events, "Event_RewardsButtonCollect"));
    // Only the amount of the first grant is displayed, while Close books every grant of the tier.
    QuantityLabel->SetText(FormatGrouped(_rewardTier->Rewards.front().grant_amount()));
    QuantityLabel->TriggerAnimIfRelevant();
    if (!_rewardTier->IconPrefab.empty()) {
        UIManager::SetIcon(IconHolder, EventViews::Asset(_rewardTier->IconPrefab));
    }
}

void EventRewardsDialog::Close() {
    // A second call must stop here, or the sound, the booking and the statistic would be repeated.
    if (IsClosed()) {
        return;
    }
    // Not booked, it stays claimable, to be offered again.
    const ScopeGuard offerable([this] {
        if (!_isBooked) {
            _beingClaimed.erase(_eventId);
        }
    });
    if (_rewardTier) {
        ServiceLocator::Sound->PlayClip("CashRegister");
    }
    if (_isBlurred) {
        ServiceLocator::UI->ToggleBlurBackground(false, true);
        if (GameState::ProgressionBar) {
            GameState::ProgressionBar->UnBlur();
        }
    }
    if (_eventInfo) {
        BookClaim(_rewardTier ? _rewardTier->Rewards : std::vector<game::Grant>());
        Stats::Count(StatsAction::event_reward_claimed, EventProperties(_eventInfo));
    }
    Dialog::Close();
}

void EventRewardsDialog::BookClaim(std::vector<game::Grant> grants) {
    // Set before the task starts, so that Close leaves the entry in the shared set to the task.
    _isBooked = true;
    WrapErrors(Book(_eventInfo ? _eventInfo->UniqueId : _eventId, std::move(grants)));
}

Task<> EventRewardsDialog::Book(int64_t eventId, std::vector<game::Grant> grants) {
    // The guard and the rest of the task use only their own copies and shared state, so the
    // booking can finish after the dialog has closed. The entry is removed even if a command
    // throws.
    const ScopeGuard booked([eventId] { _beingClaimed.erase(eventId); });
    std::vector<game::PlayerCommand> commands;
    // Asked again at the last moment, since another claim may have paid while the prize was on
    // display. The grants are then dropped and only the deed is cleared away.
    if (!IsPaid(eventId)) {
        commands.push_back(
            LogEventRewardClaimedCommand::Create({.EventId = eventId, .Grants = std::move(grants), .Threshold = -1}));
    }
    // The prize and the end of the claim's deed reach the save together.
    if (const game::PendingDeed* deed = Deeds::Find(EventViews::PrizeDeed(eventId))) {
        commands.push_back(ForgetPendingDeedCommand::Create(deed->key()));
    }
    // Already paid and with no deed left, there is nothing to send.
    if (commands.empty()) {
        co_return;
    }
    // All commands are queued before the first wait; waiting for each in turn lets a failure reach
    // the caller.
    for (Task<game::PlayerCommandResult>& command : EnqueueTogether(std::move(commands))) {
        co_await command;
    }
}

void EventRewardsDialog::SetShown(bool shown) {
    // Alpha alone would leave an invisible dialog that still catches taps, so input is switched
    // along with it.
    SetAlpha(shown ? 1 : 0);
    SetBlocksInput(shown);
}

} // namespace glimmer
