/*
 * Runs the linked tests while one offscreen engine stays alive.
 */
#include "engine/Engine.h"

#include <gmock/gmock.h>

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    const glimmer::Engine engine(glimmer::Engine::Display::Offscreen);
    return RUN_ALL_TESTS();
}
