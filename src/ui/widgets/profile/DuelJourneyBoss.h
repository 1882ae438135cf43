#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"

namespace glimmer {

/// The portrait of a boss of the duel journey. Each boss's layout is a `BossPortrait` with its pictures and colour.
class DuelJourneyBoss final : public Behaviour {
public:
    /// An unknown boss shows neither its face nor its figures.
    void Setup(bool stats, bool unknown);
    void SetCharacter();
    void SetDefeatCount(int count);
    void SetFromEditor(const Sprite& character, const Sprite& background, Color frameColor);

private:
    Elements<Image> CharacterImages{this, "characterImages"};
    Elements<Image> BkgImages{this, "bkgImages"};
    Elements<Image> FrameImages{this, "frameImages"};
    Element<TextLabel> StatsDefeatText{this, "statsDefeatText", Presence::Optional};
    struct Look : LayoutStates<Look> {
        static constexpr State Unknown{"unknown"}, Plain{"normal"}, WithStats{"normal_stats"};
    };

    Switch<Look> StateSwitch{this, "stateSwitch"};
};

} // namespace glimmer
