/*
 * Keeps a value and a total, and shows them as a fill and a text. Setup sets both at once, while
 * AnimateProgressBar moves to a new value against the total of the last Setup.
 */
#include "ui/widgets/ProgressBar.h"

#include "base/localization/Loc.h"
#include "common/Culture.h"
#include "engine/animation/Tween.h"
#include "engine/core/Waits.h"
#include "ui/helpers/SafeSet.h"

namespace glimmer {
namespace {

constexpr auto MinWidth = "minProgressBarWidth";
constexpr auto MinHeight = "minProgressBarHeight";

float Clamp01(float value) {
    return std::clamp(value, 0.f, 1.f);
}

} // namespace

GLIMMER_SCRIPT(ProgressBar);

void ProgressBar::Setup(int current, int total, std::optional<game::LocalizationKey> progressLocKey) {
    _value = current;
    _total = total;
    _progressLocKey = std::move(progressLocKey);
    SetProgressBarFill(FractionOf(current));
    SetProgressText(current, total);
}

float ProgressBar::FractionOf(int value) const {
    // A total of 0 or less gives an empty bar instead of a division by zero. 30 of 120 gives 0.25,
    // and 150 of 120 stops at 1.
    return _total > 0 ? Clamp01(static_cast<float>(value) / static_cast<float>(_total)) : 0;
}

void ProgressBar::SetProgressBarFill(float percentage) {
    Set("fraction", double{Clamp01(percentage)});
    // The size getters never go below the minimum, so at zero the bar is hidden, unless that
    // minimum is 0.
    Bar->SetActive(percentage > 0 || Get<float>(FillsVertically() ? MinHeight : MinWidth) == 0);
}

void ProgressBar::SetProgressText(int current, int total) {
    SafeSetText(ProgressBarText, _progressLocKey ? Loc::alize(*_progressLocKey, {{"numerator", FormatGrouped(current)},
                                                                                 {"denominator", FormatGrouped(total)}})
                                                 : fmt::format("{}/{}", FormatGrouped(current), FormatGrouped(total)));
}

Task<> ProgressBar::AnimateProgressBar(int toValue, float duration, float delay) {
    const float fraction = FractionOf(toValue);
    // An empty bar may be hidden, and its filling would not be seen.
    Bar->SetActive(true);
    const Tween filling = Tweens::Property(*this, "fraction", fraction, duration).SetDelay(delay);
    // In whole seconds, so a short animation shows the new figure at once.
    co_await DelaySeconds(std::floor(duration / 2));
    SetProgressText(toValue, _total);
    co_await filling;
    _value = toValue;
    // Applies the hiding rule again, for a bar that has run down to zero.
    SetProgressBarFill(fraction);
    SetProgressText(toValue, _total);
}

float ProgressBar::GetProgressBarWidth(float percentage) const {
    // On a track of 200 with a minimum of 20, 5% gives 20 rather than 10, and 50% gives 100.
    return std::max(Clamp01(percentage) * Track->Size().X, Get<float>(MinWidth));
}

float ProgressBar::GetProgressBarHeight(float percentage) const {
    return std::max(Clamp01(percentage) * Track->Size().Y, Get<float>(MinHeight));
}

} // namespace glimmer
