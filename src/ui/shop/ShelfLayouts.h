#pragma once

#include "monetization/shop/ShopManager.h"
#include "ui/widgets/lists/ScrollingListView.h"

#include <stdexcept>

namespace glimmer {

/// The record of a shop entry in a list that carries its entries wrapped. The shop's own lists carry
/// `ShopListCellData` too, since an entry is not itself a cell.
struct ShopListCellData final : ListCellData {
    explicit ShopListCellData(glimmer::ShopViewItem item) : ShopViewItem(std::move(item)) {}
    glimmer::ShopViewItem ShopViewItem;
};

/// What a layout that shows no entries says when it is asked to.
class ShelfLayoutNotImplemented final : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// The script on the root of a shelf's layout in the shop's tabbed layout: it shows the shelf's visible entries.
class BaseShelfLayout : public Behaviour {
public:
    virtual void Init(Ref<ShopDialog> containingDialog, std::shared_ptr<const ShopShelfView> shelf);
    /// Throws `ShelfLayoutNotImplemented` on a layout that carries only this script.
    virtual void Render(const std::vector<ShopViewItem>& items);
    virtual void Refresh();

    Ref<ShopDialog> ContainingDialog;
    std::shared_ptr<const ShopShelfView> Shelf;
};

/// The entries in a list of cells that all keep the cell's own height.
class ShelfLayoutSpecial : public BaseShelfLayout {
public:
    void Render(const std::vector<ShopViewItem>& items) override;
    void Refresh() override;

protected:
    Element<ScrollingListView> List{this, "list"};
};

/// The entries in a list whose cells take each entry's own height, or the cell's where it has none.
class ShelfLayoutVerticalList final : public ShelfLayoutSpecial {
public:
    void Init(Ref<ShopDialog> containingDialog, std::shared_ptr<const ShopShelfView> shelf) override;
};

/// A shelf that shows none of its entries.
class ShelfLayoutVerticalGrid final : public BaseShelfLayout {
public:
    void Render(const std::vector<ShopViewItem>&) override {}
    void Refresh() override {}
};

} // namespace glimmer
