/*
 * Starts whole SocialManagers and follows what passes between players, mostly through the test
 * backend; StartWith uses a loopback server instead, to give start-up answers of the test's
 * choosing. _social belongs to the player _me, while others come from Meet or a second device and
 * have managers of their own. Request counts show what was cached, shared or never sent, and
 * PassTime takes profiles past their lifetime. Locale, device and started player are common to all
 * managers in a test, so they must be set before the call they are meant for.
 */
#include "base/GameState.h"
#include "base/PlayerPreferencesManager.h"
#include "base/ServiceLocator.h"
#include "common/DeploymentSettings.h"
#include "platform/UrlOpener.h"
#include "player/Player.h"
#include "services/ServiceCommand.h"
#include "services/chat/ChatManager.h"
#include "services/social/FriendManager.h"
#include "services/social/PersonalInviteLinkManager.h"
#include "services/social/ProfileCommands.h"
#include "services/social/ProfileImageCache.h"
#include "services/social/PushNotificationManager.h"
#include "support/LoopbackServer.h"
#include "support/game/SocialTest.h"
#include "ui/social/InviteOptions.h"

namespace glimmer::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class SocialRootTest : public SocialTest {
protected:
    ProfileManager& Profiles() const { return *_social->Profiles(); }

    // Signs a new player in on a device of that name and gives the player the same name with a
    // built-in avatar, which the test of reports depends on.
    std::shared_ptr<SocialManager> Meet(const std::string& name) {
        auto other = StartSocial(SignInOn(name));
        EXPECT_TRUE(Await(other->UpdateScreenName(name, "Avatar:Owl")).Successful);
        return other;
    }

    /// The result of a start-up that is given this answer.
    InitSocialResult StartWith(const std::string& answer) {
        UseServicesAt(_server.Url());
        // The queued answer goes to the first request, the start-up; whatever the managers ask
        // afterwards gets an empty object.
        _server.Enqueue({.Body = answer});
        _server.Handle([](const auto&) { return LoopbackServer::Reply{.Body = "{}"}; });
        return Await(std::make_shared<SocialManager>()->Init(SocialArgsFor(_me)));
    }

    // Shared by all calls of StartWith in a test, so its list of requests grows from one start-up
    // to the next.
    LoopbackServer _server;
};

TEST_F(SocialRootTest, StartsEveryManagerAndRegistersThePushTokenOnce) {
    EXPECT_TRUE(Profiles().Me()->IsMe());
    EXPECT_FALSE(Profiles().AvailableProfileImages().empty());
    EXPECT_TRUE(_social->Chat()->IsConnected());
    ASSERT_EQ(_social->PushNotifs()->Tokens().size(), 1);
    // Neither the push token nor the session's token may be written to the log.
    EXPECT_FALSE(Logged(_social->PushNotifs()->Tokens()[0].Token));
    EXPECT_FALSE(Logged(_me.Session().GameSessionToken));

    // A second start for the same player finds the token registered already: permission counts as
    // granted, and the backend still has seen one request.
    EXPECT_TRUE(StartSocial(_me)->PushNotifs()->HasGrantedPerms());
    EXPECT_EQ(_backend.RequestCount("Notifications"), 1);
}

