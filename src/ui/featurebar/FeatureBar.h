#pragma once

#include "engine/scene/Element.h"
#include "engine/scene/PlacementWatch.h"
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
    /// Puts its resting place on the bottom edge of `place`, which a screen keeps free for it. Cheap to call each
    /// frame: it measures again only once either may have moved.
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
    /// What `LayOut` reads and writes. Found as the last layout left it, a layout would write nothing, so the bar lays
    /// itself out only in the frames in which a button showed, hid, resized or was moved, or the row resized.
    struct LayoutState {
        struct Shown {
            Vector2 Size;
            float Scale = 1;
            Vector2 Place;
            bool operator==(const Shown&) const = default;
        };
        /// Missing for a button that is hidden.
        std::vector<std::optional<Shown>> Buttons;
        float RowWidth = 0;
        float Spacing = 0;
        float Height = 0;
        bool operator==(const LayoutState&) const = default;
    };
    void ReadLayoutState(LayoutState& state) const;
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
    LayoutState _laidOut;
    /// Read each frame, and kept so that the reading allocates nothing.
    LayoutState _current;
    /// `LayOut`'s own, kept for the same reason.
    std::vector<Ref<GameObject>> _shown;
    std::vector<float> _widths;
    std::unique_ptr<PlacementWatch> _placeWatch;
    std::unique_ptr<PlacementWatch> _containerWatch;
};

} // namespace glimmer
