#pragma once

#include "ui/collection/TilesTabSectionCellView.h"
#include "ui/widgets/tabs/TabContent.h"

namespace glimmer {

/// The lobby's tab of tile styles, with a section for each set: `UI/Collection/TilesTab.qml`.
class TilesTabContent final : public BaseHomeTabContent, public IListSource {
public:
    /// The collection ladder has unlocked a set.
    static inline Event<> OnTileSetGranted;

    void Init(TabButton& button) override;
    void Display() override;

    int GetNumberOfCells() override { return static_cast<int>(_cellData.size()); }
    float GetCellViewSize(int dataIndex) override { return _measuringSection->HeightOf(*_cellData.at(dataIndex)); }
    Ref<ListCell> GetCellView(RecyclingList& list, int dataIndex) override;

private:
    void Subscribe() override;
    void Unsubscribe() override;

    void Render();
    void RefreshTileViews();
    Task<> OnTileTapped(int tileEtid, int tileSetEtid);
    Task<> OnCollectionLevelTapped();

    Element<ResourceWidget> CollectionLevelResource{this, "collectionLevel"};
    Element<ResourceWidget> TileUpgradeWidget{this, "upgradeCurrency"};
    Element<RecyclingList> Scroller{this, "scroller"};
    Template TileSectionTemplate{this, "section"};
    /// Never shown: it knows the measures of a section's layout.
    Element<TilesTabSectionCellView> _measuringSection{this, "measuringSection"};
    Tap _collectionLevelButton{this, "collectionLevelButton", &TilesTabContent::OnCollectionLevelTapped};

    std::vector<std::shared_ptr<TilesTabSectionCellData>> _cellData;
};

} // namespace glimmer
