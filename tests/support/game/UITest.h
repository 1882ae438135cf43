#pragma once

#include "support/Finger.h"
#include "support/game/CommandTest.h"

namespace glimmer::test {

/// A player with the real content and texts, and the canvases and managers that views need. No start-up, no services.
class UITest : public CommandTest {
protected:
    UITest();
    ~UITest() override;

    /// The sounds that were played, in order.
    std::vector<std::string> _sounds;
};

} // namespace glimmer::test
