#include "ui/featurebar/FeatureBar.h"

#include "base/AssetManager.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "engine/animation/Tween.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "engine/scene/Window.h"
#include "events/ModelEventBus.h"
#include "meta/tutorial/UXScriptManager.h"
#include "player/Player.h"

#include <algorithm>
#include <optional>
#include <span>

namespace glimmer {
namespace {

constexpr Logger Log{"FeatureBar"};

constexpr double TickSeconds = 0.5;
constexpr Vector2 HiddenOffset{0, -1050};
constexpr float SlideSeconds = 0.3f;

/// The smallest scale at which a button's caption still reads and its card is easily hit. A row that would shrink its
/// buttons further wraps into two.
constexpr float ReadableScale = 0.75f;

/// Where the shown buttons' second row begins, if they take two, and the scale they all stand at.
struct Rows {
    std::optional<std::size_t> SecondRow;
    float Scale = 1;

    std::size_t Count() const { return SecondRow ? 2 : 1; }
};

float RowWidth(std::span<const float> widths, float spacing) {
    float width = 0;
    for (bool first = true; const float buttonWidth : widths) {
        width += (first ? 0 : spacing) + buttonWidth;
        first = false;
    }
    return width;
}

/// With more buttons than the row holds, all of them shrink alike until they fit.
float ScaleToFit(float width, float available) {
    return width > available && width > 0 ? available / width : 1;
}

/// One row while it keeps the buttons readable, else two: of the ways to part them in their order, the one that shrinks
/// them least (only when even two rows do not hold them), and of those the most even, the first row taking the odd
/// button.
Rows Arrange(std::span<const float> widths, float spacing, float available) {
    const float oneRow = ScaleToFit(RowWidth(widths, spacing), available);
    const std::size_t count = widths.size();
    if (oneRow >= ReadableScale || count < 2) {
        return {.Scale = oneRow};
    }
    const auto unevenness = [count](std::size_t first) {
        return first * 2 >= count ? first * 2 - count : count - first * 2 + 1;
    };
    Rows best{.SecondRow = 1, .Scale = 0};
    for (std::size_t first = 1; first < count; ++first) {
        const float scale = ScaleToFit(
            std::max(RowWidth(widths.first(first), spacing), RowWidth(widths.subspan(first), spacing)), available);
        if (scale > best.Scale || (scale == best.Scale && unevenness(first) < unevenness(*best.SecondRow))) {
            best = {.SecondRow = first, .Scale = scale};
        }
    }
    return best;
}

} // namespace

GLIMMER_SCRIPT(FeatureBar);

void FeatureBar::Init() {
    if (ServiceLocator::UXScripts) {
        ServiceLocator::UXScripts->OnBeforeUXScriptBegin.Subscribe(this, &FeatureBar::OnBeforeUXScriptStarted);
        ServiceLocator::UXScripts->OnBeforeUXScriptEnded.Subscribe(this, &FeatureBar::OnBeforeUXScriptEnded);
    }
    OriginalPosition = Container->AnchoredPosition();
    MakeButtons();
    ApplyFormat();
    UpdateFeatureVisibility();
    UpdateFeatures();
    LayOut();
    GameState::Player->Events().Subscribe<game::CommandProcessedModelEvent>(this, &FeatureBar::OnCommandProcessed);
}

void FeatureBar::MakeButtons() {
    for (FeatureBarButton& offer : FeatureBarButtons::Offered()) {
        const Ref<GameObject> object = ServiceLocator::AssetManager->CreateAsset(offer.Layout, *Row);
        if (!object) {
            Log.Error("The feature bar's button {} could not be made", offer.Layout);
            continue;
        }
        // One feature's fault leaves its button out, and the game starts all the same.
        try {
            if (offer.Init) {
                offer.Init(*object);
            }
        } catch (const std::exception& error) {
            Log.Error("The feature bar's button {} failed to start: {}", offer.Layout, error.what());
            object->DestroyImmediate();
            continue;
        }
        _buttons.push_back({std::move(offer), object});
        _order.push_back(object);
    }
}

void FeatureBar::SetHidden(bool hidden) {
    _hidden = hidden;
    UpdateVisuals();
}

void FeatureBar::StandOn(const GameObject& place) {
    if (!_placeWatch || !_placeWatch->Watches(place)) {
        _placeWatch = std::make_unique<PlacementWatch>(place);
    }
    if (!_containerWatch) {
        _containerWatch = std::make_unique<PlacementWatch>(*Container);
    }
    // Both are asked, so that each forgets what it has told.
    const bool placeMoved = _placeWatch->HasMoved();
    if (!_containerWatch->HasMoved() && !placeMoved) {
        return;
    }
    const float slid = Container->AnchoredPosition().Y - OriginalPosition.Y;
    const float restingBottom = Container->WorldRect().Min.Y - slid;
    const float rise = place.WorldRect().Min.Y - restingBottom;
    if (std::abs(rise) > 0.5f) {
        SetAnchoredPosition(AnchoredPosition() + Vector2{0, rise});
    }
}

Task<> FeatureBar::HideAnimated() {
    co_await Tweens::AnchoredPosition(*Container, OriginalPosition + HiddenOffset, SlideSeconds).SetEase(Ease::InBack);
    SetHidden(true);
}

Task<> FeatureBar::ShowAnimated() {
    SetHidden(false);
    return Tweens::AnchoredPosition(*Container, OriginalPosition, SlideSeconds).SetEase(Ease::OutBack).Finished();
}

void FeatureBar::UpdateFeatureVisibility() {
    for (const MadeButton& button : _buttons) {
        if (button.Offer.IsShown) {
            button.Object->SetActive(button.Offer.IsShown());
        }
    }
    UpdateVisuals();
}

void FeatureBar::UpdateFeatures() {
    _lastTick = Clock::Realtime();
    for (const MadeButton& button : _buttons) {
        if (button.Offer.Refresh) {
            button.Offer.Refresh(*button.Object);
        }
    }
    // A button that shows and hides itself may just have done so.
    UpdateVisuals();
}

void FeatureBar::UpdateVisuals() {
    const bool anyShown =
        std::ranges::any_of(_buttons, [](const MadeButton& button) { return button.Object->ActiveSelf(); });
    Visuals->SetActive(!_hidden && anyShown);
}

bool FeatureBar::IsShowing() const {
    return ActiveInHierarchy() && Visuals->ActiveSelf();
}

Ref<GameObject> FeatureBar::Button(FeatureBarSlot slot) const {
    const auto made = std::ranges::find(_buttons, slot, [](const MadeButton& button) { return button.Offer.Slot; });
    return made == _buttons.end() ? Ref<GameObject>() : made->Object;
}

float FeatureBar::Height() const {
    return IsShowing() ? Container->Size().Y : 0;
}

void FeatureBar::Update() {
    ApplyFormat();
    if (Clock::Realtime() > _lastTick + TickSeconds) {
        UpdateFeatures();
    }
    KeepOrder();
    if (!_isLayoutFrozen) {
        ReadLayoutState(_current);
        if (_current != _laidOut) {
            LayOut();
            ReadLayoutState(_laidOut);
        }
    }
}

void FeatureBar::ApplyFormat() {
    if (!_format) {
        // The layout's constants: read once, as the bar checks its format every frame.
        _format = Format{.AspectRatioPivot = Setting<float>("aspectRatioPivot"),
                         .ThickSpacing = Setting<float>("thickFormatSpacing"),
                         .ThinSpacing = Setting<float>("thinFormatSpacing"),
                         .RowSpacing = Setting<float>("rowSpacing"),
                         .OneRowHeight = Container->Size().Y};
    }
    const Vector2 window = Window::Size();
    const bool isWide = window.X > 0 && _format->AspectRatioPivot >= window.Y / window.X;
    if (!_isFormatKnown || isWide != _isWide) {
        _isFormatKnown = true;
        _isWide = isWide;
        WideFormat->SetActive(isWide);
        ThinFormat->SetActive(!isWide);
    }
    _spacing = isWide ? _format->ThickSpacing : _format->ThinSpacing;
}

void FeatureBar::KeepOrder() {
    // Buttons are made in the order of their slots, and whatever moved one is undone. Most frames nothing did.
    if (Row->HasFirstChildren(_order)) {
        return;
    }
    for (int index = 0; const MadeButton& button : _buttons) {
        if (button.Object && button.Object->SiblingIndex() != index) {
            button.Object->SetSiblingIndex(index);
        }
        ++index;
    }
}

void FeatureBar::ReadLayoutState(LayoutState& state) const {
    state.Buttons.resize(_buttons.size());
    for (std::size_t index = 0; index < _buttons.size(); ++index) {
        const Ref<GameObject>& object = _buttons[index].Object;
        state.Buttons[index] = object && object->ActiveSelf() ? std::optional(LayoutState::Shown{
                                                                    .Size = object->Size(),
                                                                    .Scale = object->Scale(),
                                                                    .Place = object->AnchoredPosition(),
                                                                })
                                                              : std::nullopt;
    }
    state.RowWidth = Row->Size().X;
    state.Spacing = _spacing;
    state.Height = Container->Size().Y;
}

void FeatureBar::LayOut() {
    std::vector<Ref<GameObject>>& shown = _shown;
    std::vector<float>& widths = _widths;
    shown.clear();
    widths.clear();
    float rowHeight = 0;
    for (const MadeButton& button : _buttons) {
        if (button.Object && button.Object->ActiveSelf()) {
            shown.push_back(button.Object);
            widths.push_back(button.Object->Size().X);
            rowHeight = std::max(rowHeight, button.Object->Size().Y);
        }
    }
    const float available = Row->Size().X;
    const Rows rows = Arrange(widths, _spacing, available);
    const float scale = rows.Scale;
    // Each further row stands below the first, and the bar grows upwards by as much.
    const float pitch = rowHeight * scale + _format->RowSpacing;
    if (const float height = _format->OneRowHeight + static_cast<float>(rows.Count() - 1) * pitch;
        Container->Size().Y != height) {
        Container->SetHeight(height);
    }
    float y = 0;
    for (std::size_t row = 0; row < rows.Count(); ++row, y -= pitch) {
        const std::size_t begin = row == 0 ? 0 : *rows.SecondRow;
        const std::size_t end = row == 0 && rows.SecondRow ? *rows.SecondRow : shown.size();
        // Each button shrinks about its centre.
        float x = (available - RowWidth(std::span(widths).subspan(begin, end - begin), _spacing) * scale) / 2;
        for (std::size_t index = begin; index < end; ++index) {
            GameObject& button = *shown[index];
            const float buttonWidth = widths[index];
            if (button.Scale() != scale) {
                button.SetScale(scale);
            }
            if (const Vector2 place{x - buttonWidth * (1 - scale) / 2, y}; button.AnchoredPosition() != place) {
                button.SetAnchoredPosition(place);
            }
            x += (buttonWidth + _spacing) * scale;
        }
    }
}

void FeatureBar::OnCommandProcessed() {
    UpdateFeatureVisibility();
    UpdateFeatures();
}

void FeatureBar::OnBeforeUXScriptStarted(const game::EntityTemplate& /*script*/) {
    UpdateFeatureVisibility();
    UpdateFeatures();
    // The script highlights buttons where they are now, so they stay there until it ends.
    LayOut();
    _isLayoutFrozen = true;
}

void FeatureBar::OnBeforeUXScriptEnded(const game::EntityTemplate& /*script*/) {
    _isLayoutFrozen = false;
    UpdateFeatures();
}

} // namespace glimmer
