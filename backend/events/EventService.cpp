/*
 * Runs recurring score events: it works out when each occurrence happens, takes registrations and
 * score reports, and answers with boards, states and prizes. Occurrences are not stored; the
 * config schedule and the clock give them, and the tables keep rows under their ids, so changing a
 * kind's base, anchor or period changes what stored ids mean. A request usually goes from its
 * event id through Find to an Occurrence, is checked against the clock and the caller's entry, and
 * then reads or updates that entry. Single-player boards merge stored entries with bot scores
 * computed on the spot, while the boards of teams come from teamevents. InstallEvents must run
 * first, since it creates the tables that the handlers use.
 */
#include "backend/LocalBackend.h"
#include "backend/Services.h"
#include "backend/events/Events.h"
#include "backend/http/Router.h"
#include "backend/teamevents/TeamEventBoards.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>

namespace glimmer::backend {
namespace events {

/// One recurring event of the backend's own content (config/events.json).
struct Recurring {
    std::string TemplateName;
    // Occurrence n of this kind has the id IdBase + n, so the base must stay the same once entries
    // are stored.
    std::int64_t IdBase = 0;
    /// When the first occurrence starts, in Unix seconds.
    std::int64_t AnchorUnix = 0;
    // From one start to the next. The duration is at most this long, so two occurrences of one
    // kind never overlap.
    std::int64_t PeriodSeconds = 0;
    std::int64_t DurationSeconds = 0;
    bool AllowEarlyRegistration = false;
    // Read in two ways: a key "Journey" marks an event played on the device, and the first entry
    // with a text "Type" decides how scores are kept.
    Json Scope = Json::object();
    std::vector<std::string> RegistrationActions;
    std::vector<std::string> ScoringActions;
    std::string PrimaryScoreName;
    Json Presentation = Json::object();
    // Each tier has bounds that are read as 0-based ranks when an ended event is collected, but
    // its "EndThreshold" is read as a score when a tier is claimed during the event.
    Json Tiers = Json::array();
    /// "Best" or "Total" for a board that the pond's bots play on; empty for none.
    std::string BotScoring;
    // Both ends are included in the range of a bot's final target. A high end below the low one
    // leaves the event without bot scores.
    std::int64_t BotScoreLow = 0;
    std::int64_t BotScoreHigh = 0;
    /// Of the bots, the percentage that takes part in an occurrence.
    std::int64_t BotShare = 0;
    /// A team event's settings ("HasInterTeamLeaderboard"); null for an event of single players.
    Json TeamConfig;
};
// A key that the file leaves out keeps the member's initial value instead of failing here;
// LoadSchedule then refuses the zeros and empty lists that an event cannot work with.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Recurring, TemplateName, IdBase, AnchorUnix, PeriodSeconds,
                                                DurationSeconds, AllowEarlyRegistration, Scope, RegistrationActions,
                                                ScoringActions, PrimaryScoreName, Presentation, Tiers, BotScoring,
                                                BotScoreLow, BotScoreHigh, BotShare, TeamConfig)

namespace {

/// Each recurring kind of event numbers its occurrences from its `IdBase`, which is a multiple of this.
constexpr std::int64_t IdSpacing = 10'000'000;
/// Ids fit in 32 signed bits, which is how the game picks an event's board.
constexpr std::int64_t MaxEventId = (std::int64_t{1} << 31) - 1;
/// An ended event stays listed for a player who has not collected it for this long.
constexpr std::int64_t CollectSeconds = 14 * SecondsPerDay;
/// A score report's token is remembered for this long, and a player's newest ones only.
constexpr std::int64_t TokenSeconds = 7 * SecondsPerDay;
// Counts the caller's tokens over all events together, not for each event.
constexpr std::int64_t MaxTokensPerPlayer = 500;
constexpr std::size_t MaxRows = 100;
// Limits one report, while the next constant limits the sum. Adding the two stays far within 64
// bits, so the sum can be taken before it is capped.
constexpr std::int64_t MaxAmount = 10'000'000;
constexpr std::int64_t MaxScore = 2'000'000'000;
constexpr std::size_t MaxNameBytes = 64;

// One run of a recurring event, computed when needed. Kind points into the schedule that is kept
// for the life of the process, so copies may be held freely.
struct Occurrence {
    const Recurring* Kind = nullptr;
    std::int64_t Id = 0;
    std::int64_t StartsOn = 0;
    std::int64_t EndsOn = 0;

