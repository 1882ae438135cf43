/*
 * Stands in for Facebook's SDK with the desktop's user. Logins, initialization and requests finish
 * a frame after they are called, so that callers have to wait as they would for a real answer.
 * Both kinds of login draw on `UserToken`, which keeps the token and the user id in step.
 */
#include "common/HashUtils.h"
#include "engine/core/Waits.h"
#include "platform/StandIn.h"
#include "platform/signin/DesktopUser.h"
#include "platform/signin/FacebookSdk.h"

namespace glimmer {
namespace {

constexpr size_t UserIdHexDigits = 12;

FacebookSdk::AccessToken UserToken() {
    const std::string token = DesktopUser::TokenFor("facebook");
    // Turns the first 12 hex digits of the hash into a decimal id, so equal tokens give equal ids.
    // "0000000000ff" would give "255". Twelve digits are 48 bits, which fit a `long long`; 16
    // could overflow it and make `stoll` throw.
    return {token, std::to_string(std::stoll(HashUtils::SHA1(token).substr(0, UserIdHexDigits), nullptr, 16))};
}

class DesktopFacebookSdk final : public Object, public FacebookSdk {
public:
    Task<> Init(std::string, std::string) override {
        co_await NextFrame();
        _isInitialized = true;
    }

    bool IsInitialized() const override { return _isInitialized; }
    void ActivateApp() override {}

    Task<std::optional<AccessToken>> LogInWithReadPermissions(std::vector<std::string>) override {
        co_await NextFrame();
        co_return UserToken();
    }

    Task<std::string> LogInLimited(std::vector<std::string>, std::string) override {
        co_await NextFrame();
        const AccessToken token = UserToken();
        // Filled by the limited login alone; after the other kind `CurrentProfile` stays as it
        // was.
        _profile = {.UserId = token.UserId,
                    .Name = DesktopUser::FullName,
                    .FirstName = DesktopUser::GivenName,
                    .LastName = DesktopUser::FamilyName,
                    .Email = DesktopUser::Email};
        co_return token.TokenString;
    }

    std::optional<Profile> CurrentProfile() const override { return _profile; }

    Task<std::string> AppRequest(std::string) override {
        co_await NextFrame();
        // An answer with an empty list of recipients.
        co_return R"({"to":[]})";
    }

private:
    bool _isInitialized = false;
    std::optional<Profile> _profile;
};

} // namespace

FacebookSdk& FacebookSdk::Current() {
    return Installed ? *Installed : StandIn<DesktopFacebookSdk>();
}

} // namespace glimmer