TEST_F(SocialRootTest, TheProfileDecidesOnTheStartUp) {
    const std::string me = R"("CurrentPlayer":{"PlayerId":7,"AppId":98,"ScreenName":"A","AvatarUrl":"Avatar:Fox"})";
    // The service's own refusal, with 1005, comes out as 9100 and logs no error. The others cannot
    // be read and give 1003, told apart by the logged text. In the last one the profile is good,
    // but a bot's id given as a string still fails the whole answer.
    const std::tuple<std::string, int, std::string> failures[] = {
        {"[]", 1003, "Failed to parse json correctly"},
        {R"({"Successful":false,"ErrorCode":1005})", 9100, ""},
        {R"({"Successful":true,"CurrentPlayer":3})", 1003, "Failed to deserialize current player"},
        {R"({"Successful":true,"CurrentPlayer":{}})", 1003, "Server returned an invalid profile"},
        {"{" + me + R"(,"Bots":["12"]})", 1003, "Failed to parse response"},
    };
    for (const auto& [answer, code, error] : failures) {
        const InitSocialResult result = StartWith(answer);
        EXPECT_FALSE(result.Successful) << answer;
        EXPECT_EQ(result.ErrorCode, code) << answer;
        EXPECT_EQ(TookError(error), !error.empty()) << answer;
    }

    // Set before the start-up, because the request carries the language.
    ServiceLocator::Preferences->SetLocale("de");
    // Says that it failed, yet counts as a success because its profile is good. The number among
    // the friends is skipped and the two objects are kept.
    const InitSocialResult result = StartWith("{" + me + R"(,"Successful":false,"Friends":[1,{},{}],"Bots":[12]})");
    EXPECT_TRUE(result.Successful);
    EXPECT_EQ(result.Friends.size(), 2);
    EXPECT_THAT(result.Bots, ElementsAre(12));
    // The five failures above took requests 0 to 4, so this start-up is at index 5.
    EXPECT_THAT(_server.Requests().at(5).Body, HasSubstr(R"("Language":"de","ClientMeta":"{}","Level":1,)"));
}

TEST_F(SocialRootTest, OfflineAsksNothingAndRemembersThePushPermissionInAFlag) {
    SocialInitArgs args = SocialArgsFor(_me);
    args.OffLineMode = true;
    const auto offline = std::make_shared<SocialManager>();
    ASSERT_TRUE(Await(offline->Init(args)).Successful);
    EXPECT_EQ(offline->Profiles()->Me()->ScreenName, "Offline Player");
    // What would need the service answers false at once instead of waiting for it.
    EXPECT_FALSE(Await(offline->Profiles()->UpdatePlayerMeta("{}", 1, 1)));
    EXPECT_FALSE(Await(offline->Chat()->DoPresenceSubscribe(101)));
    // There is no token to go by when offline, so the permission is not granted until the prompt
    // has been answered, and then it is remembered.
    EXPECT_FALSE(offline->PushNotifs()->HasGrantedPerms());
    EXPECT_TRUE(Await(offline->PushNotifs()->PromptForPermissions()));
    EXPECT_TRUE(offline->PushNotifs()->HasGrantedPerms());
    // The one start-up is the fixture's own; the offline manager sent none.
    EXPECT_EQ(_backend.RequestCount("Init"), 1);
}

TEST_F(SocialRootTest, ANewNameIsSignedAsSentAndARefusalChangesNothing) {
    const auto before = Profiles().Me();
    EXPECT_EQ(Await(_social->UpdateScreenName("Z", "")).ErrorCode, SocialErrorCodes::ScreennameTooShort);
    // The same profile object as before, so the refused name did not even cause a replacement.
    EXPECT_EQ(Profiles().Me(), before);

    // Three answers are lost after the request was sent, and the update must still succeed. The
    // name has a letter outside ASCII, so a signature made over other bytes than those sent would
    // not match.
    _backend.InjectFault("UpdateScreenName", backend::Fault::LoseAnswer, 3);
    ASSERT_TRUE(Await(_social->UpdateScreenName("Zoë", "Avatar:Fox")).Successful);
    EXPECT_EQ(Profiles().Me()->CannedAvatarIcon(), "Fox");

    // After the restart the name can only come from what the backend had stored.
    _backend.Restart();
    EXPECT_EQ(StartSocial(_me)->Profiles()->Me()->ScreenNameWithoutSuffix(), "Zoë");
}

