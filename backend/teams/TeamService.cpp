/*
 * Keeps teams and their rosters in the database and answers the game's team commands, from
 * founding and joining to search. A handler that changes a team checks caller and input, then
 * writes, often through AddMember and RemoveMember, which keep membership rows and the team's chat
 * room in step. Afterwards TellTeamChanged informs the other people concerned, and the caller gets
 * a fresh DescribeMyTeam or an empty object. A player is meant to be in one team at a time, which
 * the handlers check through TeamOf before adding anyone. InstallTeams creates the tables and then
 * registers the commands, help requests included.
 */
#include "backend/teams/TeamService.h"
#include "backend/Services.h"
#include "backend/chat/Rooms.h"
#include "backend/core/Text.h"
#include "backend/http/Router.h"
#include "backend/social/Profiles.h"
#include "backend/teamevents/TeamEventBoards.h"
#include "backend/teams/Teams.h"

#include <algorithm>
#include <set>

namespace glimmer::backend {

namespace teams {

// The selected columns follow the order of TeamRow's fields, because the row is built by position.
// A new column has to be added in the same place in both.
std::optional<TeamRow> FindTeam(Database& db, std::int64_t teamId) {
    const auto row = db.Find(R"(SELECT team_id, name, emblem, language, min_level, policy, capacity, newbie,
                                       name_changed_on, room FROM teams WHERE team_id = ?)",
                             {teamId});
    if (!row) {
        return std::nullopt;
    }
    return TeamRow{row->Integer(0), row->Text(1),    row->Text(2),         row->Text(3),    row->Integer(4),
                   row->Integer(5), row->Integer(6), row->Integer(7) != 0, row->Integer(8), row->Text(9)};
}

std::optional<std::int64_t> RoleOf(Database& db, std::int64_t teamId, PlayerId player) {
    const auto row = db.Find("SELECT role FROM team_members WHERE team_id = ? AND player = ?", {teamId, player});
    return row ? std::optional(row->Integer(0)) : std::nullopt;
}

std::int64_t MemberCount(Database& db, std::int64_t teamId) {
    return db.Scalar("SELECT COUNT(*) FROM team_members WHERE team_id = ?", {teamId});
}

// A membership row is expected to have its team, and value() would throw if it were missing. That
// holds because a team is deleted only once its last member has gone.
TeamRow RequireMyTeam(Call& call) {
    const auto teamId = TeamOf(call.db, call.player);
    Require(teamId.has_value(), TeamsNotAMember, "The caller is in no team");
    return FindTeam(call.db, *teamId).value();
}

namespace {

/// In UTF-16 units, after trimming.
constexpr std::size_t MinNameLength = 4;
constexpr std::size_t MaxNameLength = 36;
// UTF-8 takes at most three bytes for one UTF-16 unit and four for a pair, so 36 * 4 = 144 bytes
// hold any name of allowed length. The limit applies before trimming, so surrounding spaces use it
// up too.
constexpr std::size_t MaxNameBytes = MaxNameLength * 4;
constexpr std::int64_t MaxLevel = 100'000;
constexpr std::int64_t MaxListed = 100;
/// Join requests that one player may have waiting, and that one team keeps (the newest).
constexpr std::int64_t MaxPendingPerPlayer = 20;
constexpr std::int64_t MaxPendingPerTeam = 100;

/// The caller's team, when the caller leads it or is an officer of it.
TeamRow RequireOfficer(Call& call) {
    const TeamRow team = RequireMyTeam(call);
    Require(RoleOf(call.db, team.Id, call.player).value_or(RoleMember) >= RoleOfficer, TeamsBadPerms,
            "Only the leader and the officers do that");
    return team;
}

/// What the caller reads as the team's name: a team of the service's own bots is called in the caller's language.
std::string ShownName(const Call& call, std::int64_t teamId, const std::string& name) {
    // The name is compared first and the database asked only on a match. The bot_led test is
    // needed because a player may give a team the same name as a bot team; such a team keeps its
    // name as written.
    for (const BotTeam& bot : SetupOf(call.world).BotTeams) {
        if (bot.Name == name && call.db.Find("SELECT 1 FROM teams WHERE team_id = ? AND bot_led = 1", {teamId})) {
            return profiles::NameForCaller(call, name, bot.Translations);
        }
    }
    return name;
}

// Gives for example "Owls#42". CheckedName refuses '#', so in a name chosen by a player the mark
// before the id is the only one.
std::string TeamName(const Call& call, const TeamRow& team) {
    return fmt::format("{}#{}", ShownName(call, team.Id, team.Name), team.Id);
}

/// Team names come from players: the same rules as screen names, and emblems from the list only.
std::string CheckedName(const Call& call) {
    // Trimming comes first so that padding does not count: "  Owl " has three units left and is
    // too short, as the minimum is 4. The trimmed form is also what gets stored.
    const std::string name = Trimmed(call.body.Text("TeamName", MaxNameBytes));
    Require(Length(name) >= MinNameLength, TeamsNameTooShort, "The name is too short");
    Require(Length(name) <= MaxNameLength, TeamsNameTooLong, "The name is too long");
    Require(IsPlainlyVisible(name) && name.find('#') == std::string::npos, ErrorCode::BadRequest,
            "The name holds characters that do not show");
    // Any change made by the censor means that a blocked word was found, so the name is refused
    // instead of being stored in altered form.
    Require(Censored(name, call.world.settings.BlockedWords) == name, TeamsNameProfane, "The name is not polite");
    return name;
}

std::string CheckedEmblem(const Call& call) {
    const std::string emblem = call.body.Text("Emblem", MaxLabelBytes);
    Require(std::ranges::find(SetupOf(call.world).EmblemOptions, emblem) != SetupOf(call.world).EmblemOptions.end(),
            TeamsBadEmblem, "No such emblem");
    return emblem;
}

/// Only open and approval are chosen by players; closed stays possible for the service's own teams.
std::int64_t CheckedPolicy(const Call& call) {
    return call.body.Integer("JoinPolicy", PolicyOpen, PolicyApproval);
}

// Builds the full view of a team, with its roster, the members' requests and the players waiting
// to join. It runs several queries for each member; lists of teams use the shorter
// DescribeSummary.
Json DescribeTeam(Call& call, const TeamRow& team) {
    Json roster = Json::array();
    std::int64_t progression = 0;
    for (const Row& member : call.db.Query(
             "SELECT player, role, joined_on FROM team_members WHERE team_id = ? ORDER BY role DESC, joined_on, player",
             {team.Id})) {
        const PlayerId player = member.Integer(0);
        Json requests = Json::array();
        for (const Row& request : call.db.Query(R"(SELECT request_id, player, posted_on, expires_on, type,
                                                          clicker_payload, receiver_payload, clicker_max, meta
                                                   FROM team_requests WHERE team_id = ? AND player = ? ORDER BY rowid)",
                                                {team.Id, player})) {
            requests.push_back(DescribeRequest(call.db, request));
        }
        if (const auto profile = profiles::Find(call.db, player)) {
            progression += std::max<std::int64_t>(profile->ProgressionScore, 0);
        }
        roster.push_back({{"PlayerId", player},
                          {"Role", member.Integer(1)},
                          {"JoinedOn", member.Integer(2)},
                          {"GameSpecificData", ""},
                          {"OutstandingRequests", requests},
                          {"WeeklyRequestVolume", WeeklyHelpsOf(call, player)}});
    }
    Json pending = Json::array();
    for (const std::int64_t player : call.db.Integers(
             "SELECT player FROM team_join_requests WHERE team_id = ? ORDER BY requested_on, player", {team.Id})) {
        pending.push_back({{"PlayerId", player}});
    }
    // The sum is kept in 64 bits and clamped to the 32-bit maximum: two members with 2,000,000,000
    // each add up to 4,000,000,000 and are shown as 2,147,483,647.
    return {
        {"TeamId", team.Id},
        {"AppId", call.world.settings.AppId},
        {"Language", team.Language},
        {"Country", ""},
        {"TeamName", TeamName(call, team)},
        {"Emblem", team.Emblem},
        {"MinLevel", team.MinLevel},
        {"MaxCapacity", team.Capacity},
        {"NewbieGuild", team.IsNewbie},
        {"JoinPolicy", team.Policy},
        {"PendingRequests", pending},
        {"TotalProgressionScore", std::clamp<std::int64_t>(progression, 0, std::numeric_limits<std::int32_t>::max())},
        {"WeeklyRequestVolume", WeeklyHelpsOfTeam(call, team.Id)},
        {"Roster", roster}};
}

// Sums scores by the same rule as DescribeTeam, so both show the same total. IsAwaiting concerns
// the caller, so the same team can look different to two players.
Json DescribeSummary(Call& call, const TeamRow& team) {
    std::int64_t progression = 0;
    for (const PlayerId player : Members(call.db, team.Id)) {
        if (const auto profile = profiles::Find(call.db, player)) {
            progression += std::max<std::int64_t>(profile->ProgressionScore, 0);
        }
    }
    return {
        {"TeamId", team.Id},
        {"TeamName", TeamName(call, team)},
        {"MemberCount", MemberCount(call.db, team.Id)},
        {"MemberCapacity", team.Capacity},
        {"IsAwaiting",
         call.db.Find("SELECT 1 FROM team_join_requests WHERE team_id = ? AND player = ?", {team.Id, call.player})
             .has_value()},
        {"TeamLanguage", team.Language},
        {"TeamEmblem", team.Emblem},
        {"IsNewbie", team.IsNewbie},
        {"TeamJoinPolicy", team.Policy},
        {"WeeklyRequestVolume", WeeklyHelpsOfTeam(call, team.Id)},
        {"MinLevel", team.MinLevel},
        {"TeamCountry", ""},
        {"TotalProgressionScore", std::clamp<std::int64_t>(progression, 0, std::numeric_limits<std::int32_t>::max())}};
}

/// "NewTeam" and "ChatRoom" of the caller's team, when they are in one.
Json DescribeMyTeam(Call& call) {
    Json answer = Json::object();
    if (const auto teamId = TeamOf(call.db, call.player)) {
        const TeamRow team = FindTeam(call.db, *teamId).value();
        answer["NewTeam"] = DescribeTeam(call, team);
        answer["ChatRoom"] = rooms::Membership(call, team.Room);
    }
    return answer;
}

/// Tells every member but the caller, and the others named, that the team changed.
void TellTeamChanged(Call& call, std::int64_t teamId, std::initializer_list<PlayerId> others = {}) {
    // The set joins members and named extras without duplicates. Extras are needed for someone
    // just removed, whom Members no longer lists: caller 1 kicks 9 from a team with 5 left in it,
    // and 5 and 9 are told. The caller is dropped because the handler's own answer informs them.
    std::set<PlayerId> told(others);
    for (const PlayerId member : Members(call.db, teamId)) {
        told.insert(member);
    }
    told.erase(call.player);
    for (const PlayerId player : told) {
        rooms::SendDataUpdate(call, player, "Team", std::to_string(teamId));
    }
}

/// A line of team news in the team's room, in each reader's language: `news` is "joined", "left" or "removed".
void PostNews(Call& call, const TeamRow& team, std::string_view news, PlayerId about) {
    const auto profile = profiles::Find(call.db, about);
    // The line carries no finished text but a key and the player's name to fill in, so Text stays
    // empty. Without a profile the name is empty. LocBlob holds the JSON as a string inside the
    // message, so a reader parses it a second time.
    const Json blob{{"key", {{"sheet", "General"}, {"key", fmt::format("{}{}", rooms::NewsKeyStart, news)}}},
                    {"substitutions", {{"name", {{"literal", profile ? profile->Name : std::string()}}}}}};
    const Json message{{"UniqueId", NewId()}, {"MessageType", "TeamUpdate"}, {"MessageSubType", ""}, {"SentBy", 0},
                       {"SentOn", call.now},  {"RoomId", team.Room},         {"Language", "en"},     {"Format", ""},
                       {"Text", ""},          {"LocBlob", blob.dump()}};
    rooms::Post(call, team.Room, message, /*persist=*/true);
}

// Callers check beforehand that the player has no team and that there is room; nothing here does.
// Join requests to every team are dropped, since the player may be in one team only. The team must
// already carry its room name, which is passed to Admit.
void AddMember(Call& call, const TeamRow& team, PlayerId player, std::int64_t role) {
    call.db.Execute("INSERT INTO team_members VALUES (?, ?, ?, ?)", {team.Id, player, role, call.now});
    call.db.Execute("DELETE FROM team_join_requests WHERE player = ?", {player});
    rooms::Admit(call.db, team.Room, player);
}

// Leaves news, notifications and the fate of an emptied team to the caller. Answers that the
// player gave to other members' requests stay in place.
void RemoveMember(Call& call, const TeamRow& team, PlayerId player, rooms::Departure departure) {
    call.db.Execute("DELETE FROM team_members WHERE team_id = ? AND player = ?", {team.Id, player});
    // A former member's open requests go with them.
    call.db.Execute(R"(DELETE FROM team_request_clickers WHERE request_id IN (
                           SELECT request_id FROM team_requests WHERE team_id = ? AND player = ?))",
                    {team.Id, player});
    call.db.Execute("DELETE FROM team_requests WHERE team_id = ? AND player = ?", {team.Id, player});
    rooms::Expel(call, team.Room, player, departure);
}

