#pragma once

#include "engine/scene/Element.h"
#include "ui/featurebar/FeatureBarButtons.h"

#include <limits>
#include <optional>

namespace game {
class EntityTemplate;
}

namespace glimmer {

/// The row of feature buttons along the lobby's HUD. Start-up makes one a run, on the feature-bar canvas, and keeps it
/// in `GameState::FeatureBar`. It holds the buttons that features offer (`FeatureBarButtons`), each in its slot's place
/// and shown while its feature is there for the player, and refreshes them after every command and twice a second.
/// Its format follows the window's shape, and it starts hidden.
class FeatureBar final : public Behaviour {
public:
    /// Once, right after it is made: makes the offered buttons and starts listening.
    void Init();

    void SetHidden(bool hidden);
    void HideImmediate() { SetHidden(true); }
    void ShowImmediate() { SetHidden(false); }
    /// Puts its resting place on the bottom edge of `place`, which a screen keeps free for it.
    void StandOn(const GameObject& place);
    /// Slides out of sight below the screen, and is hidden once there. A slide does not stop a running one.
    Task<> HideAnimated();
    /// Is shown at once, and slides back into its place.
    Task<> ShowAnimated();

    /// Decides which buttons that the bar governs are shown, and whether the bar is.
    void UpdateFeatureVisibility();
    /// Refreshes every button.
    void UpdateFeatures();

    bool IsHidden() const { return _hidden; }
    /// Whether anything of it is on screen.
    bool IsShowing() const;
    /// Squat windows get the wide format, tall ones the thin format.
    bool IsWideFormat() const { return _isWide; }
    /// The button made for the slot, missing when no feature offered one.
    Ref<GameObject> Button(FeatureBarSlot slot) const;
    /// How much of the screen's height it takes above its bottom edge, while it shows: more when its buttons take two
    /// rows.
    float Height() const;

private:
    struct MadeButton {
        FeatureBarButton Offer;
        Ref<GameObject> Object;
    };

    void Update() override;
    void MakeButtons();
    void ApplyFormat();
    void KeepOrder();
    /// Puts the shown buttons side by side, each row centred, in a second row when one would shrink them too far.
    void LayOut();
    void UpdateVisuals();
    void OnCommandProcessed();
    void OnBeforeUXScriptStarted(const game::EntityTemplate& script);
    void OnBeforeUXScriptEnded(const game::EntityTemplate& script);

    Element<> Visuals{this, "visuals"};
    Element<> Container{this, "container"};
    Element<> Row{this, "buttonRow"};
    Element<> WideFormat{this, "wideFormat"};
    Element<> ThinFormat{this, "thinFormat"};
    std::vector<MadeButton> _buttons;
    /// Their objects, in the order of their slots.
    std::vector<Ref<GameObject>> _order;
    Vector2 OriginalPosition;
    double _lastTick = std::numeric_limits<double>::lowest();
    bool _hidden = true;
    bool _isWide = false;
    bool _isFormatKnown = false;
    bool _isLayoutFrozen = false;
    float _spacing = 0;
    struct Format {
        float AspectRatioPivot = 0;
        float ThickSpacing = 0;
        float ThinSpacing = 0;
        float RowSpacing = 0;
        /// The container's, with one row of buttons.
        float OneRowHeight = 0;
    };
    std::optional<Format> _format;
};

} // namespace glimmer
