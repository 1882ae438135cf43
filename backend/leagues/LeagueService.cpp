#include "backend/LocalBackend.h"
#include "backend/Services.h"
#include "backend/http/Router.h"
#include "backend/leagues/Leagues.h"
#include "backend/social/Profiles.h"

#include <algorithm>
#include <limits>
#include <map>
#include <mutex>
#include <set>

namespace glimmer::backend {
namespace leagues {
namespace {

/// A player's points in one season stay within this.
constexpr std::int64_t MaxPoints = 2'000'000'000;
/// One increment adds or takes at most this many points.
constexpr std::int64_t MaxAmount = 1'000'000;
constexpr std::size_t MaxTokenBytes = 64;
constexpr std::size_t MaxLabelBytes = 64;
/// An increment's token is remembered for this long, and a player's newest ones only.
constexpr std::int64_t TokenSeconds = 14 * SecondsPerDay;
constexpr std::int64_t MaxTokensPerPlayer = 500;
/// A player's profile lists the results of this many seasons at most, the newest.
constexpr std::int64_t ListedRewards = 10;
/// Results older than this many seasons, and leagues closed this long ago, are forgotten.
constexpr std::int64_t KeptSeasons = 12;
/// A bot's points are whole multiples of this, as a game's league points are.
constexpr std::int64_t BotPointStep = 5;

struct Tier {
    std::string Id;
    std::int64_t StayCount = 0;
    std::int64_t PromotionCount = 0;
    std::int64_t DemotionCount = 0;
    /// The tier's prize bands, as the client reads them: positions from 0, bounds included.
    Json PrizeTiers = Json::array();
};

/// The backend's league content (config/leagues.json).
struct Ladder {
    std::int64_t RecurBaseTime = 0;
    std::int64_t RecurSeconds = 0;
    std::int64_t LeagueSize = 0;
    std::int64_t BotScoreLow = 0;
    std::int64_t BotScoreHigh = 0;
    /// How much more, in percent, the bots of each tier score than those of the tier below.
    std::int64_t BotScoreGrowthPercentPerTier = 0;
    std::vector<Tier> Tiers;
    /// The start-up's "League" block.
    Json Section;

