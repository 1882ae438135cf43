/*
 * Checks the account commands without sending anything: each command is built as a plain struct,
 * its PostBody is read as JSON, and made-up answers are handed to its ParseResponse. The first
 * test compares the order of the keys and the form of the tokens, the second looks at the
 * credentials that a login and a new account send, and the third at what a result holds after a
 * full, an odd or an empty answer. The tests share only the fixture's static helpers, so none
 * depends on another having run.
 */
#include "services/account/IdentityCommands.h"

#include "support/game/GameTest.h"

#include <string>
#include <vector>

namespace glimmer::test {
namespace {

using testing::ElementsAreArray;

class IdentityCommands : public GameTest {
protected:
    // Reads the keys in the order in which the body yields them. The comparison below relies on
    // Json keeping the order of insertion; a container that sorts its keys would put appId before
    // credentials and fail.
    static std::vector<std::string> Keys(const Json& body) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : body.items()) {
            keys.push_back(key);
        }
        return keys;
    }

    // The game token is empty on purpose: a body made from this session must then carry
    // GameSessionToken as null, while the user token goes as it stands.
    static ServiceSession Guest() {
        return {.AppId = 98, .GameSessionToken = "", .UserSessionToken = "user", .AppVersion = "1.2.3"};
    }
};

// The service reads each body by the keys that it expects in this order; a token that is not there goes as null, or
// not at all where the service takes its absence for "none".
TEST_F(IdentityCommands, EachBodyCarriesItsKeysInOrderAndTheTokensAsTheServiceReadsThem) {
    struct Case {
        const char* Action;
        Json Body;
        std::vector<std::string> Keys;
    };
    const std::vector<std::string> device{"deviceId", "platform", "deviceModel"};
    // Puts the three device keys before the command's own, so credentials and appId become
    // deviceId, platform, deviceModel, credentials, appId.
    const auto with = [&device](std::vector<std::string> keys) {
        keys.insert(keys.begin(), device.begin(), device.end());
        return keys;
    };
    const std::vector<std::string> session{"DeviceId", "Platform", "DeviceModel", "AppVersion"};
    // What a command adds stands in the middle, since these bodies end with both tokens: AdId
    // alone gives the four session keys, AdId, GameSessionToken and UserSessionToken, seven in
    // all.
    const auto withSession = [&session](std::vector<std::string> keys) {
        keys.insert(keys.begin(), session.begin(), session.end());
        keys.insert(keys.end(), {"GameSessionToken", "UserSessionToken"});
        return keys;
    };
    // Rows that share an action show what adds a key: a SessionToken adds sessionToken to a login,
    // an email adds confirmEmailTemplateId to a new account, and an ImpersonateId of 4 is sent
    // while -4 is left out.
    for (const auto& [action, body, keys] : std::vector<Case>{
             {"Login", LoginToAccountCommand{.AppId = 98, .Email = "a@b.c", .Password = "p"}.PostBody(),
              with({"credentials", "appId"})},
             {"Login", LoginToAccountCommand{.AppId = 98, .DeviceId = "key", .SessionToken = "user"}.PostBody(),
              with({"sessionToken", "credentials", "appId"})},
             {"CreateAccount", CreateUserAccountCommand{.AppId = 98}.PostBody(),
              with({"appVersion", "experimentState", "credentials", "appId"})},
             {"CreateAccount", CreateUserAccountCommand{.AppId = 98, .Email = "a@b.c", .Password = "p"}.PostBody(),
              with({"appVersion", "experimentState", "confirmEmailTemplateId", "credentials", "appId"})},
             {"CreateGameAccount", CreateGameAccountCommand{.AppId = 98}.PostBody(),
              with({"sessionToken", "appVersion", "appId", "experimentState"})},
             {"AttachCredentials", AttachCredentialsCommand{.AppId = 98}.PostBody(),
              with({"appId", "sessionToken", "credentials"})},
             {"ChangePasswordWithToken", ChangePasswordWithTokenCommand{.Token = "t", .Hash = "h"}.PostBody(),
              with({"token", "hash", "password", "appId"})},
             {"RefreshAccount",
              RefreshAccountCommand{.AppId = 98, .ImpersonateId = -4}.PostBody(),
              {"sessionToken", "appId", "experimentState"}},
             {"RefreshAccount",
              RefreshAccountCommand{.AppId = 98, .ImpersonateId = 4}.PostBody(),
              {"sessionToken", "appId", "experimentState", "impersonateId"}},
             {"AppleConnect", AppleAccountConnectCommand{Guest(), "auth"}.PostBody(),
              withSession({"AppId", "AuthToken"})},
             {"GoogleConnect", GoogleAccountConnectCommand{Guest(), "auth", "code"}.PostBody(),
              withSession({"AppId", "AuthToken", "AuthCode"})},
             {"FacebookConnect", FacebookAccountConnectCommand{Guest(), "auth", 77}.PostBody(),
              withSession({"AppId", "AuthToken", "FacebookUserId"})},
             {"BindAdId", BindAdjustIdToPlayerCommand{Guest(), "ad"}.PostBody(), withSession({"AdId"})},
             {"BindAdvertisingId", BindAdvertisingIdToPlayerCommand{Guest(), "ad"}.PostBody(),
              withSession({"AdvertisingId"})},
             {"DeleteAccount", DeleteUserAccountCommand{Guest()}.PostBody(), withSession({"AppId"})},
         }) {
        SCOPED_TRACE(body.dump());
        EXPECT_THAT(Keys(body), ElementsAreArray(keys)) << action;
        // Only the second login is given a token, so the other bodies with this key must hold null
        // here, not an empty string.
        if (body.contains("sessionToken")) {
            EXPECT_TRUE(body["sessionToken"].is_null() || body["sessionToken"] == "user");
        }
        if (body.contains("GameSessionToken")) {
            EXPECT_TRUE(body["GameSessionToken"].is_null());
            EXPECT_EQ(body["UserSessionToken"], "user");
            EXPECT_EQ(body["AppVersion"], "1.2.3");
        }
    }
}

