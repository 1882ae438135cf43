#pragma once

#include "base/MuteSwitchDetectorQuillfenWrapper.h"
#include "engine/scene/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace glimmer {

/// The directory of the first scene's fixed objects. The canvases are listed from the back to the front.
class SceneBindings final : public Behaviour {
public:
    static constexpr std::string_view AssetPath = "SceneElements/SceneBindings";

    /// Missing until the first scene exists.
    static inline Ref<SceneBindings> Instance;

    struct FTUEUIBindings {
        Behaviour* Owner;
        Element<> BaseCanvas{Owner, "ftueCanvas"};
        Element<> ClickCatch{Owner, "ftueClickCatch"};
        Element<> HighlightContainer{Owner, "highlightContainer"};
        Element<> HighlightStage{Owner, "highlightStage"};
        Element<> SpotlightStage{Owner, "spotlightStage"};
        Element<> SpotlightRect{Owner, "spotlightRect"};
        Element<Image> SpotlightImage{Owner, "spotlightImage"};
        Elements<> SpotlightTopBottom{Owner, "spotlightTopBottom"};
        Elements<Image> SpotlightEdgeImages{Owner, "spotlightEdges"};
        Element<TextLabel> FTUEDebugText{Owner, "ftueDebugText"};
    };

    struct UIBindings {
        Behaviour* Owner;
        Element<> Root{Owner, "uiRoot"};
        Element<> BackgroundCanvas{Owner, "backgroundCanvas"};
        Element<> SceneCanvas{Owner, "sceneCanvas"};
        Element<> HUDCanvas{Owner, "hudCanvas"};
        Element<> FeatureBarCanvas{Owner, "featureBarCanvas"};
        Element<> DialogCanvas{Owner, "dialogCanvas"};
        Element<> AdBarCanvas{Owner, "adBarCanvas"};
        FTUEUIBindings FTUE{Owner};
        Element<> SystemCanvas{Owner, "systemCanvas"};
    };

    struct MiscBindings {
        Behaviour* Owner;
        Element<MuteSwitchDetectorQuillfenWrapper> MuteDetector{Owner, "muteDetector", Presence::Optional};
    };

    UIBindings UI{this};
    MiscBindings Misc{this};

    /// Lies right over the background canvas, and blurs what is on it.
    Element<Blur> BlurOverlay{this, "blurOverlay"};

private:
    void Awake() override { Instance = this; }
};

} // namespace glimmer
