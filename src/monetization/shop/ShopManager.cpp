/*
 * Builds a shop afresh on every read, from template to view. The shop template gives its shelves,
 * each shelf gathers the items of its data sources (a catalogue template or the running
 * limited-time offers) into one catalogue, and the view step then drops hidden shelves and items.
 * Fetching works on the player and time passed in, while the view functions start from the global
 * player and clock. A missing or unsuitable template is logged and gives an empty result, so
 * callers must be ready for empty lists.
 */
#include "monetization/shop/ShopManager.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "common/Containers.h"
#include "content/EntityTemplateManager.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "engine/core/Logger.h"
#include "monetization/offers/LTOManager.h"
#include "player/Player.h"

namespace glimmer {
namespace {

constexpr Logger Log{"glimmer.ShopManager"};

/// The items of a catalogue template. With `fetchAll` every one; otherwise the visible ones, at most `max_picks`.
std::vector<game::ShopItem> FetchStatic(const game::StaticShopDataSource& source, const Player& player,
                                        DateTime currentTime, bool fetchAll) {
    const int etid = source.entity_template_id();
    const game::EntityTemplate* const catalogTemplate = player.GetEntityTemplateById(etid);
    if (!catalogTemplate) {
        Log.Error("Couldnt find shop file for data source {}", etid);
        return {};
    }
    if (!catalogTemplate->components().has_shop_catalog()) {
        Log.Error("Shop data source wasn't a catalog {}", etid);
        return {};
    }
    const game::ShopCatalog& catalog = catalogTemplate->components().shop_catalog();
    if (fetchAll) {
        return {catalog.contents().begin(), catalog.contents().end()};
    }
    std::vector<game::ShopItem> items;
    for (const game::ShopItem& item : catalog.contents()) {
        if (!RequirementManager::CheckVisibility(item, player, currentTime)) {
            continue;
        }
        items.push_back(item);
        // Hidden items were skipped above and use up no pick: with `max_picks` 2 and a hidden item
        // followed by A, B and C, the result is A and B. A value below 1 sets no limit.
        if (catalog.max_picks() >= 1 && std::ssize(items) >= catalog.max_picks()) {
            break;
        }
    }
    return items;
}

/// The product of an offer's item: the last of its products not yet bought in this run, or the offer's own when it has
/// no items. 0 once all are bought.
int OfferedProduct(const game::LimitedTimeOfferComponent& offer, const game::LTOState* state) {
    if (offer.lto_items().empty()) {
        return offer.iap_entity_template_id();
    }
    int product = 0;
    for (const game::LTOItem& item : offer.lto_items()) {
        // An item without a product has nothing to sell, and is not what is left to buy.
        if (item.iap_entity_template_id() >= 1 &&
            (!state || !Contains(state->purchased_etids(), item.iap_entity_template_id()))) {
            // The loop goes on after a match, so a later unbought product replaces an earlier one:
            // of products 10, 20 and 30 with 30 bought, the result is 20. Without a state nothing
            // counts as bought, and the result is 30.
            product = item.iap_entity_template_id();
        }
    }
    return product;
}

/// One item for each running offer with a shop presentation, in the offers' order.
std::vector<game::ShopItem> FetchOffers(const game::LimitedTimeOfferShopDataSource& source, const Player& player) {
    // The offer service is optional here: while its slot is empty, the source simply gives no
    // items.
    if (!ServiceLocator::LTO) {
        return {};
    }
    const std::vector<const game::EntityTemplate*> offers = ServiceLocator::LTO->GetActiveLtos();
    // The limit counts running offers before the presentation check below, so a skipped offer
    // still takes a place: with `max_ltos` 2 and a first offer that has no presentation, at most
    // one item comes out. The test for a positive value also keeps a negative one from turning
    // into a huge unsigned number.
    const std::size_t limit =
        source.max_ltos() > 0 ? std::min(offers.size(), static_cast<std::size_t>(source.max_ltos())) : offers.size();
    std::vector<game::ShopItem> items;
    for (std::size_t index = 0; index < limit; ++index) {
        const game::EntityTemplate& offerEt = *offers[index];
        const game::LimitedTimeOfferComponent& offer = offerEt.components().lto();
        if (!offer.has_presentation() || offer.presentation().shop_item_path().empty() ||
            offer.presentation().shop_item_height() <= 0) {
            continue;
        }
        game::ShopItem& item = items.emplace_back();
        // The template's name serves as the item id, which is the key that `FetchShelfContents`
        // compares for duplicates.
        item.set_item_id(player.Templates().GetEntityTemplateName(&offerEt));
        item.set_lto_entity_template_id(offerEt.entity_template_id());
        item.set_item_height(offer.presentation().shop_item_height());
        item.mutable_item_layout()->set_path(offer.presentation().shop_item_path());
        // This may be 0 when every product of the offer is bought; the item is still given, so its
        // users must expect an item without a product.
        item.set_iap_entity_template_id(OfferedProduct(offer, FindLtoState(player, offerEt.entity_template_id())));
    }
    return items;
}

std::vector<game::ShopItem> FetchContents(const game::ShopDataSource& source, const Player& player,
                                          DateTime currentTime, bool fetchAll) {
    // `fetchAll` reaches catalogue sources only; offers come out the same with or without it. A
    // source with no kind set gives nothing.
    switch (source.ShopDataSourceImpl_case()) {
    case game::ShopDataSource::kStatic:
        return FetchStatic(source.static_(), player, currentTime, fetchAll);
    case game::ShopDataSource::kLto:
        return FetchOffers(source.lto(), player);
    case game::ShopDataSource::SHOPDATASOURCEIMPL_NOT_SET:
        break;
    }
    return {};
}

} // namespace

std::vector<ShopShelfCatalog> ShopManager::FetchAll(const Player& player, int shopEntityTemplateId,
                                                    DateTime currentTime, bool fetchAll) {
    const game::EntityTemplate* const shop = player.GetEntityTemplateById(shopEntityTemplateId);
    if (!shop) {
        Log.Error("Failed to get shop et: {}", shopEntityTemplateId);
        return {};
    }
    if (!shop->components().has_shop()) {
        Log.Error("Shop was null for etid {}", shopEntityTemplateId);
        return {};
    }
    // The shelves come in the order that the content lists them; the map keeps no order, so the compiler notes it.
    // A shelf that the note lacks comes after those it names, by name.
    const auto& order = shop->components().derived().shop_shelf_order();
    // A name missing from the order gets the order's length as its place, behind every listed one.
    // With the order b, a and the shelves a, b, d, c, the places are 1, 0, 2, 2, and the name
    // breaks the tie: b, a, c, d.
    const auto place = [&order](const std::string& name) {
        return std::ranges::distance(order.begin(), std::ranges::find(order, name));
    };
    std::vector<ShopShelfCatalog> shelves;
    for (const auto& [name, shelf] : shop->components().shop().shelves()) {
        shelves.push_back({std::make_shared<const ShopShelfView>(name, shelf), {}});
    }
    std::ranges::sort(shelves, [&place](const ShopShelfCatalog& a, const ShopShelfCatalog& b) {
        return std::pair(place(a.Shelf->ShelfName), a.Shelf->ShelfName) <
               std::pair(place(b.Shelf->ShelfName), b.Shelf->ShelfName);
    });
    // Catalogues are filled after sorting, so the sort moves entries that are still empty. Hidden
    // shelves are filled too, as visibility is left to `GetView`.
    for (ShopShelfCatalog& entry : shelves) {
        entry.Catalog = FetchShelfContents(player, entry.Shelf->Shelf, currentTime, fetchAll);
    }
    return shelves;
}

game::ShopCatalog ShopManager::FetchShelfContents(const Player& player, const game::ShopShelf& shelf,
                                                  DateTime currentTime, bool fetchAll) {
    game::ShopCatalog catalog;
    std::map<std::string, int, std::less<>> keptPriorities;
    for (const game::ShopDataSource& source : shelf.data_sources()) {
        // This check holds even with `fetchAll`: a source that fails it adds none of its items.
        if (!RequirementManager::CheckVisibleAndUnlocked(source, player, currentTime)) {
            continue;
        }
        for (game::ShopItem& item : FetchContents(source, player, currentTime, fetchAll)) {
            // Items of one id with priorities 2, 5 and 3, in that order, leave the first two in
            // the catalogue: 5 is not below 2, but 3 is below the 5 noted last. Equal priorities
            // are both kept.
            if (const auto kept = keptPriorities.find(item.item_id());
                kept != keptPriorities.end() && kept->second > item.priority()) {
                continue;
            }
            // The id and priority are noted before the move below, which leaves the item's fields
            // unspecified.
            keptPriorities[item.item_id()] = item.priority();
            *catalog.add_contents() = std::move(item);
        }
    }
    return catalog;
}

ShopView ShopManager::GetView(int shopId) const {
    const Player& player = *GameState::Player;
    // One reading of the clock serves the whole fetch and the shelf checks, so they cannot
    // disagree about a time limit that passes in between.
    const DateTime now = GameTime::Now();
    ShopView view;
    for (ShopShelfCatalog& entry : FetchAll(player, shopId, now, /*fetchAll=*/false)) {
        // A visible shelf stays in the view even when none of its items do, so a shelf's item list
        // can be empty.
        if (RequirementManager::CheckVisibility(entry.Shelf->Shelf, player, now)) {
            view.AllVisibleShelves.push_back(
                {entry.Shelf, ToView({entry.Catalog.contents().begin(), entry.Catalog.contents().end()}, entry.Shelf)});
        }
    }
    return view;
}

ShopView ShopManager::GetMainView() const {
    return GetView(KnownETs::MainShopEtid);
}

std::vector<ShopViewItem> ShopManager::ToView(const std::vector<game::ShopItem>& items,
                                              const std::shared_ptr<const ShopShelfView>& shelf) {
    std::vector<ShopViewItem> entries;
    for (const game::ShopItem& item : items) {
        // Items from offers meet their first visibility check here, since `FetchOffers` makes
        // none; those from a catalogue have already passed one unless they were fetched with
        // `fetchAll`.
        if (RequirementManager::CheckVisibility(item)) {
            entries.push_back({item, shelf, {}});
        }
    }
    return entries;
}

} // namespace glimmer
