#pragma once

#include "engine/scene/Element.h"

namespace glimmer {

/// Offers its item to the tutorials under a key, for as long as the item is showing. In a layout it is the kit's
/// `Highlightable { key: "LetterArea" }`.
class UXHighlightableElement final : public Behaviour {
public:
    void Register();
    void UnRegister();
    bool IsRegistered() const { return _isRegistered; }

    bool DupeIsError() const { return Setting("dupeIsError", true); }
    /// While highlighted, the item moves to the tutorial's stage and a stand-in keeps its place.
    bool CloneElement() const { return Setting("cloneElement", true); }
    bool RaycastSpotlight() const { return Setting("raycastSpotlight", true); }
    Color SpotlightEdgeColor() const { return Setting<Color>("spotlightEdgeColor"); }

    std::string HighlightKey;
    /// Given by the registry.
    std::string UniqueID;
    /// Shown while it is highlighted.
    Elements<> ToggledHighlightObjects{this, "toggledObjects"};

private:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool _isRegistered = false;
    /// It wanted to register before there was a manager.
    bool _registerNeeded = false;
};

} // namespace glimmer
