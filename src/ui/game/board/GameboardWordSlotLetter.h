#pragma once

#include "engine/animation/Animator.h"
#include "engine/scene/LayoutState.h"
#include "game/ZorbickWordSlotData.h"
#include "ui/game/board/GameLetter.h"

namespace glimmer {

/// One square of a row: its multiplier, the preview of a staged letter, a collectable, and the tile scored on it.
class GameboardWordSlotLetter final : public Behaviour {
public:
    struct Content {
        std::string Letter;
        bool IsScored = false;
        int Points = 0;
        LetterSlotModifier Modifier = SlotModifier::None;
        bool IsExtraBoosterModifier = false;
        std::optional<game::AssetRef> CollectableIcon;
        CollectableType Collectable = CollectableType::None;

        bool operator==(const Content& other) const;
    };

    /// While a letter lands, the cell's content is lifted under `gameLetterParent`, above the other cells.
    void Init(std::int64_t owner, GameObject& gameLetterParent, GameBoardHost& screen);
    /// Writes only when the content differs from what the cell shows: each letter staged renders every open row again.
    void Render(Content content);

    /// Flies a letter of the opponent's in from `flyStart`, and scores it.
    Task<> FlyTheirLetter(Ref<GameObject> flyStart, float startScale, float flyDuration, std::string letter,
                          int letterPoints, float duration);
    /// Scores the letter that it shows.
    Task<> PlayLetterScored(float delay, float duration);
    Task<> PlaySeasonalAchievementScoreAnim();

    Element<GameLetter> Tile{this, "tile"};

private:
    /// The layout's `status`.
    struct Status : LayoutStates<Status> {
        static constexpr State Empty{"empty"}, Preview{"preview"}, Scored{"scored"};
    };

    void RenderCollectableIcon();
    void ShowScoredTile();
    void RaiseModifierBadge();
    void ResetModifierAnims();
    void OnTapped();
    void OnTileEquipped();

    Element<> Container{this, "container"};
    Element<TextLabel> LetterPreview{this, "letterPreview"};
    Element<TextLabel> PointsPreview{this, "pointsPreview"};
    Element<> ModifierBadge{this, "badge"};
    Element<Animator> PlacedLetterWaveAnimation{this, "wave"};
    Element<> CollectableContainer{this, "collectable"};
    Element<> CollectableIcon{this, "collectableIcon"};
    Element<Animator> CollectableAnimator{this, "collectable"};
    Tap _container{this, "container", &GameboardWordSlotLetter::OnTapped};

    std::int64_t _owner = GameLetter::NoOwner;
    Ref<GameBoardHost> _gameScreenView;
    Ref<GameObject> _reParent;
    Content _content;
    /// Whether the cell shows `_content` as `Render` draws it, and not as a landing letter or a collectable left it.
    bool _isRendered = false;
};

} // namespace glimmer