TEST_F(SocialRootTest, PlayersFindFollowAndResolveEachOther) {
    const auto ann = Meet("HopperAnn");
    const int64_t annId = ann->Profiles()->Me()->PlayerId;
    ASSERT_TRUE(Await(ann->Profiles()->UpdatePlayerMeta(R"({"XpLevel":9})", 9, 90)));
    // The locale in force while Meet runs becomes the new player's language, so Luc is a French
    // speaker. It is changed back before the search below.
    ServiceLocator::Preferences->SetLocale("fr");
    Meet("HopperLuc");
    ServiceLocator::Preferences->SetLocale("en-GB");
    ASSERT_TRUE(Await(_social->UpdateScreenName("HopperMe", "")).Successful);

    // Ann is asked for twice and 999999 belongs to nobody: the map has one entry for each player
    // found and none for the unknown id. 101 is a bot.
    const ProfileMap resolved = Await(Profiles().LoadPlayerProfiles({annId, 101, annId, 999999}));
    ASSERT_EQ(resolved.size(), 2);
    EXPECT_EQ(resolved.at(annId)->XpLevel, 9);
    EXPECT_TRUE(resolved.at(101)->IsBot);
    // The maps hold pointers, so being equal means that the same profile objects came back, and
    // the order of the ids makes no difference. No second request was needed.
    EXPECT_EQ(Await(Profiles().LoadPlayerProfiles({101, annId})), resolved);
    EXPECT_EQ(_backend.RequestCount("ResolveProfiles"), 1);

    const auto found = Await(Profiles().SearchForPlayers("Hopper", 100, 0));
    ASSERT_TRUE(found);
    // Three names begin with "Hopper", but Luc speaks another language and the searching player is
    // not listed.
    ASSERT_EQ(found->size(), 1);
    EXPECT_EQ(found->front()->PlayerId, annId);

    ASSERT_TRUE(Await(_social->UpdateFollowingStatus(true, annId, false)).Successful);
    EXPECT_THAT(Profiles().Me()->FollowingPlayerIds, ElementsAre(annId));
    EXPECT_TRUE(Await(_social->PostCommand(ClaimInstallAttributionCommand())).Successful);
}

TEST_F(SocialRootTest, AProfileOutlivesItsTimeIsAskedForAgainAndChangesWhereverItIsHeld) {
    const auto ann = Meet("HopperAnn");
    const int64_t annId = ann->Profiles()->Me()->PlayerId;
    // Kept for the whole test as a holder's view: later changes must show up in this object
    // without its being loaded again.
    const PlayerProfilePtr held = Await(Profiles().LoadPlayerProfiles({annId})).at(annId);
    std::vector<std::vector<int64_t>> updates;
    Profiles().OnProfilesUpdated.Subscribe(&_sandbox, [&](const std::vector<int64_t>& ids) { updates.push_back(ids); });
    ASSERT_TRUE(Await(ann->UpdateScreenName("HopperAnna", "Avatar:Owl")).Successful);

    // Within its time the profile is shown as it was loaded, and nothing is asked.
    PassTime(std::chrono::seconds(static_cast<int>(ProfileManager::ProfileLifetimeSeconds) - 1));
    // Ann has a new name by now, but a profile one second short of its lifetime is still served
    // from memory.
    EXPECT_EQ(Await(Profiles().LoadPlayerProfiles({annId})).at(annId)->ScreenNameWithoutSuffix(), "HopperAnn");
    EXPECT_EQ(_backend.RequestCount("ResolveProfiles"), 1);
    EXPECT_TRUE(updates.empty());

    // Past it, the one that every holder has takes the new name, and the holders hear which changed.
    PassTime(2s);
    // One second past the lifetime, as 2 seconds were added to the lifetime less 1. The pointer is
    // the same: the new data is written into the existing object, which is how every holder gets
    // it.
    EXPECT_EQ(Await(Profiles().LoadPlayerProfiles({annId})).at(annId), held);
    EXPECT_EQ(held->ScreenNameWithoutSuffix(), "HopperAnna");
    EXPECT_EQ(_backend.RequestCount("ResolveProfiles"), 2);
    // One call with one id: loading within the lifetime raised nothing.
    EXPECT_THAT(updates, ElementsAre(ElementsAre(annId)));
    EXPECT_TRUE(Profiles().HasFreshProfileCached(annId));

    // A refused refresh keeps what was known; a search hands out the same profile, and an unchanged one tells nobody.
    PassTime(std::chrono::seconds(static_cast<int>(ProfileManager::ProfileLifetimeSeconds) + 1));
    _backend.InjectFault("ResolveProfiles", backend::Fault::Refuse, 1);
    // The backend refuses this request once, and the old profile is returned instead of an empty
    // map.
    EXPECT_EQ(Await(Profiles().LoadPlayerProfiles({annId})).at(annId), held);
    const auto found = Await(Profiles().SearchForPlayers("HopperAnna", 100, 0));
    ASSERT_TRUE(found);
    ASSERT_EQ(found->size(), 1);
    EXPECT_EQ(found->front(), held);
    // The search brought back what was already known, so there is no second update.
    EXPECT_EQ(updates.size(), 1);
}

