/*
 * Feeds a shelf's entries to its list. Init hands over the dialog and shelf, Render wraps the
 * entries as cells and fills the list, and Refresh redraws it.
 */
#include "ui/shop/ShelfLayouts.h"

#include "ui/shop/ShopDialog.h"

namespace glimmer {

GLIMMER_SCRIPT(BaseShelfLayout);
GLIMMER_SCRIPT(ShelfLayoutSpecial);
GLIMMER_SCRIPT(ShelfLayoutVerticalList);
GLIMMER_SCRIPT(ShelfLayoutVerticalGrid);

void BaseShelfLayout::Init(Ref<ShopDialog> containingDialog, std::shared_ptr<const ShopShelfView> shelf) {
    ContainingDialog = std::move(containingDialog);
    Shelf = std::move(shelf);
}

// Reached only when a layout carries the bare base script, and throws so that the mistake shows at
// once.
void BaseShelfLayout::Render(const std::vector<ShopViewItem>&) {
    throw ShelfLayoutNotImplemented("Render must be implemented for a shelf layout");
}

void BaseShelfLayout::Refresh() {
    throw ShelfLayoutNotImplemented("Refresh must be implemented for a shelf layout");
}

void ShelfLayoutSpecial::Render(const std::vector<ShopViewItem>& items) {
    std::vector<std::shared_ptr<ShopListCellData>> cells;
    cells.reserve(items.size());
    // The list takes shared cell records, so each entry is copied into one.
    for (const ShopViewItem& item : items) {
        cells.push_back(std::make_shared<ShopListCellData>(item));
    }
    List->Init();
    List->Populate(cells);
}

void ShelfLayoutSpecial::Refresh() {
    List->Refresh();
}

void ShelfLayoutVerticalList::Init(Ref<ShopDialog> containingDialog, std::shared_ptr<const ShopShelfView> shelf) {
    BaseShelfLayout::Init(std::move(containingDialog), std::move(shelf));
    // Set in Init so that the heights are known before Render populates the list.
    List->CellHeightCallback = &ShopDialog::GetShopItemSize;
}

} // namespace glimmer
