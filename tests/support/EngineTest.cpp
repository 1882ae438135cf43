/*
 * Gives engine tests their own assets and log checks. Files are written to an asset folder inside
 * the scratch folder and layouts are loaded from there as prefabs. Error lines that a test has not
 * taken by its end fail it.
 */
#include "support/EngineTest.h"

#include "engine/core/Paths.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"

#include <fstream>

namespace glimmer::test {

void EngineTest::TearDown() {
    EXPECT_THAT(_sandbox.Errors(), testing::IsEmpty()) << "Unexpected error lines";
}

bool EngineTest::Logged(std::string_view text) const {
    return std::ranges::any_of(_sandbox.Entries(),
                               [&](const LogEntry& entry) { return entry.Message.find(text) != text.npos; });
}

void EngineTest::AddAsset(std::string_view path, std::string_view contents) {
    const auto folder = ScratchFolder() / "assets";
    std::filesystem::create_directories((folder / path).parent_path());
    std::ofstream(folder / path, std::ios::binary) << contents;
    Paths::SetExtraAssetFolder(folder);
}

GameObject& EngineTest::ShowLayout(std::string_view qml) {
    static int count = 0;
    // The count lasts for the whole process, so two layouts never share a path, even across tests:
    // Test1/Layout, then Test2/Layout.
    const std::string path = fmt::format("Test{}/Layout", ++count);
    AddAsset(path + ".qml", fmt::format("import Kit\n{}", qml));
    GameObject& root = *Prefab::Load(path).Instantiate(Scene::Root());
    RunFrames();
    return root;
}

} // namespace glimmer::test
