/*
 * Drives the social service through requests a game client would send and checks the answers:
 * profiles, names, pictures, follows, bots, search, last-seen times, network accounts and invite
 * links. Tests get their players from NewGuest and send requests through Social or Post; Ok is for
 * answers that must succeed, and Code is compared with the expected error number. Time passes by
 * Backend->AdvanceTime, so expiry and activity are worked out to the second. Limits are lowered
 * with Reconfigure before the players they apply to are made. Two tests stop the backend before
 * they open its SQLite file themselves.
 */
#include "BackendTest.h"
#include "Pngs.h"
#include "backend/core/Database.h"

namespace glimmer::test {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class SocialService : public BackendTest {
protected:
    // Hands back the answer unchecked, so that a test can read the code of a refused name. An
    // empty avatar is still sent and leaves the picture as it is: NamesAndAvatarsAreChecked finds
    // Avatar:Owl after a later rename without one.
    Json Rename(const Guest& guest, const std::string& name, const std::string& avatar = {}) {
        return Social(guest, "UpdateScreenName", {{"NewScreenName", name}, {"AvatarUrl", avatar}});
    }

    /// When the reader is told that the player was last seen.
    std::int64_t LastSeen(const Guest& reader, const Guest& player) {
        const Json answer = Ok(Social(reader, "ResolveProfiles", {{"PlayerIds", {player.id}}}));
        // Ids go out as numbers but come back as object keys, which JSON has only as strings. The
        // answer is const, so this lookup cannot add a missing key: the player must be one that
        // the backend resolves.
        return answer["Results"][std::to_string(player.id)]["LastSeenTimestamp"];
    }

    /// Starts the social service again in that language, as a client set to it does.
    void Speak(const Guest& guest, const std::string& language) {
        Ok(Social(
            guest, "Init",
            {{"Level", 1}, {"Language", language}, {"DefaultMatchmakingScores", {{"DefaultMatchmaking", 1200}}}}));
    }

