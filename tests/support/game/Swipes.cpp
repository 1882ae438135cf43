/*
 * Drags a list until the wanted element is within reach, looking before each swipe and letting the
 * game run for a second after it. Both searches are bounded and answer null when they run out.
 */
#include "support/game/Swipes.h"

#include "support/Finger.h"
#include "support/Stepping.h"
#include "ui/lobby/carousel/LobbyCarouselView.h"

#include <cmath>

namespace glimmer::test {

Ref<GameObject> SwipeToTheCarouselsCard(std::string_view kind) {
    const Ref<LobbyCarouselView> carousel = FindView<LobbyCarouselView>();
    const auto inTheMiddle = [&]() -> Ref<GameObject> {
        for (const Ref<GameObject>& card : FindAll(kind)) {
            // A card counts as centred when it lies less than 50 units to either side of the
            // carousel's own position.
            if (std::abs(card->WorldRect().Center().X - carousel->WorldPosition().X) < 50) {
                return card;
            }
        }
        return nullptr;
    };
    // Goes one round past the item count: 3 items allow four looks. Without a carousel the loop is
    // skipped, so the lambda never reads a null one.
    for (int swipes = 0; carousel && swipes <= carousel->GetItemCount(); ++swipes) {
        if (const Ref<GameObject> card = inTheMiddle()) {
            return card;
        }
        const Vector2 right = carousel->WorldPosition() + Vector2{330, 0};
        // Runs from 330 right of the centre to 312 left of it, with two single-unit steps last so
        // that the finger is slow when it lifts.
        Drag({right, right - Vector2{640, 0}, right - Vector2{641, 0}, right - Vector2{642, 0}});
        RunFor(1s);
    }
    return nullptr;
}

Ref<GameObject> SwipeToInTheShop(std::string_view path) {
    constexpr int MostSwipes = 12;
    for (int swipe = 0; swipe < MostSwipes; ++swipe) {
        if (const Ref<GameObject> found = Find(path); found && CanTouch(*found)) {
            return found;
        }
        // Slowly at its end, so that the list does not fly on past it.
        const Rect list = WaitFor("ShopDialog/list").WorldRect();
        // The finger travels a third of the list's height: 200 units on a list 600 high.
        const Vector2 from = list.Center() - Vector2{0, list.Size.Y / 6};
        const Vector2 to = list.Center() + Vector2{0, list.Size.Y / 6};
        Drag({from, to, to + Vector2{0, 1}, to + Vector2{0, 2}});
        RunFor(1s);
    }
    return nullptr;
}

} // namespace glimmer::test
