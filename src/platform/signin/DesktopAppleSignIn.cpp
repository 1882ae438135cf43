/*
 * Signs in the desktop's user in place of Apple's plugin. A login waits in a list until the next
 * `Update` completes it.
 */
#include "platform/StandIn.h"
#include "platform/signin/AppleSignIn.h"
#include "platform/signin/DesktopUser.h"

namespace glimmer {
namespace {

class DesktopAppleSignIn final : public AppleSignIn {
public:
    bool IsCurrentPlatformSupported() const override { return true; }
    Task<Outcome> LoginWithAppleId() override { return _waitingLogins.emplace_back().GetTask(); }

    void Update() override {
        // The list is emptied before any login completes, so that a login started in response
        // can't disturb this loop and waits for the next `Update`.
        for (const Promise<Outcome>& login : std::exchange(_waitingLogins, {})) {
            login.SetResult(AppleIdCredential{DesktopUser::TokenFor("apple"),
                                              PersonName{DesktopUser::GivenName, DesktopUser::FamilyName}});
        }
    }

private:
    std::vector<Promise<Outcome>> _waitingLogins;
};

} // namespace

AppleSignIn& AppleSignIn::Current() {
    return Installed ? *Installed : StandIn<DesktopAppleSignIn>();
}

} // namespace glimmer
