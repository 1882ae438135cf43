/*
 * Slides a stage progress bar in and out and plays a timed celebration for a finished level. Init
 * records the resting layout that the slides, the reset and the blur return to, so it must run
 * first. PlayLevelComplete resets the old celebration, slides the bar in, starts the new one and
 * returns before that has ended. The play button goes through BeginLevel, which shows a prompt
 * over the blurred bar if the planner has one.
 */
#include "ui/levels/ProgressionBar.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "base/localization/Loc.h"
#include "common/Culture.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Waits.h"
#include "player/Player.h"
#include "ui/featurebar/FeatureBar.h"
#include "ui/framework/UIManager.h"
#include "ui/interstitials/InterstitialPlanner.h"
#include "ui/prompts/OfferPrompt.h"

namespace glimmer {
namespace {

// Added to the resting position to put the bar out of sight, both for HideAnimated and before
// PlayLevelComplete slides it in.
constexpr Vector2 HiddenOffset{0, -1050};
constexpr float SlideSeconds = 0.3f;
constexpr float CrossFadeSeconds = 0.2f;

// The celebration's time line, in seconds from when the bar has arrived.
constexpr float FillAt = 0.4f;
// The fill runs from 0.4 to 0.9 seconds, so it ends before the label starts to settle at 1.
constexpr float FillSeconds = 0.5f;
constexpr float SettleAt = 1;
constexpr float SettleSeconds = 0.4f;
// The caller resumes here, 0.1 seconds before the label has settled at 1.4 and 0.9 seconds before
// the fade starts.
constexpr float DoneAt = 1.3f;
constexpr float FadeAt = 2.2f;
constexpr float FadeSeconds = 0.75f;

/// 0 for a level that the stage does not list.
float ShareOfStage(int levelEtid, int stageEtid) {
    const auto& levels = GameState::Player->RequireEntityTemplate(stageEtid).components().word_stage().word_levels();
    const auto level = std::ranges::find(levels, levelEtid);
    // The position counts from one: the third of 12 levels gives 3 / 12 = 0.25 and the last gives
    // 1. An empty stage takes the zero branch, so nothing is divided by its size.
    return level == levels.end() ? 0
                                 : static_cast<float>(level - levels.begin() + 1) / static_cast<float>(levels.size());
}

} // namespace

GLIMMER_SCRIPT(ProgressionBar);

void ProgressionBar::Init() {
    // Everything recorded here is taken as the resting state. Running this again in mid-slide
    // would record the moved position as the original.
    OriginalParent = Parent();
    LevelCompleteInitialAnchor = LevelCompleteLabel->AnchoredPosition();
    LevelCompleteInitialScale = LevelCompleteLabel->Scale();
    OriginalPosition = Container->AnchoredPosition();
    PlayNextLevelSection->SetActive(true);
    LevelCompleteSection->SetActive(false);
}

Task<> ProgressionBar::ShowAnimated() {
    return Tweens::AnchoredPosition(Container, OriginalPosition, SlideSeconds).SetEase(Ease::OutBack).Finished();
}

Task<> ProgressionBar::HideAnimated() {
    return Tweens::AnchoredPosition(Container, OriginalPosition + HiddenOffset, SlideSeconds)
        .SetEase(Ease::InBack)
        .Finished();
}

void ProgressionBar::CrossFadeToPlayButton() {
    PlayNextLevelSection->SetActive(true);
    LevelCompleteLabel->SetActive(true);
    Tweens::Fade(PlayNextLevelSection, 1, CrossFadeSeconds);
}

Task<> ProgressionBar::PlayLevelComplete(int levelEtid) {
    const auto level = GameState::Player->RequireEntityTemplate(levelEtid).components().word_level_reference();
    const float share = ShareOfStage(levelEtid, level.stage_id());
    ResetCelebration(level.level_id());
    Show();
    Container->SetAnchoredPosition(OriginalPosition + HiddenOffset);
    PreviewFillBar->SetValue(share);
    // Not awaited, so the feature bar comes in alongside this bar instead of holding it up.
    if (GameState::FeatureBar) {
        WrapErrors(GameState::FeatureBar->ShowAnimated());
    }
    co_await ShowAnimated();
    Celebrate(share);
    co_await DelaySeconds(DoneAt);
}

void ProgressionBar::ResetCelebration(int levelNumber) {
    // A sequence still running from the last level would go on fading the section and, at its end,
    // empty the label that is set below.
    _celebration.Kill();
    PlayNextLevelSection->SetActive(false);
    // Left transparent so that CrossFadeToPlayButton can fade it in from 0.
    PlayNextLevelSection->SetAlpha(0);
    LevelCompleteSection->SetActive(true);
    LevelCompleteSection->SetAlpha(1);
    LevelCompleteLabel->SetActive(true);
    LevelCompleteLabel->SetAnchoredPosition(LevelCompleteInitialAnchor);
    LevelCompleteLabel->SetScale(LevelCompleteInitialScale);
    LevelCompleteLabel->Set("progress", 0.0);
    LevelCompleteLabel->SetText(Loc::alize("level_complete_label", {{"levelNum", FormatGrouped(levelNumber)}}));
}

void ProgressionBar::Celebrate(float share) {
    ServiceLocator::Sound->PlayClip("PopupOpenWhoosh");
    LevelCompleteLabel->TriggerAnimIfRelevant();
    const Vector2 targetAnchor{0, Setting<float>("levelCompleteTargetY")};
    _celebration = Sequence(*this)
                       .Insert(FillAt, Tweens::Property(*FillBar, "value", share, FillSeconds))
                       .Insert(SettleAt, Tweens::AnchoredPosition(*LevelCompleteLabel, targetAnchor, SettleSeconds))
                       .Insert(SettleAt, Tweens::Scale(*LevelCompleteLabel, Setting<float>("levelCompleteTargetScale"),
                                                       SettleSeconds))
                       .Insert(FadeAt, Tweens::Fade(LevelCompleteSection, 0, FadeSeconds))
                       .OnComplete([this] { LevelCompleteLabel->SetText({}); });
}

void ProgressionBar::Blur() {
    SetParentKeepingPlace(ServiceLocator::UI->BackgroundCanvas());
}

void ProgressionBar::UnBlur() {
    SetParentKeepingPlace(*OriginalParent);
}

Task<> ProgressionBar::BeginLevel() {
    const InterstitialChoice prompt = InterstitialPlanner::GetLevelClickPrompt();
    if (!prompt) {
        co_return;
    }
    const ScopeGuard blur = BlurBehind();
    Blur();
    // Guards run in reverse order, so the bar returns to its own parent before the blur guard is
    // released, also when the prompt ends by an exception.
    const ScopeGuard unblur([this] { UnBlur(); });
    co_await InterstitialPlanner::Display(*prompt, /*record=*/true);
}

} // namespace glimmer