// Deletes no membership rows, so it may run only once the last member is gone, as Leave makes
// sure. Answers go before requests, because they are found through the request rows.
void Dissolve(Call& call, const TeamRow& team) {
    call.db.Execute(R"(DELETE FROM team_request_clickers WHERE request_id IN (
                           SELECT request_id FROM team_requests WHERE team_id = ?))",
                    {team.Id});
    call.db.Execute("DELETE FROM team_requests WHERE team_id = ?", {team.Id});
    call.db.Execute("DELETE FROM team_join_requests WHERE team_id = ?", {team.Id});
    call.db.Execute("DELETE FROM teams WHERE team_id = ?", {team.Id});
    teamevents::EraseTeam(call.db, team.Id);
    rooms::Remove(call.db, team.Room);
}

/// The language part of a tag such as "en-US", in small letters; "en" for anything else.
std::string LanguageCode(std::string_view tag) {
    // Without a separator find_first_of gives npos and substr takes the whole tag. "pt_BR" gives
    // "pt", "DE" gives "de", and an empty tag gives "en". The pattern admits ASCII letters, for
    // which tolower is defined even where char is signed.
    const std::string_view code = tag.substr(0, tag.find_first_of("-_"));
    if (!Matches(code, "[A-Za-z]{2,3}")) {
        return "en";
    }
    std::string lowered(code);
    std::ranges::transform(lowered, lowered.begin(),
                           [](char letter) { return static_cast<char>(std::tolower(letter)); });
    return lowered;
}

