/*
 * Stores profiles and follows, and builds the descriptions of players that clients receive. A
 * profile is a JSON record in one row, beside columns for what queries search or update on their
 * own; Save writes both, and Find lays the time columns over the record. Describe gives the public
 * view, which DescribeAll collects for many players and DescribeOwn extends with what only the
 * owner may see. CreateTables has to run before the rest. Functions that take a Profile by
 * reference change only the copy, which the caller then saves.
 */
#include "backend/social/Profiles.h"

#include "backend/core/SendRates.h"
#include "backend/core/Text.h"
#include "backend/leagues/Leagues.h"
#include "backend/social/SocialNetwork.h"
#include "backend/teams/Teams.h"

#include <fmt/format.h>

#include <algorithm>

namespace glimmer::backend {

// Save and Find rely on these conversions. A push token must have all its keys, while a key
// missing from a profile takes its default, so records stored before a field was added still load.
// Renaming a field therefore loses its stored values without an error. LastActive is not listed
// because it lives only in its column.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(PushToken, IDFA, Token, Platform)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Profile, Id, Name, HasCustomScreenName, RecentRenames, AvatarUrl,
                                                PictureTimestamp, ClientMeta, Level, ProgressionScore, Language,
                                                Platform, AppVersion, LastSeen, IsBot, IsDeleted, PrivateName,
                                                CustomAvatarUrl, PushTokens, HasAttributedInstall, InstallAttributions)

