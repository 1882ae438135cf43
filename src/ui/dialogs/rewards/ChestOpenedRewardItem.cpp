/*
 * Turns reward grants into cards, with one item drawing one grant. The static fill step walks the
 * grants and the row of items side by side and lets Render decide whether a grant can be shown.
 * Render first switches off what an earlier grant may have left on, then a switch on the grant
 * type sets the amount, icon, name and timer, and the background comes last. A kind that has no
 * case makes Render answer false, and the same item is then offered to the next grant.
 */
#include "ui/dialogs/rewards/ChestOpenedRewardItem.h"

#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "common/Culture.h"
#include "content/ET.h"
#include "game/leagues/GameLeagueManager.h"
#include "ui/helpers/SafeSet.h"
#include "ui/widgets/rewards/RewardIcons.h"

namespace glimmer {
namespace {

constexpr int SecondsPerMinute = 60;
constexpr int MinutesPerHour = 60;

std::string AmountOf(const game::Grant& grant, bool includeX) {
    return includeX ? FormatTimes(grant.grant_amount()) : FormatGrouped(grant.grant_amount());
}

/// A grant that names a league action is worth that action's points, boosted; one that names none, or an action
/// that the leagues do not score, its own amount.
std::string LeaguePointsOf(const game::Grant& grant, bool includeX) {
    const GameLeagueManager* const leagues = ServiceLocator::Leagues.Get();
    // Here -1 stands for "no league score", also when there is no league manager. A score of 0 is
    // a real score and is shown as 0.
    const int points = grant.grant_subject().empty() || !leagues
                           ? -1
                           : leagues->GetLeaguePointsForAction(grant.grant_subject(), 1, /*includeBoost=*/true);
    return points < 0 ? AmountOf(grant, includeX) : includeX ? FormatTimes(points) : FormatGrouped(points);
}

std::string WholeHours(int minutes) {
    // Whole hours only: 120 minutes gives 2, and 150 gives 2 as well.
    const int hours = minutes / MinutesPerHour;
    return Loc::alize(LocalizationSheet::Shop,
                      Loc::TakesSingular(hours) ? "add_free_duration_hour" : "add_free_duration_hours",
                      {{"amount", FormatGrouped(hours)}});
}

} // namespace

GLIMMER_SCRIPT(ChestOpenedRewardItem);

void ChestOpenedRewardItem::PopulateItemsFromGrants(std::span<ChestOpenedRewardItem* const> items,
                                                    std::span<const game::Grant> grants, bool includeAmtX) {
    // Everything is hidden first, so the items beyond the last shown grant need no further
    // handling.
    SafeSetActive(items, false);
    auto item = items.begin();
    for (const game::Grant& grant : grants) {
        // The item advances only after a successful Render, so a refused grant leaves no gap: of
        // the grants A, unknown, B, the first item gets A, the second gets B and a third stays
        // hidden. Once the items run out, the remaining grants are passed over.
        if (item != items.end() && (*item)->Render(grant, includeAmtX)) {
            (*item++)->SetActive(true);
        }
    }
}

bool ChestOpenedRewardItem::Render(const game::Grant& grant, bool includeAmtX) {
    // The item may have shown another grant before. Parts that only some kinds use are reset here;
    // the icon is not, because each kind with a case below sets it.
    SafeSetActive(NormalBackground, false);
    SafeSetActive(TimeLimitedBackground, false);
    SafeSetActive(DiscountContainer, false);
    SafeSetActive(TimerContainer, false);
    SafeSetText(HeaderText, "");
    ToggleAmountText(false);

    switch (grant.grant_type()) {
    case game::ResourceGrant:
        ShowAmount(AmountOf(grant, includeAmtX));
        ShowResource(grant, grant.grant_amount());
        break;
    case game::RandomResourceGrant:
        // A range reads like "5-10", and includeAmtX has no effect on it.
        ShowAmount(fmt::format("{}-{}", grant.min_amount(), grant.max_amount()));
        ShowResource(grant);
        break;
    case game::ExpiringResourceGrant:
        ShowAmount(AmountOf(grant, includeAmtX));
        ShowResource(grant, grant.grant_amount());
        ShowTimeLimit(grant);
        // Returns instead of breaking: ShowTimeLimit has turned on the time-limited background,
        // and the code after the switch would turn on the normal one too.
        return true;
    case game::DiscountedResourceGrant:
        SafeSetActive(DiscountContainer, true);
        // The grant amount is a percentage here. It goes into the discount label, and the amount
        // text stays hidden.
        SafeSetText(DiscountText, Culture::Current().WholePercent(grant.grant_amount()));
        ShowResource(grant);
        ShowTimeLimit(grant);
        return true;
    case game::ExtendUnlimitedEnergyGrant:
        ShowAmount(WholeHours(grant.grant_amount()));
        SafeSetIcon(IconRt, RewardIcons::Named("UnlimitedEnergyIcon"));
        return true;
    case game::AlbumCardPackGrant:
        // Card packs are written in the "x" form whatever the caller asked for.
        ShowAmount(AmountOf(grant, /*includeX=*/true));
        SafeSetIcon(IconRt, grant.grant_subject_id());
        break;
    case game::LeagueScoreGrant:
        ShowAmount(LeaguePointsOf(grant, includeAmtX));
        SafeSetIcon(IconRt, RewardIcons::LeagueCup());
        break;
    default:
        return false;
    }
    SafeSetActive(NormalBackground, true);
    return true;
}

void ChestOpenedRewardItem::ToggleAmountText(bool on) {
    SafeSetActive(AmountText, on);
}

void ChestOpenedRewardItem::ShowAmount(const std::string& text) {
    ToggleAmountText(true);
    SafeSetText(AmountText, text);
}

void ChestOpenedRewardItem::ShowResource(const game::Grant& grant, int64_t quantity) {
    SafeSetIcon(IconRt, grant.grant_subject_id());
    if (HeaderText) {
        // One of a kind is named in the singular: "1 Ticket", "2 Tickets".
        HeaderText->SetText(Loc::Count(LocalizationSheet::Resources, ET::GetName(grant.grant_subject_id()), quantity));
    }
}

void ChestOpenedRewardItem::ShowTimeLimit(const game::Grant& grant) {
    SafeSetActive(TimeLimitedBackground, true);
    SafeSetActive(TimerContainer, true);
    // The label is a fixed text in whole minutes, so 1800 seconds reads "30:00"; nothing in this
    // class counts it down.
    SafeSetText(TimerText, fmt::format("{}:00", grant.expiring_seconds() / SecondsPerMinute));
}

} // namespace glimmer