    /// -1 for an id that is no tier's.
    std::int64_t IndexOf(std::string_view id) const {
        const auto found = std::ranges::find(Tiers, id, &Tier::Id);
        return found == Tiers.end() ? -1 : found - Tiers.begin();
    }
    /// Season 1 starts at the base; the division truncates toward zero, as the client's does.
    std::int64_t SeasonAt(std::int64_t t) const { return (t - RecurBaseTime) / RecurSeconds + 1; }
    std::int64_t SeasonStart(std::int64_t season) const { return RecurBaseTime + (season - 1) * RecurSeconds; }
    std::int64_t SeasonEnd(std::int64_t season) const { return RecurBaseTime + season * RecurSeconds; }
};

Ladder LoadLadder(const std::filesystem::path& configFolder) {
    const Json raw = ReadJsonFile(configFolder / "leagues.json");
    Ladder ladder;
    ladder.RecurBaseTime = raw.at("RecurBaseTime").get<std::int64_t>();
    ladder.RecurSeconds = raw.at("RecurSeconds").get<std::int64_t>();
    ladder.LeagueSize = raw.at("LeagueSize").get<std::int64_t>();
    ladder.BotScoreLow = raw.value("BotScoreLow", std::int64_t{0});
    ladder.BotScoreHigh = raw.value("BotScoreHigh", std::int64_t{0});
    ladder.BotScoreGrowthPercentPerTier = raw.value("BotScoreGrowthPercentPerTier", std::int64_t{0});
    const auto malformed = [](std::string_view what) {
        return std::runtime_error("leagues.json: " + std::string(what));
    };
    if (ladder.RecurBaseTime <= 0 || ladder.RecurSeconds <= 0 || ladder.LeagueSize < 1 || ladder.BotScoreLow < 0 ||
        ladder.BotScoreHigh < ladder.BotScoreLow) {
        throw malformed("the season clock, the league size or the bots' scores are malformed");
    }
    std::set<std::string> ids;
    for (const Json& tierRaw : raw.at("Tiers")) {
        Tier tier{.Id = tierRaw.at("Id").get<std::string>(),
                  .StayCount = tierRaw.value("StayCount", std::int64_t{0}),
                  .PromotionCount = tierRaw.value("PromotionCount", std::int64_t{0}),
                  .DemotionCount = tierRaw.value("DemotionCount", std::int64_t{0}),
                  .PrizeTiers = tierRaw.at("Rewards").value("Tiers", Json::array())};
        if (tier.Id.empty() || !ids.insert(tier.Id).second ||
            tier.StayCount + tier.PromotionCount + tier.DemotionCount < 1) {
            throw malformed("the tier " + tier.Id + " is malformed or repeated");
        }
        ladder.Tiers.push_back(std::move(tier));
    }
    const Json& actions = raw.at("Actions");
    if (ladder.Tiers.empty() || !actions.is_array() || actions.empty()) {
        throw malformed("there must be tiers and actions");
    }
    for (const Json& action : actions) {
        if (action.value("ScoringName", std::string()).empty() || action.value("ScoringAmount", 0) <= 0) {
            throw malformed("every action needs a name and a positive amount");
        }
    }
    ladder.Section = {{"Enabled", true},
                      {"RecurSeconds", ladder.RecurSeconds},
                      {"RecurBaseTime", ladder.RecurBaseTime},
                      {"Tiers", raw.at("Tiers")},
                      {"Actions", actions}};
    return ladder;
}

/// The ladder of the backend's config folder, read once.
const Ladder& LadderOf(const World& world) {
    static std::mutex guard;
    static std::map<std::filesystem::path, Ladder> ladders;
    const std::lock_guard lock(guard);
    auto found = ladders.find(world.options.configFolder);
    if (found == ladders.end()) {
        found = ladders.emplace(world.options.configFolder, LoadLadder(world.options.configFolder)).first;
    }
    return found->second;
}

std::uint64_t Mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

struct League {
    std::int64_t Id = 0;
    std::string Tier;
    std::int64_t Season = 0;
    /// The bots play from here to the end.
    std::int64_t StartsOn = 0;
    std::int64_t EndsOn = 0;
    bool Closed = false;
};

struct Member {
    PlayerId Player = 0;
    bool IsBot = false;
    std::int64_t Points = 0;
};

/// A player's place on the ladder. `LeagueId` is 0 while they wait for a league of their tier and season.
struct Standing {
    std::string Tier;
    std::int64_t Season = 0;
    std::int64_t LeagueId = 0;
};

std::optional<League> FindLeague(Database& db, std::int64_t leagueId) {
    const auto row =
        db.Find("SELECT tier, season, starts_on, ends_on, closed FROM leagues WHERE league_id = ?", {leagueId});
    if (!row) {
        return std::nullopt;
    }
    return League{leagueId, row->Text(0), row->Integer(1), row->Integer(2), row->Integer(3), row->Integer(4) != 0};
}

std::optional<Standing> FindStanding(Database& db, PlayerId player) {
    const auto row = db.Find("SELECT tier, season, league_id FROM league_players WHERE player = ?", {player});
    if (!row) {
        return std::nullopt;
    }
    return Standing{row->Text(0), row->Integer(1), row->Integer(2)};
}

/// A bot's points in a league at a time: it joins at some moment of the league's first third and plays on towards a
/// target of its own, higher in higher tiers, until the end. They follow from the ids and the time alone.
std::int64_t BotPoints(const Ladder& ladder, const League& league, PlayerId bot, std::int64_t at) {
    const std::uint64_t draw =
        Mix(static_cast<std::uint64_t>(league.Id) * 1'000'003ULL ^ static_cast<std::uint64_t>(bot));
    const std::int64_t length = std::max<std::int64_t>(1, league.EndsOn - league.StartsOn);
    const std::int64_t joinsAt =
        league.StartsOn +
        static_cast<std::int64_t>((draw >> 8) % static_cast<std::uint64_t>(std::max<std::int64_t>(1, length / 3)));
    if (at <= joinsAt) {
        return 0;
    }
    const std::int64_t tierIndex = std::max<std::int64_t>(0, ladder.IndexOf(league.Tier));
    const std::int64_t base =
        ladder.BotScoreLow +
        static_cast<std::int64_t>((draw >> 24) %
                                  static_cast<std::uint64_t>(ladder.BotScoreHigh - ladder.BotScoreLow + 1));
    const std::int64_t target = base * (100 + ladder.BotScoreGrowthPercentPerTier * tierIndex) / 100;
    const std::int64_t span = std::max<std::int64_t>(1, league.EndsOn - joinsAt);
    const std::int64_t played = std::min(at, league.EndsOn) - joinsAt;
    return target * played / span / BotPointStep * BotPointStep;
}

/// Everyone in the league at a time, best first; ties go to the lower id.
std::vector<Member> Members(const Call& call, const League& league, std::int64_t at) {
    const Ladder& ladder = LadderOf(call.world);
    std::vector<Member> members;
    for (const auto& row :
         call.db.Query("SELECT member, is_bot, points FROM league_members WHERE league_id = ?", {league.Id})) {
        const bool isBot = row.Integer(1) != 0;
        members.push_back({row.Integer(0), isBot,
                           isBot ? row.Integer(2) + BotPoints(ladder, league, row.Integer(0), at) : row.Integer(2)});
    }
    std::ranges::sort(members, [](const Member& a, const Member& b) {
        return a.Points != b.Points ? a.Points > b.Points : a.Player < b.Player;
    });
    return members;
}

Json DescribeBoard(const League& league, const std::vector<Member>& members) {
    Json scores = Json::array();
    for (const Member& member : members) {
        scores.push_back({{"PlayerId", member.Player}, {"Score", member.Points}});
    }
    return {{"EventId", league.Id}, {"Scores", std::move(scores)}};
}

bool AllowsBots(Database& db, PlayerId player) {
    const auto row = db.Find("SELECT allow_bots FROM league_callers WHERE player = ?", {player});
    return row && row->Integer(0) != 0;
}

std::int64_t CountMembers(Database& db, std::int64_t leagueId, bool bots) {
    return db.Scalar("SELECT COUNT(*) FROM league_members WHERE league_id = ? AND is_bot = ?",
                     {leagueId, bots ? 1 : 0});
}

/// Tops the league up to its size with bots of the settings, each league drawing them in an order of its own.
void FillWithBots(Call& call, const League& league) {
    const Ladder& ladder = LadderOf(call.world);
    std::vector<PlayerId> bots;
    for (const Bot& bot : call.world.settings.Bots) {
        bots.push_back(bot.PlayerId);
    }
    std::ranges::sort(bots, [&](PlayerId a, PlayerId b) {
        return Mix(static_cast<std::uint64_t>(league.Id) ^ static_cast<std::uint64_t>(a) * 7919ULL) <
               Mix(static_cast<std::uint64_t>(league.Id) ^ static_cast<std::uint64_t>(b) * 7919ULL);
    });
    std::int64_t count = CountMembers(call.db, league.Id, false) + CountMembers(call.db, league.Id, true);
    for (const PlayerId bot : bots) {
        if (count >= ladder.LeagueSize) {
            break;
        }
        count +=
            call.db.Execute("INSERT OR IGNORE INTO league_members VALUES (?, ?, 1, 0, ?)", {league.Id, bot, call.now});
    }
}

/// Puts the player into a league of their tier and season that has room for another person, the fullest first, a
/// bot giving up its place if need be; else into a new one, filled with bots if the player allows them.
void Place(Call& call, PlayerId player, const Standing& standing, std::int64_t points) {
    const Ladder& ladder = LadderOf(call.world);
    const auto open = call.db.Find(R"(SELECT l.league_id FROM leagues l
                                       WHERE l.tier = ? AND l.season = ? AND l.closed = 0 AND l.ends_on > ?
                                         AND (SELECT COUNT(*) FROM league_members m
                                              WHERE m.league_id = l.league_id AND m.is_bot = 0) < ?
                                       ORDER BY (SELECT COUNT(*) FROM league_members m
                                                 WHERE m.league_id = l.league_id AND m.is_bot = 0) DESC, l.league_id
                                       LIMIT 1)",
                                   {standing.Tier, standing.Season, call.now, ladder.LeagueSize});
    std::int64_t leagueId = 0;
    if (open) {
        leagueId = open->Integer(0);
        if (CountMembers(call.db, leagueId, false) + CountMembers(call.db, leagueId, true) >= ladder.LeagueSize) {
            call.db.Execute(R"(DELETE FROM league_members WHERE league_id = ? AND member =
                                   (SELECT member FROM league_members WHERE league_id = ? AND is_bot = 1
                                    ORDER BY joined_on DESC, member DESC LIMIT 1))",
                            {leagueId, leagueId});
        }
    } else {
        const std::int64_t startsOn = std::min(ladder.SeasonStart(standing.Season), call.now);
        leagueId =
            call.db.Insert("INSERT INTO leagues (tier, season, starts_on, ends_on, closed) VALUES (?, ?, ?, ?, 0)",
                           {standing.Tier, standing.Season, startsOn, ladder.SeasonEnd(standing.Season)});
    }
    call.db.Execute("INSERT OR REPLACE INTO league_members VALUES (?, ?, 0, ?, ?)",
                    {leagueId, player, points, call.now});
    call.db.Execute("UPDATE league_players SET league_id = ? WHERE player = ?", {leagueId, player});
    if (!open && AllowsBots(call.db, player)) {
        FillWithBots(call, *FindLeague(call.db, leagueId));
    }
}

/// The first prize band that holds the 0-based position.
const Json* PrizeFor(const Tier& tier, std::int64_t position) {
    for (const Json& band : tier.PrizeTiers) {
        if (band.value("StartThreshold", -1) <= position && position <= band.value("EndThreshold", -1)) {
            return &band;
        }
    }
    return nullptr;
}

/// Ends a league with its standings at `at`: every person in it gets their result, and moves up, down or stays by
/// the zones that the client draws. Of N members the first N - StayCount go up and, from index StayCount +
/// PromotionCount - 1 on, the rest go down (of 30 with 25 and 3: 0-4 up, 27-29 down); the top tier has no way up and
/// the lowest none down. A season ended early by the development tools is followed by the next season's number.
void Close(Call& call, const League& league, std::int64_t at, bool isEarly) {
    const Ladder& ladder = LadderOf(call.world);
    const std::vector<Member> members = Members(call, league, at);
    const std::int64_t index = std::max<std::int64_t>(0, ladder.IndexOf(league.Tier));
    const Tier& tier = ladder.Tiers[static_cast<std::size_t>(index)];
    const auto n = static_cast<std::int64_t>(members.size());
    const std::int64_t promoted = n - tier.StayCount;
    const std::int64_t demotedFrom = tier.StayCount + tier.PromotionCount - 1;
    const std::int64_t lastIndex = static_cast<std::int64_t>(ladder.Tiers.size()) - 1;
    const std::string board = DescribeBoard(league, members).dump();
    const std::int64_t nextSeason =
        isEarly ? league.Season + 1 : std::max(league.Season + 1, ladder.SeasonAt(call.now));
    for (std::int64_t position = 0; position < n; ++position) {
        const Member& member = members[static_cast<std::size_t>(position)];
        if (member.IsBot) {
            continue;
        }
        const bool didPromote = promoted > 0 && position < promoted && index < lastIndex;
        const bool didDemote = !didPromote && demotedFrom + 1 < n && position >= demotedFrom && index > 0;
        const std::string& next = ladder.Tiers[static_cast<std::size_t>(index + (didPromote  ? 1
                                                                                 : didDemote ? -1
                                                                                             : 0))]
                                      .Id;
        const Json* prize = PrizeFor(tier, position);
        call.db.Execute("INSERT OR REPLACE INTO league_rewards VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)",
                        {member.Player, league.Season, league.Tier, next, position, didPromote ? 1 : 0,
                         didDemote ? 1 : 0, prize ? prize->dump() : std::string(), board, at});
        call.db.Execute("DELETE FROM league_rewards WHERE player = ? AND season <= ?",
                        {member.Player, league.Season - KeptSeasons});
        call.db.Execute("DELETE FROM league_claim_keys WHERE player = ? AND season <= ?",
                        {member.Player, league.Season - KeptSeasons});
        call.db.Execute("UPDATE league_players SET tier = ?, season = ?, league_id = 0 WHERE player = ?",
                        {next, nextSeason, member.Player});
    }
    call.db.Execute("UPDATE leagues SET closed = 1 WHERE league_id = ?", {league.Id});
    // Leagues long over are forgotten; their results live on in the rewards.
    const std::int64_t forgetBefore = call.now - KeptSeasons * ladder.RecurSeconds;
    call.db.Execute(R"(DELETE FROM league_members WHERE league_id IN
                           (SELECT league_id FROM leagues WHERE closed = 1 AND ends_on < ?))",
                    {forgetBefore});
    call.db.Execute("DELETE FROM leagues WHERE closed = 1 AND ends_on < ?", {forgetBefore});
}