TEST_F(SocialRootTest, AProfileIsAskedForOnceAtATimeHoweverManyLinesWantIt) {
    const int64_t annId = Meet("HopperAnn")->Profiles()->Me()->PlayerId;
    const int64_t bobId = Meet("HopperBob")->Profiles()->Me()->PlayerId;
    // Starts all the loads before awaiting the first, so they overlap: the given number for Ann
    // alone, then one for Bob and Ann together.
    const auto askForAll = [&](int lines) {
        std::vector<Task<ProfileMap>> asks;
        for (int line = 0; line < lines; ++line) {
            asks.push_back(Profiles().LoadPlayerProfiles({annId}));
        }
        asks.push_back(Profiles().LoadPlayerProfiles({bobId, annId}));
        for (std::size_t at = 0; at < asks.size(); ++at) {
            const ProfileMap profiles = Await(asks[at]);
            EXPECT_TRUE(profiles.contains(annId));
            // The last load shares Ann's request but must still come back with both players; the
            // others must not receive Bob.
            EXPECT_EQ(profiles.size(), at + 1 == asks.size() ? 2 : 1) << "each is answered what it asked for";
        }
    };
    askForAll(100);
    EXPECT_EQ(_backend.RequestCount("ResolveProfiles"), 2) << "one for Ann, and Bob's alone";

    // When they turn old, as a long chat's do at once, each is asked for once again.
    PassTime(std::chrono::seconds(static_cast<int>(ProfileManager::ProfileLifetimeSeconds) + 1));
    askForAll(100);
    EXPECT_EQ(_backend.RequestCount("ResolveProfiles"), 4);

    // A refusal is shared as well: all keep what was known, and the next asks again.
    PassTime(std::chrono::seconds(static_cast<int>(ProfileManager::ProfileLifetimeSeconds) + 1));
    // Two refusals, one for each request of the round: Ann's, which the loads share, and Bob's.
    // The loads are still answered, from the old profiles.
    _backend.InjectFault("ResolveProfiles", backend::Fault::Refuse, 2);
    askForAll(10);
    EXPECT_EQ(_backend.RequestCount("ResolveProfiles"), 6);
    // A refusal does not renew the profile's lifetime, so this load makes a request again, the
    // seventh.
    EXPECT_EQ(Await(Profiles().LoadPlayerProfiles({annId})).size(), 1);
    EXPECT_EQ(_backend.RequestCount("ResolveProfiles"), 7);
}

TEST_F(SocialRootTest, AnUploadedPictureReachesOthersUntilTheyReportIt) {
    const Color red{1, 0, 0};
    ASSERT_TRUE(Await(_social->UploadCustomProfilePicture(Texture::FromPixels(1, 1, {&red, 1}))));
    const PlayerProfilePtr uploader = Profiles().Me();
    ASSERT_TRUE(uploader->IsUsingUploadedProfilePicture());

    UseDevice("tablet");
    const auto viewer = StartSocial(SignIn());
    // Reports are noted in the record of the started player, so there has to be one before the
    // viewer reports anything.
    StartPlayer();
    const auto url = Await(viewer->Profiles()->GetCustomProfilePictureUrl(uploader->PlayerId));
    EXPECT_THAT(Await(viewer->Profiles()->LoadProfileImage(url.value())).Pixels(), ElementsAre(red));

    EXPECT_TRUE(uploader->CanUseUploadedProfilePicture());
    EXPECT_TRUE(Await(viewer->ReportProfilePicture(uploader)));
    // The second report finds the first one noted: it answers true as well but sends nothing, so
    // the backend sees a single request.
    EXPECT_TRUE(Await(viewer->ReportProfilePicture(uploader)));
    EXPECT_FALSE(uploader->CanUseUploadedProfilePicture());
    EXPECT_EQ(_backend.RequestCount("PlayerReporting"), 1);
}

