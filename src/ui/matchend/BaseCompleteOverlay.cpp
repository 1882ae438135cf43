/*
 * Runs the next-game button and the reward flights that the game-over overlays share.
 * SetupNextMatches gathers the duels waiting for the player and keeps them current through match
 * events; a tap then opens the first of them or starts a new game. RunAction keeps these taps to
 * one at a time through `_action`. For the rewards the order matters: ResetRewards, then
 * NoteReward for the items shown, then FlyRewardsHome, which starts its flights from the noted
 * icons.
 */
#include "ui/matchend/BaseCompleteOverlay.h"

#include "base/ServiceLocator.h"
#include "common/Culture.h"
#include "game/ZorbickGameManager.h"
#include "game/lobby/LevelMatchManager.h"
#include "game/matches/GameMatchManager.h"
#include "ui/dialogs/rewards/ChestOpenedRewardItem.h"
#include "ui/dialogs/rewards/LevelUpDialog.h"
#include "ui/dialogs/rewards/RewardSteps.h"
#include "ui/helpers/SafeSet.h"
#include "ui/widgets/profile/PlayerProfileWidget.h"
#include "ui/widgets/resources/ResourceWidget.h"
#include "ui/widgets/rewards/Doober.h"

namespace glimmer {
namespace {

bool IsOrdinaryDuelOnMyTurn(const Match& match) {
    const game::MatchGameState* const state = match.CurrentGameState();
    // A match without a state counts as ordinary, so its turn and progress alone decide.
    const bool isSpecial = state && (state->is_ftue_match() || IsEventMatch(*state));
    return match.IsInProgress() && match.IsLocalPlayersTurn() && !isSpecial;
}

} // namespace

void BaseCompleteOverlay::Hide() {
    SetActive(false);
    // Forgets the last action, so that one still running does not block the buttons of the next
    // display.
    _action = {};
}

void BaseCompleteOverlay::SetupNextMatches(const Match* match) {
    _finishedMatchId = match ? std::optional(match->UniqueId) : std::nullopt;
    // The manager is tested first, so without one the flag stays false and a later call can still
    // subscribe. Once it is true, further calls add no second subscription.
    if (ServiceLocator::Matches && !std::exchange(_followsMatches, true)) {
        ServiceLocator::Matches->OnMatchUpdated.Subscribe(this, &BaseCompleteOverlay::OnMatchChanged);
        ServiceLocator::Matches->OnMatchCreated.Subscribe(this, &BaseCompleteOverlay::OnMatchChanged);
    }
    FindNextMatches();
}

void BaseCompleteOverlay::OnMatchChanged() {
    if (ActiveInHierarchy()) {
        FindNextMatches();
    }
}

void BaseCompleteOverlay::FindNextMatches() {
    _nextMatchCandidates.clear();
    // With level matches unlocked the list stays empty, so the button offers a new game. Without a
    // finished match the id is empty and differs from every match's id, so none is left out.
    if (!LevelMatchManager::IsUnlocked()) {
        _nextMatchCandidates = ServiceLocator::Matches->MatchesWhere(
            [this](const Match& other) { return other.UniqueId != _finishedMatchId && IsOrdinaryDuelOnMyTurn(other); });
    }
    // Ascending by last move: the oldest comes to the front, where NextGameAsync takes it.
    std::ranges::sort(_nextMatchCandidates, {}, &Match::LastMoveOn);
    SafeSetState(NewGameButtonSwitch, _nextMatchCandidates.empty() ? NextGame::New : NextGame::Next);
    SafeSetText(NextGameBadgeLabel, FormatGrouped(std::ssize(_nextMatchCandidates)));
}

void BaseCompleteOverlay::RunAction(const std::function<Task<>()>& action) {
    if (!_action || _action.IsCompleted()) {
        _action = action();
        WrapErrors(_action);
    }
}

void BaseCompleteOverlay::OnNewGameClicked() {
    RunAction([this] { return NewGameAsync(); });
}

void BaseCompleteOverlay::OnNextGameClicked() {
    // Asked at the tap, as a match event may have emptied the list since. NextGameAsync needs at
    // least one entry.
    RunAction([this] { return _nextMatchCandidates.empty() ? NewGameAsync() : NextGameAsync(); });
}

Task<> BaseCompleteOverlay::NewGameAsync() {
    co_await ServiceLocator::ZorbickGameManager->BeginPlayNewMatch(/*forceBotMatch=*/true, StatsSource);
}

Task<> BaseCompleteOverlay::NextGameAsync() {
    return ServiceLocator::ZorbickGameManager->BeginPlayMatch(_nextMatchCandidates.at(0)->UniqueId, StatsSource);
}

void BaseCompleteOverlay::ResetRewards() {
    _action = {};
    _coinDooberFrom = nullptr;
    _xpDooberFrom = nullptr;
}

// A later grant of the same kind replaces the earlier item, so each kind flies once, from the last
// item noted.
void BaseCompleteOverlay::NoteReward(const game::Grant& grant, const ChestOpenedRewardItem& item) {
    if (IsResourceGrantOf(grant, KnownETs::Xp)) {
        _xpDooberFrom = item.IconRt;
    } else if (IsResourceGrantOf(grant, KnownETs::Coins)) {
        _coinDooberFrom = item.IconRt;
    }
}

Task<> BaseCompleteOverlay::FlyCoins(Ref<ResourceWidget> coinWidget) {
    if (!_coinDooberFrom && coinWidget) {
        // Gems withheld for an item that did not show are counted all the same.
        coinWidget->CountWithheld(0);
    }
    return FlyCoinsToWidget(_coinDooberFrom, coinWidget);
}

Task<> BaseCompleteOverlay::FlyXp(Ref<PlayerProfileWidget> myProfile) {
    if (!_xpDooberFrom || !myProfile) {
        return CompletedTask();
    }
    return Doober::Spawn(_xpDooberFrom.Get(), myProfile->XpIconRt, KnownETs::Xp);
}

Task<bool> BaseCompleteOverlay::FlyRewardsHome(Ref<ResourceWidget> coinWidget, Ref<PlayerProfileWidget> myProfile,
                                               std::function<Task<>()> showButtons) {
    co_await FlyCoins(coinWidget);
    co_await FlyXp(myProfile);
    const std::optional<int> levelConfigId = LevelUpDialog::HasUnseenLevelUp();
    // Both are needed: an unseen level is left alone when this display gave no experience.
    if (!levelConfigId || !DidRewardXp()) {
        co_return false;
    }
    // Not awaited, so the buttons come up while the dialog is open. The progress bar is updated
    // only after it closes.
    WrapErrors(showButtons());
    co_await LevelUpDialog::Display(*levelConfigId);
    if (myProfile) {
        myProfile->UpdateXpProgressBar(KnownETs::FeaturePlayerLevel);
    }
    co_return true;
}

} // namespace glimmer