/// Brings the caller up to date: closes their league once its season is over, and places them in a league of their
/// tier for the season they are in now.
void Settle(Call& call) {
    const Ladder& ladder = LadderOf(call.world);
    std::optional<Standing> standing = FindStanding(call.db, call.player);
    if (!standing) {
        return;
    }
    if (standing->LeagueId != 0) {
        const std::optional<League> league = FindLeague(call.db, standing->LeagueId);
        if (league && !league->Closed && call.now >= league->EndsOn) {
            Close(call, *league, league->EndsOn, false);
        } else if (league && !league->Closed) {
            return;
        }
        standing = FindStanding(call.db, call.player);
    }
    if (ladder.IndexOf(standing->Tier) < 0) {
        // The content has lost the tier: start again at the bottom.
        standing->Tier = ladder.Tiers.front().Id;
    }
    standing->Season = std::max(standing->Season, ladder.SeasonAt(call.now));
    call.db.Execute("UPDATE league_players SET tier = ?, season = ? WHERE player = ?",
                    {standing->Tier, standing->Season, call.player});
    Place(call, call.player, *standing, 0);
}

/// The caller's open league; none before they are registered.
std::optional<League> MyLeague(const Call& call) {
    const std::optional<Standing> standing = FindStanding(call.db, call.player);
    if (!standing || standing->LeagueId == 0) {
        return std::nullopt;
    }
    std::optional<League> league = FindLeague(call.db, standing->LeagueId);
    return league && !league->Closed ? league : std::nullopt;
}

