/*
 * Runs the account manager against a test backend and checks who is signed in after a new install,
 * an expired session, a failed request, a password reset, a sign-in with a provider or a deletion.
 * Most tests start the game, change the stored identity, the clock, the device or the backend,
 * then start again with a new manager and compare. What one start hands to the next is the
 * identity file of the current device and what the backend holds.
 */
#include "base/GameConstants.h"
#include "base/PlayerPreferencesManager.h"
#include "base/ServiceLocator.h"
#include "common/GameFile.h"
#include "services/account/ILoginConnectResult.h"
#include "services/account/StorageDrivers.h"
#include "support/LoopbackServer.h"
#include "support/game/ServiceTest.h"

#include <regex>

namespace glimmer::test {
namespace {

using backend::Fault;
using FileDriver = PersistentDataPathStorageDriver;
using enum IdentifyUserResultCode;
namespace Codes = UserAccountErrorCodes;

constexpr char Address[] = "zoë@example.org";

// Holds the manager of the latest start. It is null until Start has run, so PlayerId and any
// direct call on it must come after that.
class Accounts : public ServiceTest {
protected:
    /// The next start of the game on the current device.
    IdentifyUserResult Start(bool autoCreate = true) {
        _accounts = NewAccountManager();
        return Await(_accounts->Identify(GameConstants::AppId, autoCreate));
    }

    int64_t PlayerId() const { return _accounts->ActiveGameAccount()->GameAccountId; }

    static std::string OnDisk() { return GameFile::ReadAllText(FileDriver::IdentityFile()); }

    static void EditIdentity(const char* pointer, Json value) {
        Json state = ParseJson(OnDisk());
        // The pointer names a place in the JSON tree, so /KnownUserAccounts/0/sessionToken is the
        // token of the first known account. The edit counts from the next Start, whose manager
        // reads the file.
        state[Json::json_pointer(pointer)] = std::move(value);
        GameFile::WriteAllText(FileDriver::IdentityFile(), ToJsonText(state));
    }

