/*
 * Sends hostile and malformed requests to the backend and checks that they get the right code and
 * leave the players' data as it was. Both tests work alike: they take a player's Init answer as a
 * snapshot, run a table of attempts, and compare a new Init with the snapshot at the end. The
 * first covers a stranger who names another player's ids, tokens, blobs and rooms. The second
 * covers bodies that are broken, too large or wrongly signed.
 */
#include "BackendTest.h"
#include "Saves.h"

namespace glimmer::test {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

using BackendSafety = BackendTest;

TEST_F(BackendSafety, AStrangerCanReadOrChangeNothingOfAnotherPlayers) {
    AddPromoCode({{"PromoCode", "WELCOME"}, {"Contents", "e_resource_gems,100"}});
    const Guest ann = NewGuest();
    const Guest bob = NewGuest();
    const Guest stranger = NewGuest();
    // Ann's private values contain the word "secret", from her address to her save, so one search
    // for that word in each answer is enough to find a leak.
    Ok(AttachEmail(ann, "secret@example.org", "secret password"));
    Ok(Social(ann, "UpdatePrivateProfile", {{"PrivateName", "secret name"}}));
    Ok(Social(ann, "Notifications", {{"Register", {{"Token", "secret push token"}}}}));
    Http("PUT", BlobUrl(ann, "Post"), Save("secret save"));
    const Json match = Pass(bob, Challenge(ann, bob), "secret state");
    const Json scheduled = Social(ann, "Match/ScheduleBotMatch")["MyState"]["ScheduledBotMatches"][0]["UniqueId"];
    const auto annsSocket = Connect(ann);
    Ok(annsSocket->Ask("JoinRoom", JoinRequest(Listed(ann, match))));
    // Asked without Claim, the service returns a signed payload made out to Ann. The stranger
    // later presents it unchanged, and a valid signature must not be enough.
    const Json annsProof = Ok(Post(ann, "/PromoCodes", "PromoCode", {{"PromoCode", "WELCOME"}}));
    // Taken once Ann's setup is complete, since a later step of her own would make the comparison
    // at the end fail.
    const Json before = Init(ann);

    // One set of keys serves the match actions, so that they are refused for who is asking and not
    // for a missing field. PlayerId names Ann and must not outweigh the caller's tokens.
    const Json onMatch{{"MatchId", match["UniqueId"]}, {"PlayerId", ann.id}, {"SerializedGameState", "x"},
                       {"NotYourTurnIsSuccess", true}, {"ExtendBy", 60},     {"MessageContents", "x"}};
    const auto blobOfAnn = [&](const char* action, const char* name) {
        return Json{
            {"RequestedUrls", {{{"BlobName", name}, {"Action", action}, {"UrlRequestId", "r"}, {"PlayerId", ann.id}}}}};
    };
    // The code 0 marks calls that may succeed because they should ignore the PlayerId given and
    // act on the stranger, or give away nothing private. That they left Ann alone is shown by the
    // snapshot, not by the code. One Init row joins two tokens at the dot: from "a.b" and "c.d" it
    // makes "a.d", Ann's first part with the stranger's remainder.
    const struct {
        const char* path;
        const char* action;
        Json keys;
        int code;
    } attempts[] = {
        {"/Social", "Match/StartMatch", onMatch, 16002},
        {"/Social", "Match/PassTurn", onMatch, 16002},
        {"/Social", "Match/UpdateMatchState", onMatch, 16002},
        {"/Social", "Match/CompleteMatch", onMatch, 16002},
        {"/Social", "Match/ConcedeMatch", onMatch, 16002},
        {"/Social", "Match/ExtendMatch", onMatch, 16002},
        {"/Social", "Match/PostMessage", onMatch, 16002},
        {"/Social", "Match/DepositStakes", onMatch, 16002},
        {"/Social", "Match/ActivateBotMatch", {{"PendingBotMatchId", scheduled}}, 16002},
        {"/Social", "Match/RefreshMatches", {{"PlayerId", ann.id}}, 0},
        {"/Social", "ResolveProfiles", {{"PlayerIds", {ann.id}}}, 0},
        {"/Social", "Search/FindPlayer", {{"QueryArgs", {{"SearchTerm", "#"}}}, {"Count", 100}}, 0},
        {"/Social", "UpdateScreenName", {{"PlayerId", ann.id}, {"NewScreenName", "Owned"}}, 0},
        {"/Social", "UpdateMeta", {{"PlayerId", ann.id}, {"Level", 99}, {"ClientMeta", "x"}}, 0},
        {"/Social", "UpdatePrivateProfile", {{"PlayerId", ann.id}, {"PrivateName", "x"}}, 0},
        {"/Social", "UpdateFollowing", {{"PlayerId", ann.id}, {"FollowingPid", bob.id}, {"IsFollowing", true}}, 0},
        {"/Social", "Notifications", {{"PlayerId", ann.id}, {"TestNotif", {{"Title", "x"}}}}, 0},
        {"/Social", "Match/ClearRecentMatches", {{"PlayerId", ann.id}}, 0},
        {"/Social", "Match/UpdateBlockList", {{"PlayerId", ann.id}, {"TargetPlayer", bob.id}, {"IsAdd", true}}, 0},
        {"/Social", "Match/SetMatchLimit", {{"PlayerId", ann.id}, {"NewMatchLimit", 1}}, 0},
        {"/PromoCodes",
         "PromoCode",
         {{"Claim", true},
          {"PromoCodePayload", annsProof["Payload"]},
          {"PromoCodeSignature", annsProof["PayloadSignature"]}},
         5007},
        {"/Social", "Init", {{"GameSessionToken", ann.gameToken}}, 1004},
        {"/Social", "Init", {{"GameSessionToken", stranger.userToken}}, 1004},
        {"/Social",
         "Init",
         {{"GameSessionToken",
           ann.gameToken.substr(0, ann.gameToken.find('.')) + stranger.gameToken.substr(stranger.gameToken.find('.'))}},
         1004},
        {"/Storage", "GenerateSignedUrl", blobOfAnn("Get", "GameSave"), 1008},
        {"/Storage", "GenerateSignedUrl", blobOfAnn("Post", "GameSave"), 1008},
        {"/Storage", "GenerateSignedUrl", blobOfAnn("Get", "LogFile"), 1008},
        {"/Storage", "GenerateSignedUrl", blobOfAnn("Post", "ProfilePicture"), 1008},
        {"/Storage", "StorageSession", {{"ShouldCreate", true}, {"PlayerId", ann.id}}, 0},
        {"/Identity", "RefreshAccount", {{"sessionToken", stranger.userToken}, {"impersonateId", ann.id}}, 1008},
        {"/Identity", "ResetPassword", {{"email", "secret@example.org"}}, 0},
        {"/Identity", "ChangePasswordWithToken", {{"token", stranger.userToken}, {"password", "x"}}, 1113},
        {"/Identity", "DeleteAccount", {{"GameSessionToken", ann.gameToken}}, 1004},
    };
    // Made out before the attempts and fetched after them, to show that the save is still there
    // and unchanged.
    const std::string annsSave = BlobUrl(ann, "Get");
    for (const auto& [path, action, keys, code] : attempts) {
        const Json answer = Post(stranger, path, action, keys);
        EXPECT_EQ(Code(answer), code) << action << keys;
        // Searched in successful answers too: looking Ann up is allowed, but must not show her
        // private name or her address.
        EXPECT_THAT(answer.dump(), Not(HasSubstr("secret"))) << action;
    }
    EXPECT_EQ(Code(RequestUrl(stranger, "Get", "MatchState", match["UniqueId"])), 2003);
    // The stranger has stored no save, so even the address made out for its own blob yields
    // nothing.
    EXPECT_EQ(Http("GET", BlobUrl(stranger, "Get")).status, 403);

    const auto strangersSocket = Connect(stranger);
    EXPECT_EQ(Code(strangersSocket->Ask("JoinRoom", JoinRequest(match))), 1008);
    // Sent although joining was refused, since a client is free to skip that step. Neither the
    // stranger nor Ann, who is in the room, may receive the message.
    strangersSocket->Send("PostUserMessage",
                          {{"UniqueId", "1"}, {"Room", JoinRequest(match)["RoomId"]}, {"Text", "x"}});
    EXPECT_THAT(strangersSocket->Take("NewMessage"), IsEmpty());

    EXPECT_THAT(annsSocket->Take("NewMessage"), IsEmpty());
    // Ann has a push token registered, so the stranger's TestNotif had a device that it could have
    // reached.
    EXPECT_THAT(ReadFile(Folder() / "data/logs/push.jsonl"), Not(HasSubstr("\"PlayerId\":" + std::to_string(ann.id))));
    EXPECT_EQ(Init(ann), before);
    EXPECT_EQ(Http("GET", annsSave).body, Save("secret save"));
    // The password still works, so neither asking for a reset nor the attempt with a wrong token
    // has changed it.
    EXPECT_EQ(Code(LoginByEmail("secret@example.org", "secret password")), 0);
}

TEST_F(BackendSafety, BadInputIsRefusedWithStatus200AndChangesNothing) {
    const Guest guest = NewGuest();
    const Json before = Init(guest);
    // Bodies are kept as text because several are not valid JSON: an invalid UTF-8 byte, 100,000
    // nested arrays, or a stray character or zero byte after the end. Others parse but break a
    // rule on size, type or range, such as a level of 2.5 or one beyond a signed 64-bit number.
    const struct {
        const char* action;
        std::string body;
    } cases[] = {
        {"UpdateMeta", ""},
        {"UpdateMeta", "[]"},
        {"UpdateMeta", "{\"ClientMeta\":\"\xff\"}"},
        {"UpdateMeta", "{\"a\":" + std::string(100'000, '[') + std::string(100'000, ']') + "}"},
        {"UpdateMeta", BodyOf(guest, {{"Padding", std::string(1 << 20, 'x')}})},
        {"UpdateMeta", BodyOf(guest, {{"ClientMeta", std::string(40'000, 'x')}})},
        {"UpdateMeta", BodyOf(guest, {{"Level", 2.5}})},
        {"UpdateMeta", BodyOf(guest, {{"Level", "2"}})},
        {"UpdateMeta", BodyOf(guest, {{"ClientMeta", "after"}}) + "x"},
        {"UpdateMeta", BodyOf(guest, {{"ClientMeta", "after"}}) + '\0'},
        {"UpdateMeta", BodyOf(guest, {{"ClientMeta", "after"}}) + '\0' + "x"},
        {"UpdateMeta", BodyOf(guest, {{"Level", std::numeric_limits<std::uint64_t>::max()}})},
        {"ResolveProfiles", BodyOf(guest, {{"PlayerIds", {"x"}}})},
        {"Match/FindMatch", BodyOf(guest, {{"QueueName", "MainQueue"}, {"Format", "Blitz"}})},
        {"Match/FindMatch", BodyOf(guest, {{"QueueName", "MainQueue"}, {"Stakes", -1}})},
        {"Match/Nonsense", BodyOf(guest, {})},
    };
    for (const auto& [action, body] : cases) {
        // Cut short because one of the bodies is longer than a megabyte.
        SCOPED_TRACE(body.substr(0, 400));
        // Signed over the exact bytes sent, so the refusal is for the content (1002) and not for
        // the signature (1007).
        const Reply reply = Http("POST", CommandUrl("/Social", action), body, Sign(body));
        ASSERT_EQ(reply.status, 200);
        EXPECT_EQ(Code(Json::parse(reply.body)), 1002);
    }

    // Holds the keys for both commands below, so one body suits either and the wrong signature is
    // its single fault.
    const std::string body = BodyOf(guest, {{"NewScreenName", "Unsigned"}, {"URL", "x"}});
    for (const std::string& url : {CommandUrl("/Social", "UpdateScreenName"), CommandUrl("/Links", "Link/Create")}) {
        EXPECT_EQ(Code(Json::parse(Http("POST", url, body, Sign(body + " ")).body)), 1007);
    }
    // 20 << 20 is 20,971,520 bytes. A body of this size is turned away by HTTP status, unlike the
    // cases above, which answer 200 with a code.
    EXPECT_EQ(Http("POST", "/Trace?Action=Trace", std::string(20 << 20, ' ')).status, 413);
    EXPECT_EQ(Init(guest), before);
}

} // namespace
} // namespace glimmer::test
