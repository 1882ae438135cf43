#include "engine/core/Paths.h"
#include "engine/scene/Prefab.h"
#include "support/game/JourneyTest.h"
#include "ui/framework/SceneBindings.h"

namespace glimmer::test {
namespace {

/// The kit is left out: its pieces are loaded through the layouts that are made of them.
std::vector<std::string> EveryLayout() {
    const auto assets = Paths::ProjectFolder() / "assets";
    std::vector<std::string> paths;
    for (const auto& file : std::filesystem::recursive_directory_iterator(assets)) {
        const std::string path = file.path().lexically_relative(assets).replace_extension();
        if (file.path().extension() == ".qml" && !path.starts_with("Kit/")) {
            paths.push_back(path);
        }
    }
    std::ranges::sort(paths);
    return paths;
}

using Layouts = JourneyTest;

TEST_F(Layouts, EveryOneLoadsWithoutAWarningOrAnUnboundElement) {
    Start();
    for (const std::string& path : EveryLayout()) {
        SCOPED_TRACE(path);
        const Ref<SceneBindings> bindings = SceneBindings::Instance;
        EXPECT_NO_THROW(Prefab::Load(path).Instantiate(Scene::Root())->DestroyImmediate());
        SceneBindings::Instance = bindings;
        _sandbox.TakeErrors("Duplicate highlightable"); // The copy of a screen that is on show repeats its keys.
        EXPECT_EQ(_sandbox.TakeErrors(""), 0);
    }
}

} // namespace
} // namespace glimmer::test
