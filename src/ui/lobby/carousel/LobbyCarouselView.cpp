/*
 * Runs the lobby's carousel: gathers the cards that currently apply, shows them on a wheel or in a
 * recycling list, and turns them on a timer. The first `Setup` picks one of the two scrollers and
 * subscribes to events. `ReloadData` then rebuilds `_items`, which both scrollers index, and has
 * the chosen scroller reload, with `GetItem` or `GetCellView` supplying its views. The dots follow
 * whichever scroller is in use.
 */
#include "ui/lobby/carousel/LobbyCarouselView.h"

#include "base/AssetManager.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "engine/core/Waits.h"
#include "engine/scene/Scene.h"
#include "events/ModelEventBus.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"

#include <algorithm>

namespace glimmer {
namespace {

constexpr Logger Log{"LobbyCarouselView"};
constexpr float Middle = 0.5f;
constexpr float AdvanceDuration = 0.5f;

struct RequestedItem {
    std::shared_ptr<CarouselScrollerItemData> Data;
    /// The card's layout, as its feature offers it.
    std::string Layout;
};

// Asks the cards one after another, which keeps their order; a card that answers null is left out.
// An empty result is logged but still returned, so the carousel is cleared.
Task<std::vector<RequestedItem>> GetRequestedListItemTypes() {
    std::vector<RequestedItem> items;
    for (const CarouselCard* card : CarouselCards.InOrder()) {
        if (std::shared_ptr<CarouselScrollerItemData> item = co_await card->Request()) {
            items.push_back({std::move(item), card->Layout});
        }
    }
    if (items.empty()) {
        Log.Error("Found zero Requested ListItem Types, carousel will be empty!");
    }
    co_return items;
}

} // namespace

GLIMMER_SCRIPT(LobbyCarouselView);

void LobbyCarouselView::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
    // The list also sets a cell up when it merely scrolls back into sight.
    if (_initialized && cellData && cellData == Data) {
        return;
    }
    BaseScrollerCellView::Setup(std::move(cellData));
    // The view can be set up again with new data, so the subscriptions must be made just once.
    if (!std::exchange(_initialized, true)) {
        Initialize();
    }
    WrapErrors(ReloadData());
}

void LobbyCarouselView::Initialize() {
    _usesWheel = GameState::Player->GetExperimentVariant(ExperimentNames::Carousel) > 0;
    CarouselScroller->SetActive(_usesWheel);
    CarouselScroller->Init(*this);
    CarouselScroller->OnScrolled.Subscribe(this, &LobbyCarouselView::SetActiveCarouselDot);
    CarouselScroller->OnDragBegin.Subscribe(this, [this] { ToggleAutoScroll(false); });
    CarouselScroller->OnDragEnd.Subscribe(this, [this] {
        ToggleAutoScroll(true);
        RestartAutoScroll();
    });
    Scroller->SetActive(!_usesWheel);
    Scroller->SetSource(this);
    Scroller->Scrolled.Subscribe(this, &LobbyCarouselView::SetActiveCarouselDot);
    GameState::Player->SubscriptionStatusChanged.Subscribe(this, &LobbyCarouselView::ReloadData);
    GameState::Player->Events().Subscribe<game::CommandProcessedModelEvent>(this,
                                                                            &LobbyCarouselView::FollowOfferedCards);
}

void LobbyCarouselView::FollowOfferedCards() {
    // While the view is hidden the old snapshot stays, so the first command processed after it is
    // active again still notices the change.
    if (ActiveInHierarchy() && WhichAreOffered(CarouselCards) != _offeredCards) {
        WrapErrors(ReloadData());
    }
}

Task<> LobbyCarouselView::ReloadData() {
    // Taken before the first wait, so a change while the cards load differs from it and can start
    // another reload.
    _offeredCards = WhichAreOffered(CarouselCards);
    // A card may wait on the backend (an opponent's profile): a reload that a later one overtook meanwhile leaves the
    // later one's cards, which follow what is offered now.
    const int reload = ++_reloads;
    try {
        const std::vector<RequestedItem> requested = co_await GetRequestedListItemTypes();
        // A new cell gets its width only after it has been set up.
        co_await EndOfFrame();
        // After the waits, no member is changed before this check, as the view may be gone by now.
        if (IsDestroyed() || reload != _reloads) {
            co_return;
        }
        _autoScrollTimer = Setting<float>("timeToAutoScrollFirst");
        _items.clear();
        for (const auto& [data, layout] : requested) {
            // A card whose layout gives no prefab is skipped, so indexes count `_items` and not
            // the offered cards.
            if (Prefab itemTemplate = LoadItemTemplate(layout, data->Type)) {
                _items.push_back({data, std::move(itemTemplate)});
            }
        }
        // Comes before the scroller's reload: the wheel raises `OnScrolled` while it reloads, and
        // the handler marks one of these dots.
        UpdateDots();
        if (_usesWheel) {
            CarouselScroller->Reload();
        } else {
            ReloadList();
        }
        SetActiveCarouselDot();
    } catch (const std::exception& error) {
        Log.Error("Caught exception in LobbyCarouselView.ReloadData: {}", error.what());
    }
}

