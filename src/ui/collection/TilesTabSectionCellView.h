#pragma once

#include "engine/ui/TextLabel.h"
#include "ui/collection/TilesTabSectionTileView.h"
#include "ui/widgets/lists/BaseScrollerCellView.h"
#include "ui/widgets/resources/ResourceWidget.h"

namespace game {
class TileSetComponent;
}

namespace glimmer {

struct TilesTabSectionCellData : BaseScrollerCellData {
    const game::TileSetComponent& TileSet() const;
    /// The styles that the player is to see, in the set's order.
    std::vector<int> TileStyleEtids() const;

    const game::EntityTemplate* EntityTemplate = nullptr;
    bool IsUnlocked = false;
    bool IsVisible = false;
    TilesTabSectionTileView::TapHandler OnTileTapped;
};

/// One tile set: its header over a grid of its styles.
class TilesTabSectionCellView final : public BaseScrollerCellView<TilesTabSectionCellData> {
public:
    void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override;
    /// The height that a section of this layout needs for a set.
    float HeightOf(const TilesTabSectionCellData& data) const;
    void RefreshTileViews();

private:
    void RenderHeader();
    void RenderTiles();
    TilesTabSectionTileView& TileViewAt(int index);
    int TilesPerRow() const { return Get<int>("tilesPerRow"); }

    Element<> TileSetIconImage{this, "tileSetIcon"};
    Element<ResourceWidget> TileSetCurrencyWidget{this, "currency"};
    Element<TextLabel> TileSetNameLabel{this, "nameLabel"};
    struct Lock : LayoutStates<Lock> {
        static constexpr State Unlocked{"unlocked"}, Locked{"locked"};
    };

    Switch<Lock> VisibleSwitch{this, "visibleSwitch"};
    Switch<Lock> LockedSwitch{this, "lockedSwitch"};
    Element<TextLabel> LockedLabel{this, "lockedLabel"};
    Element<> TilesParent{this, "tiles"};
    Template TileViewTemplate{this, "tileView"};

    /// A pool that only grows.
    std::vector<Ref<TilesTabSectionTileView>> TileViews;
};

} // namespace glimmer
