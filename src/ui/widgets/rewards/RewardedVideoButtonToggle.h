#pragma once

#include "engine/ui/StateSwitch.h"

namespace glimmer {

/// Shows its `ready` object while a rewarded video can be watched, or with `canUseSkipIts` a ticket would be spent in
/// its place, and otherwise its `notReady` one, which explains itself when tapped. What `ready` says it pays with is
/// its `VideoPayment`'s.
class RewardedVideoButtonToggle final : public Behaviour {
public:
    void UpdateNow();

private:
    void Awake() override { UpdateNow(); }
    void Update() override;
    Task<> OnClickUnavailable();

    Element<> Ready{this, "ready", Presence::Optional};
    Element<> NotReady{this, "notReady", Presence::Optional};
    Tap _notReady{this, "notReady", &RewardedVideoButtonToggle::OnClickUnavailable, Presence::Optional};
    double _lastTick = 0;
};

} // namespace glimmer
