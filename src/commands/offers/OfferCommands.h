#pragma once

#include "commands/economy/PurchasePayouts.h"
#include "common/DateTime.h"
#include "schema/player_command.pb.h"

#include <optional>

namespace glimmer {

/// Starts a run of a limited-time offer that may start now. Its end is the next given weekday, the end date, or the
/// offer's duration after now, the first of these that the offer has. It refuses an offer that runs already, and one
/// that the offer manager refused. The offer manager's `StartCommand` fills in what it knows.
///
/// The follow-up that a booked purchase owes pays that debt instead: it starts once, when it may, and otherwise, or
/// when the debt was paid already, does nothing.
namespace StartLTOCommand {
struct Args {
    int LtoEntityTemplateId = 0;
    /// The offer manager would not start the offer now.
    bool IsRefused = false;
    /// The end of the offer's calendar window, in UTC.
    std::optional<DateTime> CalendarEnd;
    /// The offer whose booked purchase owes this start, or 0.
    int FollowUpOf = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace StartLTOCommand

/// Ends the run of an offer, or records that it was bought. A bought offer that may be bought again runs on until it
/// expires.
namespace MarkLTOCompleteCommand {
struct Args {
    int LtoEntityTemplateId = 0;
    bool DidPurchase = false;
    /// The purchase owes the offer that a purchase of this one starts.
    bool OwesFollowUp = false;
};
game::PlayerCommand Create(const Args& args);
} // namespace MarkLTOCompleteCommand

/// Records one bought product of an offer that sells several, once.
namespace MarkLTOEtidPurchasedCommand {
struct Args {
    int LtoEntityTemplateId = 0;
    int PurchasedEntityTemplateId = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace MarkLTOEtidPurchasedCommand

/// Takes the next step of the progressive offer, and pays it when it is not sold: a sold step's goods came with its
/// purchase. Answers what it paid. Outside a window, or past the last step, it takes nothing and pays nothing.
namespace ClaimNextProgressiveIapRewardsCommand {
game::PlayerCommand Create();
}

/// What buying an offer's product books, for `PurchasePayouts`: the first offer by id whose run has not booked a
/// purchase yet (or that may be bought again) and that sells the product completes as bought, and owes its follow-up;
/// one that sells several records the product, and completes once all are bought. Nothing for a product that no such
/// offer sells.
void PayOfferPurchase(Player& player, const game::EntityTemplate& product, DateTime now,
                      std::vector<game::Grant>& grants);

/// What buying the progressive offer's sold step books, for `PurchasePayouts`: the step is taken, as its claim would.
/// Nothing for a product that is not the current step's, or outside a window.
void PayProgressiveOfferPurchase(Player& player, const game::EntityTemplate& product, DateTime now,
                                 std::vector<game::Grant>& grants);

} // namespace glimmer