    // The start belongs to the event and the end does not: from 1300 to 1360 it runs at 1300 and
    // 1359, and has ended at 1360.
    bool IsRunning(std::int64_t now) const { return StartsOn <= now && now < EndsOn; }
    bool HasEnded(std::int64_t now) const { return EndsOn <= now; }
};

// Throws on a bad entry rather than skipping it, so one malformed event keeps the whole schedule
// from loading.
std::vector<Recurring> LoadSchedule(const std::filesystem::path& configFolder) {
    std::vector<Recurring> schedule =
        ReadJsonFile(configFolder / "events.json").at("Events").get<std::vector<Recurring>>();
    std::set<std::int64_t> idBases;
    for (const Recurring& kind : schedule) {
        // With bases that are distinct multiples of IdSpacing, the id ranges cannot overlap, which
        // is why Find may stop at its first match.
        if (!idBases.insert(kind.IdBase).second) {
            throw std::runtime_error("events.json: the event " + kind.TemplateName +
                                     " numbers its events as another does");
        }
        // The last part of this line keeps the whole id range within MaxEventId: 2'130'000'000 is
        // the highest base that passes. A positive period also keeps CurrentAndNext from dividing
        // by zero.
        if (kind.IdBase <= 0 || kind.IdBase % IdSpacing != 0 || kind.IdBase + IdSpacing > MaxEventId ||
            kind.PeriodSeconds <= 0 || kind.DurationSeconds <= 0 || kind.DurationSeconds > kind.PeriodSeconds ||
            kind.PrimaryScoreName.empty() || kind.RegistrationActions.empty() || kind.ScoringActions.empty()) {
            throw std::runtime_error("events.json: the event " + kind.TemplateName + " is malformed");
        }
    }
    return schedule;
}

/// The schedule of the backend's config folder, read once.
const std::vector<Recurring>& Schedule(const World& world) {
    // Shared by all worlds of the process, hence the lock and the folder as key. A change to the
    // file is not seen until the process starts again.
    static std::mutex guard;
    static std::map<std::filesystem::path, std::vector<Recurring>> schedules;
    const std::lock_guard lock(guard);
    auto found = schedules.find(world.options.configFolder);
    if (found == schedules.end()) {
        found = schedules.emplace(world.options.configFolder, LoadSchedule(world.options.configFolder)).first;
    }
    // The reference stays valid after the lock is released: a std::map does not move its elements
    // when others are added, and none is erased or changed here.
    return found->second;
}

// With a base of 20'000'000, an anchor of 1000, a period of 100 and a duration of 60, cycle 3 has
// the id 20'000'003 and runs from 1300 to 1360. A cycle outside the kind's id range gives nothing,
// so no id strays into the next kind's.
std::optional<Occurrence> OccurrenceOf(const Recurring& kind, std::int64_t cycle) {
    if (cycle < 0 || cycle >= IdSpacing) {
        return std::nullopt;
    }
    const std::int64_t starts = kind.AnchorUnix + cycle * kind.PeriodSeconds;
    return Occurrence{&kind, kind.IdBase + cycle, starts, starts + kind.DurationSeconds};
}

// Tells only that the id belongs to a kind in the schedule. The occurrence may lie far in the past
// or future, so callers check the time themselves.
std::optional<Occurrence> Find(const World& world, std::int64_t eventId) {
    for (const Recurring& kind : Schedule(world)) {
        if (kind.IdBase <= eventId && eventId < kind.IdBase + IdSpacing) {
            return OccurrenceOf(kind, eventId - kind.IdBase);
        }
    }
    return std::nullopt;
}

// For requests that name an event: an id outside the schedule is answered with UnknownEvent.
Occurrence Required(const Call& call, std::int64_t eventId) {
    return backend::Required(Find(call.world, eventId), ErrorCode::UnknownEvent, "There is no such event");
}

/// The occurrence in force or last ended, and the next.
std::vector<Occurrence> CurrentAndNext(const Recurring& kind, std::int64_t now) {
    const std::int64_t elapsed = now - kind.AnchorUnix;
    // The time before the anchor is handled apart because division rounds towards zero: an elapsed
    // time of -5 would give cycle 0 as the current one. Cycle -1 yields no occurrence, and cycle 0
    // then follows as the next.
    const std::int64_t cycle = elapsed < 0 ? -1 : elapsed / kind.PeriodSeconds;
    std::vector<Occurrence> occurrences;
    // With an anchor of 1000, a period of 100 and a duration of 60, the time 1370 gives cycle 3,
    // which ended at 1360, and cycle 4, which starts at 1400.
    for (const std::int64_t each : {cycle, cycle + 1}) {
        if (const auto occurrence = OccurrenceOf(kind, each)) {
            occurrences.push_back(*occurrence);
        }
    }
    return occurrences;
}

// The result is a JSON string that holds the dumped object, not a nested object, so a reader has
// to parse it a second time.
Json Ruleset(const std::vector<std::string>& actions) {
    return Json{{"Actions", actions}}.dump();
}

// Builds the event's description from the schedule alone, with nothing about the caller.
// "TeamConfig" is left out entirely for an event of single players.
Json DescribeInstance(const Occurrence& event) {
    const Recurring& kind = *event.Kind;
    Json instance = {
        {"UniqueId", event.Id},
        {"StartsOn", event.StartsOn},
        {"EndsOn", event.EndsOn},
        {"TemplateName", kind.TemplateName},
        {"Configuration",
         {{"Registration",
           {{"AllowEarlyRegistration", kind.AllowEarlyRegistration}, {"Ruleset", Ruleset(kind.RegistrationActions)}}},
          {"Scope", kind.Scope},
          {"Scoring", {{"PrimaryScoreName", kind.PrimaryScoreName}, {"Ruleset", Ruleset(kind.ScoringActions)}}},
          {"Presentation", kind.Presentation},
          {"RewardStructure", {{"Tiers", kind.Tiers}}}}}};
    if (kind.TeamConfig.is_object()) {
        instance["Configuration"]["TeamConfig"] = kind.TeamConfig;
    }
    return instance;
}

// Scrambles the bits so that neighbouring ids give unrelated draws. Unsigned arithmetic wraps by
// definition, and changing a constant would change the bots' scores in running and ended events
// alike.
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

/// A bot's score in an occurrence: a share of the bots join at some moment of it, and their score grows towards a
/// target of their own until its end. It follows from the ids and the time alone.
std::int64_t BotScore(const Occurrence& event, PlayerId bot, std::int64_t now) {
    const Recurring& kind = *event.Kind;
    if (kind.BotScoring.empty() || kind.BotScoreHigh < kind.BotScoreLow) {
        return 0;
    }
    // The multiplication binds before the exclusive or, so the event's id is spread out first and
    // then combined with the bot's. One draw serves all the choices below, which take it from
    // different shifts.
    const std::uint64_t draw =
        Mix(static_cast<std::uint64_t>(event.Id) * 1'000'003ULL ^ static_cast<std::uint64_t>(bot));
    // With a share of 30, the remainders 0 to 29 take part and 30 to 99 do not.
    if (static_cast<std::int64_t>(draw % 100) >= kind.BotShare) {
        return 0;
    }
    const std::int64_t duration = event.EndsOn - event.StartsOn;
    // The moment falls within the first two thirds: an event of 900 seconds gives an offset of 0
    // to 599. The lower limit of 1 avoids a remainder by zero for a duration of one second.
    const std::int64_t joinsAt =
        event.StartsOn + static_cast<std::int64_t>(
                             (draw >> 8) % static_cast<std::uint64_t>(std::max<std::int64_t>(1, duration * 2 / 3)));
    if (now < joinsAt) {
        return 0;
    }
    // The 1 that is added makes the high end reachable: 50 to 150 takes a remainder by 101.
    const std::int64_t target =
        kind.BotScoreLow +
        static_cast<std::int64_t>((draw >> 24) % static_cast<std::uint64_t>(kind.BotScoreHigh - kind.BotScoreLow + 1));
    const std::int64_t span = std::max<std::int64_t>(1, event.EndsOn - joinsAt);
    // Stops counting at the end, so a bot's score stands still afterwards and ranks do not shift
    // while players collect.
    const std::int64_t played = std::min(now, event.EndsOn) - joinsAt;
    // A best game comes early and improves a little; a total grows with every game.
    const std::int64_t percent = kind.BotScoring == "Best" ? 60 + 40 * played / span : 100 * played / span;
    // Halfway through its span, a bot with a target of 1000 has 800 on a "Best" board and 500 on
    // the other kind. At least 1 is given, because Standings leaves out a bot whose score is 0.
    return std::max<std::int64_t>(1, target * percent / 100);
}

// A caller's stored part in one occurrence. HighestThreshold is the 1-based number of the last
// tier claimed during the event, 0 for none; Claimed concerns the reward after its end.
struct Entry {
    PlayerId Player = 0;
    std::int64_t RegisteredOn = 0;
    std::int64_t Score = 0;
    std::int64_t HighestThreshold = 0;
    bool Claimed = false;
};

std::optional<Entry> FindEntry(Database& db, std::int64_t eventId, PlayerId player) {
    const auto row = db.Find(
        "SELECT registered_on, score, highest_threshold, claimed FROM event_entries WHERE event_id = ? AND player = ?",
        {eventId, player});
    if (!row) {
        return std::nullopt;
    }
    return Entry{player, row->Integer(0), row->Integer(1), row->Integer(2), row->Integer(3) != 0};
}

struct Standing {
    PlayerId Id = 0;
    std::int64_t Score = 0;
};

/// Everyone on the occurrence's board, best first: its players, and the bots that have scored.
std::vector<Standing> Standings(const Call& call, const Occurrence& event) {
    std::vector<Standing> rows;
    // Registered players are listed even with a score of 0, unlike bots, so whoever has an entry
    // also has a position.
    for (const auto& row : call.db.Query("SELECT player, score FROM event_entries WHERE event_id = ?", {event.Id})) {
        rows.push_back({row.Integer(0), row.Integer(1)});
    }
    for (const Bot& bot : call.world.settings.Bots) {
        if (const std::int64_t score = BotScore(event, bot.PlayerId, call.now); score > 0) {
            rows.push_back({bot.PlayerId, score});
        }
    }
    // Equal scores are ordered by the lower id, so the order does not depend on how the rows were
    // read and a tie gives the same rank each time.
    std::ranges::sort(rows, [](const Standing& a, const Standing& b) {
        return a.Score != b.Score ? a.Score > b.Score : a.Id < b.Id;
    });
    return rows;
}

// Counts from 0, and gives -1 for a player who is not on the board.
std::int64_t PositionOf(const std::vector<Standing>& rows, PlayerId player) {
    const auto found = std::ranges::find(rows, player, &Standing::Id);
    return found == rows.end() ? -1 : found - rows.begin();
}

/// A team event, whose boards are those of teams and their members.
bool IsTeamEvent(const Recurring& kind) {
    return kind.TeamConfig.is_object();
}

// The test for a team event comes first because value() throws when it is called on JSON null,
// which is what other events hold.
bool HasTeamsBoard(const Recurring& kind) {
    return IsTeamEvent(kind) && kind.TeamConfig.value("HasInterTeamLeaderboard", false);
}

/// The kind of board that the event's scope names ("DailyHighScore", "TeamEventTotal", ...).
std::string ScopeTypeOf(const Recurring& kind) {
    // The first entry with a text "Type" settles it; entries of another shape are passed over.
    // Without one the type is empty, and KeepsBest then treats the event as one of totals.
    for (const auto& [_, scope] : kind.Scope.items()) {
        if (scope.is_object() && scope.contains("Type") && scope.at("Type").is_string()) {
            return scope.at("Type").get<std::string>();
        }
    }
    return {};
}

/// A board of best results keeps the best that it is told: no report lowers it, and a repeat leaves it as it is.
bool KeepsBest(const Recurring& kind) {
    const std::string type = ScopeTypeOf(kind);
    return type == "HighScore" || type == "DailyHighScore" || type == "DailyBestTurn" || type == "TeamEventBest";
}

teamevents::Counting CountingOf(const Recurring& kind) {
    return KeepsBest(kind) ? teamevents::Counting::Best : teamevents::Counting::Total;
}

// The function holds the call by reference and the occurrence by copy, so it must not be kept
// beyond the request.
teamevents::BotScores BotScoresIn(const Call& call, const Occurrence& event) {
    return [&call, event](PlayerId bot) { return BotScore(event, bot, call.now); };
}

/// A board's first rows, and the caller's own place and score apart, since they may stand below those rows.
template <class Row>
Json DescribeRows(std::int64_t eventId, const std::vector<Row>& rows, std::int64_t myPosition) {
    Json scores = Json::array();
    for (std::size_t i = 0; i < rows.size() && i < MaxRows; ++i) {
        scores.push_back({{"PlayerId", rows[i].Id}, {"Score", rows[i].Score}});
    }
    Json board{{"EventId", eventId}, {"Scores", std::move(scores)}, {"MyPosition", myPosition}};
    // A position of -1 leaves "MyScore" out. One beyond MaxRows is still looked up, since the rows
    // passed in are the whole list and not just those sent.
    if (myPosition >= 0 && myPosition < static_cast<std::int64_t>(rows.size())) {
        board["MyScore"] = rows[static_cast<std::size_t>(myPosition)].Score;
    }
    return board;
}

/// A team event's board of the caller's team's members.
Json DescribeMembersBoard(Call& call, const Occurrence& event) {
    const std::vector<teamevents::Row> rows = teamevents::MembersBoard(call, event.Id, BotScoresIn(call, event));
    const auto mine = std::ranges::find(rows, call.player, &teamevents::Row::Id);
    return DescribeRows(event.Id, rows, mine == rows.end() ? -1 : mine - rows.begin());
}

Json DescribeTeamsBoard(Call& call, const Occurrence& event) {
    // Filled in by TeamsBoard, and describes the caller's team rather than the caller.
    std::int64_t myPosition = -1;
    const std::vector<teamevents::Row> rows =
        teamevents::TeamsBoard(call, event.Id, BotScoresIn(call, event), myPosition);
    return DescribeRows(event.Id, rows, myPosition);
}

Json DescribeBoard(Call& call, const Occurrence& event) {
    if (IsTeamEvent(*event.Kind)) {
        return DescribeMembersBoard(call, event);
    }
    const std::vector<Standing> rows = Standings(call, event);
    return DescribeRows(event.Id, rows, PositionOf(rows, call.player));
}

bool IsRegistered(Database& db, PlayerId player) {
    const auto row = db.Find("SELECT registered FROM event_participants WHERE player = ?", {player});
    return row && row->Integer(0) != 0;
}

/// A duel journey is played on the device, which keeps the run: the service never holds an entry for it.
bool IsJourney(const Recurring& kind) {
    return kind.Scope.is_object() && kind.Scope.contains("Journey");
}

/// The events that the caller is shown: each kind's current and next occurrence, and the ended ones in which the
/// caller has something to collect. A journey's last occurrence stays listed until the next one starts, since only
/// the device knows whether its rewards are still to be claimed.
std::vector<Occurrence> Listed(const Call& call) {
    std::vector<Occurrence> listed;
    for (const Recurring& kind : Schedule(call.world)) {
        for (const Occurrence& event : CurrentAndNext(kind, call.now)) {
            // Ended occurrences of other kinds are left to the loop below, which lists them only
            // for a caller with an entry still to collect.
            if (!event.HasEnded(call.now) || IsJourney(kind)) {
                listed.push_back(event);
            }
        }
    }
    for (const std::int64_t eventId : call.db.Integers(
             "SELECT event_id FROM event_entries WHERE player = ? AND claimed = 0 ORDER BY event_id", {call.player})) {
        const std::optional<Occurrence> event = Find(call.world, eventId);
        // Find gives nothing for an entry whose kind has left the schedule, and such an entry is
        // passed over.
        if (event && event->HasEnded(call.now) && event->EndsOn + CollectSeconds > call.now) {
            listed.push_back(*event);
        }
    }
    return listed;
}

Json DescribeState(Call& call, const std::vector<Occurrence>& listed) {
    Json states = Json::array();
    for (const Occurrence& event : listed) {
        // An event without an entry, or with its reward collected, has no state here even when it
        // is in the catalog.
        if (const std::optional<Entry> entry = FindEntry(call.db, event.Id, call.player); entry && !entry->Claimed) {
            states.push_back({{"EventId", event.Id},
                              {"RegisteredOn", entry->RegisteredOn},
                              {"Matches", Json::array()},
                              {"HighestThresholdClaimed", entry->HighestThreshold},
                              {"Scores", {{event.Kind->PrimaryScoreName, entry->Score}}}});
        }
    }
    return {{"Registered", IsRegistered(call.db, call.player)},
            {"ParticipantId", call.player},
            {"PlayerId", call.player},
            {"MatchmakingScores", Json::object()},
            {"ActiveEventState", std::move(states)}};
}

Json DescribeState(Call& call) {
    return DescribeState(call, Listed(call));
}

Entry RequireEntry(Call& call, const Occurrence& event) {
    return backend::Required(FindEntry(call.db, event.Id, call.player), ErrorCode::NotRegisteredForEvent,
                             "The caller is not in this event");
}

/// A caller may speak for nobody but themselves.
void RequireOwnPlayer(const Call& call) {
    // "PlayerId" may be left out; when it is sent, it has to match the caller.
    Require(!call.body.Has("PlayerId") || call.body.Integer("PlayerId") == call.player, ErrorCode::NotAllowed,
            "A player reports only their own scores");
}

std::int64_t EventIdOf(const Call& call) {
    return call.body.Integer("EventId", 0, MaxEventId);
}

Json GlobalRegister(Call& call) {
    call.db.Execute("INSERT INTO event_participants VALUES (?, 1) ON CONFLICT (player) DO UPDATE SET registered = 1",
                    {call.player});
    return {};
}

Json EventRegister(Call& call) {
    const Occurrence event = Required(call, EventIdOf(call));
    // Early registration lifts only the lower limit: once the event has ended, nobody can join.
    Require(event.IsRunning(call.now) || (event.Kind->AllowEarlyRegistration && !event.HasEnded(call.now)),
            ErrorCode::EventNotRunning, "The event does not take registrations now");
    // Registering again keeps the first time, the score and the claims, because the existing row
    // is left alone. The values go by column order, so a column added to the table has to be added
    // here too.
    call.db.Execute("INSERT OR IGNORE INTO event_entries VALUES (?, ?, ?, 0, 0, 0)", {event.Id, call.player, call.now});
    return {{"UpdatedState", DescribeState(call)}, {"UpdatedLeaderboard", DescribeBoard(call, event)}};
}

// The first statement clears old tokens of all players, the second trims only the caller's. A
// repeated report is recognised only as long as its token is kept.
void ForgetOldTokens(Call& call) {
    call.db.Execute("DELETE FROM event_score_tokens WHERE used_on < ?", {call.now - TokenSeconds});
    call.db.Execute(R"(DELETE FROM event_score_tokens WHERE player = ? AND token NOT IN (
                           SELECT token FROM event_score_tokens WHERE player = ? ORDER BY used_on DESC LIMIT ?))",
                    {call.player, call.player, MaxTokensPerPlayer});
}

