/*
 * Connects the daily bonuses to the rest of the game. InstallDailyBonus binds the presenter at
 * bootstrap and hands callbacks to several registries: feature bar buttons, a home tab candidate,
 * a developer tool, notifications with their link, and a requirement value. The callbacks read the
 * player when they run, not when they are offered, so installing needs no player yet.
 */
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "base/services/LocalNotifOffers.h"
#include "content/EntityTemplateManager.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "meta/dailybonus/DailyBonusManager.h"
#include "meta/dailybonus/DailyBonusPresenter.h"
#include "meta/dailybonus/FirstDaysChest.h"
#include "player/Player.h"
#include "player/RequirementValueOffers.h"
#include "schema/requirements.pb.h"
#include "ui/dailybonus/DailyBonusChestOverlayDialog.h"
#include "ui/dailybonus/DailyBonusHUDButton.h"
#include "ui/developer/DeveloperToolOffers.h"
#include "ui/featurebar/FeatureBarButtons.h"
#include "ui/lobby/home/HomeOffers.h"

namespace glimmer {
namespace {

// Implements the presenter interface with the chest dialog, so code that knows just
// DailyBonusPresenter can show a chest without depending on the dialog.
class DailyBonusDialogs final : public DailyBonusPresenter {
public:
    Task<bool> ShowFirstDaysChest(std::string chestType, std::vector<game::Grant> grants, int statsDay,
                                  bool isInsist) override {
        return DailyBonusChestOverlayDialog::Display(std::move(chestType), std::move(grants), statsDay, isInsist);
    }
};

/// Each bonus's button shows itself while the bonus is unlocked.
void OfferButton(FeatureBarSlot slot, std::string layout, int entityTemplateId) {
    // The id is captured by value because the callback outlives this call. Refresh needs no id, as
    // the button keeps the one Init gave it. Both pass true and leave hiding to the checks in
    // Render.
    FeatureBarButtons::Offer<DailyBonusHUDButton>({
        .Slot = slot,
        .Layout = std::move(layout),
        .Init = [entityTemplateId](DailyBonusHUDButton& button) { button.Init(entityTemplateId, true); },
        .Refresh = [](DailyBonusHUDButton& button) { button.Render(true); },
    });
}

/// Whether the ladder of video rewards is visible and unlocked; content without that bonus is asked quietly.
bool IsLadderEligible() {
    // A missing index, or one without the ladder's id, yields null here and GetEntityTemplateById
    // is not called at all.
    const game::EntityTemplateIndex* index = GameState::Player->Templates().Index();
    const game::EntityTemplate* bonus = index && index->entity_id_to_name().contains(KnownETs::DailyBonusRvLadder)
                                            ? GameState::Player->GetEntityTemplateById(KnownETs::DailyBonusRvLadder)
                                            : nullptr;
    // The component is tested before its requirements are read: protobuf returns an empty default
    // for an unset message, which would look like a bonus without requirements.
    return bonus && bonus->components().has_daily_bonus() &&
           RequirementManager::CheckVisibleAndUnlocked(bonus->components().daily_bonus().requirements());
}

} // namespace

void InstallDailyBonus(Installation& install) {
    namespace SL = ServiceLocator;
    // The binding waits for the bootstrap moment, while the offers below are registered right
    // away.
    install.At(Moment::Bootstrap, SL::DailyBonusPresenter,
               [] { SL::DailyBonusPresenter.Emplace<DailyBonusDialogs>(); });
    // Both bonuses use the same button class and differ in slot, layout and id.
    OfferButton(FeatureBarSlot::DailyBonus, DailyBonusHUDButton::Layout, KnownETs::MainDailyBonusEtid);
    OfferButton(FeatureBarSlot::DailyBonusRvLadder, DailyBonusHUDButton::LadderLayout, KnownETs::DailyBonusRvLadder);
    // The ladder takes turns with the VIP pill in the home tab.
    HomeVipCandidates.Offer("BonusLadder",
                            {.Layout = DailyBonusHUDButton::LadderLayout,
                             .Element = "dailyBonusRvLadderButton",
                             .IsEligible = &IsLadderEligible,
                             .Render =
                                 [](GameObject& element, bool isItsTurn) {
                                     if (const auto button = element.GetComponent<DailyBonusHUDButton>()) {
                                         // Init rather than Render, because this element comes
                                         // from the home tab's layout and has no bonus bound yet.
                                         // When it is not the ladder's turn, the button stays
                                         // hidden.
                                         button->Init(KnownETs::DailyBonusRvLadder, isItsTurn);
                                     }
                                 },
                             .Tick =
                                 [](GameObject& element, bool isItsTurn) {
                                     if (const auto button = element.GetComponent<DailyBonusHUDButton>()) {
                                         // Relies on the callback above having bound the id;
                                         // before that the button would look up its default id, 0.
                                         button->Render(isItsTurn);
                                     }
                                 }});
    // It stays on until the process ends, through restarts.
    AllDeveloperTools.Offer("DailyBonus", {{"Notif Rewards", [] { FirstDaysChest::Debug = true; }}});
    LocalNotifSources.Offer("FirstDaysChest",
                            {.Queue = [](const Player&) { FirstDaysChest::ScheduleNotifications(); }});
    LocalNotifSources.Offer("DailyBonus", {.Queue = [](const Player& player) {
                                player.DailyBonuses().ScheduleDailyBonusNotifications(GameTime::Now());
                            }});
    LocalNotifLinks.Offer("FirstDaysChest",
                          {.Handles = &FirstDaysChest::CheckLink, .Follow = &FirstDaysChest::ClaimReward});
    FeatureRequirementValues.Offer(
        "DailyBonusUnlockedAndReady",
        {.Measure = [](const Player& player, const game::Requirement& requirement, DateTime now) {
            // The requirement's subject id names the bonus, so one offer serves any of them. The
            // value is 1 while a reward can be claimed and 0 otherwise, judged at the time passed
            // in and not at the clock.
            return player.DailyBonuses().HasClaimableReward(requirement.check_subject_id(), now) ? 1 : 0;
        }});
}

} // namespace glimmer
