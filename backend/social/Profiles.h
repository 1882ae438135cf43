#pragma once

#include "backend/core/Call.h"

#include <map>
#include <optional>

namespace glimmer::backend {

struct PushToken {
    std::string IDFA;
    std::string Token;
    std::string Platform;
};

/// What is stored about a player or a bot. A member added later reads as its default from older records.
struct Profile {
    PlayerId Id = 0;
    /// The screen name without its "#" suffix, which is the id.
    std::string Name;
    bool HasCustomScreenName = false;
    std::vector<std::int64_t> RecentRenames;
    std::string AvatarUrl;
    std::int64_t PictureTimestamp = 0;
    std::string ClientMeta;
    std::int64_t Level = 1;
    std::int64_t ProgressionScore = 0;
    std::string Language;
    std::string Platform;
    std::string AppVersion;
    /// When the player last started the social service, told it their progress or left the chat, in Unix seconds: 0
    /// until the first social start-up. Matchmaking counts company by it.
    std::int64_t LastSeen = 0;
    /// When the player's client last sent a signed command, to within a minute; 0 before the first. It is kept in a
    /// column of its own, outside the stored record.
    std::int64_t LastActive = 0;
    bool IsBot = false;
    bool IsDeleted = false;

    std::string PrivateName;
    std::string CustomAvatarUrl;
    std::vector<PushToken> PushTokens;
    bool HasAttributedInstall = false;
    /// Players who came through this one's invite link, and for whom no reward has been claimed.
    std::vector<PlayerId> InstallAttributions;
};

namespace profiles {

inline constexpr std::string_view CannedAvatarPrefix = "Avatar:";

/// Also brings the bots' profiles in line with the settings.
void CreateTables(World& world);

void Create(World& world, PlayerId player);
std::optional<Profile> Find(Database& db, PlayerId player);
/// Refuses an id that is nobody's.
Profile Get(Database& db, PlayerId player);
void Save(Database& db, const Profile& profile);
/// Leaves only the id, marked as deleted, for the matches that still name it.
void Erase(Database& db, PlayerId player);

/// Players and bots whose screen name contains the term, closest first. A bot is found by the name that the caller
/// reads, in the caller's language, as well as by its own.
std::vector<PlayerId> Search(const Call& call, std::string_view term, std::int64_t count, std::int64_t offset);
/// Whether any other person is online or has been since that time.
bool IsAnyoneElseAround(const Call& call, std::int64_t since);
void SetFollowing(Database& db, PlayerId follower, PlayerId followed, bool isFollowing);
/// Those whom the player follows, the first followed first.
std::vector<PlayerId> Followed(Database& db, PlayerId follower);
/// Notes that the player was seen at that time, to within a minute. A player who has not yet started the social
/// service stays unseen, so that the first start-up is known as such.
void NoteSeen(Database& db, PlayerId player, std::int64_t now);
/// Notes that the caller is playing now, to within a minute: the store is written at most once a minute for each
/// player, however often they ask. Others see them as last seen at the later of this and `LastSeen`.
void NoteActive(const Call& call);

/// Copies the body's "ClientMeta" and "Level" and notes that the player was seen.
void TakeProgress(const Call& call, Profile& profile);
/// Records a push notification for each of the player's devices in the push log; there is no network to carry it.
/// Beyond a rate of the caller's, a push is left out.
void Notify(const Call& call, PlayerId player, std::string_view title, std::string_view text);

/// The language that the caller plays in, "" for a caller without a profile.
std::string LanguageOfCaller(const Call& call);
/// A name of the backend's own content in the caller's language, where `translations` gives one for it: {"fr":
/// {"Name": "Val la Voyelle"}}.
std::string NameForCaller(const Call& call, const std::string& name, const Json& translations);

/// What anyone may know of a player. A bot is called in the caller's language.
Json Describe(const Call& call, const Profile& profile);
/// An object of public profiles by decimal id; unknown ids are left out, and so are those that come after the
/// answer has reached its size.
Json DescribeAll(const Call& call, const std::vector<PlayerId>& players);
/// The caller's whole profile. The client replaces its copy with it, so it never leaves anything out.
Json DescribeOwn(const Call& call);

} // namespace profiles
} // namespace glimmer::backend
