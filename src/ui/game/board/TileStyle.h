#pragma once

#include "engine/scene/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace glimmer {

/// What is printed on a tile, whatever its look: the letter, its points and the marks of a joker.
class TileFace final : public Behaviour {
public:
    /// The letter of a joker that stands for none yet.
    static constexpr const char* UnchosenJoker = "?";

    void Render(const std::string& letter, int points, bool isJoker);
    void HidePoints() { LetterPointsText->SetActive(false); }

private:
    Element<TextLabel> LetterText{this, "letter"};
    Element<TextLabel> LetterPointsText{this, "points"};
    Element<> JokerImageLarge{this, "jokerLarge"};
    Element<> JokerImageSmall{this, "jokerSmall"};
};

/// A cosmetic look of a tile: a picture, a decoration for each upgrade, and a shine.
class TileStyle final : public Behaviour {
public:
    /// A new one under `parent` for the template of a style. Its asset is a picture or a layout of this class.
    static Ref<TileStyle> Spawn(int tileId, GameObject& parent);

    /// Level 1 has no decoration, and each further level one more.
    void SetupTile(int tileLevel);
    void ToggleUpgrades(bool on);

    void Render(const std::string& letter, int points, bool isJoker) { _face->Render(letter, points, isJoker); }
    void HidePoints() { _face->HidePoints(); }
    void ToggleLockedObjects(bool locked);

    void IncreaseShiny() { Set("eager", true); }
    void ResetShiny() { Set("eager", false); }

private:
    Element<Image> TileSprite{this, "sprite"};
    Element<TileFace> _face{this, "face"};
    Elements<> Upgrades{this, "upgrades"};
    Elements<> HideWhenLocked{this, "hideWhenLocked"};
    int _level = 1;
};

} // namespace glimmer
