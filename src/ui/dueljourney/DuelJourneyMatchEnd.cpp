/*
 * Adds the duel journey to the overlay shown at the end of a match. After a journey match it fills
 * a panel with hearts, progress and the boss; after another duel it may show a prompt that leads
 * into the journey. The overlay drives it through the overrides: Placed must come first, since the
 * rest use the two panels it stores, and Begin clears what Render then fills in. Render only
 * decides which buttons are due, and RenderWayOn brings them up. LeadAway then chooses between the
 * journey's map and the overlay's usual way out.
 */
#include "base/AssetManager.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "commands/account/FlagCommands.h"
#include "common/Containers.h"
#include "common/Culture.h"
#include "common/ExactMath.h"
#include "content/ET.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "engine/core/Waits.h"
#include "game/ZorbickGameManager.h"
#include "game/dueljourney/DuelJourneyManager.h"
#include "game/rules/MatchState.h"
#include "player/Player.h"
#include "services/matches/Match.h"
#include "simulation/Enqueue.h"
#include "ui/MainScene.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/dueljourney/DuelJourneyDialogs.h"
#include "ui/dueljourney/DuelJourneyMatchEndViews.h"
#include "ui/dueljourney/DuelJourneyView.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/LoadingScreen.h"
#include "ui/framework/UIManager.h"
#include "ui/helpers/SafeSet.h"
#include "ui/helpers/UIUtils.h"
#include "ui/matchend/MatchEndOverlay.h"
#include "ui/widgets/profile/DuelJourneyBoss.h"

namespace glimmer {
namespace {

constexpr char PromptTimer[] = "match_over_dj_prompt";
constexpr auto PromptQuietHours = 12;
constexpr double LoseHeartDelaySeconds = 1;
constexpr char LoseHeartClip[] = "LoseHeart";
// Stands in for the difficulty's name in DifficultyState when the match was against the last
// level.
constexpr char BossState[] = "boss";
constexpr float ButtonsFadeSeconds = 0.3f;

struct ProgressLook : LayoutStates<ProgressLook> {
    static constexpr State Complete{"complete"}, Incomplete{"incomplete"};
};

// An item with no switch on itself or below it is left as it is.
void SetLook(GameObject& item, ProgressLook::State state) {
    if (const Ref<StateSwitch> look = item.GetComponentInChildren<StateSwitch>()) {
        look->SetState(state.Name());
    }
}

/// The journey's panel after a journey's match, and after another duel the prompt into the journey, which stands in
/// place of the overlay's buttons.
class DuelJourneyMatchEndPart final : public MatchEndPart {
public:
    using MatchEndPart::MatchEndPart;

    void Placed(std::span<const Ref<GameObject>> panels) override {
        DuelJourneyUI = panels[0]->GetComponent<DuelJourneyMatchEndPanel>();
        DuelJourneyPrompt = panels[1]->GetComponent<DuelJourneyMatchEndPrompt>();
    }
    void Begin() override { HideDuelJourney(); }
    void Render() override;
    // Asks the prompt itself rather than a flag, so hiding the prompt is enough to let the
    // overlay's buttons through.
    bool HoldsTheWayOn() const override { return IsDuelJourneyPromptShown(); }
    void RenderWayOn() override;
    Task<bool> LeadAway(bool toJourney) override;

private:
    void HideDuelJourney();
    void RenderDuelJourney();
    void RenderDeulJourneyProgressBar(const game::DuelJourneyLocalState& state, int numLevels);
    Task<> PlayDjLoseHearAnim(Ref<GameObject> heart);
    Task<> RenderDuelJourneyBossIcon(Ref<GameObject> iconContainer);
    void SetupDuelJourneyPrompt();
    bool IsDuelJourneyPromptShown() const;
    void OnDjPromptPlayClicked();
    void OnDuelJourneyPlayLevel();
    void OnDuelJourneyClaimReward();
    Task<> BeginDuelJourneyMatch();
    Task<> HandleClaimDuelJourneyRewards();