Prefab LobbyCarouselView::LoadItemTemplate(const std::string& layout, int type) {
    if (layout.empty()) {
        Log.Error("The card of kind {} names no layout", type);
        return {};
    }
    return ServiceLocator::AssetManager->LoadAsset(layout);
}

void LobbyCarouselView::ReloadList() {
    // A single card neither loops nor snaps, and `GetCellViewSize` gives it the whole viewport.
    const bool hasMany = _items.size() >= 2;
    Scroller->Set("loop", hasMany);
    Scroller->Set("snap", hasMany);
    Scroller->ReloadData();
    if (hasMany) {
        WrapErrors(Scroller->JumpToDataIndex(0, {.ScrollerOffset = Middle, .CellOffset = Middle}));
    }
}

Ref<CarouselScrollerItem> LobbyCarouselView::GetItem(glimmer::CarouselScroller& scroller, int dataIndex) {
    if (dataIndex < 0 || dataIndex >= GetItemCount()) {
        Log.Error("dataIndex ({}) out of range - count: {}", dataIndex, GetItemCount());
        // On null the wheel leaves the slot empty.
        return nullptr;
    }
    const Item& item = _items[static_cast<std::size_t>(dataIndex)];
    return Fill(scroller.RecycleOrCreateItem(item.Template), item);
}

float LobbyCarouselView::GetCellViewSize(int /*dataIndex*/) {
    return _items.size() == 1 ? Scroller->ViewportLength() : Setting<float>("carouselItemWidth");
}

Ref<ListCell> LobbyCarouselView::GetCellView(RecyclingList& list, int dataIndex) {
    const Item& item = _items.at(dataIndex);
    return Fill(list.GetCellView<CarouselScrollerItem>(item.Template), item);
}

Ref<CarouselScrollerItem> LobbyCarouselView::Fill(const Ref<CarouselScrollerItem>& view, const Item& item) {
    // Set before `Setup`, so that the card can already ask for a reload from there.
    view->OnRefreshNeeded = Guarded(this, &LobbyCarouselView::ReloadData);
    view->Setup(item.Data);
    return view;
}

void LobbyCarouselView::ScrollToItemType(CarouselItemType itemType) {
    const auto item = std::ranges::find(_items, static_cast<int>(itemType), [](auto& each) { return each.Data->Type; });
    if (item == _items.end()) {
        return;
    }
    const int index = static_cast<int>(item - _items.begin());
    if (_usesWheel) {
        CarouselScroller->ScrollToItem(index, true, true);
    } else {
        WrapErrors(Scroller->JumpToDataIndex(index, {.ScrollerOffset = Middle, .CellOffset = Middle}));
    }
}

int LobbyCarouselView::MiddleIndex() const {
    return _usesWheel ? CarouselScroller->MiddleIndex() : Scroller->DataIndexAt(Middle);
}

void LobbyCarouselView::Update() {
    if (!_autoScrollEnabled || _items.size() < 2 ||
        std::ranges::any_of(CarouselHolds.InOrder(), [](const std::function<bool()>* holds) { return (*holds)(); })) {
        return;
    }
    // Not reached while a hold is on, so the countdown pauses and later goes on from where it was.
    _autoScrollTimer -= Clock::DeltaTime();
    // A card under a finger stays where it is, so that the tap goes to the card that the player pressed.
    if (Scroller->IsDragging() || Input::IsPointerDown()) {
        RestartAutoScroll();
    } else if (_autoScrollTimer <= 0) {
        // Without the restart the timer would stay at or below zero and the next frame would turn
        // the carousel again.
        RestartAutoScroll();
        Advance();
    }
}

void LobbyCarouselView::Advance() {
    if (_usesWheel) {
        // The index is left unwrapped: with 5 items and item 4 on the first visible marker, the
        // target is 5 and the glide runs from 4 to 5, not back to 0.
        CarouselScroller->ScrollToItem(CarouselScroller->ItemIndex() + 1, false, false);
        return;
    }
    // Here the index does wrap, from 4 to 0 with 5 items, and the forward direction is asked for
    // so that the list does not run back. `Update` has checked that there are at least 2 items.
    WrapErrors(Scroller->JumpToDataIndex((MiddleIndex() + 1) % GetItemCount(),
                                         {.ScrollerOffset = Middle,
                                          .CellOffset = Middle,
                                          .Duration = AdvanceDuration,
                                          .LoopDirection = ListJump::Direction::Forward}));
}

void LobbyCarouselView::UpdateDots() {
    // Dots are kept for reuse: going from 8 items to 5 hides three, and a later reload can show
    // them again.
    while (_dotInstances.size() < _items.size()) {
        _dotInstances.push_back(_dotTemplate.Instantiate<CarouselDot>(Dots));
    }
    for (std::size_t index = 0; index < _dotInstances.size(); ++index) {
        _dotInstances[index]->SetActive(index < _items.size());
    }
}

void LobbyCarouselView::SetActiveCarouselDot() {
    const int middle = MiddleIndex();
    for (int index = 0; const Ref<CarouselDot>& dot : _dotInstances) {
        dot->Toggle(index++ == middle);
    }
}

} // namespace glimmer
