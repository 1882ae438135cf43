/*
 * Answers what the player's piggy bank holds, whether it can be bought and what it would pay, and
 * starts its fills and purchases. Views read through `Figures`, which joins the state on the
 * record with the component of the template it names. The look-ups for the active player store
 * nothing; the overload that takes a player binds a bank and is meant for commands. Fills and
 * reminders go out as commands, while a purchase goes through the store.
 */
#include "monetization/piggybank/PiggyBankManager.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/Presenter.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "content/rewards/Grants.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "monetization/iap/IIAPManager.h"
#include "monetization/piggybank/PiggyBankCommands.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"

#include <cmath>

namespace glimmer {
namespace {

constexpr Logger Log{"PiggyBankManager"};

} // namespace

const game::EntityTemplate* PiggyBankManager::GetEntityTemplate(const Player& player, DateTime now) {
    // The first match wins, so the order in which the templates come decides between banks that
    // both pass.
    for (const game::EntityTemplate* bank : player.GetEntityTemplatesByTag(game::EntityTag::PiggyBank)) {
        if (bank->components().has_piggy_bank() &&
            RequirementManager::CheckRequirements(bank->components().piggy_bank().requirements(), player, now)) {
            return bank;
        }
    }
    return nullptr;
}

game::PiggyBankState* PiggyBankManager::GetState(Player& player, DateTime now) {
    game::Player& record = player.Record();
    if (!record.has_piggy_bank_state()) {
        const game::EntityTemplate* bank = GetEntityTemplate(player, now);
        if (!bank) {
            Log.Warn("No piggy bank passes its requirements");
            return nullptr;
        }
        // Only the template is set; the amount starts at the message's default of 0. The pointer
        // returned leads into the record and must not be kept past a clearing of the state.
        record.mutable_piggy_bank_state()->set_etid(bank->entity_template_id());
    }
    return record.mutable_piggy_bank_state();
}

std::optional<game::PiggyBankState> PiggyBankManager::GetState() {
    const Player& player = *GameState::Player;
    if (player.Record().has_piggy_bank_state()) {
        return player.Record().piggy_bank_state();
    }
    const game::EntityTemplate* bank = GetEntityTemplate(player, GameTime::Now());
    if (!bank) {
        return std::nullopt;
    }
    game::PiggyBankState fresh;
    fresh.set_etid(bank->entity_template_id());
    return fresh;
}

const game::PiggyBankComponent* PiggyBankManager::GetComponent(const Player& player,
                                                               const game::PiggyBankState& state) {
    const game::EntityTemplate* bank = player.GetEntityTemplateById(state.etid());
    // A state whose template is gone, or no longer has the component, counts as no bank, although
    // it stays on the record.
    return bank && bank->components().has_piggy_bank() ? &bank->components().piggy_bank() : nullptr;
}

std::optional<PiggyBankFigures> PiggyBankManager::Figures() {
    const std::optional<game::PiggyBankState> state = GetState();
    const game::PiggyBankComponent* bank = state ? GetComponent(*GameState::Player, *state) : nullptr;
    if (!bank) {
        return std::nullopt;
    }
    const int amount = state->amount();
    const int perFill = bank->amount_per_fill();
    // With a capacity of 100, 35 saved and 20 per fill, 65 / 20 = 3.25 rounds up to 4 fills. The
    // cast to double keeps the fraction that integer division would drop. The amount is not capped
    // here, so 130 saved gives -1.5, rounded up to -1. `CanPurchase` and `IsFull` compare the
    // uncapped amount as well.
    return PiggyBankFigures{
        .Amount = amount,
        .Shown = std::min(amount, bank->fill_amount()),
        .FillAmount = bank->fill_amount(),
        .PurchaseAmount = bank->purchase_amount(),
        .AmountPerFill = perFill,
        .CanPurchase = amount >= bank->purchase_amount(),
        .IsFull = amount >= bank->fill_amount(),
        // A bank that fills by nothing never fills: it counts as needing none more.
        .FillsNeeded =
            perFill > 0 ? static_cast<int>(std::ceil(static_cast<double>(bank->fill_amount() - amount) / perFill)) : 0,
    };
}

bool PiggyBankManager::IsUnlocked() {
    return Feature::IsUnlocked(KnownETs::FeaturePiggyBank);
}

bool PiggyBankManager::CanPurchase() {
    const std::optional<PiggyBankFigures> figures = Figures();
    return figures && figures->CanPurchase;
}

bool PiggyBankManager::IsFull() {
    const std::optional<PiggyBankFigures> figures = Figures();
    return figures && figures->IsFull;
}

int PiggyBankManager::GetTier() {
    // The stored counter runs from 0 to 2, since `PayPiggyBankPurchase` takes it modulo `Tiers`.
    return GameState::Player->GetCounterValue(PurchaseCounter) + 1;
}

std::optional<game::Grant> PiggyBankManager::PayoutGrant() {
    const std::optional<game::PiggyBankState> state = GetState();
    const game::PiggyBankComponent* bank = state ? GetComponent(*GameState::Player, *state) : nullptr;
    if (!bank) {
        return std::nullopt;
    }
    // The cap must stay the same as in `PayPiggyBankPurchase`, or the promised grant would differ
    // from the one paid.
    return MakeResourceGrant(bank->resource_etid(), std::min(state->amount(), bank->fill_amount()));
}

Task<> PiggyBankManager::Fill(int amount) {
    // Zero is resolved before the command is made, so the command carries the actual amount. Other
    // amounts skip the look-up, and the command itself drops them when there is no bank.
    if (amount == 0) {
        const std::optional<game::PiggyBankState> state = GetState();
        const game::PiggyBankComponent* bank = state ? GetComponent(*GameState::Player, *state) : nullptr;
        if (!bank) {
            co_return;
        }
        amount = bank->amount_per_fill();
    }
    // Saved at once: the fill is what a won match's end pays, and the end is not shown again to pay it once more.
    co_await EnqueueAndSave(FillPiggyBankCommand::Create({.Amount = amount}));
}

Task<PurchaseResult> PiggyBankManager::Purchase() {
    // A second tap while the store is busy would charge twice.
    if (_isPurchasing || !CanPurchase()) {
        co_return PurchaseResult{.ErrorReason = std::string(NotForSale)};
    }
    // The guard lives in the coroutine, so the flag spans the awaits below and is released on the
    // early return as well.
    const ScopeGuard busy = HoldFlag(_isPurchasing);
    const std::optional<game::PiggyBankState> state = GetState();
    // `CanPurchase` has just found both the state and its component, which is why neither is
    // checked again. An await placed in between would break that.
    const game::PiggyBankComponent* bank = GetComponent(*GameState::Player, *state);
    const game::EntityTemplate* product = GameState::Player->GetEntityTemplateById(bank->iap_etid());
    if (!product || !ServiceLocator::IapManager) {
        Log.Error("The piggy bank's product {} cannot be bought", bank->iap_etid());
        co_return PurchaseResult{.ErrorReason = std::string(NotForSale)};
    }
    PurchaseResult result;
    {
        // The block ends the cover's life before the result is returned. The cover is fully shown
        // before the store is asked, so the wait is already hidden from further taps on the screen
        // beneath.
        const std::unique_ptr<ScreenCover> cover =
            ServiceLocator::Presenter->Cover(Loc::alize(LocalizationSheet::Shop, "processing_order"));
        co_await cover->Shown();
        // The booking pays the savings, moves the tier on and empties the bank (`PayPiggyBankPurchase`).
        result = co_await ServiceLocator::IapManager->PurchaseConsumable(*product, PurchaseLocation);
        co_await cover->Hide();
    }
    co_return result;
}

Task<> PiggyBankManager::ResetPurchaseReminder() {
    co_await Enqueue(ResetPiggyBankReminderCommand::Create());
}

} // namespace glimmer
