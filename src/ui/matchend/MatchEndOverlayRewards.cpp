#include "base/Feature.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "commands/economy/RewardCommands.h"
#include "engine/core/Waits.h"
#include "game/leagues/GameLeagueManager.h"
#include "game/rules/MatchState.h"
#include "monetization/piggybank/PiggyBankManager.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "services/social/SocialManager.h"
#include "services/social/leagues/LeagueManager.h"
#include "simulation/Enqueue.h"
#include "ui/album/CardPackDialog.h"
#include "ui/dialogs/rewards/LevelUpDialog.h"
#include "ui/matchend/MatchEndOverlay.h"

namespace glimmer {
namespace {

constexpr int LeaguePointsForWin = 150;
constexpr int LeaguePointsForZorbick = 50;

constexpr float RewardsFadeSeconds = 0.3f;
constexpr float LeaguePointsFadeSeconds = 0.5f;
constexpr float PiggyBankFadeSeconds = 0.25f;
constexpr float LeagueFlightSeconds = 1;
constexpr float LeagueCrossFadeSeconds = 0.2f;
constexpr float CupFlightSeconds = 0.5f;
constexpr float CupArrivalScale = 0.2f;
constexpr float MarkerPulseScale = 1.2f;
constexpr float MarkerPulseSeconds = 0.35f;
constexpr float ContinueFadeSeconds = 0.5f;

/// The flyer fades away as it arrives, and is then put back at its place, unseen.
Task<> FlyInto(Ref<GameObject> flyer, Ref<GameObject> target, Ref<GameObject> over) {
    const Ref<GameObject> home = flyer->Parent();
    flyer->SetParentKeepingPlace(*over);
    Tweens::WorldPosition(*flyer, target->WorldRect().Center(), LeagueFlightSeconds).SetEase(Ease::InOutSine);
    Tweens::Scale(*flyer, target->Size().Y / flyer->Size().Y, LeagueFlightSeconds).SetEase(Ease::InOutSine);
    co_await Tweens::Fade(*flyer, 0, LeagueFlightSeconds).SetEase(Ease::InCubic);
    if (flyer) {
        Tweens::Kill(*flyer);
        flyer->SetParentKeepingPlace(*home);
        flyer->SetAnchoredPosition({});
        flyer->SetScale(1);
    }
}

/// The collected cup flies into the score of my row, shrinking, and is then put back at its place, unseen.
Task<> FlyCup(Ref<GameObject> cup, Ref<GameObject> marker, Ref<GameObject> over) {
    if (!cup || !marker) {
        co_return;
    }
    const Ref<GameObject> home = cup->Parent();
    cup->SetParentKeepingPlace(*over);
    const Vector2 target = marker->WorldRect().Center();
    Tweens::WorldX(*cup, target.X, CupFlightSeconds).SetEase(Ease::InSine);
    Tweens::WorldY(*cup, target.Y, CupFlightSeconds).SetEase(Ease::OutSine);
    co_await Tweens::Scale(*cup, CupArrivalScale, CupFlightSeconds).SetEase(Ease::InSine);
    if (cup) {
        Tweens::Kill(*cup);
        cup->SetParentKeepingPlace(*home);
        cup->SetAnchoredPosition({});
        cup->SetScale(1);
    }
}

} // namespace

bool MatchEndOverlay::AreLeaguePointsDue() {
    return GameState::Player->GetExperimentVariant(ExperimentNames::LeaguePointCups) >= 1 &&
           Feature::IsUnlocked(KnownETs::FeatureLeagues);
}

Task<> MatchEndOverlay::PresentRewards(std::vector<game::Grant> rewards) {
    const int display = _display;
    const bool withLeaguePoints = AreLeaguePointsDue();
    if (withLeaguePoints) {
        rewards.push_back(RenderLeaguePoints());
        game::PlayerCommand payment = RewardGrantsCommand::Create(
            {.Rewards = {rewards.back()}, .GrantContextType = GrantContextType::LeaguePoints});
        co_await Enqueue(std::move(payment));
    }
    if (IsStale(display)) {
        co_return;
    }

    RenderRewards(rewards);
    RewardsContainer->SetActive(true);
    RewardsContainer->SetAlpha(0);
    RewardsContainer->SetInteractable(false);
    if (withLeaguePoints) {
        co_await DoLeaguePointsAnimation();
    }
    WrapErrors(SetupLeaguesLeaderboard());
    RewardClaimButtonStateSwitch.Set(_leaguesRewardItem ? ClaimButton::Leagues : ClaimButton::Plain);
    RewardsContainer->SetInteractable(true);
    Tweens::Fade(RewardsContainer, 1, RewardsFadeSeconds);
}

game::Grant MatchEndOverlay::RenderLeaguePoints() {
    // A match without a game state of mine still pays what its outcome earned.
    const game::MatchGamePlayer* const me = MyPlayer(_matchGameState);
    const int gamePoints = me ? me->score() : 0;
    const int wonPoints = _outcome == Outcome::Win ? LeaguePointsForWin : 0;
    const int zorbickPoints = MyZorbickContainer->ActiveSelf() ? LeaguePointsForZorbick : 0;
    const int total = gamePoints + wonPoints + zorbickPoints;
    LeagueGamePointsLabel->SetText(std::to_string(gamePoints));
    LeagueWonPointsLabel->SetText(std::to_string(wonPoints));
    LeagueDorizPointsLabel->SetText(std::to_string(zorbickPoints));
    LeagueTotalPointsLabel->SetText(std::to_string(total));
    LeagueTotalPointsLabel->SetAlpha(1);
    LeagueTotalPointsIcon->SetAlpha(1);

    game::Grant grant;
    grant.set_grant_type(game::LeagueScoreGrant);
    grant.set_grant_amount(total);
    return grant;
}

void MatchEndOverlay::RenderRewards(const std::vector<game::Grant>& rewards) {
    for (std::size_t index = 0; index < RewardItems.size(); ++index) {
        ChestOpenedRewardItem& item = *RewardItems[index];
        item.SetActive(index < rewards.size() && item.Render(rewards[index], /*includeAmtX=*/true));
        if (!item.ActiveSelf()) {
            continue;
        }
        const game::Grant& grant = rewards[index];
        NoteReward(grant, item, CoinWidget);
        if (grant.grant_type() == game::LeagueScoreGrant) {
            const GameLeagueManager* const leagues = ServiceLocator::Leagues.Get();
            if (leagues && leagues->ShouldShowLeagueContent()) {
                _leaguesRewardItem = &item;
                _rewardedLeaguesPoints = grant.grant_amount();
            } else {
                item.SetActive(false);
            }
        } else if (grant.grant_type() == game::AlbumCardPackGrant) {
            _albumPackGrant = grant;
        }
    }
}

Task<> MatchEndOverlay::DoLeaguePointsAnimation() {
    LeaguePointsContainer->SetActive(true);
    LeaguePointsContainer->SetAlpha(0);
    Tweens::Fade(LeaguePointsContainer, 1, LeaguePointsFadeSeconds);
    co_await Delay(1500ms);
    if (_leaguesRewardItem) {
        WrapErrors(FlyInto(LeagueTotalPointsIcon, _leaguesRewardItem->IconRt, this));
        WrapErrors(FlyInto(LeagueTotalPointsLabel, _leaguesRewardItem->AmountText, this));
    }
    co_await Delay(800ms);
    Tweens::Fade(LeaguePointsContainer, 0, LeaguePointsFadeSeconds).OnComplete([this] {
        LeaguePointsContainer->SetActive(false);
    });
}

Task<> MatchEndOverlay::PlayPiggyBankFill() {
    co_await ServiceLocator::PiggyBank->Fill(0);
    RewardsContainer->SetActive(false);
    PiggyBankContainer->SetActive(true);
    PiggyBankContainer->SetAlpha(1);
    co_await PiggyBankCelebration->Play();
    co_await Delay(1000ms);
    co_await Tweens::Fade(PiggyBankContainer, 0, PiggyBankFadeSeconds);
    PiggyBankContainer->SetActive(false);
}

Task<> MatchEndOverlay::SetupLeaguesLeaderboard() {
    const int display = _display;
    _isLeaguesLeaderboardReady = false;
    if (!_leaguesRewardItem) {
        co_return;
    }
    LeaguesListView->Init();
    co_await LeaguesListView->RenderLeaderboard(_rewardedLeaguesPoints, /*usePlayersLast=*/true);
    if (!IsStale(display)) {
        LeaguesListView->ScrollToMyPosition(true);
        _isLeaguesLeaderboardReady = true;
    }
}

Task<> MatchEndOverlay::PlayLeagueRewardsAnimation() {
    const int display = _display;
    Content->SetBlocksInput(false);
    Content->SetInteractable(false);
    Tweens::Fade(*Content, 0, LeagueCrossFadeSeconds);
    LeaguesContent->SetActive(true);
    LeaguesContent->SetBlocksInput(true);
    LeaguesContent->SetInteractable(false);
    Tweens::Fade(*LeaguesContent, 1, LeagueCrossFadeSeconds);
    LeaguesContinueButton->SetAlpha(0);

    const Ref<LeagueLeaderboardCell> myCell = LeaguesListView->GetPlayerCell();
    // Without a row of mine there is nothing to climb, but the way back must still be there.
    if (!myCell || !myCell->ScoreIcon) {
        LeaguesContinueButton->SetAlpha(1);
        LeaguesContent->SetInteractable(true);
        _leaguesContinuePromise.emplace();
        co_await _leaguesContinuePromise->GetTask();
    } else {
        _leaguesContinuePromise.emplace();
        const Task<bool> continued = _leaguesContinuePromise->GetTask();
        co_await FlyCup(_leaguesRewardItem->IconRt, myCell->ScoreIcon, this);
        const std::shared_ptr<EventLeaderboard> board = ServiceLocator::Social && ServiceLocator::Social->Leagues()
                                                            ? ServiceLocator::Social->Leagues()->LeagueLeaderboard()
                                                            : nullptr;
        if (myCell && board && board->Me) {
            myCell->SetScore(board->Me->Score);
        }
        if (myCell && myCell->ScoreIcon) {
            myCell->ScoreIcon->SetScale(MarkerPulseScale);
            co_await Tweens::Scale(*myCell->ScoreIcon, 1, MarkerPulseSeconds).SetEase(Ease::OutCubic);
        }
        co_await LeaguesListView->AnimatePlayerToSpot();
        if (IsStale(display)) {
            co_return;
        }
        LeaguesContent->SetInteractable(true);
        Tweens::Fade(*LeaguesContinueButton, 1, ContinueFadeSeconds);
        co_await continued;
    }
    // A new display has put the board away already.
    if (IsStale(display)) {
        co_return;
    }
    _leaguesContinuePromise.reset();
    Content->SetBlocksInput(true);
    Content->SetInteractable(true);
    Tweens::Fade(*Content, 1, LeagueCrossFadeSeconds);
    LeaguesContent->SetBlocksInput(false);
    LeaguesContent->SetInteractable(false);
    Tweens::Fade(*LeaguesContent, 0, LeagueCrossFadeSeconds).OnComplete([this] { LeaguesContent->SetActive(false); });
}

void MatchEndOverlay::OnLeaguesContinueClicked() {
    if (_leaguesContinuePromise) {
        _leaguesContinuePromise->TrySetResult(true);
    }
}

// As the board's button leaves it, at once. The flow that waited for the button goes on, sees a new display and ends.
void MatchEndOverlay::PutAwayLeagueBoard() {
    if (const std::optional<Promise<bool>> waiting = std::exchange(_leaguesContinuePromise, std::nullopt)) {
        waiting->TrySetResult(false);
    }
    if (!LeaguesContent->ActiveSelf()) {
        return;
    }
    Tweens::Kill(*Content);
    Tweens::Kill(*LeaguesContent);
    Content->SetBlocksInput(true);
    Content->SetInteractable(true);
    Content->SetAlpha(1);
    LeaguesContent->SetBlocksInput(false);
    LeaguesContent->SetInteractable(false);
    LeaguesContent->SetActive(false);
}

void MatchEndOverlay::OnCollectRewards() {
    RunAction([this] { return OnRewardsClaimedAsync(); });
}

Task<> MatchEndOverlay::OnRewardsClaimedAsync() {
    const int display = _display;
    co_await FlyCoins(CoinWidget);
    co_await FlyXp(MyProfile);

    Task<> buttons;
    if (const std::optional<int> levelConfigId = LevelUpDialog::HasUnseenLevelUp(); levelConfigId && DidRewardXp()) {
        buttons = RenderButtons();
        co_await LevelUpDialog::Display(*levelConfigId);
        MyProfile->UpdateXpProgressBar();
    }
    if (_leaguesRewardItem && _isLeaguesLeaderboardReady) {
        co_await PlayLeagueRewardsAnimation();
    }
    // What follows belongs to this display's duel: a later one shows its own pack, bank and buttons.
    if (IsStale(display)) {
        co_return;
    }
    if (_albumPackGrant) {
        co_await CardPackDialog::Display(*_albumPackGrant, /*lastPackInRow=*/true);
    }
    if (IsStale(display)) {
        co_return;
    }
    // A journey's match shows its panel with the buttons, whether there were rewards to collect or not.
    if (_outcome == Outcome::Win && ServiceLocator::PiggyBank && PiggyBankManager::IsUnlocked()) {
        co_await PlayPiggyBankFill();
    }
    if (IsStale(display)) {
        co_return;
    }
    if (!buttons) {
        buttons = RenderButtons();
    }
    co_await buttons;
}

} // namespace glimmer
