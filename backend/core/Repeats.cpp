/*
 * Stores sealed answers so that a repeated request or deed can be answered from the store. PlaceOf
 * derives a row's id and its sealing key from the same text; only the id is written, so a lookup
 * needs that text again to unseal the row. Keep and KeepDeed first drop what has expired, then add
 * the new row, then trim the caller's or player's older ones. Request answers are also bounded in
 * total, through weights that triggers maintain, whereas deeds have limits per player only.
 * CreateTables must have run before any of this, as the inserts rely on its column order.
 */
#include "backend/core/Repeats.h"

#include "backend/core/Crypto.h"
#include "backend/core/Throttle.h"

namespace glimmer::backend::repeats {
namespace {

/// What a kept answer's row holds besides the answer.
constexpr std::int64_t RowBytes = 160;

/// Begins what is kept of a request whose answer is recomputed, as no answer, a JSON object, begins.
constexpr std::string_view DecisionsMark = "decided ";

/// Past the bound in all, the oldest answers of the network that holds the most go first, a few rows at a time: so a
/// flood of requests from one network, of callers that it makes up, pushes out its own answers and not those of the
/// players elsewhere.
void KeepWithinAll(Database& db, std::int64_t maxBytes) {
    // The heaviest network is chosen anew after each batch, so the deletions level the networks
    // rather than emptying one. The local excess follows the same byte counts that the delete
    // triggers subtract: 500 over with rows of 300 takes two deletions, leaving -100, and the rest
    // of the batch stays.
    constexpr std::int64_t batch = 16;
    for (std::int64_t excess = db.Scalar("SELECT bytes FROM repeat_weight") - maxBytes; excess > 0;) {
        const auto heaviest = db.Find("SELECT network FROM repeat_networks ORDER BY bytes DESC LIMIT 1");
        if (!heaviest) {
            break;
        }
        for (const Row& row :
             db.Query("SELECT rowid, bytes FROM repeat_answers WHERE network = ? ORDER BY rowid LIMIT ?",
                      {heaviest->Text(0), batch})) {
            if (excess <= 0) {
                break;
            }
            db.Execute("DELETE FROM repeat_answers WHERE rowid = ?", {row.Integer(0)});
            excess -= row.Integer(1);
        }
    }
}

} // namespace

// The differing first lines make the id and the key digests of different texts, so the id, which
// stands readable in the table, does not give away the key.
Place PlaceOf(const std::string& request) {
    return {Sha256Hex("answer place\n" + request), Sha256Key("answer key\n" + request)};
}

void CreateTables(Database& db) {
    db.Script(R"(
        CREATE TABLE IF NOT EXISTS repeat_answers (
            fingerprint TEXT PRIMARY KEY, caller TEXT NOT NULL, answered_on INTEGER NOT NULL, answer TEXT NOT NULL);
        CREATE INDEX IF NOT EXISTS repeat_answers_by_caller ON repeat_answers (caller);
        CREATE INDEX IF NOT EXISTS repeat_answers_by_time ON repeat_answers (answered_on);
    )");
    // What the answers weigh is kept beside them, so that bounding it reads no answer.
    if (!db.Find("SELECT 1 FROM pragma_table_info('repeat_answers') WHERE name = 'bytes'")) {
        db.Script("ALTER TABLE repeat_answers ADD COLUMN bytes INTEGER NOT NULL DEFAULT 0");
    }
    db.Script(R"(
        CREATE TABLE IF NOT EXISTS repeat_weight (bytes INTEGER NOT NULL);
        INSERT INTO repeat_weight SELECT coalesce(sum(bytes), 0) FROM repeat_answers
            WHERE NOT EXISTS (SELECT 1 FROM repeat_weight);
        CREATE TRIGGER IF NOT EXISTS repeat_answer_kept AFTER INSERT ON repeat_answers
            BEGIN UPDATE repeat_weight SET bytes = bytes + new.bytes; END;
        CREATE TRIGGER IF NOT EXISTS repeat_answer_dropped AFTER DELETE ON repeat_answers
            BEGIN UPDATE repeat_weight SET bytes = bytes - old.bytes; END;
    )");
    // What the answers weigh by the network that asked. Those of a store from before are held for a network that is
    // none, and go first.
    if (!db.Find("SELECT 1 FROM pragma_table_info('repeat_answers') WHERE name = 'network'")) {
        db.Script("ALTER TABLE repeat_answers ADD COLUMN network TEXT NOT NULL DEFAULT ''");
    }
    // The sums are taken only when the table is first made. From then on the triggers below carry
    // them forward, and filling it again would collide with the networks already present.
    if (!db.Find("SELECT 1 FROM sqlite_master WHERE name = 'repeat_networks'")) {
        db.Script(R"(
            CREATE TABLE repeat_networks (network TEXT PRIMARY KEY, bytes INTEGER NOT NULL) WITHOUT ROWID;
            INSERT INTO repeat_networks SELECT network, sum(bytes) FROM repeat_answers GROUP BY network;
        )");
    }
    // This comes after the column and the sums exist, since the index and triggers name both. A
    // network at 500 that gains a row of 300 stands at 800, and once its rows are gone its entry
    // goes too, so the table lists only networks that hold something. Rows of deed_answers have no
    // triggers and don't count towards these weights.
    db.Script(R"(
        CREATE INDEX IF NOT EXISTS repeat_networks_by_weight ON repeat_networks (bytes);
        CREATE INDEX IF NOT EXISTS repeat_answers_by_network ON repeat_answers (network);
        CREATE TRIGGER IF NOT EXISTS repeat_network_kept AFTER INSERT ON repeat_answers
        BEGIN
            INSERT INTO repeat_networks VALUES (new.network, new.bytes)
            ON CONFLICT (network) DO UPDATE SET bytes = bytes + excluded.bytes;
        END;
        CREATE TRIGGER IF NOT EXISTS repeat_network_let_go AFTER DELETE ON repeat_answers
        BEGIN
            UPDATE repeat_networks SET bytes = bytes - old.bytes WHERE network = old.network;
            DELETE FROM repeat_networks WHERE network = old.network AND bytes <= 0;
        END;
        CREATE TABLE IF NOT EXISTS deed_answers (
            place TEXT PRIMARY KEY, player INTEGER NOT NULL, answered_on INTEGER NOT NULL, answer TEXT NOT NULL,
            bytes INTEGER NOT NULL);
        CREATE INDEX IF NOT EXISTS deed_answers_by_player ON deed_answers (player);
        CREATE INDEX IF NOT EXISTS deed_answers_by_time ON deed_answers (answered_on);
    )");
}

// An answer that Unseal can't open reads as not kept. Age isn't tested here: expired rows go when
// Keep next runs.
std::optional<std::string> Find(Database& db, const Place& place) {
    const auto row = db.Find("SELECT answer FROM repeat_answers WHERE fingerprint = ?", {place.Id});
    return row ? Unseal(place.Key, row->Text(0)) : std::nullopt;
}

void Keep(const Call& call, PlayerId player, const Place& place, const std::string& answer) {
    const RepeatLimits& limits = call.world.settings.Repeats;
    // A player is stored as bare digits, the form that Forget matches, and the word before an
    // address keeps the two kinds of caller apart.
    const std::string caller = player != 0 ? std::to_string(player) : "address " + call.peer;
    const std::string sealed = Seal(place.Key, answer);
    call.db.Execute("DELETE FROM repeat_answers WHERE answered_on <= ?", {call.now - limits.Seconds});
    // A replacement would not tell the weight what it took away.
    call.db.Execute("DELETE FROM repeat_answers WHERE fingerprint = ?", {place.Id});
    // Values go in by position: bytes and network come last because they were added to the table
    // in that order. A sealed answer of 1000 bytes is entered as 1160, and the insert triggers add
    // that figure to both weights.
    call.db.Execute("INSERT INTO repeat_answers VALUES (?, ?, ?, ?, ?, ?)",
                    {place.Id, caller, call.now, sealed, std::ssize(sealed) + RowBytes, NetworkOf(call.peer)});
    // Numbers the caller's rows from the newest with a running total of bytes, and drops those
    // past either limit. With limits of 3 answers and 1000 bytes, rows of 400, 500 and 300 total
    // 400, 900 and 1200, so the third goes. The newest always survives this step, even when it
    // alone exceeds the byte limit.
    call.db.Execute(R"(DELETE FROM repeat_answers WHERE rowid IN (
                           SELECT rowid FROM (
                               SELECT rowid, row_number() OVER newest AS place, sum(bytes) OVER newest AS weight
                               FROM repeat_answers WHERE caller = ?
                               WINDOW newest AS (ORDER BY rowid DESC))
                           WHERE place > 1 AND (place > ? OR weight > ?)))",
                    {caller, limits.AnswersPerCaller, limits.BytesPerCaller});
    // Runs last, so that rows already dropped for age or for the caller's limits don't cost
    // another network its answers.
    KeepWithinAll(call.db, limits.BytesInAll);
}

