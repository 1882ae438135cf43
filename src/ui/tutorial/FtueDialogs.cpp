/*
 * Shows the two dialogs of the first match: the cheer for a word, with its gem reward, and the
 * closing one. Collecting runs as one chain: the gem flies to its marker, the claim is enqueued,
 * the marker pulses and the dialog closes. A reward already paid skips straight to the closing.
 */
#include "ui/tutorial/FtueDialogs.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "commands/economy/FtueRewardCommands.h"
#include "common/Culture.h"
#include "engine/animation/Tween.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/framework/SceneBindings.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UXHighlightableElement.h"

namespace glimmer {
namespace {

constexpr float FlightSeconds = 0.5f;
constexpr float LandingScale = 0.1f;
constexpr float PulseSeconds = 0.35f;
constexpr float PulseScale = 1.2f;

// Takes the first match when several elements carry the name, and null when none does; the caller
// then leaves out the flight and the pulse but still claims.
Ref<GameObject> FindGemMarker() {
    const auto markers = ServiceLocator::UI->GetHighlightableElements("ftue_gem_marker", /*errorOnMissing=*/true);
    return markers.empty() ? nullptr : markers.front();
}

} // namespace

GLIMMER_SCRIPT(FtueRewardDialog);
GLIMMER_SCRIPT(FtueSoloCompleteDialog);

Task<> FtueRewardDialog::Display(int turn) {
    return Open({.AssetName = "UI/Dialogs/FtueRewardDialog", .IsSystemDialog = true}, {turn});
}

void FtueRewardDialog::Show() {
    const std::vector<std::string> textLocKeys = Settings<std::string>("textLocKeys");
    // The texts repeat once the turns outnumber them: with 3 keys, turn 4 takes index 1. The
    // layout must list at least one key, as the count is the divisor.
    Label->SetText(Loc::alize(textLocKeys.at(Parameters().Turn % std::ssize(textLocKeys))));
    Label->TriggerAnimIfRelevant();
    AmountLabel->SetText(FormatTimes(ClaimFtueWordRewardCommand::Gems));
    _paid = ClaimFtueWordRewardCommand::IsPaid(*GameState::Player, Parameters().Turn);
    TakenNote->SetActive(_paid);
    // Turns count from 0 but the reported steps from 1, so turn 0 is sent as step 1.
    Stats::Count(StatsAction::ftue_view_cheering_step, StatsProp::step, Parameters().Turn + 1);
}

void FtueRewardDialog::Close() {
    // The flag is never lowered, so a second tap during the flight starts no second claim. This is
    // also why the chain ends with Dialog::Close: this override would do nothing by then.
    if (!std::exchange(_collecting, true)) {
        WrapErrors(CollectAndClose());
    }
}

Task<> FtueRewardDialog::CollectAndClose() {
    SceneBindings::Instance->UI.FTUE.ClickCatch->SetActive(false);
    if (_paid) {
        Dialog::Close();
        co_return;
    }
    const Ref<GameObject> marker = FindGemMarker();
    if (marker) {
        co_await FlyGemTo(marker);
    }
    // The dialog can be destroyed while the gem is in the air, and its parameters must not be read
    // after that.
    if (IsDestroyed()) {
        co_return;
    }
    WrapErrors(Enqueue(ClaimFtueWordRewardCommand::Create(Parameters().Turn)));
    if (marker) {
        marker->SetScale(PulseScale);
        co_await Tweens::Scale(*marker, 1, PulseSeconds).SetEase(Ease::OutCubic);
    }
    Dialog::Close();
}

Task<> FtueRewardDialog::FlyGemTo(Ref<GameObject> marker) {
    // The icon leaves the dialog's content before the content is hidden, so it stays visible for
    // the flight.
    GemIcon->SetParentKeepingPlace(SceneBindings::Instance->UI.FTUE.BaseCanvas);
    Content->SetActive(false);
    // The axes are eased differently, which bends the flight.
    const Vector2 end = marker->WorldPosition();
    Tweens::WorldX(GemIcon, end.X, FlightSeconds).SetEase(Ease::InSine);
    Tweens::WorldY(GemIcon, end.Y, FlightSeconds).SetEase(Ease::OutSine);
    // All three tweens run together for the same half second, so awaiting this one covers the
    // whole flight.
    co_await Tweens::Scale(GemIcon, LandingScale, FlightSeconds).SetEase(Ease::Linear);
    GemIcon->Destroy();
}

Task<bool> FtueSoloCompleteDialog::Display() {
    // Only variant 1 gets the other layout; any other value gets the standard one.
    const bool isVariant = GameState::Player->GetExperimentVariant("tutorial_variant") == 1;
    return Open({.AssetName = isVariant ? "UI/Dialogs/FtueSoloCompleteDialogTutorialVariant"
                                        : "UI/Dialogs/FtueSoloCompleteDialog"});
}

} // namespace glimmer
