/*
 * Keeps one page active and turns by sliding the old page out while the new one comes in. Arrows,
 * swipes and the timer in Update go through AdvanceCarousel or ReverseCarousel, which refuse while
 * a slide runs, and then through TurnTo, which updates the index, arrows and dots. The page list
 * is read in ShowFirstPage alone, so pages added later need another Init or Reset.
 */
#include "ui/widgets/lists/Carousel.h"

#include "engine/animation/Animator.h"
#include "engine/core/Clock.h"
#include "engine/scene/PointerEvents.h"

namespace glimmer {

GLIMMER_SCRIPT(Carousel);
GLIMMER_SCRIPT(CarouselDot);
GLIMMER_SCRIPT(ScrollRectExtended);

void CarouselDot::Toggle(bool on) {
    ActiveState->SetActive(on);
    InactiveState->SetActive(!on);
}

void Carousel::Awake() {
    PointerEvents& pointer = Pointer();
    pointer.DragAxis = PointerEvents::Axis::Horizontal;
    pointer.Pressed.Subscribe(this, [this] { OnTouch(true); });
    pointer.Released.Subscribe(this, [this] { OnTouch(false); });
    // A drag that began on a page's button brings no press here.
    pointer.DragBegan.Subscribe(this, [this] { OnTouch(true); });
    pointer.DragEnded.Subscribe(this, [this] { OnTouch(false); });
    pointer.DragMoved.Subscribe(this, &Carousel::OnSwipeOverlayDrag);
}

void Carousel::Init() {
    _isTouchActive = true;
    ShowFirstPage();
}

void Carousel::Reset() {
    BeginDisplay();
    ShowFirstPage();
}

void Carousel::BeginDisplay() {
    _isTouchActive = false;
    _initTime = Clock::Realtime();
}

void Carousel::ShowFirstPage() {
    // A slide still running would go on moving pages and hold back further turns.
    _slide.Kill();
    _pages = Contents->Children();
    _activeIndex = 0;
    _unseenPages.clear();
    for (int index = 1; index < PageCount(); ++index) {
        _unseenPages.insert(index);
    }
    // Dots are added but not removed; SetDots hides those beyond the page count.
    for (auto dots = std::ssize(Dots->Children()); dots < PageCount(); ++dots) {
        _dot.Instantiate(Dots);
    }
    ShowOnlyActivePage();
    SetDots();
    AdjustButtonVisibility();
    OnActiveIndexChanged.Raise(0);
}

void Carousel::Update() {
    if (_slide.IsActive() || _isTouchActive || _swipeActive || !Get<bool>("doAutoRotation")) {
        return;
    }
    const double now = Clock::Realtime();
    // All three waits must be over: since BeginDisplay, since the last touch or arrow click, and
    // since the last automatic turn.
    if (now - _initTime >= Get<double>("autoRotationInitialDelay") &&
        now - _lastFingerUp > Get<double>("autoRotationDelay") &&
        now - _lastRotation > Get<double>("autoRotationSpeed")) {
        _lastRotation = now;
        AdvanceCarousel(true);
    }
}

void Carousel::OnTouch(bool isDown) {
    _isTouchActive = isDown;
    _swipeActive = false;
    _lastFingerUp = Clock::Realtime();
}

void Carousel::OnSwipeOverlayDrag(const PointerEvent& finger) {
    const float distance = finger.Position.X - finger.PressPosition.X;
    if (_swipeActive || _slide.IsActive() || std::abs(distance) <= Get<float>("swipeThreshold")) {
        return;
    }
    // One drag turns one page at most, however far it goes on; OnTouch clears this for the next.
    _swipeActive = true;
    distance > 0 ? ReverseCarousel() : AdvanceCarousel(false);
}

void Carousel::OnForwardClicked() {
    _lastFingerUp = Clock::Realtime();
    AdvanceCarousel(false);
}

void Carousel::OnBackClicked() {
    _lastFingerUp = Clock::Realtime();
    ReverseCarousel();
}

void Carousel::AdvanceCarousel(bool automatic) {
    if (_slide.IsActive() || _pages.empty()) {
        return;
    }
    const int next = (_activeIndex + 1) % PageCount();
    if (next == 0) {
        // Raised even where the carousel does not loop. A listener may destroy the carousel, so
        // that is checked before the setting is read.
        OnFinalSlideClicked.Raise();
        if (IsDestroyed() || !ShouldLoop()) {
            return;
        }
    }
    // Just forward turns count as seen: a page reached by going back stays in the set.
    _unseenPages.erase(next);
    TurnTo(next, Direction::Forward, Get<float>(automatic ? "autoAnimationSpeed" : "manualAnimationSpeed"));
    if (_unseenPages.empty()) {
        OnAllContentViewed.Raise();
    }
}

void Carousel::ReverseCarousel() {
    if (!_slide.IsActive() && !_pages.empty() && (_activeIndex > 0 || ShouldLoop())) {
        // Adding the page count keeps the remainder from going negative: from page 0 of 3, (0 + 3
        // - 1) % 3 gives 2.
        TurnTo((_activeIndex + PageCount() - 1) % PageCount(), Direction::Back, Get<float>("manualAnimationSpeed"));
    }
}

void Carousel::TurnTo(int index, Direction direction, float duration) {
    // The index changes before the slide starts, as the arrows and dots below are set by it.
    GameObject& leaving = *_pages[std::exchange(_activeIndex, index)];
    GameObject& entering = *_pages[index];
    entering.SetActive(true);
    if (const auto animator = entering.GetComponent<Animator>()) {
        animator->Rebind();
    }
    AdjustButtonVisibility();
    SetDots();
    // With a single page that loops, both are the same object, which cannot slide out and in at
    // once.
    if (duration > 0 && &leaving != &entering) {
        // On a width of 800, forward brings the new page in from 800 and sends the old one to
        // -800; back swaps the signs.
        const float offScreen = Contents->Size().X * static_cast<float>(direction);
        entering.SetAnchoredPosition({offScreen, entering.AnchoredPosition().Y});
        // Once it has slid out, the page that left is hidden: at the carousel's edge, a page drawn just beyond its
        // clip shows a sliver of itself wherever the window's scale rounds a pixel across.
        _slide = Sequence(*this)
                     .Append(Tweens::AnchoredX(leaving, -offScreen, duration).SetEase(Ease::OutQuint))
                     .Join(Tweens::AnchoredX(entering, 0, duration).SetEase(Ease::OutQuint))
                     .AppendCallback([this] { ShowOnlyActivePage(); });
    } else {
        ShowOnlyActivePage();
    }
    // Listeners hear of the turn when the slide begins, not when it ends.
    OnActiveIndexChanged.Raise(index);
}

void Carousel::ShowOnlyActivePage() {
    for (int index = 0; const Ref<GameObject>& page : _pages) {
        page->SetActive(index++ == _activeIndex);
        page->SetAnchoredPosition({0, page->AnchoredPosition().Y});
    }
}

void Carousel::SetDots() {
    for (int index = 0; const auto& dot : Dots->GetComponentsInChildren<CarouselDot>()) {
        dot->SetActive(index < PageCount());
        dot->Toggle(index++ == _activeIndex);
    }
}

void Carousel::AdjustButtonVisibility() {
    BackButton->SetActive(ShouldLoop() || _activeIndex > 0);
    // With leaveForwardButton the arrow stays on the last page, where a click raises
    // OnFinalSlideClicked.
    ForwardButton->SetActive(Get<bool>("leaveForwardButton") || ShouldLoop() || _activeIndex < PageCount() - 1);
}

void ScrollRectExtended::OnBeginDrag() {
    ScrollView::OnBeginDrag();
    DragBegan.Raise();
}

void ScrollRectExtended::OnEndDrag() {
    ScrollView::OnEndDrag();
    DragEnded.Raise();
}

} // namespace glimmer
