#pragma once

#include "engine/scene/Element.h"
#include "engine/ui/TextLabel.h"

namespace game {
class FeatureTeaser;
}

namespace glimmer {

/// What a teaser button says of a feature that is still to come.
struct FeatureTeaserText {
    std::string Name;
    std::string UnlockLine;
};

/// A feature, daily bonus or tutorial script of a teaser counts as unlocked once the player has it. A template of
/// none of these kinds counts as unlocked too.
bool IsTeaserTargetUnlocked(int etid);

/// The level at which the teaser's target opens, or 0 when nothing says so.
int TeaserUnlockLevel(const game::FeatureTeaser& teaser);
/// The games that the player has still to finish before the teaser's target opens, or 0 when nothing says so. The
/// game's features open by games rather than by levels, and a teaser says so where no level is named.
int TeaserGamesToGo(const game::FeatureTeaser& teaser);

/// The first teaser of the list whose target is not unlocked yet but can open for the player, or null.
const game::FeatureTeaser* FirstLockedTeaser(const google::protobuf::RepeatedPtrField<game::FeatureTeaser>& teasers);

FeatureTeaserText DescribeTeaser(const game::FeatureTeaser& teaser);

/// One of the two buttons of the teaser display.
class FeatureTeaserButton final : public Behaviour {
public:
    /// Hides the button for none.
    void Render(const game::FeatureTeaser* teaser);

private:
    Element<TextLabel> NameLabel{this, "nameLabel"};
    Element<TextLabel> UnlockLabel{this, "unlockLabel"};
};

/// Shows the player the next feature to look forward to, and a later one to aspire to.
class FeatureTeaserHUD final : public Behaviour {
public:
    /// Fills the buttons, and shows them at once or leaves them transparent.
    void Init(bool visible);
    /// Fills the buttons and fades them in, the second half a second after the first.
    Task<> FadeIn(float baseDelay);

    bool IsPrimaryShown() const { return PrimaryButton->ActiveSelf(); }
    bool IsAspirationShown() const { return AspirationButton->ActiveSelf(); }

private:
    void Fill();
    static Task<> FadeButton(Ref<FeatureTeaserButton> button, float delay);

    Element<FeatureTeaserButton> PrimaryButton{this, "primaryButton"};
    Element<FeatureTeaserButton> AspirationButton{this, "aspirationButton"};
};

} // namespace glimmer
