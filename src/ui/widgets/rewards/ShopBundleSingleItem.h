#pragma once

#include "commands/economy/GrantManager.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"

namespace glimmer {

struct GrantCellOptions {
    /// "x5" instead of "5".
    bool IncludeX = false;
    bool IncludeAdFree = false;
    bool PreferHeroIcon = false;
};

/// A cell that shows one grant: its picture and amount, and where it has them its name, expiry or discount.
/// `GrantCell.qml` is the usual look.
class ShopBundleSingleItem final : public Behaviour {
public:
    /// Which grant a cell's own artwork stands for. What is not set matches anything, but one must be.
    struct GrantHint {
        game::GrantType Type = game::UnknownGrant;
        int SubjectId = 0;
        /// Becomes the subject's id if there is such a template.
        int SubjectEtid = 0;
        std::string Subject;

        bool Matches(const game::Grant& grant);
    };

    using Cells = std::span<ShopBundleSingleItem* const>;
    using SpecialNotices = std::vector<std::pair<game::Grant, std::string>>;

    /// Shows the grants whose requirements pass in as many cells as it takes, and hides the other cells.
    static void PopulateShopBundleItemsFromGrants(Cells items, const GrantSequence& grants,
                                                  const GrantCellOptions& options = {},
                                                  const SpecialNotices& specialNotices = {});
    /// The cells, each one with a hint moved to the position of the grant that it matches.
    static std::vector<ShopBundleSingleItem*> GetShiftedBundleItemsOrderToMatchGrantHints(Cells items,
                                                                                          const GrantSequence& grants);

    /// False when this cell does not show such a grant.
    bool Load(const game::Grant& grant, const GrantCellOptions& options = {},
              const std::string& specialNoticeText = {});

    GrantHint Hint;
    /// Where doobers start.
    Element<> Image{this, "image", Presence::Optional};

private:
    struct Look : LayoutStates<Look> {
        static constexpr State Plain{"normal"}, ExpiringResource{"expiring_resource"},
            ExpiringDiscount{"expiring_discount"}, TileStyle{"tile_style"};
    };

    void Awake() override;

    void Reset(const std::string& specialNoticeText);
    void ShowResource(const game::Grant& grant, bool includeX, bool preferHeroIcon);
    void ShowAdFree(int minutes);
    void ShowExpiry(const game::Grant& grant, Look::State state);
    std::string ExpiryText(const game::Grant& grant) const;
    /// The text of a tag that was made; one that was not has none to set.
    static void SetTagText(const OnDemand& tag, const std::string& text);
    void ShowQuantity(const std::string& text);

    Element<TextLabel> ItemName{this, "itemName", Presence::Optional};
    Element<TextLabel> Quantity{this, "quantity", Presence::Optional};
    Element<> TileImage{this, "tileImage", Presence::Optional};
    /// The tags above and below the cell, which few cells show: made when first shown.
    OnDemand ExpireTimeContainer{this, "expireTimeContainer"};
    Element<TextLabel> ExpireQuantity{this, "expireQuantity", Presence::Optional};
    Switch<Look> StateSwitch{this, "stateSwitch", Presence::Optional};
    OnDemand SpecialNoticeContainer{this, "specialNoticeContainer"};
};

} // namespace glimmer
