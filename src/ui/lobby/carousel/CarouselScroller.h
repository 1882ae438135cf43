#pragma once

#include "game/lobby/SuggestedMatchManager.h"
#include "ui/widgets/lists/BaseScrollerCellView.h"

namespace glimmer {

class CarouselScroller;
struct PointerEvent;

struct CarouselScrollerItemData final : BaseScrollerCellData {
    /// Only for an item that suggests an opponent.
    SuggestedMatch Suggestion;
};

class CarouselScrollerItem : public BaseScrollerCellView<CarouselScrollerItemData> {
public:
    /// Asks the owner to reload the carousel.
    std::function<void()> OnRefreshNeeded;
};

class ICarouselScrollerDelegate {
public:
    virtual int GetItemCount() = 0;
    /// Takes a view from `scroller.RecycleOrCreateItem` and fills it.
    virtual Ref<CarouselScrollerItem> GetItem(CarouselScroller& scroller, int dataIndex) = 0;

protected:
    ~ICarouselScrollerDelegate() = default;
};

/// An endless row of items that grow, shrink and fade as they travel between the layout's `markers`. It follows the
/// finger, and comes to rest on a whole item. The first and the last marker are where items come and go.
class CarouselScroller final : public Behaviour {
public:
    /// The delegate must outlive it, as a script of the same layout does.
    void Init(ICarouselScrollerDelegate& delegate);
    /// After the items have changed. The first one goes to the middle.
    void Reload();
    /// Brings the item to the middle marker, or else to the first that shows.
    void ScrollToItem(int index, bool center, bool immediate);

    int ItemIndex() const;
    int MiddleIndex() const;
    /// Wraps an index round the items; 0 without any.
    int FixIndex(int index) const;
    Ref<CarouselScrollerItem> RecycleOrCreateItem(const Prefab& itemTemplate);
    void PrintDebugInfo() const;

    Event<> OnScrolled;
    Event<> OnDragBegin;
    Event<> OnDragEnd;

private:
    struct View {
        Ref<CarouselScrollerItem> Item;
        Prefab Template;
        /// Nothing while it is spare.
        std::optional<int> DataIndex;
    };
    struct Glide {
        float From = 0;
        float To = 0;
        float Time = 0;
    };

    void Awake() override;
    void Update() override;
    void OnDrag(const PointerEvent& finger);
    void OnEndDrag();

    int ItemCount() const { return _delegate ? _delegate->GetItemCount() : 0; }
    int MiddleMarker() const { return Markers.Count() / 2; }
    void Render();
    void Place(GameObject& item, int slot, float t) const;
    static void RecycleItem(View& view);

    Elements<> Markers{this, "markers"};
    Element<> ItemContainer{this, "itemContainer"};
    ICarouselScrollerDelegate* _delegate = nullptr;
    std::vector<View> _views;
    /// In items: the one on the first marker that shows.
    float _position = 0;
    float _lastDragStep = 0;
    std::optional<Glide> _glide;
};

} // namespace glimmer
