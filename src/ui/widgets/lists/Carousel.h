#pragma once

#include "engine/ui/ScrollView.h"

#include <limits>
#include <set>

namespace glimmer {

/// The dot of one page.
class CarouselDot final : public Behaviour {
public:
    void Toggle(bool on);

private:
    Element<> ActiveState{this, "activeState"};
    Element<> InactiveState{this, "inactiveState"};
};

/// Shows one page at a time, with dots, arrows, swiping and turning by itself. See `Carousel.qml` for the settings.
class Carousel final : public Behaviour {
public:
    /// With each forward turn, once no page is left that such a turn has not shown.
    Event<> OnAllContentViewed;
    /// It was turned forward from the last page.
    Event<> OnFinalSlideClicked;
    Event<int> OnActiveIndexChanged;

    /// The pages' parent. More may be added before `Init` or `Reset`.
    Element<> Contents{this, "contents"};

    /// Shows the first page. It does not turn by itself until `BeginDisplay`, or the end of a touch.
    void Init();
    /// Shows the first page, and begins the display anew.
    void Reset();
    void BeginDisplay();

    int ActiveIndex() const { return _activeIndex; }
    void AdvanceCarousel(bool automatic);
    void ReverseCarousel();
    void AdjustButtonVisibility();

private:
    enum class Direction { Back = -1, Forward = 1 };

    void Awake() override;
    void Update() override;

    void OnTouch(bool isDown);
    void OnSwipeOverlayDrag(const PointerEvent& finger);
    void OnForwardClicked();
    void OnBackClicked();

    void ShowFirstPage();
    void TurnTo(int index, Direction direction, float duration);
    void ShowOnlyActivePage();
    void SetDots();
    int PageCount() const { return static_cast<int>(_pages.size()); }
    bool ShouldLoop() const { return Get<bool>("shouldLoop"); }

    Element<> Dots{this, "dots"};
    Template _dot{this, "dot"};
    Element<> BackButton{this, "backButton"};
    Element<> ForwardButton{this, "forwardButton"};
    Tap _back{this, "backButton", &Carousel::OnBackClicked};
    Tap _forward{this, "forwardButton", &Carousel::OnForwardClicked};

    std::vector<Ref<GameObject>> _pages;
    std::set<int> _unseenPages;
    int _activeIndex = 0;
    Tween _slide;
    bool _swipeActive = false;
    bool _isTouchActive = false;
    double _lastFingerUp = std::numeric_limits<float>::lowest();
    double _lastRotation = std::numeric_limits<float>::lowest();
    double _initTime = std::numeric_limits<float>::max();
};

/// A scroll view that tells when a drag begins and ends: `ScrollView { script: "ScrollRectExtended" }`.
class ScrollRectExtended final : public ScrollView {
public:
    Event<> DragBegan;
    Event<> DragEnded;

private:
    void OnBeginDrag() override;
    void OnEndDrag() override;
};

} // namespace glimmer