Json Answer(Call& call) {
    return {{"Player", profiles::DescribeOwn(call)}};
}

/// Every answer of the league carries the caller's profile, a refusal too, so that the client's state stays true.
using Action = Json (*)(Call&);
template <Action action>
Json WithPlayer(Call& call) {
    try {
        Require(!call.body.Has("PlayerId") || call.body.Integer("PlayerId") == call.player, ErrorCode::NotAllowed,
                "A player speaks only for themselves");
        return action(call);
    } catch (const Refusal& refusal) {
        Json answer = Answer(call);
        answer["Successful"] = false;
        answer["ErrorCode"] = refusal.Code();
        answer["Error"] = refusal.what();
        return answer;
    }
}

League RequireMyLeague(const Call& call) {
    return Required(MyLeague(call), ErrorCode::NotRegisteredForLeague, "The caller is in no league");
}

Json Register(Call& call) {
    Settle(call);
    if (!FindStanding(call.db, call.player)) {
        const Ladder& ladder = LadderOf(call.world);
        const Standing standing{ladder.Tiers.front().Id, ladder.SeasonAt(call.now), 0};
        call.db.Execute("INSERT INTO league_players VALUES (?, ?, ?, 0)",
                        {call.player, standing.Tier, standing.Season});
        Place(call, call.player, standing, 0);
    }
    return Answer(call);
}

