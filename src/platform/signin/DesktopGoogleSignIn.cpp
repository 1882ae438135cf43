/*
 * Signs in the desktop's user in place of Google's plugin, a frame after the call, provided that
 * `Configure` has been called.
 */
#include "common/Guid.h"
#include "engine/core/Waits.h"
#include "platform/StandIn.h"
#include "platform/signin/DesktopUser.h"
#include "platform/signin/GoogleSignIn.h"

namespace glimmer {
namespace {

class DesktopGoogleSignIn final : public Object, public GoogleSignIn {
public:
    void Configure(std::string) override { _hasConfigured = true; }
    bool HasConfigured() const override { return _hasConfigured; }

    Task<std::optional<User>> SignIn() override {
        co_await NextFrame();
        // Checked after the wait, so the error reaches the caller through the awaited task, and a
        // `Configure` that comes during the wait still counts.
        if (!_hasConfigured) {
            throw Error("DeveloperError", "The plugin has not been configured");
        }
        // `AuthCode` is new at each sign-in.
        co_return User{.Email = DesktopUser::Email,
                       .IdToken = DesktopUser::TokenFor("google"),
                       .AuthCode = NewGuid(),
                       .DisplayName = DesktopUser::FullName};
    }

private:
    bool _hasConfigured = false;
};

} // namespace

GoogleSignIn& GoogleSignIn::Current() {
    return Installed ? *Installed : StandIn<DesktopGoogleSignIn>();
}

} // namespace glimmer
