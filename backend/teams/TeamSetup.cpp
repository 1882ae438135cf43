/*
 * Reads a config folder's team content, creates the team tables and founds the bot-led teams in
 * them. `CreateTables` runs its script first, because `CreateBotTeams` queries and fills those
 * tables. The content is parsed once per folder and shared by reference through `SetupOf`, so
 * later edits to the file go unseen while the process runs.
 */
#include "backend/LocalBackend.h"
#include "backend/chat/Rooms.h"
#include "backend/teams/TeamService.h"
#include "backend/teams/Teams.h"

#include <algorithm>
#include <mutex>
#include <set>

namespace glimmer::backend::teams {
namespace {

// `at` makes a key compulsory, as a missing one throws; `value` makes it optional, so that
// `NameChangeSeconds` falls back to a day and `BotTeams` to none.
Setup LoadSetup(const std::filesystem::path& configFolder) {
    const Json raw = ReadJsonFile(configFolder / "teams.json");
    const auto malformed = [](std::string_view what) { return std::runtime_error("teams.json: " + std::string(what)); };
    Setup setup;
    setup.Configuration = raw.at("Configuration");
    setup.Capacity = setup.Configuration.value("MaxGuildSizeDefault", std::int64_t{30});
    setup.EmblemOptions = raw.at("EmblemOptions").get<std::vector<std::string>>();
    setup.NameChangeSeconds = raw.value("NameChangeSeconds", SecondsPerDay);
    if (setup.Capacity < 2 || setup.EmblemOptions.empty()) {
        throw malformed("a team needs room for two and at least one emblem");
    }
    // A request type is described twice under one key: its payloads in `Requests`, its limits in
    // the configuration. A type without an entry among the limits throws; an entry that leaves a
    // limit out reads it as 0.
    const Json& limits = setup.Configuration.at("TeamRequestConfiguration");
    for (const auto& [type, kind] : raw.at("Requests").items()) {
        const Json& limit = limits.at(type);
        RequestKind read{.ClickerMax = kind.at("ClickerMax").get<std::int64_t>(),
                         .LifetimeSeconds = kind.at("LifetimeSeconds").get<std::int64_t>(),
                         .ClickerPayload = kind.at("ClickerPayload").dump(),
                         .ReceiverPayload = kind.at("ReceiverPayload").dump(),
                         .ReceiverLimitCount = limit.value("ReceiverLimitCount", std::int64_t{0}),
                         .ReceiverLimitFreq = limit.value("ReceiverLimitFreq", std::int64_t{0}),
                         .ClickerLimitCount = limit.value("ClickerLimitCount", std::int64_t{0}),
                         .ClickerLimitFreq = limit.value("ClickerLimitFreq", std::int64_t{0})};
        // `contains` is also false for a payload that is not an object, so a string or a list is
        // refused too.
        if (read.ClickerMax < 1 || read.LifetimeSeconds < 1 || !kind.at("ClickerPayload").contains("Grants") ||
            !kind.at("ReceiverPayload").contains("Grants")) {
            throw malformed("the request type " + type + " needs a clicker max, a lifetime and two grant lists");
        }
        setup.Requests.emplace(type, std::move(read));
    }
    for (const Json& team : raw.value("BotTeams", Json::array())) {
        setup.BotTeams.push_back({.Name = team.at("Name").get<std::string>(),
                                  .Emblem = team.at("Emblem").get<std::string>(),
                                  .MinLevel = team.value("MinLevel", std::int64_t{0}),
                                  .Members = team.at("Members").get<std::vector<PlayerId>>(),
                                  .Translations = team.value("Translations", Json::object())});
    }
    return setup;
}

/// The service's own teams, led by bots, so that a player alone has teams to find and join.
void CreateBotTeams(World& world) {
    std::set<PlayerId> bots;
    for (const Bot& bot : world.settings.Bots) {
        bots.insert(bot.PlayerId);
    }
    {
        // One bot-led team is enough to skip the whole step, so a restart founds no duplicates; a
        // team added to the config later does not reach such a database.
        if (world.db.Scalar("SELECT COUNT(*) FROM teams WHERE bot_led = 1") > 0) {
            return;
        }
        static const Json NoBody = Json::object();
        const Call call{world, world.db, Fields(NoBody), {}, world.Now(), 0, {}, nullptr};
        for (const BotTeam& setup : SetupOf(world).BotTeams) {
            std::vector<PlayerId> members;
            // `TeamOf` sees the members that earlier rounds of the loop inserted, so a bot listed
            // in two teams joins the first: with {5, 7} and then {7, 9}, the second team gets only
            // 9. A second row for 7 would break the primary key of `team_members`.
            std::ranges::copy_if(setup.Members, std::back_inserter(members),
                                 [&](PlayerId bot) { return bots.contains(bot) && !TeamOf(world.db, bot); });
            if (members.empty()) {
                continue;
            }
            // The room's name needs the id that this insert returns, so the row starts with an
            // empty room and the update fills it in: id 12 gives "team-12".
            const std::int64_t teamId = world.db.Insert(
                R"(INSERT INTO teams (name, emblem, language, min_level, policy, capacity, newbie, created_on,
                                      name_changed_on, room, bot_led)
                   VALUES (?, ?, 'en', ?, ?, ?, 0, ?, 0, '', 1))",
                {setup.Name, setup.Emblem, setup.MinLevel, PolicyOpen, SetupOf(world).Capacity, call.now});
            const std::string room = fmt::format("team-{}", teamId);
            world.db.Execute("UPDATE teams SET room = ? WHERE team_id = ?", {room, teamId});
            Call writer = call;
            rooms::Create(writer, room, "Team");
            // The first bot that passed the filter leads, not the first one listed: of {3, 8, 9},
            // if 3 is no configured bot, 8 becomes the admin and 9 a member.
            std::int64_t role = RoleAdmin;
            for (const PlayerId bot : members) {
                world.db.Execute("INSERT INTO team_members VALUES (?, ?, ?, ?)", {teamId, bot, role, call.now});
                rooms::Admit(world.db, room, bot);
                role = RoleMember;
            }
        }
    }
}

} // namespace

