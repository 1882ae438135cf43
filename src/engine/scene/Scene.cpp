/*
 * Gives access to the canvas and replaces what stands on it, with the replacement put off through
 * the lifecycle's queue.
 */
#include "engine/scene/Scene.h"

#include "engine/core/UpdateManager.h"
#include "engine/internal/ItemNode.h"
#include "engine/internal/Lifecycle.h"
#include "engine/internal/Stage.h"
#include "engine/scene/Prefab.h"

namespace glimmer {

GameObject& Scene::Root() {
    return ItemNode::Of(Stage::Canvas()).Primary();
}

void Scene::Load(std::string path) {
    Lifecycle::DestroyLater([path = std::move(path)] {
        // Loaded before anything is cleared, so a missing or broken layout throws while the old
        // scene still stands.
        const Prefab layout = Prefab::Load(path);
        if (!layout) {
            throw LayoutError(fmt::format("There is no scene at {}", path));
        }
        Stage::Clear();
        UpdateManager::Instance().Clear();
        layout.Instantiate(Root());
    });
}

void Scene::RebuildLayouts() {
    PolishItems(Stage::Window());
}

} // namespace glimmer
