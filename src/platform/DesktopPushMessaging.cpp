/*
 * Plays the push service on the desktop: the token comes from DesktopUser, and subscribing and
 * unsubscribing complete without effect. Current prefers an installed implementation.
 */
#include "engine/core/Waits.h"
#include "platform/PushMessaging.h"
#include "platform/StandIn.h"
#include "platform/signin/DesktopUser.h"

namespace glimmer {
namespace {

class DesktopPushMessaging final : public Object, public PushMessaging {
public:
    void SetTokenRegistrationOnInit(bool) override {}
    Task<std::string> GetToken() override { return CompletedTask(DesktopUser::TokenFor("push")); }

    Task<> RequestPermission() override {
        // Because of this wait TokenReceived is not raised inside the caller's own call, which
        // leaves it time to subscribe afterwards.
        co_await NextFrame();
        TokenReceived.Raise(co_await GetToken());
    }

    Task<> Subscribe(std::string) override { return CompletedTask(); }
    Task<> Unsubscribe(std::string) override { return CompletedTask(); }
};

} // namespace

PushMessaging& PushMessaging::Current() {
    return Installed ? *Installed : StandIn<DesktopPushMessaging>();
}

} // namespace glimmer