void ForgetOldTokens(Call& call) {
    call.db.Execute("DELETE FROM league_score_tokens WHERE used_on < ?", {call.now - TokenSeconds});
    call.db.Execute(R"(DELETE FROM league_score_tokens WHERE player = ? AND token NOT IN (
                           SELECT token FROM league_score_tokens WHERE player = ? ORDER BY used_on DESC LIMIT ?))",
                    {call.player, call.player, MaxTokensPerPlayer});
}

Json IncrementScore(Call& call) {
    const std::int64_t amount = call.body.Integer("Amount", -MaxAmount, MaxAmount);
    const std::string token = repeats::OnceKey(call.body, "AdToken", MaxTokenBytes);
    Settle(call);
    const League league = RequireMyLeague(call);
    // A report that arrives twice, under the same token or deed, counts once.
    if (call.db.Execute("INSERT OR IGNORE INTO league_score_tokens VALUES (?, ?, ?)", {call.player, token, call.now}) ==
        0) {
        return Answer(call);
    }
    ForgetOldTokens(call);
    // Points never go below nothing, however much is taken.
    call.db.Execute(R"(UPDATE league_members SET points = MAX(0, MIN(?, points + ?))
                       WHERE league_id = ? AND member = ?)",
                    {MaxPoints, amount, league.Id, call.player});
    return Answer(call);
}