Json IncrementScore(Call& call) {
    RequireOwnPlayer(call);
    const Occurrence event = Required(call, EventIdOf(call));
    Require(event.IsRunning(call.now), ErrorCode::EventNotRunning, "The event is not running");
    Require(call.body.Text("ScoreName", MaxNameBytes) == event.Kind->PrimaryScoreName, ErrorCode::BadRequest,
            "The event keeps no such score");
    const std::int64_t amount = call.body.Integer("Amount", 0, MaxAmount);
    const std::string token = repeats::OnceKey(call.body, "AdToken", MaxNameBytes);
    const Entry entry = RequireEntry(call, event);
    // A report that arrives twice, under the same token or deed, counts once.
    if (call.db.Execute("INSERT OR IGNORE INTO event_score_tokens VALUES (?, ?, ?)", {call.player, token, call.now}) ==
        0) {
        // A repeat gets the same empty answer as the first report, so the client need not tell
        // them apart. The token is stored after all checks, so a refused report does not use it
        // up.
        return {};
    }
    ForgetOldTokens(call);
    // From a score of 100, an amount of 30 gives 130, or 30 with "OverrideScore". A board of bests
    // then keeps 130 or 100, one of totals takes 130 or 30.
    const std::int64_t told = call.body.Flag("OverrideScore") ? amount : std::min(MaxScore, entry.Score + amount);
    const std::int64_t score = KeepsBest(*event.Kind) ? std::max(entry.Score, told) : told;
    // Runs with the score as it was read before the update, since the team's record is given both
    // the old and the new value.
    if (IsTeamEvent(*event.Kind)) {
        teamevents::RecordScore(call, event.Id, CountingOf(*event.Kind), entry.Score, score);
    }
    call.db.Execute("UPDATE event_entries SET score = ? WHERE event_id = ? AND player = ?",
                    {score, event.Id, call.player});
    return {};
}

