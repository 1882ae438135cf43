/*
 * Draws the state of one daily bonus on a button and opens the matching dialog on a tap. Render
 * does the main work: it hides the button unless the bonus exists and is unlocked, starts a state
 * update when one is due, then derives look, count and caption from the player's bonus manager.
 * Nothing about the rewards is cached here, so repeated renders keep the button current. Init has
 * to come first, because the other methods look the bonus up by the id it stores.
 */
#include "ui/dailybonus/DailyBonusHUDButton.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/TimeFormat.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "commands/dailybonus/DailyBonusCommands.h"
#include "common/Culture.h"
#include "content/requirements/RequirementManager.h"
#include "engine/core/ScopeGuard.h"
#include "meta/dailybonus/DailyBonusManager.h"
#include "meta/tutorial/UXScriptManager.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/dailybonus/DailyBonusRandomCardsDialog.h"
#include "ui/dailybonus/DailyBonusRvLadderDialog.h"
#include "ui/dialogs/AlertDialog.h"

namespace glimmer {
namespace {

constexpr int ShortTimeParts = 2;

DailyBonusManager& Bonuses() {
    return GameState::Player->DailyBonuses();
}

} // namespace

GLIMMER_SCRIPT(DailyBonusHUDButton);

void DailyBonusHUDButton::Init(int entityTemplateId, bool shouldShow) {
    _entityTemplateId = entityTemplateId;
    SetActive(false);
    Render(shouldShow);
}

void DailyBonusHUDButton::Render(bool shouldShow) {
    const Player* player = GameState::Player.Get();
    // With no player there is no bonus either, so the check below returns before Bonuses() would
    // dereference the player.
    const game::EntityTemplate* bonus = player ? player->GetEntityTemplateById(_entityTemplateId) : nullptr;
    const DateTime now = GameTime::Now();
    if (!shouldShow || !bonus || !bonus->components().has_daily_bonus() ||
        !RequirementManager::CheckVisibleAndUnlocked(bonus->components().daily_bonus(), *player, now)) {
        SetActive(false);
        return;
    }
    SetActive(true);
    // The flag keeps renders that arrive while the command is awaited from enqueueing it again.
    // This render does not wait for the command; it goes on with the state as it stands.
    if (!_isUpdating && Bonuses().DailyBonusUpdateRequired(_entityTemplateId, now)) {
        WrapErrors(UpdateState());
    }
    // Free is tested first, so a bonus with both a free and another reward to claim shows Free.
    const Look::State look = Bonuses().HasClaimableFreeReward(_entityTemplateId, now) ? Look::Free
                             : Bonuses().HasClaimableReward(_entityTemplateId, now)   ? Look::Claimable
                                                                                      : Look::Cooldown;
    const bool isActive = look != Look::Cooldown;
    // The exchange runs only when isActive holds, so a render on cooldown does not use up the one
    // count. Init leaves the flag alone, so binding the button again does not count a second time.
    if (isActive && !std::exchange(_hasLoggedEligible, true)) {
        Stats::Count(StatsAction::daily_bonus_eligible);
    }
    StateSwitch.Set(look);
    // While there is something to take, the corner counts it and the caption names the bonus, which tells the buttons
    // of two bonuses apart; while there is not, the caption says how long to wait.
    ActiveState->SetActive(isActive);
    ActiveState->Set("text", FormatGrouped(Bonuses().GetNumClaimableRewards(_entityTemplateId, now)));
    CollectInLabel->SetText(isActive ? Loc::alize(Setting<std::string>("claimKey", "daily_bonus_button"))
                                     : GetTimeDisplayShort());
}

Task<> DailyBonusHUDButton::UpdateState() {
    // The guard lives in the coroutine and drops the flag when that ends, by an exception as well,
    // so a failed update can be tried again by a later render.
    const ScopeGuard updating = HoldFlag(_isUpdating);
    co_await Enqueue(UpdateDailyBonusStateCommand::Create({.DailyBonusEntityTemplateId = _entityTemplateId}));
}

std::string DailyBonusHUDButton::GetTimeDisplayShort() const {
    return StringUtils::FormatTime(Bonuses().TimeUntilClaimable(_entityTemplateId, GameTime::Now()), ShortTimeParts);
}

std::string DailyBonusHUDButton::GetTimeDisplayLong() const {
    return StringUtils::FormatTime(Bonuses().TimeUntilClaimable(_entityTemplateId, GameTime::Now()),
                                   std::numeric_limits<int32_t>::max());
}

void DailyBonusHUDButton::OnClick() {
    // Asked again at the tap, since the last render may be out of date by now.
    if (!Bonuses().HasClaimableReward(_entityTemplateId, GameTime::Now())) {
        WrapErrors(AlertDialog::Display(Loc::alize("daily_bonus_cooldown_header"),
                                        Loc::alize("daily_bonus_cooldown_body", {{"time", GetTimeDisplayLong()}}), {},
                                        /*systemLayer=*/true));
        return;
    }
    Open();
}

void DailyBonusHUDButton::Open() {
    const game::DailyBonusSystemComponent& component =
        GameState::Player->RequireEntityTemplate(_entityTemplateId).components().daily_bonus();
    switch (component.DailyBonusImplementation_case()) {
    case game::DailyBonusSystemComponent::kRvLadder:
        Stats::Count(StatsAction::daily_bonus_claim);
        WrapErrors(DailyBonusRvLadderDialog::Display(_entityTemplateId));
        return;
    case game::DailyBonusSystemComponent::kRandomCards:
        Stats::Count(StatsAction::daily_bonus_claim);
        WrapErrors(DailyBonusRandomCardsDialog::Display(_entityTemplateId, Tutorial::IsScriptActive()));
        return;
    // A template that sets no implementation leaves the switch and ends in the error alert, as
    // does a case not listed here.
    case game::DailyBonusSystemComponent::DAILYBONUSIMPLEMENTATION_NOT_SET:
        break;
    }
    WrapErrors(AlertDialog::Display(Loc::alize("alert_generic_error_header"), "Unsupported daily bonus type!"));
}

} // namespace glimmer
