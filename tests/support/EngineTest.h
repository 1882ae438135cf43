#pragma once

#include "support/Sandbox.h"
#include "support/Stepping.h"

#include <gmock/gmock.h>

namespace glimmer {
class GameObject;
}

namespace glimmer::test {

/// The base of every fixture that needs the engine. An error line that the test did not take fails it.
class EngineTest : public testing::Test {
protected:
    void TearDown() override;

    /// Takes the error lines that contain the text, and tells whether there were any: `EXPECT_TRUE(TookError("..."))`.
    [[nodiscard]] bool TookError(std::string_view text) { return _sandbox.TakeErrors(text) > 0; }

    /// Whether a line of any level contains the text.
    bool Logged(std::string_view text) const;

    const std::filesystem::path& ScratchFolder() const { return _sandbox.Folder(); }

    /// Packages a file for this test alone.
    void AddAsset(std::string_view path, std::string_view contents);

    /// Puts a layout on the canvas, given as the QML after its imports.
    GameObject& ShowLayout(std::string_view qml);

    Sandbox _sandbox;
};

} // namespace glimmer::test
