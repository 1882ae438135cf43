/*
 * Draws energy in two states, limited and unlimited, that share one text and one bar. A tick about
 * once a second drives the unlimited state and the countdown, while changes of the balance redraw
 * the limited state at once. The first tick after unlimited energy ends goes back to the limited
 * drawing, through a flag that the unlimited drawing sets.
 */
#include "ui/widgets/resources/ResourceEnergyWidget.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "base/localization/Loc.h"
#include "base/services/RegeneratingResourceManager.h"
#include "content/KnownETs.h"
#include "engine/core/Clock.h"
#include "game/EnergyManager.h"
#include "player/Player.h"
#include "ui/dialogs/NoMoreEnergyDialog.h"

namespace glimmer {
namespace {

constexpr double TickSeconds = 1;
constexpr int TimeParts = 2;

} // namespace

GLIMMER_SCRIPT(ResourceEnergyWidget);

void ResourceEnergyWidget::Init() {
    ResourceWidget::Init(KnownETs::ResourceEnergy);
    // Does nothing while energy is unlimited; the next tick of Update then draws that state.
    RefreshEnergyWidgetDisplay();
}

void ResourceEnergyWidget::Update() {
    if (Clock::Realtime() - _lastTick <= TickSeconds) {
        return;
    }
    _lastTick = Clock::Realtime();
    if (ServiceLocator::EnergyManager->HasUnlimitedEnergy()) {
        RefreshUnlimitedEnergyState();
        return;
    }
    // Comes before the countdown below, as the redraw decides whether this same tick shows one.
    if (std::exchange(_refreshAfterUnlimitedExpires, false)) {
        RefreshEnergyWidgetDisplay();
    }
    if (_shouldShowNextFillTime) {
        ShowTime(ServiceLocator::RegeneratingResourceManager->GetSecondsUntilNextResource(KnownETs::ResourceEnergy));
    }
}

void ResourceEnergyWidget::OnAmountChanged() {
    ResourceWidget::OnAmountChanged();
    RefreshEnergyWidgetDisplay();
}

void ResourceEnergyWidget::OnCurrencyClicked() {
    if (IsShortOfAMatch()) {
        WrapErrors(NoMoreEnergyDialog::Display());
    }
}

void ResourceEnergyWidget::RefreshEnergyWidgetDisplay() {
    if (ServiceLocator::EnergyManager->HasUnlimitedEnergy()) {
        return;
    }
    CurrencyLabel->SetActive(true);
    UnlimitedIcon->SetActive(false);

    const int max = GameState::Player->GetRegeneratingResourceMaxValue(KnownETs::ResourceEnergy);
    const int value = CurrentAmount();
    const bool isFull = value >= max;
    _shouldShowNextFillTime = !isFull && IsShortOfAMatch();
    // Blanks a running countdown; the next tick writes it again if one is still due.
    ProgressBarText->SetText(isFull ? Loc::alize(LocalizationSheet::Embedded, "full") : "");
    // With 12 of 30 the bar fills to 0.4. A balance of 0 with a maximum of 0 counts as full, so 0
    // is not divided by 0.
    Bar->SetFill(isFull ? 1 : static_cast<float>(value) / static_cast<float>(max));
    ButtonPlus->SetActive(IsShortOfAMatch());
}

void ResourceEnergyWidget::RefreshUnlimitedEnergyState() {
    ShowTime(ServiceLocator::EnergyManager->GetSecondsUntilUnlimitedEnergyExpires());
    CurrencyLabel->SetActive(false);
    Bar->SetFill(0);
    ButtonPlus->SetActive(false);
    UnlimitedIcon->SetActive(true);
    _refreshAfterUnlimitedExpires = true;
}

void ResourceEnergyWidget::ShowTime(int seconds) {
    ProgressBarText->SetText(StringUtils::FormatTime(TimeSpan::FromSeconds(seconds), TimeParts));
}

bool ResourceEnergyWidget::IsShortOfAMatch() const {
    return CurrentAmount() < ServiceLocator::EnergyManager->Tuning().match_energy_cost();
}

} // namespace glimmer
