#pragma once

#include "common/DateTime.h"
#include "common/Slot.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "monetization/shop/ShopPromotions.h"
#include "schema/shop_content.pb.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glimmer {

class Player;
class ShopDialog;

/// A shelf of a shop as the shop read it: its content and its key among the shop's shelves.
struct ShopShelfView {
    std::string ShelfName;
    game::ShopShelf Shelf;
};

/// One shelf with everything its data sources gave.
struct ShopShelfCatalog {
    std::shared_ptr<const ShopShelfView> Shelf;
    game::ShopCatalog Catalog;
};

/// One entry that a shop shows. The records are copies, so an entry stays good however long a view keeps it.
struct ShopViewItem {
    game::ShopItem ShopItem;
    /// Null for an entry built outside a shelf.
    std::shared_ptr<const ShopShelfView> ContainingShelf;
    /// The shop that shows it; the dialog sets it. Missing for entries that are shown outside the shop.
    Ref<ShopDialog> ContainingDialog;
};

struct ShopVisibleShelf {
    std::shared_ptr<const ShopShelfView> Shelf;
    std::vector<ShopViewItem> Items;
};

/// What a shop shows: its visible shelves, each with its visible items, in order.
struct ShopView {
    std::vector<ShopVisibleShelf> AllVisibleShelves;
};

/// Turns a shop template into what the shop shows and sells. It keeps no state: every read asks the content again.
class ShopManager final : public Object {
public:
    // The names of the shop dialog's tabs.
    static constexpr char ShopTabPowerups[] = "powerups";
    static constexpr char ShopTabSpecial[] = "special";
    static constexpr char ShopTabIap[] = "iap";

    void Init() {}

    /// Every shelf of the shop with its catalogue, visible or not, in the order that the content lists the shelves
    /// (a shelf's `priority` is carried, not read). None, with an error logged, for a template that is no shop.
    /// `fetchAll` has the sources give every item, whatever its visibility and the catalogue's `max_picks`.
    static std::vector<ShopShelfCatalog> FetchAll(const Player& player, int shopEntityTemplateId, DateTime currentTime,
                                                  bool fetchAll);
    /// The items of one shelf's data sources whose requirements pass. A later item of an id already given is added
    /// too, unless the earlier one has the higher priority.
    static game::ShopCatalog FetchShelfContents(const Player& player, const game::ShopShelf& shelf,
                                                DateTime currentTime, bool fetchAll);

    /// The visible shelves and items of a shop, for the active player now. Empty for a template that is no shop.
    ShopView GetView(int shopId) const;
    ShopView GetMainView() const;
    /// The visible ones of the items, as entries of that shelf.
    static std::vector<ShopViewItem> ToView(const std::vector<game::ShopItem>& items,
                                            const std::shared_ptr<const ShopShelfView>& shelf);

    /// Checks a code with the promotion-code service and, with `autoApply`, claims it and pays its grants. A code that
    /// the player has used is refused without a request, and only a successful claim pays.
    static Task<PromotionOffer> ApplyPromotionCode(std::string promotionCodeIn, bool autoApply);
    /// Sends again the claims of codes that the save keeps from an earlier run, whose answers never came, and pays
    /// those that the service took.
    static Task<> SendKeptPromotionClaims();
};

namespace ServiceLocator {
inline Slot<glimmer::ShopManager> ShopManager{"ShopManager"};
} // namespace ServiceLocator

} // namespace glimmer