/// The team's commands carry the caller's score, the amount that the team's rows show: it goes into their profile,
/// as a published one does, so that a new member is shown with it at once.
void TakeScore(Call& call) {
    // A body without the score leaves the profile alone. Handlers call this before DescribeMyTeam,
    // so that the total in their answer already includes the new score.
    if (call.body.Has("ProgressionScore")) {
        Profile me = profiles::Get(call.db, call.player);
        me.ProgressionScore = call.body.Integer("ProgressionScore", 0, std::numeric_limits<std::int32_t>::max());
        profiles::Save(call.db, me);
    }
}

Json Register(Call& call) {
    Forget(call);
    TakeScore(call);
    call.db.Execute("INSERT OR IGNORE INTO team_registrations VALUES (?, ?)", {call.player, call.now});
    Json answer = DescribeMyTeam(call);
    answer["TeamMemberState"] = DescribeState(call);
    return answer;
}

Json Refresh(Call& call) {
    Forget(call);
    return DescribeMyTeam(call);
}

Json Create(Call& call) {
    // The checks come before the first write, so a refused name or emblem leaves no half-made
    // team.
    Require(!TeamOf(call.db, call.player), TeamsCannotJoinSecond, "The caller is in a team already");
    const std::string name = CheckedName(call);
    const std::string emblem = CheckedEmblem(call);
    const std::int64_t policy = CheckedPolicy(call);
    const Profile me = profiles::Get(call.db, call.player);
    const std::int64_t minLevel = call.body.Integer("MinLevel", 0, MaxLevel);
    const std::string language = LanguageCode(me.Language);
    // The room is named after the id, which exists only after the insert, so the row starts with
    // an empty room and is updated next. name_changed_on starts at 0, which Edit reads as never
    // renamed, so the first rename has no waiting time.
    const std::int64_t teamId =
        call.db.Insert(R"(INSERT INTO teams (name, emblem, language, min_level, policy, capacity, newbie, created_on,
                                             name_changed_on, room, bot_led)
                          VALUES (?, ?, ?, ?, ?, ?, 0, ?, 0, '', 0))",
                       {name, emblem, language, minLevel, policy, SetupOf(call.world).Capacity, call.now});
    const std::string room = fmt::format("team-{}", teamId);
    call.db.Execute("UPDATE teams SET room = ? WHERE team_id = ?", {room, teamId});
    rooms::Create(call, room, "Team");
    // Read back from the table, because AddMember needs the row with its room name filled in.
    AddMember(call, FindTeam(call.db, teamId).value(), call.player, RoleAdmin);
    TakeScore(call);
    return DescribeMyTeam(call);
}

