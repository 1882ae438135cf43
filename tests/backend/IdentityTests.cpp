#include "BackendTest.h"
#include "RawHttp.h"
#include "SeparateBackend.h"
#include "backend/Services.h"
#include "backend/http/Router.h"
#include "backend/identity/Accounts.h"

#include <QTemporaryDir>

namespace glimmer::test {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;

class IdentityService : public BackendTest {
protected:
    Json Refresh(const Guest& guest, Json keys = {}) {
        keys["sessionToken"] = guest.userToken;
        return Identity("RefreshAccount", keys);
    }

    Json LoginByDevice(const std::string& key) {
        return Identity("Login", {{"credentials", {{"credentialType", 1}, {"credentialKey", key}}}});
    }
};

TEST_F(IdentityService, ANewAccountEchoesItsDeviceKeyAndCreatingItAgainMakesNoSecond) {
    const Json device{{"credentialType", 1}, {"credentialKey", "0f8fad5b-d9cb-469f-a165-70867728950e"}};
    const Json request{{"credentials", Json::array({device})}};
    const Json answer = Identity("CreateAccount", request);
    const Guest guest = Guest::From(answer);

    EXPECT_EQ(device["credentialKey"], guest.deviceKey);
    EXPECT_GE(guest.id, 10);
    EXPECT_EQ(answer["Account"]["gameAccounts"][0]["AppId"], AppId);
    EXPECT_GT(answer["Account"]["sessionTokenExpires"], StartTime);
    EXPECT_EQ(Guest::From(Identity("CreateAccount", request)).id, guest.id);
    EXPECT_EQ(Guest::From(Identity("CreateGameAccount", {{"sessionToken", guest.userToken}})).id, guest.id);
    EXPECT_NE(NewGuest().id, guest.id);
}

TEST_F(IdentityService, AnExpiredTokenIsRefusedAndTheDeviceKeyRecovers) {
    const Guest guest = NewGuest();
    Backend->AdvanceTime(24h * 60);
    const Guest refreshed = Guest::From(Refresh(guest));
    Backend->AdvanceTime(24h * 60);

    EXPECT_EQ(Code(Refresh(guest)), 1005);
    EXPECT_EQ(Code(Social(guest, "Init")), 1005);
    EXPECT_EQ(Code(Social(refreshed, "Init")), 0);
    EXPECT_EQ(Guest::From(LoginByDevice(guest.deviceKey)).id, guest.id);
    EXPECT_EQ(Code(LoginByDevice("a key that nobody has got")), 1112);

    Reconfigure({{"SessionSeconds", 24 * 3600}}); // which starts the clock again
    Backend->AdvanceTime(24h * 60 + 23h);
    EXPECT_EQ(Code(Social(refreshed, "Init")), 0);
    Backend->AdvanceTime(2h);
    EXPECT_EQ(Code(Social(refreshed, "Init")), 1005) << "a shorter life holds for the tokens handed out already";
}

TEST_F(IdentityService, AnEmailSignsInOnAnotherDeviceAndItsPasswordIsKeptNowhere) {
    const Guest guest = NewGuest();
    EXPECT_THAT(Ok(AttachEmail(guest, "Ann@Example.org", "lily-pad-42")).dump(), Not(HasSubstr("lily-pad")));

    EXPECT_EQ(Guest::From(LoginByEmail(" ann@example.ORG ", "lily-pad-42")).id, guest.id);
    EXPECT_EQ(Code(LoginByEmail("ann@example.org", "lily-pad-43")), 1112);
    EXPECT_EQ(Code(LoginByEmail("bob@example.org", "lily-pad-42")), 1112) << "as a wrong password is";

    const Guest other = NewGuest();
    EXPECT_EQ(Code(AttachEmail(other, "ann@example.org", "lily-pad-42")), 1100);
    EXPECT_EQ(Code(AttachEmail(other, "", "x")), 1102);
    EXPECT_EQ(Code(AttachEmail(other, "bob@example.org", "")), 1104);
    EXPECT_EQ(Code(AttachEmail(other, "bob@example.org\nBcc: x", "x")), 1105);
    EXPECT_EQ(Code(AttachEmail(guest, "second@example.org", "x")), 1106);

    Backend->Stop();
    const auto database = Folder() / "data" / "backend.sqlite";
    EXPECT_THAT(ReadFile(database), testing::AllOf(HasSubstr("ann@example.org"), Not(HasSubstr("lily-pad"))));
    EXPECT_EQ(status(database).permissions(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(IdentityService, AnAddressMakesAFewAccountsAnHourAndItsPlayersAreStillServed) {
    Reconfigure({{"NewAccountsPerAddress", {{"Free", 3}, {"WindowSeconds", 3600}}}});
    const Guest first = NewGuest();
    NewGuest();
    NewGuest();
    const std::string key = "7c9e6679-7425-40de-944b-e07fc1f90ae7";
    const Json fresh{{"credentials", {{{"credentialType", 1}, {"credentialKey", key}}}}};
    EXPECT_EQ(Code(Identity("CreateAccount", fresh)), 1009);
    EXPECT_EQ(Code(Identity("GoogleConnect", {{"AuthToken", "a user of the provider"}, {"AppId", AppId}})), 1009);
    EXPECT_EQ(Code(LoginByDevice(key)), 1112) << "the refused account was not made";

    const Json known{{"credentials", {{{"credentialType", 1}, {"credentialKey", first.deviceKey}}}}};
    EXPECT_EQ(Guest::From(Identity("CreateAccount", known)).id, first.id) << "a known device key signs in";
    Ok(Post(first, "/SocialCompressed", "Match/RefreshMatches"));

    const std::string body = Json{{"appId", AppId}, {"credentials", fresh["credentials"]}}.dump();
    RawConnection elsewhere(PortOf(Backend->Url()), "127.0.0.2");
    elsewhere.Send(RequestHead("POST", "/Identity?Action=CreateAccount", std::ssize(body)) + body);
    EXPECT_EQ(Code(Json::parse(elsewhere.Read().body)), 0) << "another address has its own";
    Backend->AdvanceTime(1h);
    EXPECT_EQ(
        Code(Identity("CreateAccount", {{"credentials", {{{"credentialType", 1}, {"credentialKey", key + "0"}}}}})), 0)
        << "and this one again once the hour is over";
}

TEST_F(IdentityService, ARefusedCreationLeavesNoAccountBehind) {
    const std::string key = "7c9e6679-7425-40de-944b-e07fc1f90ae7";
    const Json credentials{{{"credentialType", 2}, {"credentialKey", "no address"}, {"credentialValue", "x"}},
                           {{"credentialType", 1}, {"credentialKey", key}}};
    EXPECT_EQ(Code(Identity("CreateAccount", {{"credentials", credentials}})), 1105);
    EXPECT_EQ(Code(LoginByDevice(key)), 1112);
}

TEST_F(IdentityService, AMailedResetLinkWorksOnceAndForAnHour) {
    const Guest guest = NewGuest();
    Ok(AttachEmail(guest, "ann@example.org", "old"));
    EXPECT_EQ(Code(Identity("ResetPassword", {{"email", "bob@example.org"}})), 0) << "answered as a known address is";
    EXPECT_FALSE(std::filesystem::exists(Backend->OutboxFolder())) << "but mailed nothing";

    const Json late = FollowResetMail("ann@example.org", "late");
    Backend->AdvanceTime(61min);
    EXPECT_EQ(Code(Identity("ChangePasswordWithToken", late)), 1113);

    const Json link = FollowResetMail("ann@example.org", "new");
    EXPECT_EQ(Guest::From(Identity("ChangePasswordWithToken", link)).id, guest.id);
    EXPECT_EQ(Code(Identity("ChangePasswordWithToken", link)), 1113);
    EXPECT_EQ(Code(LoginByEmail("ann@example.org", "old")), 1112);
    EXPECT_EQ(Code(LoginByEmail("ann@example.org", "new")), 0);
}

TEST_F(IdentityService, TheResetMailSpeaksTheLanguageOfTheGameThatAskedForIt) {
    Ok(AttachEmail(NewGuest(), "ann@example.org", "old"));
    struct Case {
        Json Language;
        const char *Subject, *Opening;
    };
    const Case cases[] = {
        {"en-US", "Subject: Your Glimmer Hop password", "Open this link within an hour"},
        {"de", "Subject: =?UTF-8?B?", "Öffne diesen Link innerhalb einer Stunde"},
        {"es", "Subject: =?UTF-8?B?", "Abre este enlace en la próxima hora"},
        {"fr-CA", "Subject: Ton mot de passe Glimmer Hop", "Ouvre ce lien dans l’heure"},
        {"it", "Subject: Your Glimmer Hop password", "Open this link within an hour"},
        {nullptr, "Subject: Your Glimmer Hop password", "Open this link within an hour"},
    };
    for (const Case& wanted : cases) {
        SCOPED_TRACE(wanted.Language.dump());
        std::filesystem::remove_all(Backend->OutboxFolder());
        Json keys{{"email", "ann@example.org"}};
        if (!wanted.Language.is_null()) {
            keys["language"] = wanted.Language;
        }
        Ok(Identity("ResetPassword", keys));
        const std::string mail = ReadFile(*std::filesystem::directory_iterator(Backend->OutboxFolder()));
        EXPECT_THAT(mail, HasSubstr(wanted.Subject));
        EXPECT_THAT(mail, HasSubstr("Content-Type: text/plain; charset=UTF-8"));
        EXPECT_THAT(mail, HasSubstr(wanted.Opening));
        EXPECT_THAT(mail, HasSubstr("?AppAction=ConfirmResetPassword&token="));
    }
}

/// The backend's world and router on the test's own thread, which holds each answer as a connection does until it is
/// written, and sees what is done meanwhile and after.
TEST(ResetMail, IsHandedOnOnlyOnceTheAnswerIsWrittenSoThatAKnownAddressIsAnsweredAsFastAsAnUnknownOne) {
    const QTemporaryDir folder;
    backend::BackendOptions options{.dataFolder = folder.path().toStdString()};
    backend::World world(options);
    backend::Router router(world);
    world.Transact([&] {
        backend::InstallServices(world, router);
        const auto account = world.db.Insert("INSERT INTO accounts (created_on) VALUES (0)");
        backend::accounts::Attach(world.db, account, backend::CredentialType::Email, "ann@example.org", "record");
    });
    const auto mails = [&] {
        const auto outbox = options.dataFolder / backend::World::OutboxName;
        return std::filesystem::exists(outbox) ? std::distance(std::filesystem::directory_iterator(outbox), {}) : 0;
    };

    std::vector<std::string> answers;
    for (const std::string address : {"nobody@example.org", "ann@example.org", "nobody@example.org"}) {
        SCOPED_TRACE(address);
        const std::ptrdiff_t before = mails();
        backend::Request request{.method = backend::Method::Post,
                                 .path = "/Identity",
                                 .query = {{"Action", "ResetPassword"}},
                                 .peerAddress = "127.0.0.1",
                                 .body = Json{{"email", address}}.dump()};
        std::optional<backend::Response> unwritten;
        router.Handle(request, [&](const backend::Response& response) { unwritten = response; });
        ASSERT_TRUE(unwritten);
        answers.push_back(unwritten->body);
        world.AwaitMail(); // which writes at once whatever has been handed on
        EXPECT_EQ(mails(), before) << "nothing is handed on while the answer waits to be written";

        unwritten.reset();
        world.AwaitMail();
        EXPECT_EQ(mails(), before + (address == "ann@example.org")) << "the account's mail leaves once it is written";
    }
    EXPECT_THAT(answers, testing::Each(answers.front()));
    EXPECT_THAT(ReadFile(*std::filesystem::directory_iterator(options.dataFolder / backend::World::OutboxName)),
                HasSubstr("To: ann@example.org"));
}

TEST_F(IdentityService, AResetMailStillToBeWrittenWhenTheBackendIsKilledIsWrittenOnceAtItsNextStart) {
    const std::filesystem::path folder = Folder() / "separate";
    const std::filesystem::path outbox = folder / "data" / backend::World::OutboxName;
    // Those that are whole: a mail is written under another name first.
    const auto mails = [&] {
        return std::filesystem::exists(outbox)
                   ? std::ranges::count_if(std::filesystem::directory_iterator(outbox),
                                           [](const auto& file) { return file.path().extension() == ".eml"; })
                   : 0;
    };
    const Json quickPasswords{{"PasswordIterations", 2}};
    {
        SeparateBackend backend(folder, quickPasswords);
        AimAt(backend.Port());
        Ok(AttachEmail(NewGuest(), "ann@example.org", "old"));
        Ok(Identity("ResetPassword", {{"email", "ann@example.org"}}));
        Ok(Identity("ResetPassword", {{"email", "nobody@example.org"}}));
        std::this_thread::sleep_for(1ms);
        backend.Kill();
    }
    {
        SeparateBackend backend(folder, quickPasswords);
        AimAt(backend.Port());
        ASSERT_TRUE(WaitUntil([&] { return mails() == 1; })) << mails() << " mails";
        EXPECT_THAT(ReadFile(*std::filesystem::directory_iterator(outbox)), HasSubstr("To: ann@example.org"));
        std::filesystem::remove_all(outbox);
        Ok(Identity("ResetPassword", {{"email", "nobody@example.org"}})); // which forgets the written mail
    }
    SeparateBackend{folder, quickPasswords}; // which writes whatever it has to before it ends
    EXPECT_EQ(mails(), 0) << "a mail once written is not written again";
}

TEST_F(IdentityService, AChangeOfPasswordEndsEveryOtherSessionOfTheAccountButTheCallers) {
    const Guest phone = NewGuest();
    Ok(AttachEmail(phone, "ann@example.org", "old"));
    const Guest laptop = Guest::From(LoginByEmail("ann@example.org", "old"));
    const Guest tablet = Guest::From(LoginByEmail("ann@example.org", "old"));
    const Guest stranger = NewGuest();
    const auto phonesChat = Connect(phone);
    const auto tabletsChat = Connect(tablet);

    Json link = FollowResetMail("ann@example.org", "new");
    link["sessionToken"] = tablet.userToken;
    const Guest renewed = Guest::From(Identity("ChangePasswordWithToken", link));

    EXPECT_EQ(Code(Social(phone, "Init")), 1005);
    EXPECT_EQ(Code(Refresh(laptop)), 1005);
    EXPECT_EQ(Code(Post(laptop, "/Storage", "StorageSession", {{"ShouldCreate", true}})), 1005);
    EXPECT_TRUE(phonesChat->WaitUntilClosed());
    EXPECT_NO_THROW(tabletsChat->Ask("Ping", Json::object())) << "the caller's socket stays open";
    EXPECT_EQ(Code(Social(tablet, "Init")), 0);
    EXPECT_EQ(Code(Social(renewed, "Init")), 0);
    EXPECT_EQ(Code(Social(stranger, "Init")), 0);
    EXPECT_EQ(Guest::From(LoginByDevice(phone.deviceKey)).id, phone.id) << "the device key signs in afresh";

    Identity("ChangePasswordWithToken", FollowResetMail("ann@example.org", "newer"));
    EXPECT_EQ(Code(Social(tablet, "Init")), 1005) << "a later change that keeps no session";
    EXPECT_EQ(Code(Social(renewed, "Init")), 1005);
}

TEST_F(IdentityService, EmailSignInsWaitAfterARowOfAttemptsWhetherTheAddressHasAnAccountOrNot) {
    const Guest guest = NewGuest();
    Ok(AttachEmail(guest, "ann@example.org", "right"));
    const auto elevenGuesses = [&](const std::string& address) {
        std::vector<int> codes;
        for (int attempt = 0; attempt < 11; ++attempt) {
            codes.push_back(Code(LoginByEmail(address, "wrong")));
        }
        return codes;
    };
    std::vector<int> tenThenWait(10, 1112);
    tenThenWait.push_back(1111);
    EXPECT_EQ(elevenGuesses("bob@example.org"), tenThenWait);
    tenThenWait.erase(tenThenWait.begin());
    tenThenWait.push_back(1111);
    EXPECT_EQ(elevenGuesses("ann@example.org"), tenThenWait) << "as for an address without an account, but that "
                                                                "attaching the address was the first attempt";
    EXPECT_EQ(Code(LoginByEmail("ann@example.org", "right")), 1111) << "even the right password waits";

    Backend->AdvanceTime(2s);
    EXPECT_EQ(Code(LoginByEmail("ann@example.org", "wrong")), 1112);
    EXPECT_EQ(Code(LoginByEmail("ann@example.org", "right")), 1111) << "each further attempt waits twice as long";
    Backend->AdvanceTime(4s);
    EXPECT_EQ(Code(LoginByEmail("ann@example.org", "right")), 0);
    EXPECT_EQ(Code(LoginByEmail("ann@example.org", "wrong")), 1112) << "a success starts the address afresh";
}

TEST_F(IdentityService, EmailSignInsAndNewAccountsByEmailAreLimitedByNetworkAddress) {
    for (int attempt = 0; attempt < 30; ++attempt) {
        ASSERT_EQ(Code(LoginByEmail("guess" + std::to_string(attempt) + "@example.org", "x")), 1112);
    }
    const Json device{{"credentialType", 1}, {"credentialKey", "3b241101-e2bb-4255-8caf-4136c566a962"}};
    const Json email{{"credentialType", 2}, {"credentialKey", "new@example.org"}, {"credentialValue", "x"}};
    EXPECT_EQ(Code(LoginByEmail("another@example.org", "x")), 1111);
    EXPECT_EQ(Code(Identity("CreateAccount", {{"credentials", {device, email}}})), 1111);
    EXPECT_EQ(Code(Identity("CreateAccount", {{"credentials", {device}}})), 0) << "a guest needs no e-mail";

    Backend->AdvanceTime(10min);
    EXPECT_EQ(Code(LoginByEmail("another@example.org", "x")), 1112);
}

TEST_F(IdentityService, AProviderJoinsTheCallersAccountThenSignsOthersInToIt) {
    for (const std::string action : {"AppleConnect", "GoogleConnect", "FacebookConnect", "FacebookConnectLimited"}) {
        SCOPED_TRACE(action);
        const Guest first = NewGuest();
        const Json login{{"AuthToken", "secret-of-the-user-of-" + action}};
        const Json stranger{{"AuthToken", "another-users-secret-" + action}};

        EXPECT_EQ(Guest::From(Post(first, "/Identity", action, login)).id, first.id);
        EXPECT_EQ(Guest::From(Post(NewGuest(), "/Identity", action, login)).id, first.id);
        EXPECT_EQ(Code(Post(first, "/Identity", action, stranger)), 1106);
        EXPECT_EQ(Code(Post(first, "/Identity", action, {{"AuthToken", "short"}})), 1002);
        EXPECT_EQ(Post({}, "/Identity", action, stranger)["NewAccount"], true);
    }
}

TEST_F(IdentityService, DeletionEndsEverythingAndFreesTheAddress) {
    const Guest guest = NewGuest();
    const Guest opponent = NewGuest();
    Ok(AttachEmail(guest, "ann@example.org", "pw"));
    Ok(Social(guest, "UpdateScreenName", {{"NewScreenName", "Annabel"}}));
    Ok(Social(opponent, "UpdateFollowing", {{"FollowingPid", guest.id}, {"IsFollowing", true}}));
    const std::string save = BlobUrl(guest, "Post");
    const Json match = Challenge(guest, opponent);
    const auto socket = Connect(guest);

    Ok(Post(guest, "/Identity", "DeleteAccount"));

    EXPECT_EQ(Code(Refresh(guest)), 1114);
    EXPECT_EQ(Code(LoginByDevice(guest.deviceKey)), 1114);
    EXPECT_EQ(Http("PUT", save, "late save").status, 401);
    EXPECT_TRUE(socket->WaitUntilClosed());
    EXPECT_EQ(Listed(opponent, match)["ConcededBy"], guest.id);
    const Json init = Init(opponent);
    EXPECT_EQ(init["MatchState"]["PlayerProfiles"][std::to_string(guest.id)]["IsDeleted"], true);
    EXPECT_EQ(init["CurrentPlayer"]["FollowingPlayerIds"], Json::array());
    EXPECT_THAT(init.dump(), Not(HasSubstr("Annabel")));
    EXPECT_EQ(Code(AttachEmail(opponent, "ann@example.org", "pw")), 0);
}

TEST_F(IdentityService, ImpersonationAndAdminActionsNeedADevelopmentBackend) {
    const Guest guest = NewGuest();
    const Guest other = NewGuest();
    const Json impersonate{{"impersonateId", other.id}};
    const Json rating{{"NewELOAmount", 1800}};
    EXPECT_EQ(Code(Refresh(guest, impersonate)), 1008);
    EXPECT_EQ(Code(Social(guest, "Match/AdminSetELO", rating)), 1008);
    EXPECT_EQ(Code(Social(guest, "Match/SimulateInvitation")), 1008);

    Reconfigure(Json::object(), /*dev=*/true);
    EXPECT_EQ(Guest::From(Refresh(guest, impersonate)).id, other.id);
    EXPECT_EQ(Social(guest, "Match/AdminSetELO", rating)["MyState"]["Scores"]["DefaultMatchmaking"], 1800);
    EXPECT_EQ(Social(guest, "Match/SimulateInvitation")["MyState"]["PendingInvitations"].size(), 1);
}

} // namespace
} // namespace glimmer::test
