/*
 * Fills a boss portrait from properties of its own layout: two sprite paths and a frame colour.
 * `Setup` draws them and then picks the visual state. `SetFromEditor` writes the same properties,
 * which `SetCharacter` reads the next time it runs.
 */
#include "ui/widgets/profile/DuelJourneyBoss.h"

#include "ui/helpers/SafeSet.h"

namespace glimmer {

GLIMMER_SCRIPT(DuelJourneyBoss);

void DuelJourneyBoss::Setup(bool stats, bool unknown) {
    SetCharacter();
    // `unknown` wins: with both flags true the state is `Unknown`.
    StateSwitch.Set(unknown ? Look::Unknown : stats ? Look::WithStats : Look::Plain);
}

void DuelJourneyBoss::SetCharacter() {
    SafeSetSprite(CharacterImages, Sprite::Load(Get<std::string>("characterSprite")));
    SafeSetSprite(BkgImages, Sprite::Load(Get<std::string>("bkgSprite")));
    SafeSetColor(FrameImages, Get<Color>("frameColor"));
}

void DuelJourneyBoss::SetDefeatCount(int count) {
    SafeSetText(StatsDefeatText, std::to_string(count));
}

void DuelJourneyBoss::SetFromEditor(const Sprite& character, const Sprite& background, Color frameColor) {
    Set("characterSprite", character.Path());
    Set("bkgSprite", background.Path());
    Set("frameColor", frameColor);
}

} // namespace glimmer