Json ClaimRewards(Call& call) {
    const std::int64_t season = call.body.Integer("Season", 0, std::numeric_limits<std::int32_t>::max());
    const std::string key = repeats::OnceKey(call.body, "AdToken", MaxTokenBytes);
    Settle(call);
    const auto row =
        call.db.Find("SELECT claimed FROM league_rewards WHERE player = ? AND season = ?", {call.player, season});
    Require(row.has_value(), ErrorCode::UnknownLeagueReward, "The caller has no result for that season");
    if (row->Integer(0) != 0) {
        // The claim that took the reward is taken again when it comes again, as one whose answer was lost does; any
        // other is refused, as the reward is claimed once.
        Require(call.db
                    .Find("SELECT 1 FROM league_claim_keys WHERE player = ? AND season = ? AND claim_key = ?",
                          {call.player, season, key})
                    .has_value(),
                ErrorCode::LeagueRewardClaimed, "That season's reward has been claimed");
        return Answer(call);
    }
    call.db.Execute("UPDATE league_rewards SET claimed = 1 WHERE player = ? AND season = ?", {call.player, season});
    call.db.Execute("INSERT OR REPLACE INTO league_claim_keys VALUES (?, ?, ?)", {call.player, season, key});
    return Answer(call);
}

Json Refresh(Call& call) {
    Settle(call);
    Json answer = Answer(call);
    if (const std::optional<League> league = MyLeague(call)) {
        answer["Leaderboard"] = DescribeBoard(*league, Members(call, *league, call.now));
    }
    return answer;
}

