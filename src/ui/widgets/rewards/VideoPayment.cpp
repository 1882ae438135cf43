// What the tap of a video button pays with, for the button to say so before the tap.

#include "base/GameState.h"
#include "engine/ui/StateSwitch.h"
#include "events/ModelEventBus.h"
#include "monetization/ads/SkipItSpending.h"
#include "player/Player.h"

namespace glimmer {
namespace {

/// Shows its `paySwitch` in `skip_it` while a tap would spend an ad-skip ticket in place of the video, and in `video`
/// otherwise. It follows every command of the player, so that the button changes as soon as a ticket is spent,
/// bought or granted. With `canUseSkipIts` off, its button never spends one.
class VideoPayment final : public Behaviour {
    struct Pay : LayoutStates<Pay> {
        static constexpr State Video{"video"}, SkipIt{"skip_it"};
    };

    void Awake() override {
        Render();
        if (GameState::Player) {
            GameState::Player->Events().Subscribe<game::CommandProcessedModelEvent>(this, &VideoPayment::Render);
        }
    }

    void OnEnable() override { Render(); }

    void Render() {
        PaySwitch.Set(Setting<bool>("canUseSkipIts", true) && SpawnRewardedVideo::WouldSpendSkipIt() ? Pay::SkipIt
                                                                                                     : Pay::Video);
    }

    Switch<Pay> PaySwitch{this, "paySwitch"};
};

GLIMMER_SCRIPT(VideoPayment);

} // namespace
} // namespace glimmer
