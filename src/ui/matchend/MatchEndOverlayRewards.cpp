#include "base/Feature.h"
#include "base/GameState.h"
#include "commands/economy/RewardCommands.h"
#include "engine/core/Waits.h"
#include "game/rules/MatchState.h"
#include "monetization/piggybank/PiggyBankManager.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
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

} // namespace

bool MatchEndOverlay::AreLeaguePointsDue() {
    return GameState::Player->GetExperimentVariant(ExperimentNames::LeaguePointCups) >= 1 &&
           Feature::IsUnlocked(KnownETs::FeatureLeagues);
}

Task<> MatchEndOverlay::PresentRewards(std::vector<game::Grant> rewards) {
    const bool withLeaguePoints = AreLeaguePointsDue();
    if (withLeaguePoints) {
        rewards.push_back(RenderLeaguePoints());
        game::PlayerCommand payment = RewardGrantsCommand::Create(
            {.Rewards = {rewards.back()}, .GrantContextType = GrantContextType::LeaguePoints});
        co_await Enqueue(std::move(payment));
    }
    if (IsDestroyed()) {
        co_return;
    }

    RenderRewards(rewards);
    RewardsContainer->SetActive(true);
    RewardsContainer->SetAlpha(0);
    RewardsContainer->SetInteractable(false);
    if (withLeaguePoints) {
        co_await DoLeaguePointsAnimation();
    }
    // TODO(leagues): with a _leaguesRewardItem, start SetupLeaguesLeaderboard
    RewardClaimButtonStateSwitch.Set(_leaguesRewardItem ? ClaimButton::Leagues : ClaimButton::Plain);
    RewardsContainer->SetInteractable(true);
    Tweens::Fade(RewardsContainer, 1, RewardsFadeSeconds);
}

game::Grant MatchEndOverlay::RenderLeaguePoints() {
    const int gamePoints = RequireMyPlayer(_matchGameState).score();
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
            // TODO(leagues): hide the item instead, unless GameLeagueManager::ShouldShowLeagueContent
            _leaguesRewardItem = &item;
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

void MatchEndOverlay::OnCollectRewards() {
    RunAction([this] { return OnRewardsClaimedAsync(); });
}

Task<> MatchEndOverlay::OnRewardsClaimedAsync() {
    co_await FlyCoins(CoinWidget);
    co_await FlyXp(MyProfile);

    Task<> buttons;
    if (const std::optional<int> levelConfigId = LevelUpDialog::HasUnseenLevelUp(); levelConfigId && DidRewardXp()) {
        buttons = RenderButtons();
        co_await LevelUpDialog::Display(*levelConfigId);
        MyProfile->UpdateXpProgressBar();
    }
    // TODO(leagues): if the leaderboard is ready, await PlayLeagueRewardsAnimation. Without a row of mine, too, its
    // continue button must lead back
    if (_albumPackGrant) {
        co_await CardPackDialog::Display(*_albumPackGrant, /*lastPackInRow=*/true);
    }
    // TODO(duel-journey): for a journey's match, show the panel's bottom container
    if (_outcome == Outcome::Win && ServiceLocator::PiggyBank && PiggyBankManager::IsUnlocked()) {
        co_await PlayPiggyBankFill();
    }
    if (!buttons) {
        buttons = RenderButtons();
    }
    co_await buttons;
}

} // namespace glimmer