    /// Made by the overlay: the panel beside its buttons, and the prompt in their place.
    Ref<DuelJourneyMatchEndPanel> DuelJourneyUI;
    Ref<DuelJourneyMatchEndPrompt> DuelJourneyPrompt;
    // Destroyed and made anew at each lost match, unlike the progress items below, which are kept
    // and reused.
    std::vector<Ref<GameObject>> _lifeHeartInstances;
    std::vector<Ref<GameObject>> _duelJourneyProgressItems;
    /// The panel's buttons, shown with the overlay's.
    bool _buttonsDue = false;
    // Carries the choice between claim and play buttons from RenderDuelJourney to RenderWayOn.
    // HideDuelJourney does not reset it, so it means something only while _buttonsDue is set.
    bool _claimable = false;
};

} // namespace

void DuelJourneyMatchEndPart::HideDuelJourney() {
    _buttonsDue = false;
    DuelJourneyUI->BottomContainer->SetActive(false);
    DuelJourneyUI->EventEndedContainer->SetActive(false);
    DuelJourneyUI->ClaimButtonContainer->SetActive(false);
    DuelJourneyUI->ButtonsContainer->SetActive(false);
    DuelJourneyUI->ProgressBarContainer->SetActive(false);
    // The overlay's earlier subscriptions go before the new ones are added. Without this a second
    // Begin would stack handlers, and one tap would start a match or a claim twice.
    DuelJourneyUI->PlayLevelClicked.Unsubscribe(&Overlay);
    DuelJourneyUI->ClaimClicked.Unsubscribe(&Overlay);
    DuelJourneyUI->PlayLevelClicked.Subscribe(&Overlay, [this] { OnDuelJourneyPlayLevel(); });
    DuelJourneyUI->ClaimClicked.Subscribe(&Overlay, [this] { OnDuelJourneyClaimReward(); });
    DuelJourneyPrompt->PlayClicked.Unsubscribe(&Overlay);
    DuelJourneyPrompt->HomeClicked.Unsubscribe(&Overlay);
    DuelJourneyPrompt->PlayClicked.Subscribe(&Overlay, [this] { OnDjPromptPlayClicked(); });
    DuelJourneyPrompt->HomeClicked.Subscribe(&Overlay, [this] { Overlay.OnHomeClicked(); });
}

// A journey's panel comes with the result, so that the heart breaks while the wins count. Where a part's reward flies
// in with a panel of its own, such as the league points, the journey's panel makes way for it until the buttons come.
void DuelJourneyMatchEndPart::Render() {
    SetupDuelJourneyPrompt();
    if (Overlay.EndedMatch()->IsDuelJourneyMatch()) {
        RenderDuelJourney();
        // Hidden only after RenderDuelJourney has filled it, so RenderWayOn has just to switch the
        // container back on.
        if (Overlay.ShowsPartsRewards()) {
            DuelJourneyUI->BottomContainer->SetActive(false);
        }
    }
}

void DuelJourneyMatchEndPart::RenderWayOn() {
    if (!Overlay.EndedMatch()->IsDuelJourneyMatch()) {
        return;
    }
    DuelJourneyMatchEndPanel& ui = *DuelJourneyUI;
    // Comes back even when no buttons are due, as the notice that the event has ended sits in the
    // panel too and has to be seen.
    ui.BottomContainer->SetActive(true);
    if (!_buttonsDue) {
        return;
    }
    ui.ButtonsContainer->SetActive(!_claimable);
    ui.ClaimButtonContainer->SetActive(_claimable);
    // Both groups are faded though only one is active. Alpha drops to 0 before the tween starts,
    // or the buttons would flash at full strength first.
    for (GameObject* buttons : {ui.ButtonsContainer.Get(), ui.ClaimButtonContainer.Get()}) {
        buttons->SetAlpha(0);
        Tweens::Fade(*buttons, 1, ButtonsFadeSeconds);
    }
}

// Reads the journey's state as it stands after the result was booked: a win is already in
// progress() and a lost heart already gone from lives_left(). The boss and heart sums below depend
// on that.
void DuelJourneyMatchEndPart::RenderDuelJourney() {
    const DuelJourneyManager& journey = *ServiceLocator::DuelJourney;
    DuelJourneyMatchEndPanel& ui = *DuelJourneyUI;
    const bool lost = Overlay.Lost();
    const bool won = Overlay.Won();
    const game::DuelJourneyLocalState state = journey.GetState();
    const int totalLives = journey.GetTotalLives();
    const int numLevels = journey.NumLevels();
    const Match& match = *Overlay.EndedMatch();
    // A match without a local record gets event id 0, and so is treated as belonging to an ended
    // event unless the state's id is 0 as well.
    const game::LocalMatch* local = FindOrNull(GameState::Player->Record().local_matches(), match.UniqueId);
    const int64_t matchEventId = local ? local->event_id() : 0;

    ui.BottomContainer->SetActive(true);
    ui.DifficultyState->SetActive(true);
    // With 10 levels, beating the last one leaves progress at 10, and losing to it leaves 9, where
    // 9 + 1 == 10. Winning the level before also leaves 9, which is why the second test needs the
    // loss.
    const bool isBoss = state.progress() >= numLevels || (lost && state.progress() + 1 == numLevels);
    ui.DifficultyState->SetState(isBoss ? std::string(BossState) : ET::GetName(match.BotDifficultyEtid()));
    // The state now belongs to another event, so its progress and lives say nothing about this
    // match. Returning here leaves _buttonsDue false, and RenderWayOn then shows no buttons.
    if (matchEventId != state.event_id()) {
        ui.EventEndedContainer->SetActive(true);
        return;
    }
    const bool claimable = journey.CanClaimRewards();
    ui.ProgressBarContainer->SetActive(true);
    ui.LivesContainer->SetActive(lost);
    // Its buttons come with the overlay's.
    _claimable = claimable;
    _buttonsDue = true;
    // A draw is not a win, so it offers another try. Rewards ready to claim hide both buttons.
    ui.TryAgainButton->SetActive(!won && !claimable);
    ui.NextLevelButton->SetActive(won && !claimable);
    // Undoes the dimming that HandleClaimDuelJourneyRewards leaves on the button.
    ui.ClaimButton->SetAlpha(1);
    ui.ClaimButton->SetInteractable(claimable);

    if (lost) {
        for (const Ref<GameObject>& heart : _lifeHeartInstances) {
            heart->Destroy();
        }
        _lifeHeartInstances.clear();
        GameObject& parent = *ui.LifeHeartTemplate->Parent();
        // With 3 lives and 1 left after the loss, hearts 0 and 1 start full and heart 2 empty;
        // heart 1 then breaks, which leaves the one that remains.
        for (int i = 0; i < totalLives; ++i) {
            const Ref<GameObject> heart = ui.HeartPrefab.Instantiate(parent);
            if (!heart) {
                continue;
            }
            // The heart just lost still shows full, until it breaks.
            SetHeart(*heart, i <= state.lives_left());
            // Switched off so that no heart animates by itself; PlayDjLoseHearAnim turns it on
            // again for the one that breaks.
            if (const Ref<Animator> animator = heart->GetComponentInChildren<Animator>()) {
                animator->SetEnabled(false);
            }
            heart->SetActive(true);
            _lifeHeartInstances.push_back(heart);
            if (i == state.lives_left()) {
                // Not awaited, so the progress bar and the boss appear without waiting for the
                // heart.
                WrapErrors(PlayDjLoseHearAnim(heart));
            }
        }
        ui.LifeHeartTemplate->SetActive(false);
    }
    RenderDeulJourneyProgressBar(state, numLevels);
    WrapErrors(RenderDuelJourneyBossIcon(ui.BossIconContainer.Get()));
}

// Takes the heart by value: the caller's loop variable is gone by the time the delay ends, and a
// reference to it would dangle.
Task<> DuelJourneyMatchEndPart::PlayDjLoseHearAnim(Ref<GameObject> heart) {
    // Keeps the overlay's memory alive through the delay, so that it can still be asked whether it
    // was destroyed.
    const std::shared_ptr<MatchEndOverlay> held = Share(&Overlay);
    co_await DelaySeconds(LoseHeartDelaySeconds);
    // During the wait the overlay may have closed, or another render may have replaced the hearts.
    if (Overlay.IsDestroyed() || !heart) {
        co_return;
    }
    if (const Ref<Animator> animator = heart->GetComponentInChildren<Animator>()) {
        animator->SetEnabled(true);
        animator->Play(LoseHeartClip);
    }
}

void DuelJourneyMatchEndPart::RenderDeulJourneyProgressBar(const game::DuelJourneyLocalState& state, int numLevels) {
    DuelJourneyMatchEndPanel& ui = *DuelJourneyUI;
    // No levels gives 0 percent instead of a division by zero. With 5 of 12 levels done the share
    // is 0.4167, shown as 42 percent.
    const float share = numLevels > 0 ? static_cast<float>(state.progress()) / static_cast<float>(numLevels) : 0.0f;
    ui.ProgressAmountText->SetText(Culture::Current().WholePercent(RoundToInt(share * 100.0f)));
    ui.ProgressItemTemplate->SetActive(false);
    GameObject& parent = *ui.ProgressItemTemplate->Parent();
    for (int i = 0; i < numLevels; ++i) {
        // The list only grows, and items from an earlier render are used again.
        if (i >= static_cast<int>(_duelJourneyProgressItems.size())) {
            _duelJourneyProgressItems.push_back(ui.ProgressItemPrefab.Instantiate(parent));
        }
        const Ref<GameObject>& item = _duelJourneyProgressItems[i];
        item->SetActive(true);
        SetLook(*item, i < state.progress() ? ProgressLook::Complete : ProgressLook::Incomplete);
    }
    // Hides what a longer journey left over: with 12 items and now 10 levels, items 10 and 11 go
    // dark.
    for (std::size_t i = numLevels; i < _duelJourneyProgressItems.size(); ++i) {
        _duelJourneyProgressItems[i]->SetActive(false);
    }
}

// Serves both the panel and the prompt. Old children are removed first, so a repeated render does
// not pile portraits up, and if the asset cannot be made the container stays empty.
Task<> DuelJourneyMatchEndPart::RenderDuelJourneyBossIcon(Ref<GameObject> iconContainer) {
    if (!iconContainer) {
        co_return;
    }
    for (const Ref<GameObject>& child : iconContainer->Children()) {
        child->Destroy();
    }
    const std::string icon = ServiceLocator::DuelJourney->GetBossCharacter().view_icon();
    if (const Ref<GameObject> portrait = ServiceLocator::AssetManager->CreateAsset(icon, *iconContainer)) {
        UIUtils::SetParentScaleToFit(*portrait, *iconContainer);
        if (const Ref<DuelJourneyBoss> boss = portrait->GetComponent<DuelJourneyBoss>()) {
            boss->Setup(false, false);
        }
    }
}

void DuelJourneyMatchEndPart::SetupDuelJourneyPrompt() {
    // Hidden before any test, so each early return below leaves no prompt from an earlier match.
    DuelJourneyPrompt->SetActive(false);
    const DuelJourneyManager* journey = ServiceLocator::DuelJourney.Get();
    if (!journey || !journey->IsUnlocked()) {
        return;
    }
    const Player& player = *GameState::Player;
    // A player outside the experiment counts as variant 0, which gets no prompt.
    const int variant = player.GetExperimentVariant(DuelJourneyManager::MatchEndPromptExperiment, 0);
    const DateTime now = GameTime::Now();
    const std::optional<DateTime> quietUntil = player.TryGetTimerDateTime(PromptTimer);
    // The order matters: the boss is looked up only once an event is known to run. The prompt also
    // needs a boss with no count on the player's record and a quiet time that is over. Shown at
    // 08:00, it stays away until 20:00, and at 20:00 exactly it may return.
    if (variant < 1 || Overlay.EndedMatch()->IsLocalMatch() || !journey->GetCurDuelJourneyEvent() ||
        journey->IsCurDuelJourneyComplete() ||
        ValueOr(player.Record().duel_journey_boss_counts(), journey->GetBossCharacter().id(), 0) != 0 ||
        (quietUntil && *quietUntil > now)) {
        return;
    }
    DuelJourneyPrompt->SetActive(true);
    WrapErrors(RenderDuelJourneyBossIcon(DuelJourneyPrompt->BossIcon.Get()));
    const DuelJourneyManager::Character& boss = journey->GetBossCharacter();
    using Place = DuelJourneyManager::BossPlace;
    // The variants differ in text and in the gems image, and each asks for the boss's name in the
    // form its sentence needs, as object or as subject.
    if (variant == 1) {
        DuelJourneyPrompt->PromptText->SetText(
            Loc::alize("dj_match_end_prompt1", {{"boss", DuelJourneyManager::BossName(boss, Place::Object)}}));
        DuelJourneyPrompt->GemsImage->SetActive(true);
    } else if (variant == 2) {
        DuelJourneyPrompt->PromptText->SetText(
            Loc::alize("dj_match_end_prompt2", {{"boss", DuelJourneyManager::BossName(boss, Place::Subject)}}));
        DuelJourneyPrompt->GemsImage->SetActive(false);
    }
    // The quiet time starts when the prompt is shown, whatever the player then answers.
    WrapErrors(Enqueue(SetTimerCommand::Create(
        {.TimerName = PromptTimer, .TimerValue = now + TimeSpan::FromHours(PromptQuietHours)})));
}

bool DuelJourneyMatchEndPart::IsDuelJourneyPromptShown() const {
    // Also false before Placed has stored the prompt.
    return DuelJourneyPrompt && DuelJourneyPrompt->ActiveSelf();
}

void DuelJourneyMatchEndPart::OnDjPromptPlayClicked() {
    // Leaves through the overlay instead of opening the map here; showing the screen is LeadAway's
    // work.
    WrapErrors(Overlay.GoHome(/*toJourney=*/true));
}

void DuelJourneyMatchEndPart::OnDuelJourneyPlayLevel() {
    WrapErrors(BeginDuelJourneyMatch());
}

void DuelJourneyMatchEndPart::OnDuelJourneyClaimReward() {
    WrapErrors(HandleClaimDuelJourneyRewards());
}

// After its first wait this uses only the manager and other services, nothing of the overlay, so
// unlike the claim it holds no share of it. Code added here that touches the part's members would
// need one.
Task<> DuelJourneyMatchEndPart::BeginDuelJourneyMatch() {
    DuelJourneyManager& journey = *ServiceLocator::DuelJourney;
    if (journey.GetState().lives_left() <= 0) {
        co_await DuelJourneyOutOfLivesDialog::Display();
        // Looks at the lives again instead of the dialog's answer, which is false for giving up as
        // well as for closing, though giving up resets the journey. Only lives that are really
        // there let the match start.
        if (journey.GetState().lives_left() <= 0) {
            co_return;
        }
    }
    LoadingOverlay overlay(Loc::alize("dj_starting_match_loading_screen"), {}, "SceneElements/LoadingScreen");
    co_await overlay.Shown();
    const bool ready = co_await journey.BeginDuelsJourneyMatch(-1, false, false);
    // Hidden before the outcome is acted on, so that the loading screen does not cover the match
    // or the error message.
    co_await overlay.Hide();
    if (ready) {
        co_await ServiceLocator::ZorbickGameManager->BeginPlayMatch(LocalMatchIds::DuelJourney,
                                                                    MatchEndOverlay::StatsSource);
    } else {
        WrapErrors(AlertDialog::Display(Loc::alize("create_match_error_generic_header"),
                                        Loc::alize("create_match_error_generic_body")));
    }
}

Task<> DuelJourneyMatchEndPart::HandleClaimDuelJourneyRewards() {
    const std::shared_ptr<MatchEndOverlay> held = Share(&Overlay);
    // Dimmed and locked before the first wait, so a second tap cannot start another claim while
    // this one runs.
    DuelJourneyUI->ClaimButton->SetAlpha(0.5f);
    DuelJourneyUI->ClaimButton->SetInteractable(false);
    co_await ServiceLocator::DuelJourney->ClaimRewards(false);
    if (!Overlay.IsDestroyed()) {
        // The flag is false, yet LeadAway still opens the journey's map, because the match that
        // ended was a journey match.
        co_await Overlay.GoHome(/*toJourney=*/false);
    }
}

// The prompt's answer is logged whichever way the player goes.
Task<bool> DuelJourneyMatchEndPart::LeadAway(bool toJourney) {
    // Logged before the decision below, so an answer that leaves the journey aside is recorded
    // too.
    if (IsDuelJourneyPromptShown() && ServiceLocator::DuelJourney) {
        ServiceLocator::DuelJourney->LogDuelJourneyViewEndMatchAccepted(toJourney);
    }
    // Steps aside only when the player did not ask for the journey and the match was not part of
    // it. After a journey match every way out leads to the map.
    if (!toJourney && !Overlay.EndedMatch()->IsDuelJourneyMatch()) {
        co_return false;
    }
    // Set before the screen is shown, so that its report can name where the player came from.
    DuelJourneyView::StatsSource = "end_match";
    // The match is over, so the map goes back to the lobby rather than to nothing.
    ServiceLocator::UI->ActiveScene->ShowScreen(MainScene::DuelJourneyScreenViewId, {},
                                                {.Back = true, .OverrideBackScreenId = MainScene::LobbyScreenViewId});
    co_return true;
}

void OfferDuelJourneyMatchEnd() {
    // Placed reads the panels by position, so this order is fixed: the panel first, the prompt
    // second. Swapped, each component would be looked for on the wrong layout.
    MatchEndParts.Offer("DuelJourney", MatchEndOffer::Of<DuelJourneyMatchEndPart>(
                                           {{.Place = "duelJourneyPanelPlace",
                                             .Layout = "UI/DuelJourney/DuelJourneyMatchEndPanel",
                                             .Element = "duelJourneyPanel"},
                                            {.Place = "duelJourneyPromptPlace",
                                             .Layout = "UI/DuelJourney/DuelJourneyMatchEndPrompt",
                                             .Element = "duelJourneyPromptContainer"}}));
}

} // namespace glimmer

namespace glimmer {
GLIMMER_SCRIPT(DuelJourneyMatchEndPanel);
GLIMMER_SCRIPT(DuelJourneyMatchEndPrompt);
} // namespace glimmer