const Setup& SetupOf(const World& world) {
    static std::mutex guard;
    static std::map<std::filesystem::path, Setup> setups;
    // Held while the file is read, so that two threads cannot load the same folder twice. The
    // returned reference outlasts the lock because a map's entries stay in place when others are
    // added, and none is erased here. If loading throws, nothing is stored and the next call tries
    // again.
    const std::lock_guard lock(guard);
    auto found = setups.find(world.options.configFolder);
    if (found == setups.end()) {
        found = setups.emplace(world.options.configFolder, LoadSetup(world.options.configFolder)).first;
    }
    return found->second;
}

void CreateTables(World& world) {
    // Safe to repeat on an existing database, but `IF NOT EXISTS` leaves an old table's columns as
    // they are. The keys hold rules: a player has one row in `team_members`, thus one team, but
    // may ask several teams to join, and answers a request once.
    world.db.Script(R"(
        CREATE TABLE IF NOT EXISTS teams (
            team_id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, emblem TEXT NOT NULL,
            language TEXT NOT NULL, min_level INTEGER NOT NULL, policy INTEGER NOT NULL, capacity INTEGER NOT NULL,
            newbie INTEGER NOT NULL, created_on INTEGER NOT NULL, name_changed_on INTEGER NOT NULL, room TEXT NOT NULL,
            bot_led INTEGER NOT NULL);
        CREATE TABLE IF NOT EXISTS team_members (
            team_id INTEGER NOT NULL, player INTEGER PRIMARY KEY, role INTEGER NOT NULL, joined_on INTEGER NOT NULL);
        CREATE INDEX IF NOT EXISTS team_members_by_team ON team_members (team_id);
        CREATE TABLE IF NOT EXISTS team_join_requests (
            team_id INTEGER NOT NULL, player INTEGER NOT NULL, requested_on INTEGER NOT NULL,
            PRIMARY KEY (team_id, player));
        CREATE INDEX IF NOT EXISTS team_join_requests_by_player ON team_join_requests (player);
        CREATE TABLE IF NOT EXISTS team_registrations (player INTEGER PRIMARY KEY, registered_on INTEGER NOT NULL);
        CREATE TABLE IF NOT EXISTS team_history (
            player INTEGER NOT NULL, type TEXT NOT NULL, kind TEXT NOT NULL, at INTEGER NOT NULL);
        CREATE INDEX IF NOT EXISTS team_history_by_player ON team_history (player, type, kind, at);
        CREATE INDEX IF NOT EXISTS team_history_by_age ON team_history (at);
        CREATE TABLE IF NOT EXISTS team_requests (
            request_id TEXT PRIMARY KEY, team_id INTEGER NOT NULL, player INTEGER NOT NULL, posted_on INTEGER NOT NULL,
            expires_on INTEGER NOT NULL, type TEXT NOT NULL, clicker_payload TEXT NOT NULL,
            receiver_payload TEXT NOT NULL, clicker_max INTEGER NOT NULL, meta TEXT NOT NULL);
        CREATE INDEX IF NOT EXISTS team_requests_by_team ON team_requests (team_id, player);
        CREATE INDEX IF NOT EXISTS team_requests_by_expiry ON team_requests (expires_on);
        CREATE TABLE IF NOT EXISTS team_request_clickers (
            request_id TEXT NOT NULL, player INTEGER NOT NULL, clicked_on INTEGER NOT NULL, meta TEXT NOT NULL,
            claimed INTEGER NOT NULL, PRIMARY KEY (request_id, player));
    )");
    // Loads the content even when the bot teams exist already and `CreateBotTeams` returns early,
    // so a malformed file stops the start-up and not a later request.
    SetupOf(world);
    CreateBotTeams(world);
}

} // namespace glimmer::backend::teams
