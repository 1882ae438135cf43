#include "ui/tutorial/UXScriptHighlighter.h"

#include "base/ServiceLocator.h"
#include "engine/scene/Scene.h"
#include "ui/framework/SceneBindings.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UXHighlightableElement.h"
#include "ui/tutorial/TutorialOverlay.h"

namespace glimmer {
namespace {

SceneBindings::FTUEUIBindings& Layer() {
    return SceneBindings::Instance->UI.FTUE;
}

std::vector<Ref<UXHighlightableElement>> FindElements(const game::UXHighlightElement& entry) {
    if (entry.highlight_type() != game::SimpleGameObject) {
        return {};
    }
    return ServiceLocator::UI->GetHighlightableElements(entry.name(), /*errorOnMissing=*/false);
}

/// Keeps the place of an element among its siblings while it is lifted out: the same size at the same index.
struct Place {
    Ref<GameObject> Parent;
    Vector2 Size;
    int Index = 0;
};

Ref<GameObject> MakeStandIn(const std::string& name, const Place& place) {
    const Ref<GameObject> standIn = GameObject::Create(name + "-StandIn", *place.Parent);
    standIn->SetSize(place.Size);
    standIn->SetSiblingIndex(place.Index);
    return standIn;
}

/// It rests at its place instead of being offset to it, because its screen may lay out other things by that place.
void MoveToStage(GameObject& object) {
    const Rect stage = Layer().HighlightStage->WorldRect();
    const Vector2 place = object.WorldPosition() - stage.Min;
    const Vector2 anchor{place.X / stage.Size.X, place.Y / stage.Size.Y};
    object.SetParentKeepingPlace(Layer().HighlightStage);
    object.SetAnchors(anchor, anchor);
    object.SetAnchoredPosition({});
}

UXScriptHighlightedItem HighlightSingleObject(UXHighlightableElement& element) {
    UXScriptHighlightedItem item;
    item.HighlightedElement = &element;
    item.OriginalParent = element.Parent();
    item.OriginalOffset = element.AnchoredPosition();
    for (GameObject* toggled : element.ToggledHighlightObjects) {
        item.ToggledGameObjects.emplace_back(toggled, toggled->ActiveSelf());
        toggled->SetActive(true);
    }
    if (element.CloneElement() && !element.IsChildOf(Layer().HighlightStage)) {
        // The stand-in comes once the element has left, so that a layout that shares its room among the siblings, as
        // the lobby's bar of tabs does, never counts both and leaves the element the size that it had.
        const Place place{element.Parent(), element.Size(), element.SiblingIndex()};
        MoveToStage(element);
        item.StandIn = MakeStandIn(element.Name(), place);
    }
    for (const Ref<TutorialGesture>& gesture : element.GetComponentsInChildren<TutorialGesture>()) {
        gesture->SetActive(false);
    }
    return item;
}

void ReturnHome(UXHighlightableElement& element, const UXScriptHighlightedItem& item) {
    if (!item.OriginalParent) {
        element.Destroy(); // Its view has gone meanwhile.
    } else if (item.StandIn) {
        element.SetParentKeepingPlace(*item.OriginalParent);
        element.SetSiblingIndex(item.StandIn->SiblingIndex());
        element.SetAnchoredPosition(item.OriginalOffset);
    }
}

void Undo(const UXScriptHighlightedItem& item) {
    if (const auto& element = item.HighlightedElement; element && element->IsChildOf(Layer().HighlightStage)) {
        ReturnHome(*element, item);
    }
    if (item.StandIn) {
        item.StandIn->DestroyImmediate();
    }
    for (const auto& [toggled, wasActive] : item.ToggledGameObjects) {
        if (toggled) {
            toggled->SetActive(wasActive);
        }
    }
}

void FrameWithSpotlight(const UXHighlightableElement& element) {
    auto& layer = Layer();
    const Rect frame = element.WorldRect();
    layer.SpotlightRect->SetSize(frame.Size);
    layer.SpotlightRect->SetWorldPosition(frame.Center());
    for (GameObject* band : layer.SpotlightTopBottom) {
        band->SetWidth(frame.Size.X);
    }
    layer.SpotlightImage->SetBlocksInput(element.RaycastSpotlight());
    layer.SpotlightImage->SetColor(element.SpotlightEdgeColor());
    for (Image* edge : layer.SpotlightEdgeImages) {
        edge->SetColor(element.SpotlightEdgeColor());
    }
}

} // namespace

void UXScriptHighlighter::HighlightRelevantItems(const game::UXScriptAction& step) {
    _pendingHighlights.assign(step.highlight_elements().begin(), step.highlight_elements().end());
    RetryPending();
}

void UXScriptHighlighter::RetryPending() {
    std::erase_if(_pendingHighlights, [this](const game::UXHighlightElement& entry) { return DoHighlight(entry); });
}

bool UXScriptHighlighter::DoHighlight(const game::UXHighlightElement& entry) {
    const std::vector<Ref<UXHighlightableElement>> elements = FindElements(entry);
    if (!elements.empty()) {
        Scene::RebuildLayouts(); // An element that has only just appeared is not in its place yet.
    }
    for (const Ref<UXHighlightableElement>& element : elements) {
        _highlightedItems.push_back(HighlightSingleObject(*element));
    }
    const bool hasItems = !_highlightedItems.empty();
    Layer().HighlightContainer->SetActive(hasItems && !entry.use_spotlight());
    Layer().SpotlightStage->SetActive(hasItems && entry.use_spotlight());
    if (hasItems && entry.use_spotlight() && _highlightedItems.front().HighlightedElement) {
        FrameWithSpotlight(*_highlightedItems.front().HighlightedElement);
    }
    return !elements.empty();
}

void UXScriptHighlighter::Clear() {
    _pendingHighlights.clear();
    for (const UXScriptHighlightedItem& item : std::exchange(_highlightedItems, {})) {
        Undo(item);
    }
    Layer().SpotlightStage->SetActive(false);
    Layer().HighlightContainer->SetActive(true);
}

} // namespace glimmer