Json Edit(Call& call) {
    TeamRow team = RequireOfficer(call);
    Require(!team.IsNewbie, TeamsCantEditNewbieTeam, "A newcomers' team is not edited");
    const std::string name = CheckedName(call);
    const std::string emblem = CheckedEmblem(call);
    // Only a real change of name is subject to the waiting time and restarts it; emblem, policy
    // and level are not held back by it. With NameChangeSeconds 86,400 and a rename at 1,000,000,
    // the next is accepted from 1,086,400 on.
    if (name != team.Name) {
        Require(team.NameChangedOn == 0 || call.now - team.NameChangedOn >= SetupOf(call.world).NameChangeSeconds,
                TeamsNameChangedTooRecently, "The name was changed too recently");
        team.NameChangedOn = call.now;
    }
    call.db.Execute(
        "UPDATE teams SET name = ?, emblem = ?, policy = ?, min_level = ?, name_changed_on = ? WHERE team_id = ?",
        {name, emblem, CheckedPolicy(call), call.body.Integer("MinLevel", 0, MaxLevel), team.NameChangedOn, team.Id});
    TellTeamChanged(call, team.Id);
    return DescribeMyTeam(call);
}

// A join ends in one of two ways: an open team takes the player at once, and one that needs
// approval only stores a waiting request. The checks on team, policy, free places and level apply
// to both.
Json Join(Call& call) {
    Require(!TeamOf(call.db, call.player), TeamsCannotJoinSecond, "The caller is in a team already");
    const auto team = FindTeam(call.db, call.body.Integer("TeamId"));
    Require(team.has_value(), TeamsStorageError, "No such team");
    Require(team->Policy != PolicyClosed, TeamsBadPerms, "The team is closed");
    Require(MemberCount(call.db, team->Id) < team->Capacity, TeamsCannotJoinFull, "The team is full");
    // The level of the game's team rules, which only the game knows: the highest word level completed.
    Require(call.body.Integer("Level", 0, MaxLevel) >= team->MinLevel, TeamsInsufficientLevel,
            "The caller's level is too low for the team");
    if (team->Policy == PolicyApproval) {
        Require(
            !call.db.Find("SELECT 1 FROM team_join_requests WHERE team_id = ? AND player = ?", {team->Id, call.player}),
            TeamsPendingApproval, "The caller waits for the team's approval already");
        Require(call.db.Scalar("SELECT COUNT(*) FROM team_join_requests WHERE player = ?", {call.player}) <
                    MaxPendingPerPlayer,
                ErrorCode::SendRateReached, "The caller waits for too many teams");
        call.db.Execute("INSERT INTO team_join_requests VALUES (?, ?, ?)", {team->Id, call.player, call.now});
        // Keeps the newest 100 requests of the team: the 101st pushes out the oldest. The higher
        // rowid counts as newer between requests of the same second.
        call.db.Execute(R"(DELETE FROM team_join_requests WHERE rowid IN (
                               SELECT rowid FROM team_join_requests WHERE team_id = ?
                               ORDER BY requested_on DESC, rowid DESC LIMIT -1 OFFSET ?))",
                        {team->Id, MaxPendingPerTeam});
        TellTeamChanged(call, team->Id);
        // The request waits; the answer carries no team.
        return Json::object();
    }
    AddMember(call, *team, call.player, RoleMember);
    TakeScore(call);
    PostNews(call, *team, "joined", call.player);
    TellTeamChanged(call, team->Id);
    return DescribeMyTeam(call);
}

