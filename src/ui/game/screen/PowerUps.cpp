/*
 * Runs the roll that opens a turn, the extra letter and the gem gift of a round. Each tap handler
 * checks that the screen is idle and then starts a coroutine, which books its command before the
 * matching animation plays, so what the player sees follows booked state. Rolling and claiming
 * hold an action state for their whole length. The extra letter holds its own flag instead,
 * because the roll itself may start it. Gems are granted first and withheld from the counter until
 * their flight is shown.
 */
#include "ui/game/GameScreenView.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "commands/economy/ResourceCommands.h"
#include "commands/match/PowerUpCommands.h"
#include "commands/match/TurnCommands.h"
#include "common/Culture.h"
#include "common/Random.h"
#include "content/KnownETs.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Waits.h"
#include "events/ViewEventBus.h"
#include "events/ViewEvents.h"
#include "meta/tutorial/UXScriptManager.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "services/matches/Match.h"
#include "simulation/Enqueue.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UXHighlightableElement.h"
#include "ui/game/dialogs/ExtraLetterPowerupDialog.h"
#include "ui/game/parts/Payments.h"

namespace glimmer {
namespace {

// Seconds
constexpr float TumbleDuration = 0.6f;
constexpr float TumbleStagger = 0.0075f;
constexpr float TumbleRest = 0.1f;
constexpr float ExtraLetterTumbleDuration = 0.5f;
constexpr float TurnRewardDelay = 0.25f;
constexpr float GemFlight = 0.5f;
constexpr float CounterPulse = 0.35f;

/// How far, in canvas units, the dice scatter in the air; half of it as they leave the hand.
constexpr float TumbleScatter = 192;
// Fraction of the way from a tile's own place to its scattered midpoint; at 0.9 the peak stops a
// tenth short of that midpoint.
constexpr float TumbleReach = 0.9f;
constexpr float TumbleScale = 1.8f;
constexpr int LeastTumbleAngle = 10;
constexpr int GreatestTumbleAngle = 150;

// Value of the experiment under which the offer opens by itself after the first round's roll.
constexpr int OfferAfterRollVariant = 2;
// Exclusive: a last turn of exactly 30 does not bring the offer, 31 does.
constexpr int GoodTurnScore = 30;
constexpr int TurnRewardGems = 5;
constexpr int HighValueTurnRewardGems = 20;
constexpr float CounterPulseScale = 1.2f;

// Shifts only sideways: with a scatter of 192 the x moves by at most 192 either way and the y is
// kept.
Vector2 Scattered(Vector2 position, float scatter) {
    return position + Vector2{Random::Shared().NextFloat(-scatter, scatter), 0};
}

} // namespace

void GameScreenView::OnRollTapped() {
    if (IsIdle() && IsWaitingForRoll() && HasLearntToPlay()) {
        // The gift belongs to the moment before the roll, so the offer is withdrawn as the roll
        // starts.
        TurnRewardButtonContainer.Clear();
        Run(DoRollAsync());
    }
}

Task<> GameScreenView::DoRollAsync() {
    // Held until the coroutine ends, animation included, so a second tap in the meantime does not
    // start another roll.
    const ScopeGuard rolling = BeginAction(GameScreenActionState::Rolling);
    HideMRecAd();
    co_await Step(Enqueue(MatchPlayerTurnRollCommand::Create(_match->UniqueId)));
    co_await Step(StartTurnTimer());
    // The swap button stays unusable while the dice fly; RenderTurnButtons draws the buttons anew
    // once they have landed.
    SwapButtonSwitch.Set(SwapLook::Unusable);
    co_await DoRollAnimation();
    RenderTurnButtons();
    ToggleHintWordButton(true);
    if (!Tutorial::IsScriptActive() && Feature::IsUnlocked(KnownETs::FeatureExtraLetterPowerup) &&
        Variant(ExperimentNames::ExtraLetterPowerUp) == OfferAfterRollVariant && GetRoundNumber() == 1) {
        // Started with Run rather than awaited, so the Rolling state ends without waiting for the
        // player to answer the offer.
        Run(BeginActiveExtraLetter(/*isFree=*/false));
    }
}

// Tumbles the tiles already in _gameLetters and creates none. With no tiles the total stays 0 and
// RollCompleteViewEvent is still raised.
Task<> GameScreenView::DoRollAnimation() {
    ToggleLetterContainers(true);
    float total = 0;
    for (float delay = 0; const Ref<GameLetter>& tile : _gameLetters) {
        DoRollAnimation(*tile, TumbleDuration, delay);
        // The last tile sets the length of the whole roll. With seven tiles it starts after 6 *
        // 0.0075 = 0.045 s, so the total is 0.045 + 0.6 + 0.1 = 0.745 s.
        total = delay + TumbleDuration + TumbleRest;
        delay += TumbleStagger;
    }
    ServiceLocator::Sound->PlayClip("DiceRoll", total / 2);
    co_await Pause(total);
    ServiceLocator::ViewEvents->Raise(game::RollCompleteViewEvent());
}

// Puts the tile at the hand at once and leaves its flight to a sequence that nobody awaits; a
// caller that needs the landing has to time it, as DoRollAnimation() does.
void GameScreenView::DoRollAnimation(GameLetter& gameLetter, float letterFlyDuration, float delay) {
    Random& random = Random::Shared();
    // Read before the tile is moved to the hand below, since the peak is measured from its resting
    // place.
    const Vector2 home = gameLetter.WorldPosition();
    const Vector2 peak = Lerp(home, Scattered(RollTileMidPosition->WorldPosition(), TumbleScatter), TumbleReach);
    const int angle = random.Next(LeastTumbleAngle, GreatestTumbleAngle) * (random.Next(2) == 0 ? -1 : 1);
    gameLetter.SetWorldPosition(Scattered(RollTileStartPosition->WorldPosition(), TumbleScatter / 2));
    gameLetter.SetRotation(static_cast<float>(angle));

    const float half = letterFlyDuration / 2;
    // The fall aims at the local origin, not at the saved world position, so a tile still lands in
    // its tray place if that place slides meanwhile, as it does for the extra letter. The rotation
    // is inserted at time 0 and so does not wait for the delay.
    Sequence(gameLetter)
        .AppendInterval(delay)
        .Append(Tweens::WorldPosition(gameLetter, peak, half).SetEase(Ease::OutCubic))
        .Join(Tweens::Scale(gameLetter, TumbleScale, half).SetEase(Ease::OutCubic))
        .Append(Tweens::LocalPosition(gameLetter, {}, half).SetEase(Ease::InQuad))
        .Join(Tweens::Scale(gameLetter, 1, half).SetEase(Ease::InCubic))
        .Insert(0, Tweens::Rotation(gameLetter, 0, letterFlyDuration).SetEase(Ease::InQuad));
}

void GameScreenView::RenderExtraLetterButton() {
    // The letter can be had only in a turn that has been rolled, so without one the button is
    // cleared rather than drawn as unusable.
    if (!TurnState() || IsWaitingForRoll() || !Feature::IsUnlocked(KnownETs::FeatureExtraLetterPowerup)) {
        ExtraLetterStateSwitch.Clear();
        return;
    }
    RefreshExtraLetterPrice();
    ExtraLetterStateSwitch.Set(TurnState()->extra_letter_activated() ? ExtraLetterLook::Activated
                                                                     : ExtraLetterLook::Offered);
    // The lesson is looked for only while the letters are in play and the offer is still open.
    if (_letterAreaActive && !TurnState()->extra_letter_activated()) {
        Tutorial::LookForAndStartScripts(game::ExtraLettersPowerUpContext);
    }
}

// Also called as the extra letter's lesson begins, so the button shows the price that holds at
// that moment.
void GameScreenView::RefreshExtraLetterPrice() {
    ExtraLetterStateSwitch->Set("free", ExtraLetterPowerupDialog::IsExtraLetterFree());
    ExtraLetterStateSwitch->Set(
        "price", Loc::alize("gem_price", {{"price", FormatGrouped(ExtraLetterPowerupDialog::GetExtraLetterCost())}}));
}

void GameScreenView::OnExtraLetterClicked() {
    if (IsIdle()) {
        Run(BeginActiveExtraLetter(ExtraLetterPowerupDialog::IsExtraLetterFree()));
    }
}

// Takes the letter through to its tile. A tap passes whether it is free; the offer after the roll
// always passes false and so goes through the dialog.
Task<> GameScreenView::BeginActiveExtraLetter(bool isFree) {
    const auto isOnOffer = [this] { return TurnState() && !TurnState()->extra_letter_activated(); };
    // No action state covers this coroutine, so the flag is what stops a second call while the
    // dialog is open or the command is under way.
    if (_isBuyingExtraLetter || !isOnOffer()) {
        co_return;
    }
    const ScopeGuard buying = HoldFlag(_isBuyingExtraLetter);
    // A free letter skips the dialog. Otherwise the offer is checked again after it, because the
    // turn may have ended or changed while the player was deciding.
    if (!isFree && !(co_await Step(ExtraLetterPowerupDialog::Display()) && isOnOffer())) {
        co_return;
    }
    ExtraLetterPowerUpViewEvent::Raise();
    // Saved at once: a lesson that gives the letter free is saved as done when it is taken, and a kill before the next
    // save would otherwise leave the player with neither the letter nor the lesson's offer of it.
    const game::PlayerCommandResult result = co_await Step(EnqueueAndSave(MatchPlayerActivateExtraLetterCommand::Create(
        {.MatchId = _match->UniqueId,
         .Cost = isFree ? 0 : ExtraLetterPowerupDialog::GetExtraLetterCost(),
         .MatchLetters = _matchGameState->match_letters()})));
    // On a refused command nothing is added to the tray, and the guard lowers the flag so the
    // player can try again.
    if (result.successful()) {
        AddExtraLetter(result.match_player_activate_extra_letter_command_result().new_letter());
        Stats::Count(StatsAction::extra_letter_activate,
                     {{StatsProp::extra_letter_type, isFree ? "free" : "gems"}, {StatsProp::round, GetRoundNumber()}});
    }
}

// The last tray place is kept for the extra letter, and ToggleLetterContainers hides it until
// then. The letter also joins _lettersInBag, so the bag and the tiles stay in step.
void GameScreenView::AddExtraLetter(const std::string& letter) {
    const auto& places = LetterArea->LetterTrayContainers;
    GameObject& place = *places[places.size() - 1];
    LetterArea->SetLetterTrayContainerPositions(/*withExtraLetter=*/true, /*animate=*/true);
    place.SetActive(true);
    _lettersInBag.push_back(letter);
    DoRollAnimation(CreateGameLetter(letter, place), ExtraLetterTumbleDuration, /*delay=*/0);
    ExtraLetterStateSwitch.Set(ExtraLetterLook::Activated);
}

// Needs a turn state. The experiment can waive the score; otherwise a last turn must exist and
// beat GoodTurnScore, so a first turn brings no offer.
bool GameScreenView::ShouldShowTurnReward() const {
    const game::MatchGameStateTurn* const lastTurn = LastPlayerTurn(*_matchGameState);
    return !TurnState()->claimed_turn_reward() &&
           (Variant(ExperimentNames::TurnRewardNoScoreRequired) > 0 ||
            (lastTurn && lastTurn->score() > GoodTurnScore)) &&
           Feature::IsUnlocked(KnownETs::FeatureTurnReward);
}

void GameScreenView::RenderTurnReward() {
    const bool isHighValue = IsHighValueAdReady();
    TurnRewardButtonContainer->Set("gems", isHighValue ? HighValueTurnRewardGems : TurnRewardGems);
    // round_index counts from zero: index 2 is shown as round 3.
    TurnRewardButtonContainer->Set(
        "round", Loc::alize("turn_reward_round", {{"round", FormatGrouped(TurnState()->round_index() + 1)}}));
    const bool isVideo = Variant(ExperimentNames::TurnReward) == 1;
    TurnRewardButtonContainer.Set(isHighValue
                                      ? (isVideo ? TurnRewardLook::HighValueVideo : TurnRewardLook::HighValueGift)
                                      : (isVideo ? TurnRewardLook::Video : TurnRewardLook::Gift));
}

void GameScreenView::OnTurnRewardClaimClicked() {
    if (IsIdle()) {
        Run(BeginClaimTurnReward());
    }
}

Task<> GameScreenView::BeginClaimTurnReward() {
    const ScopeGuard claiming = BeginAction(GameScreenActionState::TurnReward);
    // Settled before the video, as showing an ad can change whether a high-value one is ready.
    const int gems = IsHighValueAdReady() ? HighValueTurnRewardGems : TurnRewardGems;
    // If the video does not pay out, nothing is booked and the gift is not marked as taken.
    if (co_await Step(WatchVideo("turn_reward", /*trySkipIts=*/true))) {
        // The round's gift is booked as the video has paid it, and marked as taken with its gems, so that a crash
        // neither offers it again nor loses what it paid: the gem's flight only shows it.
        std::vector<game::PlayerCommand> claim;
        claim.push_back(ClaimedTurnRewardCommand::Create(_match->UniqueId));
        co_await Step(
            GrantGemsWithAnimation(TurnRewardDelay, TurnRewardGemIcon, "turn_reward", gems, std::move(claim)));
        RenderSwapButton();
    }
}

Task<> GameScreenView::GrantGemsWithAnimation(float delay, Ref<GameObject> startingGemObj, std::string source,
                                              int grantAmount, std::vector<game::PlayerCommand> alongside) {
    // The grant goes in front of the caller's commands, and all of them are enqueued as one group.
    alongside.insert(
        alongside.begin(),
        GrantResourceCommand::Create({.ResourceEtid = KnownETs::Coins, .Amount = grantAmount, .Source = source}));
    for (Task<game::PlayerCommandResult>& booked : EnqueueTogether(std::move(alongside))) {
        co_await booked;
    }
    // The balance already holds the gems, so the counter keeps them back; otherwise the number
    // would rise before the gem has flown.
    CoinWidget->Withhold(grantAmount);
    co_await FlyGemsToCounter(delay, std::move(startingGemObj));
}

Task<> GameScreenView::FlyGemsToCounter(float delay, Ref<GameObject> startingGemObj) {
    // The gems are the player's already: a screen left on the way counts them in at once.
    ScopeGuard countIn([widget = Ref<ResourceWidget>(CoinWidget.Get())] {
        // The guard may run after the screen has gone, so it holds its own reference to the widget
        // and checks it first.
        if (widget) {
            widget->CountWithheld();
        }
    });
    co_await Pause(delay);
    const auto markers = ServiceLocator::UI->GetHighlightableElements("ftue_gem_marker", /*errorOnMissing=*/false);
    // Without a marker on screen the flight and the pulse are both skipped; the grant does not
    // depend on them.
    const Ref<GameObject> counter = markers.empty() ? nullptr : markers.front();
    if (counter && startingGemObj) {
        const Ref<GameObject> gem = FlyingGem.Instantiate(*this);
        gem->SetWorldPosition(startingGemObj->WorldPosition());
        // X and Y take the same time but ease differently, which bends the path into a curve.
        // Awaiting Y alone is therefore enough.
        Tweens::WorldX(*gem, counter->WorldPosition().X, GemFlight).SetEase(Ease::InSine);
        co_await Tweens::WorldY(*gem, counter->WorldPosition().Y, GemFlight).SetEase(Ease::OutSine).OnComplete([gem] {
            gem->Destroy();
        });
    }
    countIn.Release();
    if (counter) {
        counter->SetScale(CounterPulseScale);
        co_await Tweens::Scale(*counter, 1, CounterPulse).SetEase(Ease::OutCubic);
    }
}

} // namespace glimmer
