#pragma once

#include "ui/lobby/carousel/CarouselCards.h"
#include "ui/lobby/carousel/CarouselScroller.h"
#include "ui/widgets/lists/Carousel.h"

namespace glimmer {

/// The featured modes at the top of the lobby, with a dot for each: the cards that features offer (`CarouselCards`).
/// They turn by themselves, in a `CarouselScroller` or, outside that experiment, in a plain list that loops.
class LobbyCarouselView final : public BaseScrollerCellView<BaseScrollerCellData>,
                                public IListSource,
                                public ICarouselScrollerDelegate {
public:
    void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override;
    /// Decides afresh what to feature.
    Task<> ReloadData();
    void ToggleAutoScroll(bool on) { _autoScrollEnabled = on; }
    /// Brings the first item of that kind to the middle, at once.
    void ScrollToItemType(CarouselItemType itemType);
    int MiddleIndex() const;

    int GetItemCount() override { return static_cast<int>(_items.size()); }
    Ref<CarouselScrollerItem> GetItem(glimmer::CarouselScroller& scroller, int dataIndex) override;
    int GetNumberOfCells() override { return GetItemCount(); }
    float GetCellViewSize(int /*dataIndex*/) override;
    Ref<ListCell> GetCellView(RecyclingList& list, int dataIndex) override;

private:
    struct Item {
        std::shared_ptr<CarouselScrollerItemData> Data;
        Prefab Template;
    };

    void Initialize();
    /// Reloads the shown carousel when a card comes or goes, as when its feature unlocks.
    void FollowOfferedCards();
    void Update() override;
    /// Empty, with an error line, when it cannot be had.
    static Prefab LoadItemTemplate(const std::string& layout, int type);
    Ref<CarouselScrollerItem> Fill(const Ref<CarouselScrollerItem>& view, const Item& item);
    void ReloadList();
    void Advance();
    void RestartAutoScroll() { _autoScrollTimer = Setting<float>("timeToAutoScroll"); }
    void UpdateDots();
    void SetActiveCarouselDot();

    Element<glimmer::CarouselScroller> CarouselScroller{this, "carouselScroller"};
    Element<RecyclingList> Scroller{this, "scroller"};
    Element<> Dots{this, "dots"};
    Template _dotTemplate{this, "dotTemplate"};
    std::vector<Item> _items;
    std::vector<Ref<CarouselDot>> _dotInstances;
    /// Which cards were offered at the last reload (`WhichAreOffered`).
    std::vector<bool> _offeredCards;
    /// Counts the reloads, so that only the latest shows its cards.
    int _reloads = 0;
    bool _initialized = false;
    bool _usesWheel = false;
    bool _autoScrollEnabled = true;
    float _autoScrollTimer = 0;
};

} // namespace glimmer
