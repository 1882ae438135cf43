/*
 * Lays the packaged team emblems out in one grid, each loaded as an asset into its own slot and
 * stretched to fill it.
 */
#include "base/AssetManager.h"
#include "base/ServiceLocator.h"
#include "gallery/Gallery.h"
#include "services/social/teams/TeamEmblems.h"

namespace glimmer::test {
namespace {

TEST_F(Gallery, TeamEmblems) {
    // Twelve slots in three columns make four rows; the loop finds them by name, from emblem0 to
    // emblem11.
    ShowLayout(R"(Sky {
        Grid {
            anchors.centerIn: parent; columns: 3; spacing: 90
            Repeater { model: 12; Item { objectName: "emblem" + index; width: 220; height: 220 } }
        }
    })");
    int index = 0;
    for (const std::string_view name : TeamEmblems::Packaged()) {
        GameObject& slot = *Find(fmt::format("emblem{}", index++));
        const Ref<GameObject> emblem = ServiceLocator::AssetManager->CreateAsset(TeamEmblems::AssetPath(name), slot);
        ASSERT_TRUE(emblem) << name;
        emblem->StretchOverParent();
    }
}

} // namespace
} // namespace glimmer::test
