#pragma once

#include "common/DateTime.h"
#include "common/Slot.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "monetization/iap/IIAPManager.h"
#include "schema/economy_state.pb.h"
#include "schema/grants.pb.h"
#include "schema/templates.pb.h"

#include <optional>

namespace glimmer {

class Player;

/// The bank's figures, as every view shows them.
struct PiggyBankFigures {
    int Amount = 0;
    /// What the views show and a purchase pays: at most the capacity.
    int Shown = 0;
    int FillAmount = 0;
    int PurchaseAmount = 0;
    int AmountPerFill = 0;
    bool CanPurchase = false;
    bool IsFull = false;
    /// Wins still needed to fill it; zero or less once it is full.
    int FillsNeeded = 0;
};

/// The piggy bank: a saved amount of a resource that grows with won matches and is bought out through the store. Its
/// state is all on the player. A bank binds to the first template tagged `PiggyBank` whose requirements pass when it
/// is first stored, and keeps that template until it is bought. Content without such a template has no bank: every
/// answer is then empty or false, and fills are dropped.
class PiggyBankManager final : public Object {
public:
    /// The counter of purchases, modulo 3; the bank's tier is this plus one.
    static constexpr char PurchaseCounter[] = "piggy_bank";
    static constexpr char PurchaseLocation[] = "piggy_bank";
    static constexpr int Tiers = 3;

    void Init() {}

    /// The player's state, bound and stored when it had none. Null when no template passes. For commands.
    static game::PiggyBankState* GetState(Player& player, DateTime now);
    /// The active player's state, or a new one bound now but not stored: until the first fill every look-up binds
    /// afresh. None when no template passes.
    static std::optional<game::PiggyBankState> GetState();
    /// The template that a new bank binds to at `now`, or null.
    static const game::EntityTemplate* GetEntityTemplate(const Player& player, DateTime now);
    /// The component of the template that the state names, or null.
    static const game::PiggyBankComponent* GetComponent(const Player& player, const game::PiggyBankState& state);
    /// The active player's bank, or none without one.
    static std::optional<PiggyBankFigures> Figures();

    static bool IsUnlocked();
    static bool CanPurchase();
    static bool IsFull();
    /// 1, 2 or 3.
    static int GetTier();
    /// What buying the bank now pays out: one resource grant of at most the capacity. None without a bank.
    static std::optional<game::Grant> PayoutGrant();

    /// Adds through a command; 0 adds the bank's `amount_per_fill`.
    Task<> Fill(int amount);
    /// Why a bank that cannot be bought now was not: it is not full enough, its product is missing, or a purchase
    /// of it runs already.
    static constexpr std::string_view NotForSale = "NotForSale";
    /// Buys the bank through the store, whose booking pays it out, counts it and empties it. The store's answer, whose
    /// grants are what the booking paid.
    Task<PurchaseResult> Purchase();
    /// The next automatic showing waits the bank's cooldown from now.
    Task<> ResetPurchaseReminder();

private:
    bool _isPurchasing = false;
};

namespace ServiceLocator {
inline Slot<glimmer::PiggyBankManager> PiggyBank{"PiggyBank"};
} // namespace ServiceLocator

} // namespace glimmer
