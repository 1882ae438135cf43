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

namespace glimmer {
namespace {

constexpr Logger Log{"FeatureBar"};

constexpr double TickSeconds = 0.5;
constexpr Vector2 HiddenOffset{0, -1050};
constexpr float SlideSeconds = 0.3f;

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
        LayOut();
    }
}

void FeatureBar::ApplyFormat() {
    if (!_format) {
        // The layout's constants: read once, as the bar checks its format every frame.
        _format = Format{.AspectRatioPivot = Setting<float>("aspectRatioPivot"),
                         .ThickSpacing = Setting<float>("thickFormatSpacing"),
                         .ThinSpacing = Setting<float>("thinFormatSpacing")};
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

void FeatureBar::LayOut() {
    std::vector<Ref<GameObject>> shown;
    float width = 0;
    for (const MadeButton& button : _buttons) {
        if (button.Object && button.Object->ActiveSelf()) {
            width += (shown.empty() ? 0 : _spacing) + button.Object->Size().X;
            shown.push_back(button.Object);
        }
    }
    // With more buttons than the row holds, all of them shrink alike, about their centres, until they fit.
    const float available = Row->Size().X;
    const float scale = width > available && width > 0 ? available / width : 1;
    float x = (available - width * scale) / 2;
    for (const Ref<GameObject>& button : shown) {
        const float buttonWidth = button->Size().X;
        if (button->Scale() != scale) {
            button->SetScale(scale);
        }
        if (const Vector2 place{x - buttonWidth * (1 - scale) / 2, 0}; button->AnchoredPosition() != place) {
            button->SetAnchoredPosition(place);
        }
        x += (buttonWidth + _spacing) * scale;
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