/// Moves the caller one tier up or down, into a league of that tier, with their points.
void MoveTier(Call& call, std::int64_t step) {
    const Ladder& ladder = LadderOf(call.world);
    const League league = RequireMyLeague(call);
    const std::int64_t index = std::max<std::int64_t>(0, ladder.IndexOf(league.Tier));
    const std::int64_t target =
        std::clamp<std::int64_t>(index + step, 0, static_cast<std::int64_t>(ladder.Tiers.size()) - 1);
    Require(target != index, ErrorCode::NotAllowed, "There is no tier that way");
    const std::int64_t points = call.db.Scalar("SELECT points FROM league_members WHERE league_id = ? AND member = ?",
                                               {league.Id, call.player});
    call.db.Execute("DELETE FROM league_members WHERE league_id = ? AND member = ?", {league.Id, call.player});
    if (AllowsBots(call.db, call.player)) {
        FillWithBots(call, league);
    }
    const Standing standing{ladder.Tiers[static_cast<std::size_t>(target)].Id, league.Season, 0};
    call.db.Execute("UPDATE league_players SET tier = ?, league_id = 0 WHERE player = ?", {standing.Tier, call.player});
    Place(call, call.player, standing, points);
}

Json AdminAction(Call& call) {
    RequireDevelopment(call);
    const std::string type = call.body.Text("AdminActionType", MaxLabelBytes);
    Settle(call);
    if (type == "FillLeagueWithBots") {
        FillWithBots(call, RequireMyLeague(call));
    } else if (type == "SimulateEnd") {
        Close(call, RequireMyLeague(call), call.now, true);
        Settle(call);
    } else if (type == "AddLeagueTier") {
        MoveTier(call, 1);
    } else if (type == "SubLeagueTier") {
        MoveTier(call, -1);
    } else {
        Require(false, ErrorCode::BadRequest, "Unknown admin action");
    }
    return Answer(call);
}

Json DescribeReward(const Row& row) {
    Json reward{{"Season", row.Integer(0)},
                {"CompletedLeague", row.Text(1)},
                {"NewLeague", row.Text(2)},
                {"Position", row.Integer(3)},
                {"DidPromote", row.Integer(4) != 0},
                {"DidDemote", row.Integer(5) != 0},
                {"Claimed", row.Integer(6) != 0},
                {"Note", ""},
                {"FinalLeaderboard", Json::parse(row.Text(8))}};
    if (!row.Text(7).empty()) {
        reward["RewardTier"] = Json::parse(row.Text(7));
    }
    return reward;
}

} // namespace

void CreateTables(Database& db) {
    db.Script(R"(
        CREATE TABLE IF NOT EXISTS league_callers (
            player INTEGER PRIMARY KEY, allow_bots INTEGER NOT NULL, experiment TEXT NOT NULL);
        CREATE TABLE IF NOT EXISTS league_players (
            player INTEGER PRIMARY KEY, tier TEXT NOT NULL, season INTEGER NOT NULL, league_id INTEGER NOT NULL);
        CREATE TABLE IF NOT EXISTS leagues (
            league_id INTEGER PRIMARY KEY AUTOINCREMENT, tier TEXT NOT NULL, season INTEGER NOT NULL,
            starts_on INTEGER NOT NULL, ends_on INTEGER NOT NULL, closed INTEGER NOT NULL);
        CREATE INDEX IF NOT EXISTS leagues_by_tier ON leagues (tier, season, closed);
        CREATE TABLE IF NOT EXISTS league_members (
            league_id INTEGER NOT NULL, member INTEGER NOT NULL, is_bot INTEGER NOT NULL, points INTEGER NOT NULL,
            joined_on INTEGER NOT NULL, PRIMARY KEY (league_id, member));
        CREATE INDEX IF NOT EXISTS league_members_by_member ON league_members (member);
        CREATE TABLE IF NOT EXISTS league_rewards (
            player INTEGER NOT NULL, season INTEGER NOT NULL, completed TEXT NOT NULL, next TEXT NOT NULL,
            position INTEGER NOT NULL, promoted INTEGER NOT NULL, demoted INTEGER NOT NULL, claimed INTEGER NOT NULL,
            prize TEXT NOT NULL, board TEXT NOT NULL, ended_on INTEGER NOT NULL, PRIMARY KEY (player, season));
        CREATE TABLE IF NOT EXISTS league_score_tokens (
            player INTEGER NOT NULL, token TEXT NOT NULL, used_on INTEGER NOT NULL, PRIMARY KEY (player, token));
        CREATE INDEX IF NOT EXISTS league_score_tokens_by_age ON league_score_tokens (used_on);
        CREATE TABLE IF NOT EXISTS league_claim_keys (
            player INTEGER NOT NULL, season INTEGER NOT NULL, claim_key TEXT NOT NULL, PRIMARY KEY (player, season));
    )");
}

