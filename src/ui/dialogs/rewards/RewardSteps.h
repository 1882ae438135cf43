#pragma once

#include <span>

#include "engine/core/Task.h"
#include "schema/grants.pb.h"

// Steps that the reward dialogs and overlays share.

namespace glimmer {

class GameObject;
class ResourceWidget;

/// Moves the first grant that matches to the front. The others keep their order.
template <class Predicate>
void MoveFirstToFront(std::vector<game::Grant>& grants, Predicate matches) {
    if (const auto found = std::ranges::find_if(grants, matches); found != grants.end()) {
        std::rotate(grants.begin(), found, found + 1);
    }
}

void MoveCoinsToFront(std::vector<game::Grant>& grants);
bool IsResourceGrantOf(const game::Grant& grant, int resourceEtid);
/// The gems that the grants pay together.
int GemsOf(std::span<const game::Grant> grants);
int GemsOf(const google::protobuf::RepeatedPtrField<game::Grant>& grants);

/// Flies a gem into the counter, which then counts up to the player's balance.
Task<> FlyCoinsToWidget(Ref<GameObject> from, Ref<ResourceWidget> coinWidget);

} // namespace glimmer