Json RefreshEventLeaderboard(Call& call) {
    const Occurrence event = Required(call, EventIdOf(call));
    Json answer{{"UpdatedLeaderboard", DescribeBoard(call, event)}};
    if (HasTeamsBoard(*event.Kind)) {
        answer["UpdatedTeamLeaderboard"] = DescribeTeamsBoard(call, event);
    }
    return answer;
}

/// The first band of position tiers that holds the 0-based rank.
const Json* PrizeFor(const Occurrence& event, std::int64_t rank) {
    for (const Json& tier : event.Kind->Tiers) {
        // Both ends count: 0 to 2 covers the first three places. A tier without an "EndThreshold"
        // matches no rank from 0 upwards.
        if (tier.value("StartThreshold", -1) <= rank && rank <= tier.value("EndThreshold", -1)) {
            return &tier;
        }
    }
    return nullptr;
}

Json ClaimRewards(Call& call) {
    const Occurrence event = Required(call, EventIdOf(call));
    Require(event.HasEnded(call.now), ErrorCode::EventNotRunning, "The event has not ended");
    // Marks each entry as collectable once; the row stays, so that a second attempt is told that
    // the reward was collected rather than that the caller never took part.
    Require(!RequireEntry(call, event).Claimed, ErrorCode::EventRewardClaimed, "The reward has been collected");
    // Worked out at collection instead of being stored at the end. Reports are refused after the
    // end and bots stand still, so waiting does not by itself change the rank.
    const std::int64_t rank = PositionOf(Standings(call, event), call.player);
    call.db.Execute("UPDATE event_entries SET claimed = 1 WHERE event_id = ? AND player = ?", {event.Id, call.player});
    Json answer{{"Rank", rank}, {"FullConfiguration", DescribeInstance(event)}};
    if (const Json* tier = PrizeFor(event, rank)) {
        answer["PrizeTier"] = *tier;
    }
    return answer;
}