Json Leave(Call& call) {
    const TeamRow team = RequireMyTeam(call);
    const std::int64_t role = RoleOf(call.db, team.Id, call.player).value_or(RoleMember);
    // A leader may leave only as the last member, so that a team with members left is not without
    // a leader.
    Require(role < RoleAdmin || MemberCount(call.db, team.Id) == 1, TeamsAdminCantLeave,
            "A leader hands the team over before leaving it");
    RemoveMember(call, team, call.player, rooms::Departure::Left);
    if (MemberCount(call.db, team.Id) == 0) {
        Dissolve(call, team);
    } else {
        PostNews(call, team, "left", call.player);
        TellTeamChanged(call, team.Id);
    }
    return Json::object();
}

Json KickPlayer(Call& call) {
    const TeamRow team = RequireOfficer(call);
    const PlayerId target = call.body.Integer("PlayerId");
    Require(target != call.player, ErrorCode::BadRequest, "A player leaves rather than kicks themselves");
    const auto targetRole = RoleOf(call.db, team.Id, target);
    Require(targetRole.has_value(), TeamsNotAMember, "The player is not in the team");
    // The role must be strictly lower: the leader can remove officers and members, while an
    // officer can remove members but not another officer.
    Require(*targetRole < RoleOf(call.db, team.Id, call.player).value_or(RoleMember), TeamsBadPerms,
            "Only a member of a lower role is removed");
    RemoveMember(call, team, target, rooms::Departure::Kicked);
    PostNews(call, team, "removed", target);
    TellTeamChanged(call, team.Id, {target});
    return DescribeMyTeam(call);
}