TEST_F(IdentityCommands, ADeviceKeyStandsAloneAndEveryNewAccountGetsANewOne) {
    // Email, password and device key are all set, and the device key wins: the login sends one
    // credential of type 1 with nothing of the other two in it.
    const Json login =
        LoginToAccountCommand{.AppId = 98, .Email = "a@b.c", .Password = "p", .DeviceId = "key"}.PostBody();
    EXPECT_EQ(login["credentials"], (Json{{"credentialType", 1}, {"credentialKey", "key"}}));

    // No device key is given, so PostBody has to make one. A new account sends its credentials as
    // an array, where the login above sends a single object.
    const CreateUserAccountCommand guest{.AppId = 98};
    const Json first = guest.PostBody();
    ASSERT_EQ(first["credentials"].size(), 1);
    EXPECT_EQ(first["credentials"][0]["credentialType"], 1);
    EXPECT_FALSE(first["credentials"][0].contains("credentialValue"));
    EXPECT_THAT(first["credentials"][0]["credentialKey"].get<std::string>(),
                testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"));
    // The key is made in PostBody and not when the command is built: the same const command gives
    // another key on its second call. Whoever needs the key that was sent must take it from that
    // very body.
    EXPECT_NE(guest.PostBody()["credentials"][0]["credentialKey"], first["credentials"][0]["credentialKey"]);

    const Json withMail = CreateUserAccountCommand{.AppId = 98, .Email = "a@b.c", .Password = "p"}.PostBody();
    ASSERT_EQ(withMail["credentials"].size(), 2);
    // The email comes first, with the password as its value. The device credential still follows
    // it, which is why the size is two.
    EXPECT_EQ(withMail["credentials"][0],
              (Json{{"credentialType", 2}, {"credentialKey", "a@b.c"}, {"credentialValue", "p"}}));
    EXPECT_EQ(withMail["credentials"][1]["credentialType"], 1);
    EXPECT_EQ(withMail["confirmEmailTemplateId"], 1);
}

TEST_F(IdentityCommands, AnAnswerFillsItsRecordOnlyFromWhatItsCommandReads) {
    // The account holds one game account, for app 7. The AppId of the command decides whether it
    // counts, as the logins with 98 and then 7 show.
    const Json account{{"AccountId", 5},
                       {"sessionToken", "t"},
                       {"gameAccounts", Json::array({{{"GameAccountId", 9}, {"AppId", 7}, {"sessionToken", "g"}}})}};

    LoginUserAccountResult login;
    LoginToAccountCommand{.AppId = 98, .DeviceId = "key"}.ParseResponse({{"Account", account}}, login);
    ASSERT_TRUE(login.UpdatedUserAccount);
    EXPECT_FALSE(login.NewGameAccount); // an account of another game only
    LoginToAccountCommand{.AppId = 7, .DeviceId = "key"}.ParseResponse({{"Account", account}}, login);
    ASSERT_TRUE(login.NewGameAccount);
    EXPECT_EQ(login.NewGameAccount->GameAccountId, 9);

    RefreshAccountResult refresh;
    // An array in place of the account is passed over without a throw. ImpersonatedId comes from
    // the command and not from the answer, so it is 3 even here.
    RefreshAccountCommand{.AppId = 98, .ImpersonateId = 3}.ParseResponse({{"Account", Json::array()}}, refresh);
    EXPECT_FALSE(refresh.UpdatedUserAccount);
    EXPECT_EQ(refresh.PlayerOverrides, "");
    EXPECT_EQ(refresh.ImpersonatedId, 3);

    // The commands that make or change an account refuse one that is no object; the transport answers 1003.
    CreateUserAccountResult created;
    EXPECT_THROW(CreateUserAccountCommand{.AppId = 98}.ParseResponse({{"Account", 4}}, created), std::invalid_argument);
    ConnectUserAccountResult google;
    // Connecting tolerates what creating refuses: the number 4 leaves the account unset, and the
    // text "yes" does not count as true.
    GoogleAccountConnectCommand{Guest(), "auth", ""}.ParseResponse({{"Account", 4}, {"NewAccount", "yes"}}, google);
    EXPECT_FALSE(google.UpdatedUserAccount || google.IsNewAccount);

    ResetPasswordResult reset;
    ResetPasswordCommand{.AppId = 98, .Email = "a@b.c"}.ParseResponse(Json::object(), reset);
    // Joining the two strings lets one comparison show that both are empty when the answer has no
    // keys.
    EXPECT_EQ(reset.Hash + reset.Token, "");
}

} // namespace
} // namespace glimmer::test
