/*
 * Shows the banner, plays its clip, waits for the clip's length and hides the banner again.
 */
#include "ui/game/parts/GameBanner.h"

#include "engine/core/Waits.h"

namespace glimmer {

GLIMMER_SCRIPT(GameBanner);

Task<> GameBanner::Play(std::string text) {
    if (!text.empty()) {
        Set("text", text);
    }
    SetActive(true);
    Body->Play();
    co_await DelaySeconds(Body->Length());
    SetActive(false);
}

} // namespace glimmer