Json Abdicate(Call& call) {
    const TeamRow team = RequireMyTeam(call);
    Require(RoleOf(call.db, team.Id, call.player).value_or(RoleMember) == RoleAdmin, TeamsBadPerms,
            "Only the leader hands the team over");
    const PlayerId target = call.body.Integer("PlayerId");
    // Naming oneself is refused; otherwise the two updates below would leave the caller an officer
    // and the team without a leader.
    Require(target != call.player && RoleOf(call.db, team.Id, target).has_value(), TeamsNotAMember,
            "The player is not in the team");
    call.db.Execute("UPDATE team_members SET role = ? WHERE team_id = ? AND player = ?", {RoleAdmin, team.Id, target});
    call.db.Execute("UPDATE team_members SET role = ? WHERE team_id = ? AND player = ?",
                    {RoleOfficer, team.Id, call.player});
    TellTeamChanged(call, team.Id);
    return DescribeMyTeam(call);
}

Json ApproveInvite(Call& call) {
    const TeamRow team = RequireOfficer(call);
    const PlayerId target = call.body.Integer("PlayerId");
    Require(call.db.Find("SELECT 1 FROM team_join_requests WHERE team_id = ? AND player = ?", {team.Id, target})
                .has_value(),
            ErrorCode::BadRequest, "The player has not asked to join");
    if (TeamOf(call.db, target)) {
        call.db.Execute("DELETE FROM team_join_requests WHERE player = ?", {target});
        Require(false, TeamsCannotJoinSecond, "The player is in a team already");
    }
    // Tested here as well as in Join, since the team may have filled up while the request waited.
    Require(MemberCount(call.db, team.Id) < team.Capacity, TeamsCannotJoinFull, "The team is full");
    AddMember(call, team, target, RoleMember);
    PostNews(call, team, "joined", target);
    TellTeamChanged(call, team.Id, {target});
    return DescribeMyTeam(call);
}

Json IgnoreInvites(Call& call) {
    const TeamRow team = RequireOfficer(call);
    for (const PlayerId player : call.body.Integers("PlayerIds")) {
        call.db.Execute("DELETE FROM team_join_requests WHERE team_id = ? AND player = ?", {team.Id, player});
    }
    TellTeamChanged(call, team.Id);
    return DescribeMyTeam(call);
}

