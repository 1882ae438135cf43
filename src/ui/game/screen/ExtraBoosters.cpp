/*
 * Offers extra boosters before the player's first turn and flies the chosen ones onto the board.
 * The offer waits for the overlay's result, refreshes the match and then animates whatever was
 * added. Choosing a random cell is a separate step that only builds the booster data and leaves
 * the board's slots unchanged. Callers pass the boosters already placed, so that no two share a
 * cell.
 */
#include "ui/game/GameScreenView.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "common/Containers.h"
#include "common/Random.h"
#include "content/KnownETs.h"
#include "player/Player.h"
#include "ui/game/board/ModifierLook.h"

namespace glimmer {
namespace {

constexpr float FadeSeconds = 0.25f;
constexpr float FlightSeconds = 1;

using Booster = game::ExtraBoosterModifierData;

// A cell is free if it has no modifier and no taken booster lies on it. With three cells of which
// the middle one has a modifier, and a taken booster on cell 0 of the same slot, the result is
// {2}.
std::vector<int> FreeCells(const ZorbickWordSlotData& slot, const std::vector<Booster>& taken) {
    std::vector<int> cells;
    for (int cell = 0; cell < std::ssize(slot.Modifiers); ++cell) {
        const auto liesHere = [&](const Booster& booster) {
            return booster.word_slot_index() == slot.WordIndex && booster.letter_slot_index() == cell;
        };
        if (slot.Modifiers[cell] == SlotModifier::None && std::ranges::none_of(taken, liesHere)) {
            cells.push_back(cell);
        }
    }
    return cells;
}

// The choices must not be empty. The result refers into the vector, so it must not outlive it.
template <class T>
const T& AnyOf(const std::vector<T>& choices) {
    return At(choices, Random::Shared().Next(static_cast<int>(choices.size())));
}

} // namespace

bool GameScreenView::ShouldOfferExtraBoosters() const {
    if (IsDailyChallenge() || IsTotalScoreEvent() || IsHighScoreEvent() || IsTeamHighScoreEvent() ||
        IsDuelJourneyMatch() || MyTurnCount() > 0 || !Feature::IsUnlocked(KnownETs::ExtraBoosterFeature)) {
        return false;
    }
    const game::MatchGamePlayer* const me = MyPlayer(_matchGameState.value());
    // Once a selection is recorded, the offer is not made again, even if no turn has been played
    // yet.
    return me && me->has_extra_booster_data() && !me->extra_booster_data().is_extra_booster_selected();
}

Task<> GameScreenView::ShowExtraBoosterSelection() {
    if (!ShouldOfferExtraBoosters()) {
        co_return;
    }
    const ScopeGuard action = BeginAction(GameScreenActionState::SelectinExtraBooster);
    const ExtraBoosterOverlayResult result = co_await Step(ExtraBoosterOverlay->ShowExtraBoosterChoice(this));
    RefreshMatch();
    if (!result.ExtraBoostersAdded.empty()) {
        co_await AnimateExtraBooster(result.ExtraBoostersAdded);
    }
}

// Draws a slot first and a cell second, so cells are not equally likely: with even draws over two
// slots having one and four free cells, the lone cell gets 1/2 and the others 1/8 each. Returns
// nullopt if no slot has room.
std::optional<Booster> GameScreenView::CreateExtraBoosterOnRandomSlot(LetterSlotModifier extraBoosterModifier,
                                                                      const std::vector<Booster>& taken) const {
    // Works on a copy, since full slots are erased from the list. Dropping them also ensures that
    // the cell draw below has something to choose from.
    std::vector<ZorbickWordSlotData> slots = _wordSlotData;
    std::erase_if(slots, [&taken](const ZorbickWordSlotData& slot) { return FreeCells(slot, taken).empty(); });
    if (slots.empty()) {
        return std::nullopt;
    }
    const ZorbickWordSlotData& slot = AnyOf(slots);
    Booster booster;
    booster.set_word_slot_index(slot.WordIndex);
    booster.set_letter_slot_index(AnyOf(FreeCells(slot, taken)));
    booster.set_slot_modifier(extraBoosterModifier);
    return booster;
}

Task<> GameScreenView::AnimateExtraBooster(std::vector<Booster> extraBoosters) {
    const Ref<GameObject> flights = GameObject::Create("extraBoosterFlights", *this);
    // Destroys the flights' parent however the coroutine ends, including an early exit from a
    // step.
    const ScopeGuard cleanUp([flights] {
        if (flights) {
            flights->Destroy();
        }
    });
    flights->StretchOverParent();
    for (const Booster& booster : extraBoosters) {
        // The booster's slot index is used as a position in MyWordSlots, so WordIndex must match
        // the board's order.
        const GameObject& cell = *Board->MyWordSlots[booster.word_slot_index()]->Cells[booster.letter_slot_index()];
        const ModifierLook look = LookOf(booster.slot_modifier());
        GameObject& flying = *ExtraBoosterFlyingObject.Instantiate(*flights);
        flying.SetSize(cell.Size());
        flying.Set("modifier", look.Name);
        flying.Set("text", look.Caption);
        flying.SetAlpha(0);
        // Awaited inside the loop, so boosters fly one after another: 0.25 s of fading, then 1 s
        // of moving and scaling together, makes 2.5 s for two.
        co_await Step(
            Sequence(flying)
                .Append(Tweens::Fade(flying, 1, FadeSeconds))
                .Append(Tweens::WorldPosition(flying, cell.WorldPosition(), FlightSeconds).SetEase(Ease::OutBounce))
                .Join(Tweens::Scale(flying, 1, FlightSeconds).SetEase(Ease::OutBounce))
                .Finished());
    }
    RefreshWordSlots(/*force=*/true);
}

} // namespace glimmer