Json ClaimThresholdRewards(Call& call) {
    const Occurrence event = Required(call, EventIdOf(call));
    Require(event.IsRunning(call.now), ErrorCode::EventNotRunning, "The event is not running");
    const Entry entry = RequireEntry(call, event);
    const std::int64_t threshold = call.body.Integer("ThresholdClaimed", 1, MaxRows);
    const Json& tiers = event.Kind->Tiers;
    // Tiers are numbered from 1, and the range is checked before at() is reached. With
    // "EndThreshold" values of 10, 20 and 30, a score of 25 allows tier 2 at once, after which
    // tier 1 can no longer be claimed. A tier without the value asks for MaxScore.
    Require(threshold > entry.HighestThreshold && threshold <= static_cast<std::int64_t>(tiers.size()) &&
                entry.Score >= tiers.at(threshold - 1).value("EndThreshold", MaxScore),
            ErrorCode::NotAllowed, "That tier is not reached, or already claimed");
    call.db.Execute("UPDATE event_entries SET highest_threshold = ? WHERE event_id = ? AND player = ?",
                    {threshold, event.Id, call.player});
    return {};
}

} // namespace

// May run at every start, since existing tables are kept. The primary keys are what make the
// INSERT OR IGNORE statements above drop a second registration or a repeated token.
void CreateTables(Database& db) {
    db.Script(R"(
        CREATE TABLE IF NOT EXISTS event_participants (player INTEGER PRIMARY KEY, registered INTEGER NOT NULL);
        CREATE TABLE IF NOT EXISTS event_entries (
            event_id INTEGER NOT NULL, player INTEGER NOT NULL, registered_on INTEGER NOT NULL,
            score INTEGER NOT NULL, highest_threshold INTEGER NOT NULL, claimed INTEGER NOT NULL,
            PRIMARY KEY (event_id, player));
        CREATE INDEX IF NOT EXISTS event_entries_by_player ON event_entries (player);
        CREATE TABLE IF NOT EXISTS event_score_tokens (
            player INTEGER NOT NULL, token TEXT NOT NULL, used_on INTEGER NOT NULL, PRIMARY KEY (player, token));
        CREATE INDEX IF NOT EXISTS event_score_tokens_by_age ON event_score_tokens (used_on);
    )");
}