// Keeps the order of the ids and skips those without a team, so the list can be shorter than the
// one asked for.
Json Summaries(Call& call, const std::vector<std::int64_t>& teamIds) {
    Json summaries = Json::array();
    for (const std::int64_t teamId : teamIds) {
        if (const auto team = FindTeam(call.db, teamId)) {
            summaries.push_back(DescribeSummary(call, *team));
        }
    }
    return summaries;
}

Json GetSummaries(Call& call) {
    std::vector<std::int64_t> teamIds = call.body.Integers("TeamIds");
    if (std::cmp_greater(teamIds.size(), MaxListed)) {
        teamIds.resize(MaxListed);
    }
    return {{"TeamSummaries", Summaries(call, teamIds)}};
}

// Runs through the teams in code, not in SQL, because the name to match may depend on the caller's
// language and both sides are folded first. Ordering by id gives the pages a definite order.
Json Search(Call& call) {
    const std::string term = Folded(Trimmed(call.body.Text("SearchTerm", MaxNameBytes)));
    Require(!term.empty(), ErrorCode::BadRequest, "Nothing to search for");
    const std::int64_t count = call.body.Integer("Count", 0, MaxListed);
    const std::int64_t offset = call.body.Integer("Offset", 0, std::numeric_limits<std::int32_t>::max());
    std::vector<std::int64_t> found;
    std::int64_t skipped = 0;
    for (const Row& row : call.db.Query("SELECT team_id, name FROM teams ORDER BY team_id")) {
        if (std::cmp_greater_equal(found.size(), count)) {
            break;
        }
        const bool named = Folded(row.Text(1)).find(term) != std::string::npos ||
                           Folded(ShownName(call, row.Integer(0), row.Text(1))).find(term) != std::string::npos;
        // `skipped` counts matches, not rows, because the increment runs only when `named` is
        // true. With offset 2, the first two matches compare 0 and 1 with 2 and are passed over,
        // and the third is taken.
        if (named && skipped++ >= offset) {
            found.push_back(row.Integer(0));
        }
    }
    return {{"Results", Summaries(call, found)}};
}

// Teams that need approval are included, since the policy test shuts out only closed ones. Teams
// of equal size are ordered by id, so that paging by offset has a definite order. The bound values
// follow the order of the question marks.
Json Recommend(Call& call) {
    const std::int64_t level = call.body.Integer("Level", 0, MaxLevel);
    const std::int64_t count = call.body.Integer("Count", 0, MaxListed);
    const std::int64_t offset = call.body.Integer("Offset", 0, std::numeric_limits<std::int32_t>::max());
    // Teams the caller can join, the fullest first, so that a newcomer meets a lively team.
    const std::vector<std::int64_t> teamIds = call.db.Integers(
        R"(SELECT t.team_id FROM teams t WHERE t.policy != ? AND t.min_level <= ?
               AND (SELECT COUNT(*) FROM team_members m WHERE m.team_id = t.team_id) < t.capacity
           ORDER BY (SELECT COUNT(*) FROM team_members m WHERE m.team_id = t.team_id) DESC, t.team_id
           LIMIT ? OFFSET ?)",
        {PolicyClosed, level, count, offset});
    return {{"Results", Summaries(call, teamIds)}};
}

} // namespace

std::optional<std::int64_t> TeamOf(Database& db, PlayerId player) {
    const auto row = db.Find("SELECT team_id FROM team_members WHERE player = ?", {player});
    return row ? std::optional(row->Integer(0)) : std::nullopt;
}

// The highest role comes first and, within a role, the longest-serving; the player id settles
// ties. Erase takes the first entry as the new leader, so this order is more than display.
std::vector<PlayerId> Members(Database& db, std::int64_t teamId) {
    return db.Integers("SELECT player FROM team_members WHERE team_id = ? ORDER BY role DESC, joined_on, player",
                       {teamId});
}

std::vector<std::int64_t> AllTeams(Database& db) {
    return db.Integers("SELECT team_id FROM teams ORDER BY team_id");
}

// Both keys are always set, with 0 and an empty emblem for a player without a team.
void DescribePublic(Database& db, PlayerId player, Json& profile) {
    const auto teamId = TeamOf(db, player);
    const auto team = teamId ? FindTeam(db, *teamId) : std::nullopt;
    profile["GuildId"] = team ? team->Id : 0;
    profile["GuildEmblem"] = team ? team->Emblem : "";
}