void Forget(Database& db, PlayerId player) {
    db.Execute("DELETE FROM repeat_answers WHERE caller = ?", {std::to_string(player)});
    db.Execute("DELETE FROM deed_answers WHERE player = ?", {player});
}

// The leading "deed" line sets these texts apart from those of whole requests, and the player's id
// in them gives two players with the same key different places.
Place DeedPlaceOf(const std::string& path, const std::string& action, PlayerId player, const std::string& deedKey) {
    return PlaceOf(fmt::format("deed\n{}\n{}\n{}\n{}", path, action, player, deedKey));
}

std::optional<std::string> FindDeed(const Call& call, const Place& place) {
    // The age test is the exact opposite of the deletion in KeepDeed, so a deed past its time
    // isn't found even if nothing has deleted it yet.
    const auto row = call.db.Find("SELECT answer FROM deed_answers WHERE place = ? AND answered_on > ?",
                                  {place.Id, call.now - call.world.settings.Repeats.DeedSeconds});
    return row ? Unseal(place.Key, row->Text(0)) : std::nullopt;
}

void KeepDeed(const Call& call, PlayerId player, const Place& place, const std::string& answer) {
    const RepeatLimits& limits = call.world.settings.Repeats;
    const std::string sealed = Seal(place.Key, answer);
    call.db.Execute("DELETE FROM deed_answers WHERE answered_on <= ?", {call.now - limits.DeedSeconds});
    // Replacing in one step is enough here, as no trigger on this table has to learn what was
    // removed.
    call.db.Execute("REPLACE INTO deed_answers VALUES (?, ?, ?, ?, ?)",
                    {place.Id, player, call.now, sealed, std::ssize(sealed) + RowBytes});
    // Works as the trimming in Keep does, but orders by time first and by rowid only among answers
    // of the same second.
    call.db.Execute(R"(DELETE FROM deed_answers WHERE rowid IN (
                           SELECT rowid FROM (
                               SELECT rowid, row_number() OVER newest AS place, sum(bytes) OVER newest AS weight
                               FROM deed_answers WHERE player = ?
                               WINDOW newest AS (ORDER BY answered_on DESC, rowid DESC))
                           WHERE place > 1 AND (place > ? OR weight > ?)))",
                    {player, limits.DeedsPerPlayer, limits.BytesPerCaller});
}

std::string KeptDecisions(const Json& decided) {
    return std::string(DecisionsMark) + decided.dump();
}

// Tells the two kinds of kept text apart by the mark alone; without it the text is a whole answer
// and the result is empty. The mark must be cut off before parsing, as it is not JSON.
std::optional<Json> DecisionsIn(const std::string& kept) {
    if (!kept.starts_with(DecisionsMark)) {
        return std::nullopt;
    }
    return Json::parse(std::string_view(kept).substr(DecisionsMark.size()));
}

// The token is required even when a deed key is present and wins. The size limit applies to each
// before the prefix is added, so the result may be five bytes longer than maxBytes.
std::string OnceKey(const Fields& body, const char* tokenKey, std::size_t maxBytes) {
    const std::string token = body.RequiredText(tokenKey, maxBytes);
    std::string deed = body.Text("DeedKey", maxBytes);
    return deed.empty() ? token : "deed:" + deed;
}

} // namespace glimmer::backend::repeats