Json DescribeInit(Call& call) {
    // Worked out once and passed on, so that the catalog, the boards and the state speak of the
    // same occurrences.
    const std::vector<Occurrence> listed = Listed(call);
    Json catalog = Json::array();
    Json boards = Json::array();
    Json teamBoards = Json::array();
    for (const Occurrence& event : listed) {
        catalog.push_back(DescribeInstance(event));
        // Boards are sent only for events that the caller has joined, which spares the sorting of
        // all the others.
        if (FindEntry(call.db, event.Id, call.player)) {
            boards.push_back(DescribeBoard(call, event));
            if (HasTeamsBoard(*event.Kind)) {
                teamBoards.push_back(DescribeTeamsBoard(call, event));
            }
        }
    }
    return {{"MyEventState", DescribeState(call, listed)},
            {"Catalog", {{"ActiveEvents", std::move(catalog)}}},
            {"Leaderboards", std::move(boards)},
            {"TeamLeaderboards", std::move(teamBoards)}};
}

// Removes the player from every event at once, team records included. A new table with a player
// column needs its own line here.
void Erase(Database& db, PlayerId player) {
    db.Execute("DELETE FROM event_participants WHERE player = ?", {player});
    db.Execute("DELETE FROM event_entries WHERE player = ?", {player});
    db.Execute("DELETE FROM event_score_tokens WHERE player = ?", {player});
    teamevents::Erase(db, player);
}

} // namespace events

