#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"

#include <string>

namespace glimmer {

/// Where a hub's layout takes the layouts that features offer it: a `Place` marker of the kit, among the elements of a
/// row, a column or any item of the hub's layout. What is made at a place stands right after the marker, and after
/// what was made there before, so a row lays it out where the marker stands, in the order in which it was made.
///
///     // HomeTab.qml: the top-left pill stands before the tile.
///     Row { Place { id: topLeftPills } Pressable { id: tileButton } }
///
///     // The feature's offer names its own layout, which the hub makes at the place.
///     HomeTopLeftPills.Offer("Temple", {.Layout = "UI/Temple/TempleHudButton", .TryShow = ...});
class Place final {
public:
    explicit Place(GameObject& marker) : _marker(&marker) {}

    /// Makes the layout at `path` here, bound and awake, its root given `properties` first. Null, and an error line,
    /// if it could not be made.
    Ref<GameObject> Make(const std::string& path, const Prefab::Properties& properties = {});
    /// The next layout stands right after `made`, one that was made here before (or right after the marker, given
    /// null): a layout that is made later than those beside it stands where it would have, made in their order.
    Place& After(const Ref<GameObject>& made) {
        _last = made;
        return *this;
    }

private:
    Ref<GameObject> _marker;
    Ref<GameObject> _last;
};

} // namespace glimmer
