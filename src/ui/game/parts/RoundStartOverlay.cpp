/*
 * Announces a round with a title and a row of multiplier tiles centred on x = 0. Display places
 * the tiles for the previous round and slides the row one step to the new one; the first round has
 * nothing to slide from and simply waits. Update derives each tile's alpha from its position, so
 * tiles fade as they move without a tween of their own.
 */
#include "ui/game/parts/RoundStartOverlay.h"

#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "base/localization/Loc.h"
#include "common/Culture.h"
#include "common/ProtoContainers.h"
#include "engine/animation/Tween.h"
#include "engine/core/Waits.h"
#include "schema/tuning_match.pb.h"

namespace glimmer {

GLIMMER_SCRIPT(RoundStartOverlay);

Task<> RoundStartOverlay::Display(const game::ZorbickBoardComponent& board, int round, int totalRounds) {
    ServiceLocator::Sound->PlayClip("RoundStart");
    RoundText->SetText(round < totalRounds ? Loc::alize("round_start_title", {{"round", FormatGrouped(round)},
                                                                              {"total", FormatGrouped(totalRounds)}})
                                           : Loc::alize("round_start_title_final"));
    BottomText->SetActive(round > 1);
    PlaceRoundTiles(board, round, totalRounds);
    SetActive(true);
    // The board is read before this point only, so the returned task does not depend on the
    // reference.
    return round > 1 ? AnimateNextRound() : DelaySeconds(Setting<float>("firstRoundWaitTime"));
}

float RoundStartOverlay::Pitch() const {
    return Setting<float>("tileWidth") + Setting<float>("tileSpacing");
}

float RoundStartOverlay::Swell() const {
    // With widths of 100 and 140 this gives 10.
    return (Setting<float>("tileActiveWidth") - Setting<float>("tileWidth")) / 4;
}

// From the second round on, the previous round's tile starts in the middle.
void RoundStartOverlay::PlaceRoundTiles(const game::ZorbickBoardComponent& board, int round, int totalRounds) {
    // Round 1 is its own middle; round 3 starts with tile 2 there.
    const int middle = std::max(round - 1, 1);
    for (int tileRound = 1; GameObject * tile : RoundContainers) {
        const float* const multiplier = FindOrNull(board.turn_letter_multiplier(), tileRound);
        // For round 3, tiles 1 and 2 get no extra room, tile 3 gets one swell and tile 4 two. The
        // slide takes off one pitch and one swell, which leaves tile 3 at 0 and tiles 2 and 4
        // equally far from it.
        const int swells = tileRound <= middle ? 0 : tileRound == round || round == 1 ? 1 : 2;
        // A slide left from an earlier round would pull the tile away from its new place.
        Tweens::Kill(*tile);
        tile->SetActive(multiplier && tileRound <= totalRounds);
        tile->Set("current", tileRound == round);
        tile->Set("text", multiplier ? FormatTimes(*multiplier) : "");
        // The round number advances inside this expression, so it has to stay the last use of it
        // in the loop.
        tile->SetAnchoredPosition(
            {Pitch() * static_cast<float>(tileRound++ - middle) + Swell() * static_cast<float>(swells), 0});
    }
}

void RoundStartOverlay::Update() {
    const float shown = Pitch() + Swell();
    const float gone = 2 * Pitch();
    for (GameObject* tile : RoundContainers) {
        // With a pitch of 110 and a swell of 10, a tile is opaque up to 120 from the middle, half
        // faded at 170 and gone at 220. The pitch must exceed the swell, since their difference is
        // the divisor.
        tile->SetAlpha(std::clamp((gone - std::abs(tile->AnchoredPosition().X)) / (gone - shown), 0.0f, 1.0f));
    }
}

Task<> RoundStartOverlay::AnimateNextRound() {
    co_await DelaySeconds(Setting<float>("beforeAnimateWaitTime"));
    for (GameObject* tile : RoundContainers) {
        Tweens::AnchoredX(*tile, tile->AnchoredPosition().X - Pitch() - Swell(),
                          Setting<float>("roundAnimationDuration"));
    }
    // The slides are not awaited, so this wait runs from their start and not from their end.
    co_await DelaySeconds(Setting<float>("afterAnimateWaitTime"));
}

} // namespace glimmer
