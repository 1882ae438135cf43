/*
 * Answers the social service's requests about profiles: finding and following players, names,
 * avatars, push tokens and notifications. A handler that changes the caller's profile reads a copy
 * of it, edits that copy and saves it, so nothing reaches the database before the save, and the
 * checks stand ahead of it. Follows and picture reports go to tables of their own instead. Most
 * answers are built by the profiles functions, which read the database again and so show what was
 * stored last.
 */
#include "backend/Services.h"
#include "backend/core/SendRates.h"
#include "backend/core/Text.h"
#include "backend/http/Router.h"
#include "backend/social/Profiles.h"
#include "backend/storage/Blobs.h"

#include <fmt/format.h>

#include <sstream>

namespace glimmer::backend {
namespace {

constexpr std::size_t MinNameLength = 3;
constexpr std::size_t MaxNameLength = 30;
constexpr std::size_t MaxRenamesPerDay = 5;
constexpr std::int64_t MaxSearchResults = 100;
constexpr std::int64_t MaxInt32 = std::numeric_limits<std::int32_t>::max();
constexpr std::size_t MaxPushTokens = 10;
// As an avatar this stands for the player's own uploaded picture, told apart from others by its
// timestamp, not by an address.
constexpr std::string_view UploadedAvatar = "profile_picture";
constexpr SendRate OnePerDay{1, SecondsPerDay};

// The save must come first: DescribeOwn reads the profile from the database and would otherwise
// answer with the old values.
Json SaveAndAnswer(Call& call, const Profile& me) {
    profiles::Save(call.db, me);
    return {{"CurrentPlayer", profiles::DescribeOwn(call)}};
}

Json FindPlayer(Call& call) {
    // A request for 500 results gets at most 100, one for 20 gets 20.
    const std::int64_t count = std::min(call.body.Integer("Count", 0, MaxInt32), MaxSearchResults);
    const std::vector<PlayerId> found = profiles::Search(call, call.body.Object("QueryArgs").Text("SearchTerm"), count,
                                                         call.body.Integer("Offset", 0, MaxInt32));
    return {{"SearchResults", profiles::DescribeAll(call, found)}};
}

/// The client asks for all it lacks at once, and again later for those that go unanswered.
Json ResolveProfiles(Call& call) {
    const auto maxPlayers = static_cast<std::size_t>(call.world.settings.Holdings.MaxResolvedProfiles);
    std::vector<PlayerId> players;
    // Keeps the first distinct ids in the order asked. With a limit of 2, the ids 7, 7, 9, 4
    // become 7 and 9. DescribeAll may answer for fewer still, as it has a limit of bytes and
    // leaves out unknown players.
    for (const PlayerId player : call.body.Integers("PlayerIds")) {
        if (players.size() < maxPlayers && std::ranges::count(players, player) == 0) {
            players.push_back(player);
        }
    }
    return {{"Results", profiles::DescribeAll(call, players)}};
}

Json UpdateMeta(Call& call) {
    Profile me = profiles::Get(call.db, call.player);
    profiles::TakeProgress(call, me);
    // A score is an amount of the score currency, which is never below nothing.
    me.ProgressionScore = call.body.Integer("ProgressionScore", 0, MaxInt32);
    profiles::Save(call.db, me);
    return {};
}

// Both players must exist, but only a new follow has further conditions. Unfollowing is let
// through whatever the state of the other player or the length of the list.
Json UpdateFollowing(Call& call) {
    const Profile me = profiles::Get(call.db, call.player);
    const Profile other = profiles::Get(call.db, call.body.Integer("FollowingPid"));
    const bool isFollowing = call.body.Flag("IsFollowing");
    Require(!isFollowing || (other.Id != me.Id && !other.IsDeleted), ErrorCode::UnknownPlayer,
            "That player cannot be followed");
    // Every answer about the player lists those whom they follow, so the game's limit of friends holds here too.
    if (isFollowing) {
        const std::vector<PlayerId> followed = profiles::Followed(call.db, me.Id);
        // Someone already followed passes even when the list is full, so repeating a request does
        // not fail. With a limit of 3 and three followed, a fourth is refused while any of the
        // three is accepted again.
        Require(std::ranges::count(followed, other.Id) > 0 ||
                    std::ssize(followed) < call.world.settings.Holdings.MaxFollowedPlayers,
                ErrorCode::NotAllowed, "The player follows as many players as one may");
    }

    profiles::SetFollowing(call.db, me.Id, other.Id, isFollowing);
    // Following again after unfollowing tells nobody anything new.
    const std::string followPush = fmt::format("FollowPush {}", other.Id);
    // The kind of send names the followed player and the count is kept for the follower, so the
    // limit of one a day holds for each pair. Notify applies its own hourly limit afterwards, so a
    // push counted here can still be dropped there.
    if (isFollowing && call.body.Flag("SendPushNotif") &&
        sends::Allows(call, followPush, sends::Of(me.Id), OnePerDay)) {
        sends::Record(call, followPush, sends::Of(me.Id), OnePerDay);
        profiles::Notify(call, other.Id, "New friend", me.Name + " added you as a friend.");
    }
    return {{"CurrentPlayer", profiles::DescribeOwn(call)}};
}

// The checks go from cheap to particular, and each has its own error code for the client to
// explain. A name that the censor would alter is refused, not stored in its altered form.
void CheckName(const Settings& settings, const std::string& name) {
    Require(Length(name) >= MinNameLength, ErrorCode::ScreenNameTooShort, "The name is too short");
    Require(Length(name) <= MaxNameLength, ErrorCode::ScreenNameTooLong, "The name is too long");
    Require(IsPlainlyVisible(name), ErrorCode::BadRequest, "The name holds characters that do not show");
    Require(Censored(name, settings.BlockedWords) == name, ErrorCode::ScreenNameProfane, "The name is not polite");
    // The suffix tells players of one name apart, so only the reserved names are ever taken, and whatever passes
    // for one of them.
    const std::string lookAlike = LookAlikeFolded(name);
    // Both sides are folded, so a reserved name is matched by whatever folds to the same text and
    // not just by its exact spelling.
    Require(std::ranges::none_of(settings.ReservedNames,
                                 [&](const std::string& reserved) { return LookAlikeFolded(reserved) == lookAlike; }),
            ErrorCode::ScreenNameTaken, "The name is taken");
}

// Changes only the copy in memory; the caller has to save it. The limit is a rolling day, not a
// calendar one: renames a day old or older are forgotten first, and if five remain the new one is
// refused. A name that fails CheckName does not count.
void Rename(const Call& call, Profile& me, const std::string& name) {
    CheckName(call.world.settings, name);
    std::erase_if(me.RecentRenames, [&](std::int64_t time) { return time <= call.now - SecondsPerDay; });
    Require(me.RecentRenames.size() < MaxRenamesPerDay, ErrorCode::ScreenNameTooFrequent,
            "The name was changed too often today");
    me.RecentRenames.push_back(call.now);
    me.Name = name;
}

/// Other players' clients load what this names, so it is never an address outside the backend's own storage.
bool MayUseAvatar(const Call& call, const Profile& me, const std::string& avatar) {
    if (avatar.starts_with(profiles::CannedAvatarPrefix)) {
        // What follows the prefix must be one of the configured avatars or "Anon", the picture
        // that Erase gives to deleted players.
        const std::string name = avatar.substr(profiles::CannedAvatarPrefix.size());
        return name == "Anon" || std::ranges::count(call.world.settings.Avatars, name) > 0;
    }
    if (avatar == UploadedAvatar) {
        // The timestamp is above zero once UpdateProfilePicture has accepted a picture.
        return me.PictureTimestamp > 0;
    }
    // Any other address must be the one that UpdatePrivateProfile stored, and is checked again for
    // belonging to the backend's storage.
    return avatar == me.CustomAvatarUrl && blobs::IsOwnPictureAddress(call, avatar);
}

Json UpdateScreenName(Call& call) {
    Profile me = profiles::Get(call.db, call.player);
    // Sending the current name again skips Rename and so uses up none of the day's renames. A
    // blank name differs from the current one and fails as too short.
    if (const std::string name = Trimmed(call.body.Text("NewScreenName")); name != me.Name) {
        Rename(call, me, name);
    }
    // Set even if the name stayed the same: confirming the default name counts as choosing it.
    me.HasCustomScreenName = true;

    // An empty address keeps the current avatar. An unchanged one is not checked again, so a
    // player can keep an avatar that has since left the settings.
    if (const std::string avatar = call.body.Text("AvatarUrl"); !avatar.empty() && avatar != me.AvatarUrl) {
        Require(MayUseAvatar(call, me, avatar), ErrorCode::BadRequest, "Unknown avatar");
        me.AvatarUrl = avatar;
    }
    return SaveAndAnswer(call, me);
}

// The name is overwritten each time, while an empty address leaves the stored one alone. The
// address is only noted here; to show it, the player has to pick it as the avatar through
// UpdateScreenName.
Json UpdatePrivateProfile(Call& call) {
    Profile me = profiles::Get(call.db, call.player);
    me.PrivateName = call.body.Text("PrivateName");
    if (const std::string address = call.body.Text("PrivateAvatarUrl"); !address.empty()) {
        Require(blobs::IsOwnPictureAddress(call, address), ErrorCode::BadRequest,
                "A picture's address must be one of the backend's own");
        me.CustomAvatarUrl = address;
    }
    return SaveAndAnswer(call, me);
}

// Called after the upload itself, whose picture must already be stored. The client proposes the
// stamp, but it has to rise: after a stamp of 1000, another 1000 becomes 1001, while 1500 is taken
// as it is.
Json UpdateProfilePicture(Call& call) {
    Require(blobs::Read(call.db, blobs::PictureOf(call.player)).has_value(), ErrorCode::BadRequest,
            "No picture has been uploaded");
    Profile me = profiles::Get(call.db, call.player);
    // Clients cache a picture under its stamp, so two uploads within a second must not share one.
    me.PictureTimestamp =
        std::max(call.body.Integer("ProfilePictureTimestamp", 0, call.now + SecondsPerDay), me.PictureTimestamp + 1);
    me.AvatarUrl = UploadedAvatar;
    return SaveAndAnswer(call, me);
}

// Get refuses an unknown player before anything is written. The table's key is the pair of player
// and reporter, so reporting the same player twice leaves one row.
Json ReportProfilePicture(Call& call) {
    call.db.Execute("INSERT OR IGNORE INTO picture_reports VALUES (?, ?)",
                    {profiles::Get(call.db, call.body.Integer("PlayerId")).Id, call.player});
    return {};
}

Json ClaimInstallAttribution(Call& call) {
    Profile me = profiles::Get(call.db, call.player);
    std::istringstream claimed(call.body.Text("ClaimedPids"));
    for (std::string id; std::getline(claimed, id, ',');) {
        // Ids are compared as text, so a malformed or unknown entry removes nothing and raises no
        // error. Claiming "12,20" from 12, 15 and 20 leaves 15.
        std::erase_if(me.InstallAttributions, [&](PlayerId player) { return std::to_string(player) == id; });
    }
    return SaveAndAnswer(call, me);
}

// Only the token comes from the registration; the device and platform stand in the body around it.
void RegisterPushToken(Call& call, const Fields& registration) {
    const PushToken token{call.body.RequiredText("DeviceId"), registration.RequiredText("Token"),
                          call.body.RequiredText("Platform")};
    Profile me = profiles::Get(call.db, call.player);
    // A device has one token, and the new one goes to the end of the list. The first is thus the
    // one registered longest ago, which makes way when the list is full. Removing the device's
    // earlier token before counting lets it register again without pushing out another.
    std::erase_if(me.PushTokens, [&](const PushToken& earlier) { return earlier.IDFA == token.IDFA; });
    if (me.PushTokens.size() >= MaxPushTokens) {
        me.PushTokens.erase(me.PushTokens.begin());
    }
    me.PushTokens.push_back(token);
    profiles::Save(call.db, me);
}

// Handles one request per call, and "Register" wins if several are present. A test notification
// goes to the caller alone and is subject to Notify's limits like any other.
Json Notifications(Call& call) {
    if (call.body.Has("Register")) {
        RegisterPushToken(call, call.body.Object("Register"));
    } else if (call.body.Has("TestNotif")) {
        const Fields test = call.body.Object("TestNotif");
        profiles::Notify(call, call.player, test.Text("Title"), test.Text("Body"));
    } else {
        // No badge is kept, so there is none to clear.
        Require(call.body.Has("ClearBadge"), ErrorCode::BadRequest, "Unknown notification request");
    }
    return {};
}

} // namespace

void InstallProfiles(World& world, Service& social) {
    // The tables come before the handlers that query them.
    profiles::CreateTables(world);

    social.Add("Search/FindPlayer", FindPlayer);
    social.Add("ResolveProfiles", ResolveProfiles);
    social.Add("UpdateMeta", UpdateMeta);
    social.Add("UpdateFollowing", UpdateFollowing);
    social.Add("UpdateScreenName", UpdateScreenName);
    social.Add("UpdatePrivateProfile", UpdatePrivateProfile);
    social.Add("UpdateProfilePicture", UpdateProfilePicture);
    social.Add("PlayerReporting/ProfilePicture", ReportProfilePicture);
    social.Add("ClaimInstallAttribution", ClaimInstallAttribution);
    social.Add("Notifications", Notifications);
}

} // namespace glimmer::backend
