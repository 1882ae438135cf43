#pragma once

#include "support/game/UITest.h"

namespace glimmer::test {

/// Each test of this fixture puts one view on screen, filled with believable data, and is named after the view's
/// class. It fails on any error line like every other test; `scripts/gallery` also has it leave a picture.
class Gallery : public UITest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// A further picture, of this very moment, named "<test>-<suffix>".
    void Picture(std::string_view suffix);
};

} // namespace glimmer::test