    std::shared_ptr<UserAccountManager> _accounts;
};

TEST_F(Accounts, ANewInstallGetsAGuestWhomTheNextStartRefreshes) {
    EXPECT_FALSE(Start(false).ActiveAccount);
    EXPECT_FALSE(std::filesystem::exists(FileDriver::IdentityFile()));

    const IdentifyUserResult first = Start();
    EXPECT_EQ(first.ResultCode, NewInstall);
    EXPECT_EQ(first.ErrorCode, Codes::OK);
    EXPECT_FALSE(first.ActiveAccount->HasActiveNonDeviceCredential());

    // The day that passes lets the second expiry be told from the first, and the restart shows
    // that the guest outlives a restart of the backend.
    PassTime(24h);
    _backend.Restart();
    const IdentifyUserResult second = Start();
    EXPECT_EQ(second.ResultCode, ActiveAccount);
    EXPECT_EQ(second.ActiveGameAccount->GameAccountId, first.ActiveGameAccount->GameAccountId);
    EXPECT_GT(second.ActiveAccount->SessionTokenExpires, first.ActiveAccount->SessionTokenExpires);
    EXPECT_THAT(OnDisk(), testing::HasSubstr(_accounts->UserSessionToken()));
    EXPECT_EQ(_backend.RequestCount("Action=Login"), 0);
}

TEST_F(Accounts, AnExpiredTokenIsRecoveredWithTheDeviceKey) {
    const int64_t player = Start().ActiveGameAccount->GameAccountId;
    PassTime(91 * 24h);
    // A refresh alone reports the expired token and stops; it is the start that goes on to recover
    // with the device credential.
    EXPECT_EQ(Await(_accounts->RefreshAccount(GameConstants::AppId)).ErrorCode, Codes::ExpiredUserSessionToken);

    EXPECT_EQ(Start().ResultCode, ActiveAccount);
    EXPECT_TRUE(TookError("was not found or was expired, attempting to recover"));
    EXPECT_EQ(PlayerId(), player);
    EXPECT_TRUE(Await(_accounts->BindAdvertisingId("advertising")).Successful);
    EXPECT_TRUE(Await(_accounts->BindAdjustId("attribution")).Successful);
}

TEST_F(Accounts, RecoveryFallsBackToALegacyCredentialAndThenGivesUp) {
    Start();
    // Changing the type hides the device credential, so recovery has to look for another kind.
    // Both fields are set on each call, since the start in between may have written a new
    // identity.
    const auto startExpiredWith = [&](UserAccountCredentialType type) {
        EditIdentity("/KnownUserAccounts/0/sessionToken", "");
        EditIdentity("/KnownUserAccounts/0/credentials/0/credentialType", type);
        const IdentifyUserResult result = Start();
        EXPECT_TRUE(TookError("attempting to recover") && TookError("No device credentials found"));
        return std::pair(result.ResultCode, result.ErrorCode);
    };
    // The unknown type still recovers the account, whereas an email credential leaves nothing to
    // try and ends in AccountRecoveryFailed.
    EXPECT_EQ(startExpiredWith(UserAccountCredentialType::UnknownCredentialType), std::pair(ActiveAccount, Codes::OK));
    EXPECT_EQ(startExpiredWith(UserAccountCredentialType::EmailCredentials),
              std::pair(ErrorOccurred, Codes::AccountRecoveryFailed));
    EXPECT_TRUE(TookError("No suitable credentials found"));
}

TEST_F(Accounts, AnIncompleteStoredStateIsCompleted) {
    const int64_t player = Start().ActiveGameAccount->GameAccountId;
    // The known account still lists its game account, so the start can put the missing entry for
    // 98 back from there.
    EditIdentity("/ActiveGameAccounts", Json::object());
    EXPECT_EQ(Start().ActiveGameAccount->GameAccountId, player);
    EXPECT_TRUE(TookError("Local game state didn't know about 98 adding it"));

    EditIdentity("/KnownUserAccounts/0/gameAccounts", Json::array());
    EXPECT_EQ(Start().ActiveGameAccount->GameAccountId, player);
    EXPECT_EQ(_backend.RequestCount("CreateGameAccount"), 1);

    EditIdentity("/ActiveUserAccount", -1);
    EXPECT_EQ(Start().ResultCode, HasUserAccountButNoneActive);
}

TEST_F(Accounts, ALostAnswerIsRetriedWithoutMakingASecondAccount) {
    _backend.InjectFault("CreateAccount", Fault::LoseAnswer, 3);
    const int64_t player = Start().ActiveGameAccount->GameAccountId;
    // Three answers are lost and the fourth arrives, which makes four requests for one account.
    EXPECT_EQ(_backend.RequestCount("CreateAccount"), 4);
    // Player ids follow one another, so had a retry made a second account, the neighbour's id
    // would be further away than one.
    EXPECT_EQ(SignInOn("neighbour").PlayerId(), player + 1);
}

TEST_F(Accounts, AnUnreachableServiceLeavesTheIdentityAlone) {
    Start();
    const std::string before = OnDisk();
    PassTime(1h);
    // Given no count, the fault outlasts the retries: one try and three more make the 4 requests
    // below.
    _backend.InjectFault("RefreshAccount", Fault::Fail);

    const IdentifyUserResult result = Start();
    EXPECT_EQ(result.ErrorCode, Codes::RequestTimedOutErrorCode);
    EXPECT_FALSE(result.ActiveAccount);
    EXPECT_EQ(_backend.RequestCount("RefreshAccount"), 4);
    EXPECT_EQ(OnDisk(), before);
    EXPECT_TRUE(TookError("Failed to load"));
}

TEST_F(Accounts, AnAttachedAddressSignsInOnAnotherDevice) {
    const int64_t player = Start().ActiveGameAccount->GameAccountId;
    ASSERT_TRUE(Await(_accounts->AttachEmail(Address, "lily pad")).Successful);
    EXPECT_FALSE(Await(_accounts->LoginToUserAccount(Address, "lily pad")).DidSwitchAccounts);

    UseDevice("tablet");
    Start();
    EXPECT_EQ(Await(_accounts->AttachEmail(Address, "")).ErrorCode, Codes::DuplicateEmailError);
    // An unknown address and a wrong password get the same code, so the answer does not tell
    // whether the address has an account.
    EXPECT_EQ(Await(_accounts->LoginToUserAccount("nobody@example.org", "x")).ErrorCode, Codes::AccountNotFound);
    EXPECT_EQ(Await(_accounts->LoginToUserAccount(Address, "wrong")).ErrorCode, Codes::AccountNotFound);
    EXPECT_NE(PlayerId(), player);

    EXPECT_TRUE(Await(_accounts->LoginToUserAccount(Address, "lily pad")).DidSwitchAccounts);
    const IdentifyUserResult nextStart = Start();
    EXPECT_EQ(PlayerId(), player);
    EXPECT_EQ(nextStart.ActiveAccount->Email(), Address);
    EXPECT_EQ(nextStart.LocalAccountState->KnownUserAccounts.size(), 2) << "The tablet's guest is not forgotten";
}

TEST_F(Accounts, AForgottenPasswordIsResetThroughTheMailedLinkAndNothingIsLogged) {
    Start(false);
    ASSERT_TRUE(Await(_accounts->CreateUserAccount(GameConstants::AppId, Address, "forgotten")).Successful);
    const int64_t player = PlayerId();

    UseDevice("tablet");
    Start();
    EXPECT_TRUE(Await(_accounts->SendEmailRecovery("nobody@example.org")).Successful)
        << "the backend answers alike whether an account has the address";
    // The locale is set before the request because the mail is written in the language of the
    // asking game.
    ServiceLocator::Preferences.Emplace().SetLocale("es");
    ASSERT_TRUE(Await(_accounts->SendEmailRecovery(Address)).Successful);
    EXPECT_TRUE(TookError("Sending forget email password for "));

    const std::string mail = GameFile::ReadAllText(FileUtils::GatherFiles(_backend.OutboxFolder()).at(0));
    EXPECT_THAT(mail, testing::HasSubstr("Abre este enlace")) << "in the language of the game that asked";
    std::smatch link;
    // The groups take the token up to the next & and the hash up to the next blank:
    // token=ab&hash=cd gives ab and cd. The matches point into mail, which must outlive them.
    ASSERT_TRUE(std::regex_search(mail, link, std::regex(R"(token=([^&]+)&hash=(\S+))")));
    EXPECT_TRUE(Await(_accounts->ChangePasswordWithToken(link[1], link[2], "remembered")).DidSwitchAccounts);
    EXPECT_EQ(PlayerId(), player);
    EXPECT_TRUE(Await(_accounts->LoginToUserAccount(Address, "remembered")).Successful);

    for (const std::string& secret : {std::string(Address), link[1].str(), _accounts->UserSessionToken()}) {
        EXPECT_FALSE(Logged(secret));
    }
}

TEST_F(Accounts, ASessionEndedByAPasswordResetElsewhereIsRenewedAtTheNextStart) {
    const int64_t player = Start().ActiveGameAccount->GameAccountId;
    ASSERT_TRUE(Await(_accounts->AttachEmail(Address, "forgotten")).Successful);
    const std::string endedToken = _accounts->UserSessionToken();

    UseDevice("tablet");
    Start();
    ASSERT_TRUE(Await(_accounts->SendEmailRecovery(Address)).Successful);
    EXPECT_TRUE(TookError("Sending forget email password for "));
    const std::string mail = GameFile::ReadAllText(FileUtils::GatherFiles(_backend.OutboxFolder()).at(0));
    std::smatch link;
    ASSERT_TRUE(std::regex_search(mail, link, std::regex(R"(token=([^&]+)&hash=(\S+))")));
    ASSERT_TRUE(Await(_accounts->ChangePasswordWithToken(link[1], link[2], "remembered")).DidSwitchAccounts);

    // The test began on this device, whose stored identity still has the token that the reset
    // ended.
    UseDevice("phone");
    const IdentifyUserResult phone = Start();
    EXPECT_EQ(phone.ResultCode, ActiveAccount);
    // Taken here so that the last check can only find an error of the tablet's own start.
    EXPECT_TRUE(TookError("attempting to recover"));
    EXPECT_EQ(PlayerId(), player);
    EXPECT_NE(_accounts->UserSessionToken(), endedToken);

    UseDevice("tablet");
    EXPECT_EQ(Start().ResultCode, ActiveAccount);
    EXPECT_EQ(PlayerId(), player);
    EXPECT_FALSE(TookError("attempting to recover")) << "the session that changed the password goes on";
}

TEST_F(Accounts, EachProviderJoinsTheGuestAndThenFindsThatPlayerElsewhere) {
    // The lambdas read _accounts when they are called, not when they are made, so each uses the
    // manager of the latest Start. One number passed here does not fit in 32 bits.
    const std::map<std::string, std::function<Task<ConnectUserAccountResult>(std::string)>> connects{
        {"apple", [&](std::string token) { return _accounts->ConnectWithApple(token); }},
        {"google", [&](std::string token) { return _accounts->ConnectWithGoogle(token, ""); }},
        {"facebook", [&](std::string token) { return _accounts->LoginWithFacebook(token, 5'000'000'000); }},
        {"facebook limited", [&](std::string token) { return _accounts->LoginWithFacebookLimited(token, 7); }},
    };
    for (const auto& [provider, connect] : connects) {
        SCOPED_TRACE(provider);
        const std::string token = "the secret of a user of " + provider;
        UseDevice(provider + " phone");
        const int64_t player = Start().ActiveGameAccount->GameAccountId;
        const ConnectUserAccountResult joined = Await(connect(token));
        EXPECT_TRUE(joined.Successful && !joined.DidSwitchAccounts && !joined.IsNewAccount);
        EXPECT_THAT(provider, testing::StartsWith(_accounts->ActiveAccount()->GetAccountCredentialsTypeForStats()));

        UseDevice(provider + " tablet");
        Start(false);
        // An unknown user gets a new account first, so the next line has an account to switch away
        // from.
        EXPECT_TRUE(Await(connect(token + " who is new")).IsNewAccount);
        EXPECT_TRUE(Await(connect(token)).DidSwitchAccounts);
        EXPECT_EQ(PlayerId(), player);
    }
    // One call on the phone and two on the tablet, all from the limited login.
    EXPECT_EQ(_backend.RequestCount("FacebookConnectLimited"), 3);
}

TEST_F(Accounts, ADeletedAccountSaysSoUntilThePlayerStartsOver) {
    const int64_t player = Start().ActiveGameAccount->GameAccountId;
    ASSERT_TRUE(Await(_accounts->DeleteUserAccount()).Successful);
    EXPECT_TRUE(TookError("Account delete successfully"));
    // The identity is still on the device, so the start asks for the deleted account again, until
    // the flush below removes it.
    EXPECT_EQ(Start().ErrorCode, Codes::AccountDeleted);

    _accounts->DangerFlushLocalIdentity();
    EXPECT_NE(Start().ActiveGameAccount->GameAccountId, player);
}

TEST_F(Accounts, AnAccountThatCannotBeActivatedIsAFailureAndChangesNothing) {
    Start();
    const auto active = _accounts->ActiveAccount();
    const std::string before = OnDisk();
    LoopbackServer server;
    UseServicesAt(server.Url());
    const auto answerWith = [&](std::string_view account) {
        server.Enqueue({.Body = fmt::format(R"({{"Successful": true, "ErrorCode": 0, "Account": {}}})", account)});
    };
    // The first has a game account but no session token; the second has a token, but its only game
    // is for AppId 7 and has no GameAccountId.
    constexpr auto NoToken = R"({"AccountId": 5, "gameAccounts": [{"GameAccountId": 6, "AppId": 98}]})";
    constexpr auto NoGame = R"({"AccountId": 5, "sessionToken": "t", "gameAccounts": [{"AppId": 7}]})";

    for (const char* account : {NoToken, NoGame}) {
        answerWith(account);
        const LoginUserAccountResult result = Await(_accounts->LoginToUserAccount(Address, "x"));
        EXPECT_FALSE(result.Successful || result.DidSwitchAccounts) << account;
        EXPECT_EQ(_accounts->ActiveAccount(), active);
    }
    answerWith(NoToken);
    EXPECT_EQ(Start().ResultCode, ErrorOccurred);
    answerWith(NoGame);
    // On a device with a stored account this answer throws, while on the tablet, which has none,
    // it comes back as a parse error.
    EXPECT_THROW(Start(), std::runtime_error);
    EXPECT_EQ(OnDisk(), before);

    UseDevice("tablet");
    answerWith(NoGame);
    EXPECT_EQ(Start().ErrorCode, Codes::ResponseParseError);
    // No earlier line takes these errors, so the count covers the whole test.
    EXPECT_EQ(_sandbox.TakeErrors("Tried to update"), 4);
}

TEST_F(Accounts, ASignInIsCountedByItsOutcome) {
    struct Outcome : ILoginConnectResult {
        StatsProperties GetStatsProps() const override { return {{StatsProp::error, "cancelled"}}; }
    } outcome;
    // The outcome sets nothing but its properties, and as it stands it counts as a failure. No
    // start is needed, since the call is static.
    UserAccountManager::LogLoginCompleted(outcome);
    EXPECT_THAT(_stats.Of(StatsAction::auth_login_failed), testing::ElementsAre(outcome.GetStatsProps()));
    EXPECT_THAT(_stats.Of(StatsAction::auth_login_succeeded), testing::IsEmpty());
}

} // namespace
} // namespace glimmer::test
