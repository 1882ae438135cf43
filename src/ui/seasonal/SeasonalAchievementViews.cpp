/*
 * Draws the season widget and runs its chest claims. SeasonalAchievementUI::Setup reads the season
 * and the player's tiers afresh and redraws the whole widget, so a caller shows a change by
 * calling it again. A tap goes through OnClaimButton to one of three flows: two run BeginClaim
 * here, and the list flow hands the tap to the widget's callback. The carousel and list cells load
 * their widget once and keep it for later Setup calls, while the match-end panel loads a new one
 * each time.
 */
#include "ui/seasonal/SeasonalAchievementViews.h"

#include "base/AssetManager.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "common/Culture.h"
#include "content/requirements/RequirementManager.h"
#include "engine/animation/Tween.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Waits.h"
#include "events/ModelEventBus.h"
#include "meta/seasonal/SeasonalAchievementsManager.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "ui/dialogs/rewards/CelebrationDialogs.h"
#include "ui/dialogs/rewards/ChestDialogs.h"
#include "ui/seasonal/SeasonalAchievementTiers.h"

namespace glimmer {
namespace {

constexpr char ListFlow[] = "list";
constexpr char CarouselFlow[] = "carousel";
constexpr char MatchEndFlow[] = "matchEnd";
constexpr int TimerParts = 2;
constexpr float MatchEndFadeSeconds = 0.3f;
constexpr auto MatchEndPause = 300ms;

void SetTexts(const Elements<TextLabel>& labels, const std::string& text) {
    for (TextLabel* label : labels) {
        label->SetText(text);
    }
}

} // namespace

GLIMMER_SCRIPT(SeasonalRewardInfo);
GLIMMER_SCRIPT(SeasonalAchievementUI);
GLIMMER_SCRIPT(SeasonalAchievementCarouselItem);
GLIMMER_SCRIPT(SeasonalAchievementListItem);

std::string SeasonalChestType(int tierIndex) {
    switch (tierIndex) {
    case 0:
        return "wood";
    case 1:
        return "silver";
    default:
        // A season of more than three tiers keeps the finest chest for the rest.
        return "gold";
    }
}

// Takes the rewards in their listed order and stops at the first whose requirements pass. If a
// reward of 50 is barred and the next one of 100 passes, the result is 100; later ones are not
// looked at.
std::optional<int> FirstPassingGrantAmount(const game::AchievementTierGoal& goal) {
    for (const game::Grant& grant : goal.rewards()) {
        if (RequirementManager::CheckRequirements(grant.requirements()).Successful) {
            return grant.grant_amount();
        }
    }
    return std::nullopt;
}

std::string RewardAmountText(const game::AchievementTierGoal& goal) {
    const std::optional<int> amount = FirstPassingGrantAmount(goal);
    return amount ? FormatTimes(*amount) : "";
}

bool ShowsGems() {
    return GameState::Player->GetExperimentVariant(ExperimentNames::SeasonalAchievements) ==
           SeasonalAchievementsManager::GemsVariant;
}

const Elements<SeasonalRewardInfo>& SeasonalAchievementUI::RewardInfos() const {
    return ShowsGems() ? GemInfos : ChestInfos;
}

void SeasonalAchievementUI::Setup() {
    // Both sets are hidden first, so that only the set chosen by the player's variant comes back,
    // and nothing stays visible when there is no season to show.
    for (const auto* set : {&ChestInfos, &GemInfos}) {
        for (SeasonalRewardInfo* info : *set) {
            info->Container->SetActive(false);
        }
    }
    const Elements<SeasonalRewardInfo>& infos = RewardInfos();
    _claimableRewardInfo = nullptr;
    const auto season = ServiceLocator::SeasonalAchievements->GetActiveSeasonalAchievement(false, true);
    if (!season || infos.empty()) {
        return;
    }
    const SeasonTiers tiers(season->EntityTemplate());
    const int shown = infos.Count();
    const int count = tiers.Count();
    // With one container for each tier the whole ladder is drawn; with any other number, only one
    // tier is.
    const bool showsEveryTier = shown == count;
    // A set of another size shows the current tier in its first chest; the others would show nothing true.
    for (int index = 0; index < shown; ++index) {
        infos[index]->Container->SetActive(showsEveryTier || index == 0);
    }
    // The label is optional, and UpdateTimer uses it unchecked, so the timer runs only for a
    // layout that has it.
    if (ExpiresInLabel) {
        _timerActive = true;
        _expiresAt = season->EndTimeUtc();
        UpdateTimer();
    }

    // Take goals of 100, 200 and 300, one chest opened and a score of 50. With a chest for each
    // tier, total ends at 600 and done at 100, so the label reads 150/600. With a single chest the
    // loop skips tier 0 and stops after tier 1, so it reads 150/300.
    int total = 0;
    int done = 0;
    std::vector<int> cumulative;
    for (int tier = 0; tier < count; ++tier) {
        const game::AchievementTierGoal& goal = tiers.Goal(tier);
        total += tiers.GoalScore(goal);
        cumulative.push_back(total);
        SeasonalRewardInfo& info = *infos[showsEveryTier ? tier : 0];
        if (tier < tiers.TierIndex()) {
            done += tiers.GoalScore(goal);
            if (showsEveryTier || tier == count - 1) {
                info.StateSwitch.Set(SeasonalRewardInfo::Claim::Complete);
            }
            // A single chest goes on to the current tier, and shows the last one once all are open.
            if (!showsEveryTier && tier != count - 1) {
                continue;
            }
        } else if (tiers.IsClaimable() && tier == tiers.TierIndex()) {
            info.StateSwitch.Set(SeasonalRewardInfo::Claim::Claimable);
            // Remembered for ClaimDooberFrom, which gives the icon of the chest on offer.
            _claimableRewardInfo = &info;
        } else {
            info.StateSwitch.Set(SeasonalRewardInfo::Claim::Default);
        }
        // The chest switch has its states by number, and tiers past the third share state 2, in
        // step with the gold of SeasonalChestType.
        info.ChestStateSwitch->SetState(std::to_string(std::min(tier, 2)));
        SetTexts(info.GoalAmtLabels, FormatGrouped(total));
        SetTexts(info.XpAmtLabels, RewardAmountText(goal));
        if (!showsEveryTier && tier >= tiers.TierIndex()) {
            break;
        }
    }
    // Each chest stands where the bar reaches its running total: with totals of 100, 300 and 600,
    // at a sixth, a half and the full width of the row. A total of 0 would divide by zero.
    if (showsEveryTier && total > 0) {
        const float width = ChestRow->Size().X;
        for (int tier = 0; tier < count; ++tier) {
            infos[tier]->Container->SetAnchoredPosition({width * float(cumulative[tier]) / float(total), 0});
        }
    }
    // The score starts again with each opened chest, so the goals of the opened tiers are added
    // back. The bar stops at its maximum, which is kept at 1 or more, while the label shows the
    // sum as it is.
    const int reached = tiers.Score() + done;
    ProgressBar->Setup(std::min(reached, total), std::max(total, 1));
    ProgressLabel->SetText(FormatGrouped(reached) + "/" + FormatGrouped(total));
}

void SeasonalAchievementUI::Update() {
    if (_timerActive) {
        UpdateTimer();
    }
}

void SeasonalAchievementUI::UpdateTimer() {
    const TimeSpan left = std::max(_expiresAt - GameTime::Now(), TimeSpan::Zero());
    // The widget's clock glyph says what the time is.
    ExpiresInLabel->SetText(StringUtils::FormatTime(left, TimerParts));
}

GameObject* SeasonalAchievementUI::ClaimDooberFrom() const {
    return _claimableRewardInfo && _claimableRewardInfo->XpIcon ? _claimableRewardInfo->XpIcon.Get() : nullptr;
}

// The layout's `claimFlow` setting picks the flow; a value other than the carousel's or the match
// end's takes the list flow. That one does nothing unless the owner has set OnClaim.
void SeasonalAchievementUI::OnClaimButton() {
    const std::string flow = Setting<std::string>("claimFlow", ListFlow);
    if (flow == CarouselFlow) {
        OnCarouselClaimClicked();
    } else if (flow == MatchEndFlow) {
        OnMatchEndClaimClicked();
    } else {
        OnClaimClicked();
    }
}

void SeasonalAchievementUI::OnClaimClicked() {
    if (OnClaim) {
        OnClaim(*this);
    }
}

void SeasonalAchievementUI::OnCarouselClaimClicked() {
    WrapErrors(BeginCarouselClaim());
}

void SeasonalAchievementUI::OnMatchEndClaimClicked() {
    WrapErrors(BeginMatchEndClaim());
}

// The shared part of the carousel and match-end claims. Nothing is awaited between the check of
// _isClaiming and the point where it is held, so a second tap cannot start another claim in
// between.
Task<> SeasonalAchievementUI::BeginClaim() {
    const auto season = ServiceLocator::SeasonalAchievements->GetActiveSeasonalAchievement();
    if (!season || _isClaiming) {
        co_return;
    }
    // Asked at the tap: a chest opened elsewhere since the widget was drawn is not asked for again.
    if (!SeasonTiers(season->EntityTemplate()).IsClaimable()) {
        Setup();
        co_return;
    }
    // Released however the claim ends, so that an error leaves the chest tappable.
    const ScopeGuard claiming = HoldFlag(_isClaiming);
    const int etid = season->Etid;
    // Chest type and index are read before the claim, because opening the chest moves TierIndex
    // on. For the second tier they are "silver" and 1, although the index is already 2 by the time
    // the rewards are shown.
    const SeasonTiers tiers(season->EntityTemplate());
    const std::string chestType = SeasonalChestType(tiers.TierIndex());
    // The chest that offered the claim: that of its tier where every tier has one, else the one chest there is.
    const int claimedChest = RewardInfos().Count() == tiers.Count() ? tiers.TierIndex() : 0;
    const std::optional<std::vector<game::Grant>> grants = co_await ClaimSeasonTier(etid);
    // No grants means that the chest did not open, so nothing is celebrated and the chest keeps
    // its look.
    if (!grants) {
        co_return;
    }
    if (ShowsGems()) {
        co_await IAPCelebrationDialog::Display(*grants, false);
    } else {
        co_await ChestOverlayDialog::Display(chestType, *grants, false);
    }
    // The set is fetched again after the awaits, so the index is checked against its present size
    // before use.
    if (claimedChest < RewardInfos().Count()) {
        RewardInfos()[claimedChest]->StateSwitch.Set(SeasonalRewardInfo::Claim::Complete);
    }
}

Task<> SeasonalAchievementUI::BeginCarouselClaim() {
    co_await BeginClaim();
    // Moves the card on to the next tier, and also redraws it when BeginClaim ended without
    // opening a chest.
    Setup();
}

// Unlike the carousel it does not redraw after a claim, so the opened chest stays marked complete
// instead of giving way to the next tier.
Task<> SeasonalAchievementUI::BeginMatchEndClaim() {
    co_await BeginClaim();
}

// The result is null when the asset cannot be created and also when its root lacks the widget
// component, so callers check it before use.
Ref<SeasonalAchievementUI> LoadSeasonalWidget(const game::AssetRef& asset, GameObject& holder, bool stretch) {
    const Ref<GameObject> object = ServiceLocator::AssetManager->CreateAsset(asset, holder);
    if (!object) {
        return {};
    }
    if (stretch) {
        object->StretchOverParent();
    } else {
        // Hangs from the middle of the holder's top edge.
        object->SetPivot({0.5f, 1});
        object->SetAnchors({0.5f, 1}, {0.5f, 1});
    }
    return object->GetComponent<SeasonalAchievementUI>();
}

// Returns true once the panel is on show, and false before the container is activated if there is
// no season, container or widget. Earlier children are removed first, so a second call does not
// stack panels.
Task<bool> RenderSeasonalMatchEndPanel(Ref<GameObject> container) {
    const auto season = ServiceLocator::SeasonalAchievements->GetActiveSeasonalAchievement();
    if (!season || !container) {
        co_return false;
    }
    for (const Ref<GameObject>& previous : container->Children()) {
        previous->DestroyImmediate();
    }
    const Ref<SeasonalAchievementUI> widget =
        LoadSeasonalWidget(season->SeasonalComponent().end_match_item(), *container, /*stretch=*/false);
    if (!widget) {
        co_return false;
    }
    widget->Setup();
    container->SetActive(true);
    // Made clear in the same step as it is activated, so it does not flash at full strength before
    // the fade.
    container->SetAlpha(0);
    // The buttons follow as it finishes fading in, not a pause after it.
    Tweens::Fade(*container, 1, MatchEndFadeSeconds);
    co_await Delay(MatchEndPause);
    co_return true;
}

void SeasonalAchievementCarouselItem::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
    CarouselScrollerItem::Setup(std::move(cellData));
    // A scroller may set up the same cell again. Returning here keeps one widget and one set of
    // subscriptions; a cell whose widget failed to load tries again.
    if (_widget) {
        _widget->Setup();
        return;
    }
    const auto season = ServiceLocator::SeasonalAchievements->GetActiveSeasonalAchievement();
    if (!season) {
        return;
    }
    _widget = LoadSeasonalWidget(season->SeasonalComponent().carousel_list_item(), *Holder);
    if (!_widget) {
        return;
    }
    // The card follows the season wherever it moves: a score, and a chest opened or a score reset elsewhere, as in
    // the achievements dialog over the lobby, so that it never offers a chest already opened.
    ModelEventBus& events = GameState::Player->Events();
    events.Subscribe<game::AchievementScoredModelEvent>(this, &SeasonalAchievementCarouselItem::RenderWidget);
    events.Subscribe<game::AchievementTierClaimedModelEvent>(this, &SeasonalAchievementCarouselItem::RenderWidget);
    events.Subscribe<game::AchievementScoreResetModelEvent>(this, &SeasonalAchievementCarouselItem::RenderWidget);
    RenderWidget();
}

void SeasonalAchievementCarouselItem::RenderWidget() {
    if (_widget) {
        _widget->Setup();
    }
}

void SeasonalAchievementListItem::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
    BaseScrollerCellView::Setup(std::move(cellData));
    if (_widget) {
        _widget->Setup();
        return;
    }
    // The season comes from the cell's own data, not from the active one. A cell without data, or
    // whose template has no seasonal component, stays empty.
    const game::EntityTemplate* season =
        Data ? GameState::Player->GetEntityTemplateById(Data->EntityTemplateId) : nullptr;
    if (!season || !season->components().has_seasonal_achievement()) {
        return;
    }
    _widget = LoadSeasonalWidget(season->components().seasonal_achievement().achievement_list_item(), *Holder);
    if (_widget) {
        _widget->Setup();
        // The list's owner runs the claim; without this callback a tap in the list flow has no
        // effect.
        _widget->OnClaim = Data->OnSeasonalClaim;
    }
}

} // namespace glimmer