void DescribeMine(const Call& call, Json& profile) {
    if (call.db.Find("SELECT 1 FROM team_registrations WHERE player = ?", {call.player})) {
        Call reader = call;
        profile["TeamMemberState"] = DescribeState(reader);
    }
}

Json DescribeInit(Call& call) {
    const Setup& setup = SetupOf(call.world);
    Json blocks{{"TeamConfiguration", setup.Configuration}, {"TeamEmblemOptions", setup.EmblemOptions}};
    if (const auto teamId = TeamOf(call.db, call.player)) {
        blocks["MyTeam"] = DescribeTeam(call, FindTeam(call.db, *teamId).value());
    }
    return blocks;
}

Json ChatRooms(const Call& call) {
    Json memberships = Json::array();
    if (const auto teamId = TeamOf(call.db, call.player)) {
        memberships.push_back(rooms::Membership(call, FindTeam(call.db, *teamId).value().Room));
    }
    return memberships;
}

// Removes what the team tables hold about a player. It works with the database alone, without a
// Call, so it cannot use PostNews, RemoveMember or Dissolve; the clean-up steps it shares with
// them are repeated here and have to be kept in line.
void Erase(Database& db, PlayerId player) {
    if (const auto teamId = TeamOf(db, player)) {
        const TeamRow team = FindTeam(db, *teamId).value();
        // The role has to be read before the membership row is deleted; the list of the rest is
        // read after it, so that the player is not in it.
        const bool wasLeader = RoleOf(db, team.Id, player).value_or(RoleMember) == RoleAdmin;
        db.Execute("DELETE FROM team_members WHERE player = ?", {player});
        rooms::Dismiss(db, team.Room, player);
        const std::vector<PlayerId> rest = Members(db, team.Id);
        // Help requests are left to the deletes below, where those of this player go; RemoveMember
        // already deleted those of members who left or were kicked.
        if (rest.empty()) {
            db.Execute("DELETE FROM team_join_requests WHERE team_id = ?", {team.Id});
            db.Execute("DELETE FROM teams WHERE team_id = ?", {team.Id});
            teamevents::EraseTeam(db, team.Id);
            rooms::Remove(db, team.Room);
        } else if (wasLeader) {
            // The longest-serving of the highest role leads on.
            db.Execute("UPDATE team_members SET role = ? WHERE team_id = ? AND player = ?",
                       {RoleAdmin, team.Id, rest.front()});
        }
    }
    // Covers both directions: answers the player gave and answers to the player's requests. It
    // runs before the requests are deleted, since the subquery needs them.
    db.Execute(R"(DELETE FROM team_request_clickers WHERE player = ? OR request_id IN (
                      SELECT request_id FROM team_requests WHERE player = ?))",
               {player, player});
    db.Execute("DELETE FROM team_requests WHERE player = ?", {player});
    db.Execute("DELETE FROM team_join_requests WHERE player = ?", {player});
    db.Execute("DELETE FROM team_registrations WHERE player = ?", {player});
    db.Execute("DELETE FROM team_history WHERE player = ?", {player});
}

} // namespace teams

void InstallTeams(World& world, Service& social) {
    // The tables come first, because the commands registered below read and write them.
    teams::CreateTables(world);
    social.Add("Team/Register", teams::Register);
    social.Add("Team/Refresh", teams::Refresh);
    social.Add("Team/Create", teams::Create);
    social.Add("Team/Edit", teams::Edit);
    social.Add("Team/Join", teams::Join);
    social.Add("Team/Leave", teams::Leave);
    social.Add("Team/KickPlayer", teams::KickPlayer);
    social.Add("Team/Abdicate", teams::Abdicate);
    social.Add("Team/ApproveInvite", teams::ApproveInvite);
    social.Add("Team/IgnoreInvites", teams::IgnoreInvites);
    social.Add("Team/Search", teams::Search);
    social.Add("Team/Recommend", teams::Recommend);
    social.Add("Team/GetSummaries", teams::GetSummaries);
    social.Add("Team/CreateRequest", teams::CreateRequest);
    social.Add("Team/ClickRequest", teams::ClickRequest);
    social.Add("Team/ClaimRequest", teams::ClaimRequest);
}

} // namespace glimmer::backend