namespace profiles {
namespace {

constexpr const char* NewPlayerName = "Hopper";
constexpr std::size_t MaxClientMetaBytes = 32 << 10;
constexpr std::int64_t MaxLevel = 1'000'000;
/// Pushes go with moves, messages and invitations, which must not fail for their sake: beyond this they are dropped.
constexpr std::string_view PushKind = "Push";
/// "Last seen" is told in minutes, so it and the activity are noted again only once a minute has passed.
constexpr std::int64_t SeenResolutionSeconds = 60;
// Counted for the player who causes the push, not for the one who receives it.
constexpr SendRate PushRate{100, SecondsPerHour};

// The id is padded to four digits but never cut: player 42 becomes "Hopper#0042" and player 123456
// "Hopper#123456". The folded form of this is what Search looks through.
std::string ScreenName(const Profile& profile) {
    return fmt::format("{}#{:04}", profile.Name, profile.Id);
}

std::string CannedAvatar(std::string_view name) {
    return fmt::format("{}{}", CannedAvatarPrefix, name);
}

/// A player who is connected is seen now, one who is not at their last visit or activity, whichever came later. Each
/// bot seems to drop by every few hours, at its own time.
std::int64_t LastSeen(const Call& call, const Profile& profile) {
    constexpr std::int64_t stagger = 977;
    constexpr std::int64_t visitInterval = 3 * SecondsPerHour;
    if (profile.IsBot) {
        // Steps back to the latest moment at which the shifted clock was a multiple of three
        // hours. For bot 2 at time 100000, the sum is 101954, the remainder by 10800 is 4754, and
        // the visit was at 95246. A second later the answer is the same, so it holds still until
        // the next visit.
        return call.now - (call.now + profile.Id * stagger) % visitInterval;
    }
    return call.world.chat.IsOnline(profile.Id) ? call.now : std::max(profile.LastSeen, profile.LastActive);
}

} // namespace

void CreateTables(World& world) {
    // The unique pair in follows is what lets SetFollowing ignore a repeated follow. It serves
    // lookups by follower, and the index serves those by followed.
    world.db.Script(R"(
        CREATE TABLE IF NOT EXISTS profiles (
            player INTEGER PRIMARY KEY, search_name TEXT NOT NULL, last_seen INTEGER NOT NULL, record TEXT NOT NULL);
        CREATE TABLE IF NOT EXISTS follows (
            follower INTEGER NOT NULL, followed INTEGER NOT NULL, UNIQUE (follower, followed));
        CREATE INDEX IF NOT EXISTS follows_by_followed ON follows (followed);
        CREATE TABLE IF NOT EXISTS picture_reports (
            player INTEGER NOT NULL, reporter INTEGER NOT NULL, PRIMARY KEY (player, reporter));
    )");
    // Activity came after the first stores, which hold no column for it.
    if (!world.db.Find("SELECT 1 FROM pragma_table_info('profiles') WHERE name = 'active_on'")) {
        // A new database passes here too, as the table above is created without the column. The
        // default fills existing rows, and zero stands for no activity noted yet.
        world.db.Script("ALTER TABLE profiles ADD COLUMN active_on INTEGER NOT NULL DEFAULT 0");
    }
    // Runs at each start and replaces the bots' rows, so changes in the settings take effect and
    // whatever else the rows held returns to its default.
    for (const Bot& bot : world.settings.Bots) {
        Save(world.db, {.Id = bot.PlayerId,
                        .Name = bot.Name,
                        .HasCustomScreenName = true,
                        .AvatarUrl = CannedAvatar(bot.Avatar),
                        .Level = bot.Level,
                        // What the progression board holds of the bot, which is its level.
                        .ProgressionScore = bot.Level,
                        .Language = "en-US",
                        .IsBot = true});
    }
}

// The id picks the avatar, so with 8 avatars player 42 gets the one at index 2. The settings must
// list at least one, as the remainder is taken by their number. The row is replaced if it exists,
// so this is for new ids only.
void Create(World& world, PlayerId player) {
    const std::vector<std::string>& avatars = world.settings.Avatars;
    Save(world.db, {.Id = player,
                    .Name = NewPlayerName,
                    .AvatarUrl = CannedAvatar(avatars[static_cast<std::size_t>(player) % avatars.size()])});
}

// A deleted player is still found, with IsDeleted set; only an id without a row gives nothing.
std::optional<Profile> Find(Database& db, PlayerId player) {
    const auto row = db.Find("SELECT record, last_seen, active_on FROM profiles WHERE player = ?", {player});
    if (!row) {
        return std::nullopt;
    }
    // The columns are the newer: leaving the chat and playing move them without rewriting the record.
    Profile profile = Json::parse(row->Text(0)).get<Profile>();
    profile.LastSeen = row->Integer(1);
    profile.LastActive = row->Integer(2);
    return profile;
}

Profile Get(Database& db, PlayerId player) {
    return Required(Find(db, player), ErrorCode::UnknownPlayer, "There is no such player");
}

// Replaces the whole row, the time columns included, so a profile to be changed should come from
// Find and not be built anew. A deleted player gets an empty search name, which Search skips. The
// name must be folded in the same way as the search term, or the two would not match.
void Save(Database& db, const Profile& profile) {
    db.Execute("REPLACE INTO profiles (player, search_name, last_seen, record, active_on) VALUES (?, ?, ?, ?, ?)",
               {profile.Id, profile.IsDeleted ? std::string() : Folded(ScreenName(profile)), profile.LastSeen,
                Json(profile).dump(), profile.LastActive});
}

// The row stays as a blank, deleted profile, so that answers which still mention the player can
// describe them. Follows go in both directions, and so do picture reports made by the player or
// about them.
void Erase(Database& db, PlayerId player) {
    Save(db, {.Id = player, .Name = NewPlayerName, .AvatarUrl = CannedAvatar("Anon"), .IsDeleted = true});
    db.Execute("DELETE FROM follows WHERE ? IN (follower, followed)", {player});
    db.Execute("DELETE FROM picture_reports WHERE ? IN (player, reporter)", {player});
}

std::vector<PlayerId> Search(const Call& call, std::string_view term, std::int64_t count, std::int64_t offset) {
    // The bots' names as the caller reads them, where the caller's language gives them another.
    Json shown = Json::object();
    for (const Bot& bot : call.world.settings.Bots) {
        if (const std::string name = NameForCaller(call, bot.Name, bot.Translations); name != bot.Name) {
            // Carries the number suffix like the stored names, so that a search for the number
            // finds a translated bot too. Bots without another name are left out and fall back to
            // their stored one in the query.
            shown[std::to_string(bot.PlayerId)] = Folded(ScreenName({.Id = bot.PlayerId, .Name = name}));
        }
    }
    // A player matches by the name the caller reads or by the stored one, and an empty term
    // matches nobody. The earliest match comes first, then the shorter name, then the lower id:
    // for "an", "anna#0007" precedes "hanna#0003". The id settles ties, which keeps the pages of
    // an offset search from overlapping while the data stays the same.
    return call.db.Integers(
        R"(WITH shown(player, name) AS (SELECT CAST(key AS INTEGER), value FROM json_each(?4)),
                named AS (SELECT p.player, p.search_name AS own, COALESCE(s.name, p.search_name) AS read
                          FROM profiles p LEFT JOIN shown s ON s.player = p.player WHERE p.search_name != '')
           SELECT player FROM named WHERE ?1 != '' AND (instr(read, ?1) > 0 OR instr(own, ?1) > 0)
           ORDER BY CASE WHEN instr(read, ?1) > 0 THEN instr(read, ?1) ELSE instr(own, ?1) END, length(read), player
           LIMIT ?2 OFFSET ?3)",
        {Folded(Trimmed(term)), count, offset, shown.dump()});
}