void InstallEvents(World& world, Service& social) {
    events::CreateTables(world.db);
    teamevents::CreateTables(world.db);
    // Called for its effect alone: a missing or malformed events.json fails at the start instead
    // of at a player's first request.
    events::Schedule(world);
    social.Add("Event/GlobalRegister", events::GlobalRegister);
    social.Add("Event/EventRegister", events::EventRegister);
    social.Add("Event/IncrementScore", events::IncrementScore);
    social.Add("Event/RefreshEventLeaderboard", events::RefreshEventLeaderboard);
    social.Add("Event/ClaimRewards", events::ClaimRewards);
    social.Add("Event/ClaimThresholdRewards", events::ClaimThresholdRewards);
}

namespace events {

// Gives other services the single players' standings at the call's time, bots included, best
// first. An unknown event gives nothing, while a known one without scores gives an empty list.
std::optional<std::vector<std::pair<PlayerId, std::int64_t>>> Board(const Call& call, std::int64_t eventId) {
    const std::optional<Occurrence> event = Find(call.world, eventId);
    if (!event) {
        return std::nullopt;
    }
    std::vector<std::pair<PlayerId, std::int64_t>> board;
    for (const Standing& row : Standings(call, *event)) {
        board.emplace_back(row.Id, row.Score);
    }
    return board;
}

} // namespace events

} // namespace glimmer::backend
