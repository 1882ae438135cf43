/*
 * Turns one fractional position, counted in items, into a row of views between the markers. Drags,
 * glides and jumps change `_position` and then call `Render`, which matches views to the items in
 * the window, fetches missing ones from the delegate and places them. The position itself may run
 * past the item count or below zero; `FixIndex` wraps it when an item is looked up. Until `Init`
 * has set a delegate, the row counts as empty.
 */
#include "ui/lobby/carousel/CarouselScroller.h"

#include "common/ExactMath.h"
#include "engine/animation/Ease.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "engine/scene/PointerEvents.h"
#include "ui/helpers/SafeSet.h"

namespace glimmer {
namespace {

constexpr Logger Log{"CarouselScroller"};
constexpr float DefaultScrollSpeed = 400;
constexpr float DefaultAnimDuration = 0.5f;
constexpr float DefaultAnimFlingSpeed = 20;

} // namespace

GLIMMER_SCRIPT(CarouselScroller);

void CarouselScroller::Awake() {
    Pointer().DragAxis = PointerEvents::Axis::Horizontal;
    Pointer().DragBegan.Subscribe(this, [this] {
        // Drops a running glide, or `Update` would keep overwriting the position that the finger
        // sets.
        _glide.reset();
        OnDragBegin.Raise();
    });
    Pointer().DragMoved.Subscribe(this, &CarouselScroller::OnDrag);
    Pointer().DragEnded.Subscribe(this, &CarouselScroller::OnEndDrag);
}

void CarouselScroller::Init(ICarouselScrollerDelegate& delegate) {
    _delegate = &delegate;
}

void CarouselScroller::Reload() {
    // Makes the views spare so that `Render` asks the delegate again; a view that kept its index
    // could go on showing old data.
    std::ranges::for_each(_views, RecycleItem);
    ScrollToItem(0, true, true);
}

void CarouselScroller::ScrollToItem(int index, bool center, bool immediate) {
    // With 5 markers the middle one is 2, so centring item 0 gives position -1: item -1 rests on
    // marker 1 and item 0 on marker 2.
    const auto target = static_cast<float>(index + (center ? 1 - MiddleMarker() : 0));
    if (immediate) {
        _glide.reset();
        _position = target;
        Render();
    } else {
        // From the first lap, which is where `index` counts, or it would spin back through every lap before.
        const int nearest = RoundToInt(_position);
        _glide = Glide{.From = _position + static_cast<float>(FixIndex(nearest) - nearest), .To = target};
    }
}

int CarouselScroller::ItemIndex() const {
    return FixIndex(RoundToInt(_position));
}

int CarouselScroller::MiddleIndex() const {
    return FixIndex(RoundToInt(_position) - 1 + MiddleMarker());
}

int CarouselScroller::FixIndex(int index) const {
    const int count = ItemCount();
    // The second modulo is for negative indexes: with 5 items, -1 becomes 4.
    return count == 0 ? 0 : (index % count + count) % count;
}

void CarouselScroller::OnDrag(const PointerEvent& finger) {
    _lastDragStep = -finger.Delta.X / Setting("scrollSpeed", DefaultScrollSpeed);
    _position += _lastDragStep;
    Render();
}

void CarouselScroller::OnEndDrag() {
    // At the default fling speed a last step of 0.05 adds one item: from 3.3 the row heads for 4.3
    // and rests on 4. Clearing the step keeps a later release without a move from flinging.
    const float fling = std::exchange(_lastDragStep, 0) * Setting("animFlingSpeed", DefaultAnimFlingSpeed);
    _glide = Glide{.From = _position, .To = RoundHalfEven(_position + fling)};
    OnDragEnd.Raise();
}

void CarouselScroller::Update() {
    if (!_glide) {
        return;
    }
    _glide->Time += Clock::DeltaTime();
    const float progress = _glide->Time / Setting("animDuration", DefaultAnimDuration);
    if (progress >= 1) {
        _position = _glide->To;
        _glide.reset();
    } else {
        _position = Lerp(_glide->From, _glide->To, Evaluate(Ease::OutCubic, progress));
    }
    Render();
}

void CarouselScroller::Render() {
    const int first = TruncateToInt(std::floor(_position));
    // At a whole position t is 1 and slot 0 sits on marker 1. At 2.25, `first` is 2 and t is 0.75,
    // three quarters of the way from marker 0 to marker 1.
    const float t = 1 - (_position - static_cast<float>(first));
    const int slots = ItemCount() == 0 ? 0 : Markers.Count() - 1;

    // Views that show an item of the window keep it. The rest are spare before any new one is asked for.
    std::vector<Ref<CarouselScrollerItem>> placed(slots);
    for (View& view : _views) {
        const auto indexes = std::views::iota(0, slots);
        const auto slot = std::ranges::find_if(
            indexes, [&](int each) { return !placed[each] && view.DataIndex == FixIndex(first + each); });
        if (slot != indexes.end()) {
            placed[*slot] = view.Item;
        } else if (view.DataIndex) {
            RecycleItem(view);
        }
    }
    for (int slot = 0; slot < slots; ++slot) {
        if (!placed[slot] && (placed[slot] = _delegate->GetItem(*this, FixIndex(first + slot)))) {
            // The index marks the view as taken; otherwise the next slot could get the same one
            // from `RecycleOrCreateItem`. The delegate must return a view from there, as this
            // lookup relies on finding it.
            std::ranges::find(_views, placed[slot], &View::Item)->DataIndex = FixIndex(first + slot);
        }
        ForEachPresent(placed[slot], [&](GameObject& item) { Place(item, slot, t); });
    }
    OnScrolled.Raise();
}

void CarouselScroller::Place(GameObject& item, int slot, float t) const {
    const GameObject& from = *Markers[slot];
    const GameObject& to = *Markers[slot + 1];
    item.SetLocalPosition(Lerp(from.LocalPosition(), to.LocalPosition(), t));
    item.SetScale(Lerp(from.Scale(), to.Scale(), t));
    item.SetAlpha(Lerp(from.Alpha(), to.Alpha(), t));
    // The item nearest the middle marker gets 0, and one that is two markers away gets -2.
    item.Set("z", -std::abs(MiddleMarker() - RoundToInt(t + static_cast<float>(slot))));
}

Ref<CarouselScrollerItem> CarouselScroller::RecycleOrCreateItem(const Prefab& itemTemplate) {
    const auto spare = std::ranges::find_if(
        _views, [&](const View& view) { return !view.DataIndex && view.Template == itemTemplate; });
    if (spare != _views.end()) {
        spare->Item->SetActive(true);
        return spare->Item;
    }
    _views.push_back({itemTemplate.Instantiate<CarouselScrollerItem>(ItemContainer), itemTemplate, std::nullopt});
    return _views.back().Item;
}

void CarouselScroller::RecycleItem(View& view) {
    view.DataIndex.reset();
    view.Item->SetActive(false);
}

void CarouselScroller::PrintDebugInfo() const {
    const int whole = TruncateToInt(_position);
    Log.Debug("dataIndex: {}\ndataIndexOffset: {}\n", FixIndex(whole), _position - static_cast<float>(whole));
}

} // namespace glimmer