// Asks the chat first and the database only if nobody else is connected. The caller is left out of
// both. The floor of zero keeps out rows that have no visit noted, even for a negative time.
bool IsAnyoneElseAround(const Call& call, std::int64_t since) {
    std::set<PlayerId> online = call.world.chat.OnlinePlayers();
    online.erase(call.player);
    return !online.empty() || call.db.Find("SELECT 1 FROM profiles WHERE player != ? AND last_seen > MAX(?, 0) LIMIT 1",
                                           {call.player, since});
}

// The conditions are part of the update, so no read is needed first. A visit noted at 1000 is left
// alone at 1059 and moved at 1060. A row whose stamp is zero is not touched; TakeProgress has to
// set its first visit.
void NoteSeen(Database& db, PlayerId player, std::int64_t now) {
    db.Execute("UPDATE profiles SET last_seen = ?1 WHERE player = ?2 AND last_seen > 0 AND last_seen <= ?1 - ?3",
               {now, player, SeenResolutionSeconds});
}

// Unlike NoteSeen, this also moves a stamp of zero, so the first activity is noted. It leaves
// last_seen alone, and so does not affect IsAnyoneElseAround.
void NoteActive(const Call& call) {
    call.db.Execute("UPDATE profiles SET active_on = ?1 WHERE player = ?2 AND active_on <= ?1 - ?3",
                    {call.now, call.player, SeenResolutionSeconds});
}

// Repeating either change does no harm. The limit on follows and the check that the players exist
// are left to the caller.
void SetFollowing(Database& db, PlayerId follower, PlayerId followed, bool isFollowing) {
    if (isFollowing) {
        db.Execute("INSERT OR IGNORE INTO follows VALUES (?, ?)", {follower, followed});
    } else {
        db.Execute("DELETE FROM follows WHERE follower = ? AND followed = ?", {follower, followed});
    }
}

// Rows come in the order they were added, so someone followed again after an unfollow moves to the
// end.
std::vector<PlayerId> Followed(Database& db, PlayerId follower) {
    return db.Integers("SELECT followed FROM follows WHERE follower = ? ORDER BY rowid", {follower});
}

void TakeProgress(const Call& call, Profile& profile) {
    profile.ClientMeta = call.body.Text("ClientMeta", MaxClientMetaBytes);
    profile.Level = call.body.Integer("Level", -MaxLevel, MaxLevel);
    // Reporting progress counts as a visit.
    profile.LastSeen = call.now;
}

// The receiver must exist, as Get fails otherwise. A push without title and text is dropped before
// it counts. One call counts once however many devices the receiver has: three tokens make three
// journal entries but one send.
void Notify(const Call& call, PlayerId player, std::string_view title, std::string_view text) {
    if ((title.empty() && text.empty()) || !sends::Allows(call, PushKind, sends::Of(call.player), PushRate)) {
        return;
    }
    sends::Record(call, PushKind, sends::Of(call.player), PushRate);
    for (const PushToken& token : Get(call.db, player).PushTokens) {
        call.world.Journal("push",
                           {{"PlayerId", player}, {"Platform", token.Platform}, {"Title", title}, {"Body", text}});
    }
}

// Gives an empty language when the call has no player, whose id is then 0, or the player has no
// profile.
std::string LanguageOfCaller(const Call& call) {
    const std::optional<Profile> caller = call.player != 0 ? Find(call.db, call.player) : std::nullopt;
    return caller ? caller->Language : std::string();
}

