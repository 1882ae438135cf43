#include "backend/core/Repeats.h"

#include "backend/core/Crypto.h"

namespace glimmer::backend::repeats {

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
}

std::optional<std::string> Find(Database& db, const Place& place) {
    const auto row = db.Find("SELECT answer FROM repeat_answers WHERE fingerprint = ?", {place.Id});
    return row ? Unseal(place.Key, row->Text(0)) : std::nullopt;
}

void Keep(const Call& call, PlayerId player, const Place& place, const std::string& answer) {
    const RepeatLimits& limits = call.world.settings.Repeats;
    const std::string caller = player != 0 ? std::to_string(player) : "address " + call.peer;
    call.db.Execute("DELETE FROM repeat_answers WHERE answered_on <= ?", {call.now - limits.Seconds});
    call.db.Execute("INSERT OR REPLACE INTO repeat_answers VALUES (?, ?, ?, ?)",
                    {place.Id, caller, call.now, Seal(place.Key, answer)});
    call.db.Execute(R"(DELETE FROM repeat_answers WHERE rowid IN (
                           SELECT rowid FROM repeat_answers WHERE caller = ? ORDER BY rowid DESC LIMIT -1 OFFSET ?))",
                    {caller, limits.AnswersPerCaller});
}

void Forget(Database& db, PlayerId player) {
    db.Execute("DELETE FROM repeat_answers WHERE caller = ?", {std::to_string(player)});
}

} // namespace glimmer::backend::repeats