    // Gives the ids in the order of the answer, which callers compare with ElementsAre, so a
    // change of order fails a test just as a missing player does.
    std::vector<std::int64_t> Search(const Guest& guest, const std::string& term) {
        std::vector<std::int64_t> ids;
        const Json answer =
            Ok(Social(guest, "Search/FindPlayer", {{"QueryArgs", {{"SearchTerm", term}}}, {"Count", 100}}));
        for (const Json& profile : answer.at("SearchResults")) {
            ids.push_back(profile.at("PlayerId"));
        }
        return ids;
    }
};

TEST_F(SocialService, InitHasWhatTheClientStartsFrom) {
    const Guest guest = NewGuest();
    Json init = Init(guest);

    EXPECT_EQ(init["IsNew"], false);
    EXPECT_EQ(init["CurrentPlayer"]["PlayerId"], guest.id);
    // The id has to fit a signed 32-bit integer. The shift is done in 64 bits because 1 << 31 does
    // not fit an int.
    EXPECT_LT(guest.id, std::int64_t{1} << 31);
    EXPECT_EQ(init["CurrentPlayer"]["AppId"], AppId);
    EXPECT_THAT(init["CurrentPlayer"]["ScreenName"].get<std::string>(), HasSubstr("#"));
    EXPECT_THAT(init["Chat"]["ChatUrl"].get<std::string>(), testing::EndsWith("/"));
    EXPECT_GT(init["MatchState"]["MatchParticipant"]["MatchLimit"], 0);
    EXPECT_EQ(init["MatchState"]["MatchParticipant"]["Scores"]["DefaultMatchmaking"], 1200);
    EXPECT_EQ(init["MatchState"]["Formats"]["Default"]["FormatName"], "Default");

    // Results is an object keyed by id, and the loop below walks its values, so each bot is a
    // whole profile.
    const Json bots = Social(guest, "ResolveProfiles", {{"PlayerIds", init["Bots"]}})["Results"];
    std::set<std::string> names;
    for (const Json& bot : bots) {
        const std::string avatar = bot.at("AvatarUrl");
        const std::string name = bot.at("ScreenName");
        EXPECT_EQ(bot.at("Country"), "BOT");
        EXPECT_LT(bot.at("PlayerId"), guest.id);
        EXPECT_GE(bot.at("PlayerId"), 10) << "Ids have at least two digits";
        // Drops the seven characters of "Avatar:", as the options are listed without it:
        // "Avatar:Owl" is looked up as "Owl".
        EXPECT_THAT(init["AvatarOptions"].get<std::vector<std::string>>(), testing::Contains(avatar.substr(7)));
        // Keeps what stands before the '#', so "Maya#0101" counts as "Maya". Two bots that differ
        // in their number alone would shrink the set and miss the 40 below.
        names.insert(name.substr(0, name.find('#')));
    }
    EXPECT_EQ(names.size(), 40);
}

TEST_F(SocialService, NamesAndAvatarsAreChecked) {
    const Guest guest = NewGuest();
    // One guest goes through the table in order, so what is accepted adds up: the nine refused
    // cases use up no change of name, and the last two use one each. "Scunthorpe" passes although
    // a swear word is inside it. The row of ä takes two bytes a letter and passes, while 31 plain
    // letters are too many, so length is not counted in bytes.
    const struct {
        std::string name;
        std::string avatar;
        int code;
    } cases[] = {
        {" ö1 ", "", 9001},
        {"Big SHIT 3", "", 9002},
        {"Admin", "", 9003},
        {std::string(31, 'a'), "", 9005},
        {"two\nlines", "", 1002},
        {"Annabel", "file:///etc/passwd", 1002},
        {"Annabel", "https://pictures.example/me.png", 1002},
        {"Annabel", "Avatar:../../x", 1002},
        {"Annabel", "profile_picture", 1002},
        {"Scunthorpe", "Avatar:Owl", 0},
        {"ääääääääääääääääääääääääääääää", "", 0},
    };
    for (const auto& [name, avatar, code] : cases) {
        EXPECT_EQ(Code(Rename(guest, name, avatar)), code) << name << " " << avatar;
    }
    EXPECT_EQ(Init(guest)["CurrentPlayer"]["AvatarUrl"], "Avatar:Owl");

    // With the two names accepted above, these make five changes within a day, which is as many as
    // a player gets.
    for (const char* name : {"Third", "Fourth", "Fifth"}) {
        Ok(Rename(guest, name));
    }
    EXPECT_EQ(Code(Rename(guest, "Sixth")), 9004);
    // Sending the present name again with another picture is no change of name, so it passes even
    // with the five used up.
    EXPECT_EQ(Code(Rename(guest, "Fifth", "Avatar:Fox")), 0);
    Backend->AdvanceTime(24h);
    EXPECT_EQ(Code(Rename(guest, "Sixth")), 0);
}

TEST_F(SocialService, ANameThatDoesNotShowOrPassesForAReservedOneIsRefused) {
    // The first rows hold characters that show nothing, turn the direction of text or pile up
    // accents: five marks on one letter are refused, four pass. The next ones spell reserved names
    // with Cyrillic, Greek, full-width or accented letters, with l or 1 for i, with rn for m, or
    // with a space inside. The last six are honest names close to those rules, such as "Adminah",
    // which only begins like a reserved one.
    const std::pair<const char*, int> cases[] = {
        {"\u200b\u200b\u200b", 1002},
        {"Ann\u202egnol", 1002},
        {"Ann\u2066bel", 1002},
        {"\u3164\u3164\u3164", 1002},
        {"\u2800\u2800\u2800", 1002},
        {"\u0301\u0301\u0301", 1002},
        {"Zo\u0301\u0301\u0301\u0301\u0301e", 1002},
        {"\u0410dmin", 9003},
        {"\uff21\uff24\uff2d\uff29\uff2e", 9003},
        {"\u00c2dm\u00een", 9003},
        {"ADMlN", 9003},
        {"adm1n!", 9003},
        {"\u039c\u03bfderator", 9003},
        {"Glirnmer-Hop", 9003},
        {"Sup port", 9003},
        {"Adminah", 0},
        {"Ma\u00eflys", 0},
        {"I\u2764\ufe0fwords", 0},
        {"\u0391\u03b8\u03b7\u03bd\u03ac", 0},
        {"Vie\u0323\u0302t", 0},
        {"Zo\u0301\u0301\u0301\u0301e", 0},
    };
    for (const auto& [name, code] : cases) {
        // Each name gets a guest of its own. Six are accepted, and a single player would be
        // refused the sixth with 9004 for changing too often.
        EXPECT_EQ(Code(Rename(NewGuest(), name)), code) << name;
    }
}

TEST_F(SocialService, AnAvatarIsNeverAnAddressOutsideTheBackendsOwnPictures) {
    const Guest guest = NewGuest();
    const Guest viewer = NewGuest();
    // Both players have a picture stored, so the addresses of profile pictures below are not
    // refused merely because nothing was uploaded.
    Http("PUT", BlobUrl(guest, "Post", "ProfilePicture", "profile_picture"), Png());
    Http("PUT", BlobUrl(viewer, "Post", "ProfilePicture", "profile_picture"), Png());
    const auto setPrivate = [&](const std::string& address) {
        return Code(Social(guest, "UpdatePrivateProfile", {{"PrivateName", "Ann Lee"}, {"PrivateAvatarUrl", address}}));
    };
    const std::string own = BlobUrl(guest, "Get", "ProfilePicture", "profile_picture");
    // After two foreign addresses come variations on the player's own: a forged grant, the address
    // for uploading, another kind of blob, one made with the viewer's id, and a trailing space.
    // The 7 is the length of "?grant=", so the cut keeps everything up to the equals sign and
    // replaces the grant alone.
    for (const std::string& address :
         {std::string("https://pictures.example/me.png"), std::string("http://10.0.0.1/Blobs?grant=x"),
          own.substr(0, own.find("?grant=") + 7) + "forged",
          BlobUrl(guest, "Post", "ProfilePicture", "profile_picture"), BlobUrl(guest, "Get"),
          BlobUrl(guest, "Get", "ProfilePicture", "profile_picture", viewer.id), own + " "}) {
        EXPECT_EQ(setPrivate(address), 1002) << address;
    }
    // The name was sent along with each refused address, so an empty one shows that a refusal
    // stores no part of the request.
    EXPECT_EQ(Init(guest)["CurrentPlayer"]["PrivateName"], "");

    EXPECT_EQ(setPrivate(own), 0);
    Ok(Rename(guest, "Annabel", own));
    const Json seen =
        Social(viewer, "ResolveProfiles", {{"PlayerIds", {guest.id}}})["Results"][std::to_string(guest.id)];
    EXPECT_EQ(seen["AvatarUrl"], own);
    // The address is enough to fetch the picture: no player is passed with this request.
    EXPECT_EQ(Http("GET", own).body, Png());
}

TEST_F(SocialService, SearchIgnoresCaseAndTakesWildcardsLiterally) {
    const Guest first = NewGuest();
    const Guest second = NewGuest();
    Ok(Rename(first, "Zoë Önder"));
    Ok(Rename(second, "Zoë Önder"));

    // Ë and Ö have to be folded too, which SQLite's own LIKE does not do, as it ignores case for
    // ASCII letters alone.
    EXPECT_THAT(Search(first, "zoË ön"), ElementsAre(first.id, second.id));
    // The term begins in the middle of the name and runs into the number after it, which tells
    // apart two players of the same name.
    EXPECT_THAT(Search(first, "önder#" + std::to_string(second.id)), ElementsAre(second.id));
    // As patterns of LIKE, "%" and an empty term between wildcards would match every name, and "_"
    // any with a character in it.
    for (const char* term : {"", "%", "_", "' OR 1=1 --"}) {
        EXPECT_THAT(Search(first, term), IsEmpty()) << term;
    }
}

TEST_F(SocialService, EveryOwnProfileAnswerIsWhole) {
    const Guest guest = NewGuest();
    const Guest other = NewGuest();
    const Json follow{{"FollowingPid", other.id}, {"IsFollowing", true}};
    Ok(Social(guest, "UpdateFollowing", follow));
    Ok(Social(guest, "Notifications", {{"Register", {{"Token", "push"}}}}));
    Ok(Social(guest, "UpdateMeta", {{"ClientMeta", "{\"XpLevel\":7}"}, {"Level", 7}}));
    Ok(Social(guest, "UpdatePrivateProfile", {{"PrivateName", "Ann Lee"}}));

    // The answer to a rename has to carry what the four requests before it stored, not just the
    // new name.
    Json me = Rename(guest, "Annabel")["CurrentPlayer"];
    EXPECT_EQ(me["FollowingPlayerIds"], Json::array({other.id}));
    // Only the token was sent above. The other two fields come from what the backend already knows
    // of the device.
    EXPECT_EQ(me["DeviceTokens"], Json::parse(R"([{"IDFA": "desk", "Token": "push", "Platform": "Android"}])"));
    EXPECT_EQ(me["ClientTrustedMeta"], "{\"XpLevel\":7}");
    EXPECT_EQ(me["PrivateName"], "Ann Lee");
    // Following someone a second time changes nothing, so the whole profile must be equal, without
    // a second entry for the same player.
    EXPECT_EQ(Social(guest, "UpdateFollowing", follow)["CurrentPlayer"], me);
    EXPECT_EQ(Init(other)["CurrentPlayer"]["FollowerPlayerIds"], Json::array({guest.id}));

    me = Social(guest, "UpdateFollowing", {{"FollowingPid", other.id}, {"IsFollowing", false}})["CurrentPlayer"];
    EXPECT_EQ(me["FollowingPlayerIds"], Json::array());
}

// The limit of friends is the backend's own: past it a player may follow nobody new, but may still follow again whom
// they follow and let anyone go, which makes room.
TEST_F(SocialService, APlayerFollowsNoMoreThanTheLimitOfFriends) {
    Reconfigure({{"Holdings", {{"MaxFollowedPlayers", 2}}}});
    const Guest guest = NewGuest();
    const Guest ann = NewGuest();
    const Guest bob = NewGuest();
    const Guest cid = NewGuest();
    const auto follow = [&](const Guest& other, bool isFollowing) {
        return Social(guest, "UpdateFollowing", {{"FollowingPid", other.id}, {"IsFollowing", isFollowing}});
    };
    Ok(follow(ann, true));
    Ok(follow(bob, true));

    EXPECT_EQ(Code(follow(cid, true)), 1008);
    // Bob is already followed, so he passes at the limit, and the list neither grows nor changes
    // its order.
    EXPECT_EQ(Ok(follow(bob, true))["CurrentPlayer"]["FollowingPlayerIds"], Json::array({ann.id, bob.id}));
    Ok(follow(ann, false));
    EXPECT_EQ(Ok(follow(cid, true))["CurrentPlayer"]["FollowingPlayerIds"], Json::array({bob.id, cid.id}));
}

// A bot whose name is made of words is called in the language of whoever asks, and one called by a first name alone
// keeps it.
TEST_F(SocialService, ABotIsCalledInTheLanguageOfThePlayerWhoAsks) {
    const Guest guest = NewGuest();
    const auto names = [&](const std::string& language) {
        Speak(guest, language);
        // Both bots are asked for in one request: 134 has a name made of words, 101 a first name
        // that must come out the same in each language.
        const Json bots = Ok(Social(guest, "ResolveProfiles", {{"PlayerIds", {134, 101}}}))["Results"];
        return std::vector<std::string>{bots.at("134").at("ScreenName"), bots.at("101").at("ScreenName")};
    };
    EXPECT_THAT(names("en-US"), ElementsAre("Vowel Val#0134", "Maya#0101"));
    EXPECT_THAT(names("fr-FR"), ElementsAre("Val la Voyelle#0134", "Maya#0101"));
    EXPECT_THAT(names("de"), ElementsAre("Vokal-Val#0134", "Maya#0101"));
    EXPECT_THAT(names("es"), ElementsAre("Val la Vocal#0134", "Maya#0101"));
}

// A search finds a bot by the name that the player who searches reads, in their language, and by its own.
TEST_F(SocialService, ABotIsFoundByTheNameThatThePlayerWhoSearchesReads) {
    const Guest guest = NewGuest();
    Speak(guest, "de");
    EXPECT_THAT(Search(guest, "vokal-val"), ElementsAre(134));
    EXPECT_THAT(Search(guest, "Vokal-Val#0134"), ElementsAre(134));
    // The bot's own name still finds it for a player who reads German, but below, the German name
    // finds nothing for one who reads English: other languages are not searched.
    EXPECT_THAT(Search(guest, "vowel val"), ElementsAre(134));
    Speak(guest, "en-US");
    EXPECT_THAT(Search(guest, "vokal-val"), IsEmpty());
    EXPECT_THAT(Search(guest, "vowel val"), ElementsAre(134));
}

TEST_F(SocialService, ResolvingAnswersEachPlayerOnceAndNoMoreThanTheAnswerMayCarry) {
    Reconfigure({{"Holdings", {{"MaxResolvedProfiles", 3}, {"MaxResolvedBytes", 15'000}}}});
    const Guest ann = NewGuest();
    const Guest bob = NewGuest();
    const auto resolve = [&](const std::vector<std::int64_t>& ids) {
        return Ok(Social(ann, "ResolveProfiles", {{"PlayerIds", ids}}))["Results"];
    };
    const auto keysOf = [](const Json& results) {
        std::set<std::string> keys;
        for (const auto& entry : results.items()) {
            keys.insert(entry.key());
        }
        return keys;
    };
    const std::vector<std::int64_t> many(1000, 101);
    EXPECT_EQ(keysOf(resolve(many)), std::set<std::string>{"101"});
    // 102 and 103 come too late whether the three places go to 101, 101 and Bob or to 101, Bob and
    // 9999. The id 9999 has no profile, and no later one moves up to fill its place.
    EXPECT_EQ(keysOf(resolve({101, 101, bob.id, 9999, 102, 103})),
              (std::set<std::string>{"101", std::to_string(bob.id)}))
        << "the first three that it is asked for";

    // The quotes make the text a JSON string of 10,002 bytes. One such profile fits into 15,000
    // bytes and two do not.
    const std::string bulky = "\"" + std::string(10'000, 'x') + "\"";
    for (const Guest* guest : {&ann, &bob}) {
        Ok(Social(*guest, "UpdateMeta", {{"ClientMeta", bulky}, {"Level", 1}}));
    }
    const Json results = resolve({ann.id, bob.id, 101});
    // Ann fits, Bob would go over the limit, and the answer ends there: bot 101, asked for after
    // him, is missing too.
    EXPECT_EQ(keysOf(results), std::set<std::string>{std::to_string(ann.id)});
    EXPECT_LE(results.dump().size(), 15'000);
}

TEST_F(SocialService, APlayerConnectedToChatIsSeenNow) {
    const Guest ann = NewGuest();
    const Guest bob = NewGuest();
    Init(ann);
    const std::int64_t signedIn = LastSeen(bob, ann);
    // The variable is not read again, but it keeps the connection open. Without it the socket
    // would close at once and Ann would no longer be online while the clock moves.
    const auto socket = Connect(ann);
    Backend->AdvanceTime(23min);
    EXPECT_EQ(LastSeen(bob, ann), signedIn + 23 * 60) << "online all along";
}

// "Last seen" is when a player was last there: a chat socket tells it until it closes.
TEST_F(SocialService, APlayerIsLastSeenWhenTheirChatSocketCloses) {
    const Guest ann = NewGuest();
    const Guest bob = NewGuest();
    Init(ann);
    const auto watcher = Connect(bob);
    // Bob registers before Ann connects, so that her arrival reaches him as an update.
    watcher->Ask("RegisterForPresence", {{"PersonsOfInterest", {ann.id}}});
    auto socket = Connect(ann);
    EXPECT_EQ(watcher->Next("PresenceUpdate")["Joined"], true);
    Backend->AdvanceTime(10min);
    const std::int64_t left = LastSeen(bob, ann);
    socket.reset();
    // Waiting for this update makes sure that the backend has noticed the closed socket before the
    // clock moves on. Otherwise the closing could be recorded five minutes late.
    EXPECT_EQ(watcher->Next("PresenceUpdate")["Joined"], false);
    Backend->AdvanceTime(5min);
    EXPECT_EQ(LastSeen(bob, ann), left) << "online until the socket closed";
}

// A player who plays without a chat socket, and whose game is killed before it can say so, is last seen at their last
// command, to within the minute that "last seen" is told in.
TEST_F(SocialService, APlayerKilledWhilePlayingIsLastSeenAtTheirLastCommand) {
    const Guest ann = NewGuest();
    const Guest bob = NewGuest();
    const std::int64_t signedIn = LastSeen(bob, ann);
    Json match = Challenge(ann, bob);
    std::int64_t lastCommand = signedIn;
    // The 41 turns of 45 seconds come to 1,845 seconds. Bob, who was challenged, plays the even
    // turns and so the last one, which leaves Ann's latest move at 1,800.
    for (int turn = 0; turn < 41; ++turn) {
        Backend->AdvanceTime(45s);
        lastCommand += 45;
        match = Pass(turn % 2 == 0 ? bob : ann, match, "turn " + std::to_string(turn));
    }
    Backend->AdvanceTime(23s);
    lastCommand += 23;
    // Ann's last command falls at 1,868 seconds and is no move. Had it not counted as activity,
    // she would be last seen at 1,800, which is 68 seconds earlier and outside the minute allowed
    // below.
    Ok(Social(ann, "Match/RefreshMatches"));

    // Moves the clock away from the last command, so that an answer of "now" would be too late and
    // fail.
    Backend->AdvanceTime(100s);
    const std::int64_t seen = LastSeen(bob, ann);
    EXPECT_LE(seen, lastCommand);
    EXPECT_GT(seen, lastCommand - 60) << "31 minutes after signing in at " << signedIn;
}

// A store from before activity was kept gains its column, and then writes it at most once a minute for each player.
TEST_F(SocialService, AnOlderStoreKeepsActivityWritingItAtMostOnceAMinute) {
    const Guest ann = NewGuest();
    const Guest bob = NewGuest();
    Backend->Stop();
    {
        backend::Database db(Folder() / "data" / "backend.sqlite");
        // The trigger is set while the column is gone and begins to count once the backend has
        // added it again. It fires whenever an update sets active_on, even to the value it had, so
        // it counts writes and not changes.
        db.Script(R"(
            ALTER TABLE profiles DROP COLUMN active_on;
            CREATE TABLE activity_writes (player INTEGER NOT NULL);
            CREATE TRIGGER activity_written AFTER UPDATE OF active_on ON profiles
                BEGIN INSERT INTO activity_writes VALUES (new.player); END;
        )");
    }
    // Nothing is changed in the settings; the call brings the stopped backend up again, now on the
    // older store.
    Reconfigure(Json::object());
    EXPECT_EQ(LastSeen(bob, ann), StartTime) << "as she signed in";

    Backend->AdvanceTime(1h);
    for (int second = 0; second < 600; second += 3) {
        Ok(Social(ann, "Match/RefreshMatches"));
        Backend->AdvanceTime(3s);
    }
    // The 200 commands are three seconds apart, so the last is sent 199 * 3 = 597 seconds after
    // the hour.
    const std::int64_t lastCommand = StartTime + 3600 + 597;
    EXPECT_GT(LastSeen(bob, ann), lastCommand - 60);
    Backend->Stop();
    backend::Database db(Folder() / "data" / "backend.sqlite");
    // Writes at 0, 60 and so on up to 540 seconds make ten, and the bound leaves room for one
    // more. Writing at each command would make 200.
    EXPECT_LE(db.Scalar("SELECT count(*) FROM activity_writes WHERE player = ?", {ann.id}), 11)
        << "200 commands in 10 minutes";
}

TEST_F(SocialService, ANetworkAccountBringsFriendsAndMovesOnlyWhenConfirmed) {
    const auto connect = [&](const Guest& guest, const std::string& user, bool confirm) {
        return Social(guest, "SocialNetwork",
                      {{"Facebook", {{"AuthToken", "the-secret-token-of-" + user}, {"Confirm", confirm}}}});
    };
    const Guest ann = NewGuest();
    const Guest bob = NewGuest();
    const Guest annAgain = NewGuest();
    Ok(connect(ann, "ann", false));
    EXPECT_EQ(connect(bob, "bob", false)["NewFriends"][0]["PlayerId"], ann.id);
    // Bob already has an account of his own connected, so even a confirmed request cannot give him
    // Ann's.
    EXPECT_EQ(Code(connect(bob, "ann", true)), 13005);

    Json conflict = connect(annAgain, "ann", false);
    EXPECT_EQ(conflict["RequiresConfirm"], true);
    EXPECT_EQ(conflict["ExistingProfile"]["PlayerId"], ann.id);
    // The unconfirmed request has only reported the conflict: the account is still Ann's.
    EXPECT_TRUE(Init(ann)["CurrentPlayer"].contains("SocialNetworkSettings"));

    EXPECT_TRUE(connect(annAgain, "ann", true)["NewProfile"].contains("SocialNetworkSettings"));
    EXPECT_FALSE(Init(ann)["CurrentPlayer"].contains("SocialNetworkSettings"));
    // Friendship goes with the network account, so Bob now finds the new profile where Ann's was.
    EXPECT_EQ(Init(bob)["Friends"][0]["PlayerId"], annAgain.id);
}

TEST_F(SocialService, AnInviteLinkCreditsItsCreatorOnceAndForADayPastItsExpiry) {
    constexpr std::int64_t Day = 24 * 3600;
    // The inviter stays signed in until the end.
    Reconfigure({{"SessionSeconds", 400 * Day}});
    const Guest inviter = NewGuest();
    const Guest invited = NewGuest();
    Json link = Ok(Post(inviter, "/Links", "Link/Create",
                        {{"URL", "AppAction=InvitedByPlayer&PlayerId=1"}, {"IsAppLink", true}}))["StructuredLink"];
    // The creator is the player who made the request, whatever PlayerId the URL names.
    EXPECT_EQ(link["CreatedByPlayer"], inviter.id);
    const Json named{{"UniqueId", link["UniqueID"]}};
    Ok(Post(inviter, "/Links", "Link/LogSend", named));
    // Three clicks give one credit: the creator's own click earns none, and the second by the same
    // player adds nothing.
    for (const Guest& clicker : {inviter, invited, invited}) {
        EXPECT_EQ(Post(clicker, "/Links", "Link/Click", named)["StructuredLink"], link);
    }

    EXPECT_EQ(Init(inviter)["CurrentPlayer"]["InstallAttributions"], Json::array({invited.id}));
    // The claim is a list separated by commas. The 5 is not among the credits and does no harm,
    // while the invited player's is taken off.
    Json claimed = Social(inviter, "ClaimInstallAttribution", {{"ClaimedPids", "5," + std::to_string(invited.id)}});
    EXPECT_EQ(claimed["CurrentPlayer"]["InstallAttributions"], Json::array());

    // The game renews its link only once it has been expired for a day, and shares it until then.
    Backend->AdvanceTime(std::chrono::seconds(link["ExpiresOn"].get<std::int64_t>() + Day - 1 - StartTime));
    const Guest late = NewGuest();
    EXPECT_EQ(Post(late, "/Links", "Link/Click", named)["StructuredLink"], link);
    EXPECT_EQ(Init(inviter)["CurrentPlayer"]["InstallAttributions"], Json::array({late.id}));

    // Now it is a second past the day of grace, and the link can be neither followed nor logged as
    // sent.
    Backend->AdvanceTime(std::chrono::seconds(2));
    EXPECT_EQ(Code(Post(NewGuest(), "/Links", "Link/Click", named)), 6001);
    EXPECT_EQ(Code(Post(inviter, "/Links", "Link/LogSend", named)), 6001);
    // The refused click has left no credit behind.
    EXPECT_EQ(Init(inviter)["CurrentPlayer"]["InstallAttributions"], Json::array({late.id}));
}

// A player makes links day after day, so one that can no longer be followed is forgotten when the next is made.
TEST_F(SocialService, AnExpiredLinkIsForgottenWhenTheNextIsMade) {
    Reconfigure({{"LinkSeconds", 3600}, {"LinkGraceSeconds", 600}});
    const Guest inviter = NewGuest();
    const Json link{{"URL", "AppAction=InvitedByPlayer"}, {"IsAppLink", true}};
    for (int count = 0; count < 3; ++count) {
        Ok(Post(inviter, "/Links", "Link/Create", link));
    }
    // 3,600 seconds of life and 600 of grace end exactly here, so making the next link clears away
    // the first three.
    Backend->AdvanceTime(4200s);
    const Json kept = Ok(Post(inviter, "/Links", "Link/Create", link))["StructuredLink"];
    // The kept link is now 4,199 seconds old, one short of its end, so it can still be followed
    // and must outlast the making of another.
    Backend->AdvanceTime(4199s);
    Ok(Post(NewGuest(), "/Links", "Link/Click", {{"UniqueId", kept["UniqueID"]}}));
    Ok(Post(inviter, "/Links", "Link/Create", link));
    Backend->Stop();
    // The kept link and the newest remain. Had nothing been forgotten there would be five, and had
    // the kept one gone too early, one.
    EXPECT_EQ(backend::Database(Folder() / "data" / "backend.sqlite").Scalar("SELECT COUNT(*) FROM links"), 2);
}

TEST_F(SocialService, AnInviterKeepsOnlyTheNewestCreditsForInstalls) {
    Reconfigure({{"Holdings", {{"MaxInstallAttributions", 2}}}});
    const Guest inviter = NewGuest();
    const Json link =
        Ok(Post(inviter, "/Links", "Link/Create",
                {{"URL", "AppAction=InvitedByPlayer&PlayerId=1"}, {"IsAppLink", true}}))["StructuredLink"];
    Json clickers = Json::array();
    for (int count = 0; count < 3; ++count) {
        const Guest clicker = NewGuest();
        Ok(Post(clicker, "/Links", "Link/Click", {{"UniqueId", link["UniqueID"]}}));
        clickers.push_back(clicker.id);
    }
    // With room for two credits, the third click pushes out the oldest. The expected list is
    // therefore the last two players, in the order in which they clicked.
    clickers.erase(clickers.begin());
    EXPECT_EQ(Init(inviter)["CurrentPlayer"]["InstallAttributions"], clickers);
}

} // namespace
} // namespace glimmer::test