std::string NameForCaller(const Call& call, const std::string& name, const Json& translations) {
    if (!translations.is_object() || translations.empty()) {
        return name;
    }
    // The item is built here from copies, so the settings' translations stay whole. Whenever the
    // result has no usable name, the original is returned.
    Json item{{"Name", name}, {"Translations", translations}};
    const Json texts = TakeTranslation(item, LanguageOfCaller(call));
    const Json* translated = texts.is_object() && texts.contains("Name") ? &texts["Name"] : nullptr;
    return translated && translated->is_string() ? translated->get<std::string>() : name;
}

Json Describe(const Call& call, const Profile& profile) {
    const std::vector<Bot>& bots = call.world.settings.Bots;
    // A stored bot that the settings no longer list is not found here and keeps its stored name.
    const auto bot = profile.IsBot ? std::ranges::find(bots, profile.Id, &Bot::PlayerId) : bots.end();
    const std::string name = bot != bots.end() ? NameForCaller(call, profile.Name, bot->Translations) : profile.Name;
    Json described{{"PlayerId", profile.Id},
                   {"AppId", call.world.settings.AppId},
                   {"ScreenName", fmt::format("{}#{:04}", name, profile.Id)},
                   {"HasCustomScreenName", profile.HasCustomScreenName},
                   {"AvatarUrl", profile.AvatarUrl},
                   {"ProfilePictureTimestamp", profile.PictureTimestamp},
                   {"ClientTrustedMeta", profile.ClientMeta},
                   {"Level", profile.Level},
                   {"ProgressionScore", profile.ProgressionScore},
                   {"Country", profile.IsBot ? "BOT" : ""},
                   {"Language", profile.Language},
                   {"Platform", profile.Platform},
                   {"AppVersion", profile.AppVersion},
                   {"LastSeenTimestamp", LastSeen(call, profile)},
                   {"IsDeleted", profile.IsDeleted}};
    // Leagues and teams add their own public keys to the same object.
    leagues::DescribePublic(call, profile.Id, described);
    teams::DescribePublic(call.db, profile.Id, described);
    return described;
}

// Gives an object keyed by player id. Repeated ids are described once and unknown ones are left
// out, so the caller must not expect an entry for each id.
Json DescribeAll(const Call& call, const std::vector<PlayerId>& players) {
    Json described = Json::object();
    auto room = static_cast<std::size_t>(call.world.settings.Holdings.MaxResolvedBytes);
    for (const PlayerId player : players) {
        const std::string key = std::to_string(player);
        if (described.contains(key)) {
            continue;
        }
        if (const auto profile = Find(call.db, player)) {
            Json one = Describe(call, *profile);
            const std::size_t bytes = one.dump().size() + key.size();
            // Stops at the first description that does not fit, even if a later one would. With
            // room for 1000 bytes and descriptions of 400, 500 and 300, the first two leave 100
            // and the third ends the list.
            if (bytes > room) {
                break;
            }
            room -= bytes;
            described[key] = std::move(one);
        }
    }
    return described;
}

// Reads the profile from the database, so changes have to be saved before this is called. The keys
// added here, such as the push tokens and the private name, must stay out of Describe, whose
// result goes to other players.
Json DescribeOwn(const Call& call) {
    const Profile profile = Get(call.db, call.player);
    Json own = Describe(call, profile);
    own["PrivateName"] = profile.PrivateName;
    own["CustomAvatarUrl"] = profile.CustomAvatarUrl;
    own["DeviceTokens"] = profile.PushTokens;
    own["HasAttributedInstall"] = profile.HasAttributedInstall;
    own["InstallAttributions"] = profile.InstallAttributions;
    own["FollowingPlayerIds"] = Followed(call.db, call.player);
    own["FollowerPlayerIds"] =
        call.db.Integers("SELECT follower FROM follows WHERE followed = ? ORDER BY rowid", {call.player});
    // The key is present only for a player with a linked user.
    if (const Json user = network::UserOf(call.db, call.player); !user.is_null()) {
        own["SocialNetworkSettings"] = {{"FacebookSettings", user}};
    }
    leagues::DescribeMine(call, own);
    teams::DescribeMine(call, own);
    return own;
}

} // namespace profiles
} // namespace glimmer::backend
