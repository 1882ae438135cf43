/*
 * Pops a bubble in, holds it and shrinks it away within one coroutine, and shows a badge for as
 * long as a player flag is unset. With the default times a show lasts 0.25 + 1.25 + 0.15 = 1.65
 * seconds.
 */
#include "ui/widgets/Tooltip.h"

#include "base/GameState.h"
#include "base/localization/Loc.h"
#include "commands/account/FlagCommands.h"
#include "engine/animation/Tween.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Waits.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/helpers/SafeSet.h"

namespace glimmer {
namespace {

constexpr float DefaultFadeSeconds = 0.25f;
constexpr float DefaultFullyVisibleSeconds = 1.25f;
constexpr float ShrinkQuickerBySeconds = 0.1f;

} // namespace

GLIMMER_SCRIPT(NewBadgeWidget);
GLIMMER_SCRIPT(Tooltip);

Task<> Tooltip::ShowAsync(std::string text) {
    // Comes before the check, so a call during a running show still changes the text, without
    // lengthening the show.
    SafeSetText(TooltipText, text);
    if (_isShowing) {
        co_return;
    }
    // Lives in the coroutine's frame, so the flag is held across the waits below.
    const ScopeGuard showing = HoldFlag(_isShowing);
    const float fadeSeconds = Setting("fadeDurationSeconds", DefaultFadeSeconds);
    SetActive(true);
    if (TooltipCanvasGroup) {
        TooltipCanvasGroup->SetScale(0);
        co_await Tweens::Scale(TooltipCanvasGroup, 1, fadeSeconds).SetEase(Ease::OutBack);
    }
    co_await DelaySeconds(Setting("fullyVisibleDurationSeconds", DefaultFullyVisibleSeconds));
    if (TooltipCanvasGroup) {
        co_await Tweens::Scale(TooltipCanvasGroup, 0, fadeSeconds - ShrinkQuickerBySeconds).SetEase(Ease::OutExpo);
    }
    Hide();
}

void Tooltip::ShowLocKey(LocalizationSheet::Enum locSheet, std::string_view locKey) {
    Show(Loc::alize(locSheet, locKey));
}

void NewBadgeWidget::Setup() {
    NewBadgeObject->SetActive(!GameState::Player->CheckFlag(Get<std::string>("flag")));
}

Task<> NewBadgeWidget::StoreFlag(int value) {
    co_await Enqueue(SetFlagCommand::Create({.FlagName = Get<std::string>("flag"), .FlagValue = value}));
    // Checks the flag again only after the command has been awaited, so that the badge follows it.
    Setup();
}

} // namespace glimmer
