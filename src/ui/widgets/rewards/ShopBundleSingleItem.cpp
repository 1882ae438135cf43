/*
 * Fills shop cells with grants. `PopulateShopBundleItemsFromGrants` drops the grants whose
 * requirements fail, moves hinted cells to the grants that they stand for, and then offers each
 * remaining grant to the next free cell through `Load`. `Load` resets the cell and draws by the
 * grant's type; its result tells the caller whether the cell was used. Cells are reused, so
 * whatever a branch switches on or scales has to be undone in `Reset`.
 */
#include "ui/widgets/rewards/ShopBundleSingleItem.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "common/Culture.h"
#include "content/ET.h"
#include "engine/core/Logger.h"
#include "game/leagues/GameLeagueManager.h"
#include "player/Player.h"
#include "ui/framework/UIManager.h"
#include "ui/helpers/SafeSet.h"
#include "ui/widgets/rewards/RewardIcons.h"

#include <google/protobuf/util/message_differencer.h>

namespace glimmer {
namespace {

constexpr Logger Log{"ShopBundleSingleItem"};

// In seconds
constexpr int Minute = 60;
constexpr int Hour = 60 * Minute;
constexpr int Day = 24 * Hour;

constexpr float NoAdsIconScale = 1.5f;

std::string Amount(int amount, bool includeX) {
    return includeX ? FormatTimes(amount) : FormatGrouped(amount);
}

std::string NoticeFor(const game::Grant& grant, const ShopBundleSingleItem::SpecialNotices& notices) {
    // The whole message is compared, so a grant that differs in one field, such as its amount,
    // gets no notice. The first equal entry wins.
    const auto found = std::ranges::find_if(notices, [&](const auto& notice) {
        return google::protobuf::util::MessageDifferencer::Equals(notice.first, grant);
    });
    return found == notices.end() ? "" : found->second;
}

} // namespace

GLIMMER_SCRIPT(ShopBundleSingleItem);

// The template is looked up here and not in `Awake`, as it needs the player. The result is kept in
// `SubjectId`, which is why matching changes the hint. An id without a template leaves `SubjectId`
// as it was, and the other parts of the hint decide.
bool ShopBundleSingleItem::GrantHint::Matches(const game::Grant& grant) {
    if (SubjectEtid != 0 && GameState::Player->GetEntityTemplateById(SubjectEtid)) {
        SubjectId = SubjectEtid;
    } else if (SubjectEtid != 0) {
        Log.Error("Failed to look up entity template: {} for GrantHint, ignoring", SubjectEtid);
    }
    // A hint with nothing set would otherwise match every grant, and cells without one would be
    // moved about as if they had asked for it.
    const bool anyType = Type == game::UnknownGrant;
    if (anyType && SubjectId == 0 && Subject.empty()) {
        return false;
    }
    return (anyType || Type == grant.grant_type()) && (SubjectId == 0 || SubjectId == grant.grant_subject_id()) &&
           (Subject.empty() || Subject == grant.grant_subject());
}

void ShopBundleSingleItem::PopulateShopBundleItemsFromGrants(Cells items, const GrantSequence& grants,
                                                             const GrantCellOptions& options,
                                                             const SpecialNotices& specialNotices) {
    // Filtered before the cells are ordered, so that hinted cells line up with grants that can
    // show and not with dropped ones.
    const std::vector<game::Grant> passing = GrantManager::GetRequirementPassingGrants(grants);
    const auto cells = GetShiftedBundleItemsOrderToMatchGrantHints(items, passing);
    SafeSetActive(cells, false);
    // A cell is used up only when `Load` accepts the grant. If the second of three grants is
    // refused, the third goes into the second cell and the third cell stays hidden. Grants beyond
    // the last cell are not shown.
    for (auto cell = cells.begin(); const game::Grant& grant : passing) {
        if (cell != cells.end() && (*cell)->Load(grant, options, NoticeFor(grant, specialNotices))) {
            (*cell++)->SetActive(true);
        }
    }
}

std::vector<ShopBundleSingleItem*>
ShopBundleSingleItem::GetShiftedBundleItemsOrderToMatchGrantHints(Cells items, const GrantSequence& grants) {
    // A copy is reordered; the caller's own sequence keeps its order.
    std::vector cells(items.begin(), items.end());
    int matches = 0;
    auto grant = grants.begin();
    for (auto place = cells.begin(); place != cells.end() && grant != grants.end(); ++place, ++grant) {
        // The search starts at the current place, so cells already settled for earlier grants are
        // not moved again. With cells a, b, c, where c hints at the first grant, the swap gives c,
        // b, a. A cell that is already in place swaps with itself and still counts as a match.
        const auto hinted = std::find_if(place, cells.end(), [&](auto* cell) { return cell->Hint.Matches(*grant); });
        if (hinted != cells.end()) {
            std::iter_swap(place, hinted);
            ++matches;
        }
    }
    Log.Info("shifted bundle item order for {} matches", matches);
    return cells;
}

void ShopBundleSingleItem::Awake() {
    // A name that does not parse leaves the type at `UnknownGrant`, which `Matches` takes as any
    // type, so the rest of the hint still works.
    if (const auto type = Setting<std::string>("hintGrantType");
        !type.empty() && !game::GrantType_Parse(type, &Hint.Type)) {
        Log.Error("A grant cell's hint names the unknown type {}", type);
    }
    Hint.SubjectEtid = Setting<int>("hintSubjectEtid");
    Hint.Subject = Setting<std::string>("hintSubject");
}

bool ShopBundleSingleItem::Load(const game::Grant& grant, const GrantCellOptions& options,
                                const std::string& specialNoticeText) {
    // Comes before the switch so that each branch only has to turn on what it needs.
    Reset(specialNoticeText);
    const bool includeX = options.IncludeX || Setting<bool>("includeXInQuantity");
    switch (grant.grant_type()) {
    case game::ResourceGrant:
        ShowResource(grant, includeX, options.PreferHeroIcon);
        return true;
    case game::LootTableGrant:
        // Nothing is drawn for a loot table: the cell's own artwork stands for it, so only a cell
        // whose hint matches may show it.
        return Hint.Matches(grant);
    case game::RandomResourceGrant:
        ShowQuantity(fmt::format("{}–{}", FormatGrouped(grant.min_amount()), FormatGrouped(grant.max_amount())));
        SafeSetIcon(Image, grant.grant_subject_id());
        return true;
    case game::ExtendAdFreeGrant:
        // Refusing leaves the cell free for the next grant, so a caller that does not want ad-free
        // time gets no gap.
        if (options.IncludeAdFree) {
            ShowAdFree(grant.grant_amount());
        }
        return options.IncludeAdFree;
    case game::ExpiringResourceGrant:
        ShowExpiry(grant, Look::ExpiringResource);
        ShowResource(grant, includeX, false);
        return true;
    case game::DiscountedResourceGrant:
        ShowExpiry(grant, Look::ExpiringDiscount);
        ShowQuantity(Loc::alize("discount_off", {{"amount", FormatGrouped(grant.grant_amount())}}));
        SafeSetIcon(Image, grant.grant_subject_id());
        return true;
    case game::NoAdsGrant:
        SafeSetIcon(Image, RewardIcons::NoAdsForever());
        // `Reset` sets the scale back to 1 for the next grant.
        SafeSetScale(Image, NoAdsIconScale);
        ShowQuantity("");
        return true;
    case game::TileStyleGrant:
        SafeSetState(StateSwitch, Look::TileStyle);
        SafeSetActive(TileImage, true);
        SafeSetIcon(TileImage, grant.grant_subject_id());
        return true;
    case game::AlbumCardPackGrant:
        // Card packs carry the times sign whatever the options say.
        ShowQuantity(Amount(grant.grant_amount(), true));
        SafeSetIcon(Image, grant.grant_subject_id());
        return true;
    case game::LeagueScoreGrant:
        if (const GameLeagueManager* const leagues = ServiceLocator::Leagues.Get()) {
            ShowQuantity(Amount(leagues->GetLeaguePointsForAction(grant.grant_subject(), 1, false), options.IncludeX));
        }
        SafeSetIcon(Image, RewardIcons::LeagueCup());
        return true;
    default:
        return false;
    }
}

void ShopBundleSingleItem::Reset(const std::string& specialNoticeText) {
    ExpireTimeContainer.SetActive(false);
    // The tag is made when first shown, so it must be activated before its text is set:
    // `SetTagText` skips a tag that does not exist yet.
    SpecialNoticeContainer.SetActive(!specialNoticeText.empty());
    SetTagText(SpecialNoticeContainer, specialNoticeText);
    SafeSetActive(TileImage, false);
    SafeSetActive(ItemName, false);
    SafeSetScale(Image, 1);
    SafeSetState(StateSwitch, Look::Plain);
}

void ShopBundleSingleItem::ShowResource(const game::Grant& grant, bool includeX, bool preferHeroIcon) {
    ShowQuantity(Amount(grant.grant_amount(), includeX));
    // An icon set on the grant itself wins over the hero icon and over the subject's usual one.
    if (grant.has_override_icon()) {
        SafeSetIcon(Image, grant.override_icon());
    } else if (preferHeroIcon && Image) {
        UIManager::SetHeroIcon(Image, grant.grant_subject_id());
    } else {
        SafeSetIcon(Image, grant.grant_subject_id());
    }
    if (ItemName) {
        ItemName->SetActive(true);
        ItemName->SetText(
            Loc::Count(LocalizationSheet::Resources, ET::GetName(grant.grant_subject_id()), grant.grant_amount()));
    }
}

void ShopBundleSingleItem::ShowAdFree(int minutes) {
    // `Day / Minute` is 1440, the minutes in a day. 2880 gives 2 days and 180, having no whole
    // day, gives 3 hours. The remainder is dropped, so 1500 reads as 1 day. The key ends in "s"
    // unless `TakesSingular` accepts the count.
    const int days = minutes / (Day / Minute);
    const int count = days > 0 ? days : minutes / (Hour / Minute);
    const auto key =
        fmt::format("add_free_duration_{}{}", days > 0 ? "day" : "hour", Loc::TakesSingular(count) ? "" : "s");
    ShowQuantity(Loc::alize(LocalizationSheet::Shop, key, {{"amount", FormatGrouped(count)}}));
    SafeSetIcon(Image, RewardIcons::AdFree());
}

void ShopBundleSingleItem::ShowExpiry(const game::Grant& grant, Look::State state) {
    SafeSetState(StateSwitch, state);
    // Activated before the text is set, for the same reason as the notice in `Reset`.
    ExpireTimeContainer.SetActive(true);
    SetTagText(ExpireTimeContainer, ExpiryText(grant));
}

void ShopBundleSingleItem::SetTagText(const OnDemand& tag, const std::string& text) {
    if (const GameObject* const made = tag.Get()) {
        SafeSetText(made->GetComponentInChildren<TextLabel>(), text);
    }
}

std::string ShopBundleSingleItem::ExpiryText(const game::Grant& grant) const {
    const int seconds = grant.expiring_seconds();
    const auto sheet = ParseSheetName(Setting<std::string>("expireTimeLocSheet")).value_or(LocalizationSheet::Shop);
    const auto text = [&](const std::string& key, int divisor) {
        // A divisor of zero counts as a minute, which also avoids a division by zero.
        return Loc::alize(sheet, key, {{"time", FormatGrouped(seconds / (divisor != 0 ? divisor : Minute))}});
    };
    // A key from the layout replaces the choice of unit below, and brings its own divisor.
    if (const auto key = Setting<std::string>("expireTimeLocKey"); !key.empty()) {
        return text(key, Setting<int>("expireTimeDivisor"));
    }
    // The limits are strict, so exactly one day reads as 24 hours and exactly one hour as 60
    // minutes. 90000 seconds is over a day and reads as 1 day.
    if (seconds > Day) {
        return text("expires_in_days", Day);
    }
    return seconds > Hour ? text("expires_in_hours", Hour) : text("expires_in_minutes", Minute);
}

void ShopBundleSingleItem::ShowQuantity(const std::string& text) {
    // Both labels get the text, so it is right whichever of them the current look shows.
    SafeSetText(Quantity, text);
    SafeSetText(ExpireQuantity, text);
}

} // namespace glimmer