void TakeInit(Call& call) {
    call.db.Execute(
        R"(INSERT INTO league_callers VALUES (?, ?, ?)
                       ON CONFLICT (player) DO UPDATE SET allow_bots = excluded.allow_bots,
                                                          experiment = excluded.experiment)",
        {call.player, call.body.Flag("AllowBotsInLeagues") ? 1 : 0, call.body.Text("LeagueExperiment", MaxLabelBytes)});
    Settle(call);
}

Json DescribeInit(Call& call) {
    Json blocks{{"League", LadderOf(call.world).Section}};
    if (const std::optional<League> league = MyLeague(call)) {
        blocks["LeagueLeaderboard"] = DescribeBoard(*league, Members(call, *league, call.now));
    }
    return blocks;
}

void DescribeMine(const Call& call, Json& profile) {
    const std::optional<Standing> standing = FindStanding(call.db, call.player);
    profile["CurrentLeague"] = standing ? standing->Tier : "";
    profile["LeagueSeason"] = standing ? standing->Season : 0;
    profile["LeaguePoints"] =
        standing
            ? call.db.Scalar("SELECT COALESCE(MAX(points), 0) FROM league_members WHERE league_id = ? AND member = ?",
                             {standing->LeagueId, call.player})
            : 0;
    Json rewards = Json::array();
    const std::vector<Row> rows = call.db.Query(
        R"(SELECT season, completed, next, position, promoted, demoted, claimed, prize, board FROM league_rewards
           WHERE player = ? ORDER BY season DESC LIMIT ?)",
        {call.player, ListedRewards});
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        rewards.push_back(DescribeReward(*row));
    }
    profile["LeagueRewards"] = std::move(rewards);
}

void DescribePublic(const Call& call, PlayerId player, Json& profile) {
    if (const std::optional<Standing> standing = FindStanding(call.db, player)) {
        profile["CurrentLeague"] = standing->Tier;
    }
}

void Erase(Database& db, PlayerId player) {
    db.Execute("DELETE FROM league_callers WHERE player = ?", {player});
    db.Execute("DELETE FROM league_players WHERE player = ?", {player});
    db.Execute("DELETE FROM league_members WHERE member = ? AND is_bot = 0", {player});
    db.Execute("DELETE FROM league_rewards WHERE player = ?", {player});
    db.Execute("DELETE FROM league_score_tokens WHERE player = ?", {player});
    db.Execute("DELETE FROM league_claim_keys WHERE player = ?", {player});
}

} // namespace leagues

void InstallLeagues(World& world, Service& social) {
    leagues::CreateTables(world.db);
    leagues::LadderOf(world);
    social.Add("League/Register", leagues::WithPlayer<leagues::Register>);
    social.Add("League/IncrementScore", leagues::WithPlayer<leagues::IncrementScore>);
    social.Add("League/ClaimRewards", leagues::WithPlayer<leagues::ClaimRewards>);
    social.Add("League/Refresh", leagues::WithPlayer<leagues::Refresh>);
    social.Add("League/AdminAction", leagues::WithPlayer<leagues::AdminAction>);
}

} // namespace glimmer::backend