// A report that the service did not take is not noted, so the picture stays and the report goes again at the next
// try. A built-in avatar is the game's own: its report is noted and sent nowhere.
TEST_F(SocialRootTest, AReportIsNotedOnlyOnceTheServiceHasTakenIt) {
    const Color red{1, 0, 0};
    ASSERT_TRUE(Await(_social->UploadCustomProfilePicture(Texture::FromPixels(1, 1, {&red, 1}))));
    const PlayerProfilePtr uploader = Profiles().Me();
    const PlayerProfilePtr owl = Meet("Owl")->Profiles()->Me();
    UseDevice("tablet");
    const auto viewer = StartSocial(SignIn());
    StartPlayer();

    // The service knows no such player, and refuses the report.
    const auto unknown = std::make_shared<PlayerProfile>(*uploader);
    // Changes the copy only, so the uploader's own profile keeps its id for the accepted report
    // below.
    unknown->PlayerId = 987'654'321;
    EXPECT_FALSE(Await(viewer->ReportProfilePicture(unknown)));
    // Goes to the service again because the refused first try was not noted, which makes two
    // requests.
    EXPECT_FALSE(Await(viewer->ReportProfilePicture(unknown)));
    EXPECT_TRUE(unknown->CanUseUploadedProfilePicture());
    EXPECT_THAT(Record().profile_pictures_reported(), testing::IsEmpty());
    EXPECT_EQ(_backend.RequestCount("PlayerReporting"), 2);

    EXPECT_TRUE(Await(viewer->ReportProfilePicture(uploader)));
    EXPECT_FALSE(uploader->CanUseUploadedProfilePicture());
    EXPECT_TRUE(Await(viewer->ReportProfilePicture(owl)));
    // Both are noted in the order of reporting. Only the uploader's report was sent, as the owl is
    // a built-in avatar, so the count rises from 2 to 3 and no further.
    EXPECT_THAT(Record().profile_pictures_reported(), ElementsAre(uploader->PlayerId, owl->PlayerId));
    EXPECT_EQ(_backend.RequestCount("PlayerReporting"), 3);
}

TEST_F(SocialRootTest, TheInviteLinkIsRenewedADayAfterItExpires) {
    auto* const links = &ServiceLocator::PersonalInviteLinkManager.Emplace();
    ASSERT_TRUE(Await(links->GenerateInviteLinkIfRequired()));
    EXPECT_TRUE(links->HasShareableLink());
    // The address outlives this backend, whose port changes at every start.
    const std::string body = links->GetShareBody("p", false);
    // The link is built on the company's website and not on the services' address, and the letter
    // passed to GetShareBody is added at its end.
    EXPECT_THAT(body,
                HasSubstr(DeploymentSettings::Current().CompanyWebsiteUrl + "/98/" + Record().invite_link() + "p"));
    EXPECT_THAT(body, Not(HasSubstr(Services::Url(""))));
    EXPECT_THAT(links->GetShareBody("e", true, nullptr, {{"screenName", "Ann"}}), HasSubstr("<b>Ann</b>"));
    std::string opened;
    UrlOpener::Opened.Subscribe(&_sandbox, [&](const std::string& url) { opened = url; });
    InviteOptions::DoSMSOption();
    // The text is percent-encoded for the address: a space becomes %20 and the question mark %3F.
    EXPECT_THAT(opened, testing::StartsWith("sms:?body=Fancy%20a%20word%20duel%3F"));

    constexpr int64_t HalfADay = 12 * 60 * 60;
    // Twelve hours past its end the link may no longer be shared, but it is not renewed yet, so
    // the call answers false.
    Record().mutable_invite_link_expires()->set_seconds(ToUnixSeconds(Now()) - HalfADay);
    EXPECT_FALSE(links->HasShareableLink());
    EXPECT_FALSE(Await(links->GenerateInviteLinkIfRequired()));
    // Three half days are 36 hours, more than the day of waiting, so now a new link is made.
    Record().mutable_invite_link_expires()->set_seconds(ToUnixSeconds(Now()) - 3 * HalfADay);
    EXPECT_TRUE(Await(links->GenerateInviteLinkIfRequired()));
    EXPECT_TRUE(links->HasShareableLink());
}

} // namespace
} // namespace glimmer::test
