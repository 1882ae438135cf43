#include "backend/core/SendRates.h"

namespace glimmer::backend::sends {

void CreateTables(Database& db) {
    db.Script(R"(
        CREATE TABLE IF NOT EXISTS sends (sender TEXT NOT NULL, kind TEXT NOT NULL, sent_on INTEGER NOT NULL);
        CREATE INDEX IF NOT EXISTS sends_by_sender ON sends (sender, kind, sent_on);
    )");
}

bool Allows(const Call& call, std::string_view kind, std::string_view sender, SendRate rate) {
    call.db.Execute("DELETE FROM sends WHERE sender = ? AND kind = ? AND sent_on <= ?",
                    {sender, kind, call.now - rate.Seconds});
    return call.db.Scalar("SELECT COUNT(*) FROM sends WHERE sender = ? AND kind = ?", {sender, kind}) < rate.Count;
}

void Record(const Call& call, std::string_view kind, std::string_view sender) {
    call.db.Execute("INSERT INTO sends VALUES (?, ?, ?)", {sender, kind, call.now});
}

void Count(const Call& call, std::string_view kind, std::string_view sender, SendRate rate) {
    Require(Allows(call, kind, sender, rate), ErrorCode::SendRateReached, "Too many of these were sent lately");
    Record(call, kind, sender);
}

std::string Of(PlayerId player) {
    return std::to_string(player);
}

void Erase(Database& db, PlayerId player) {
    db.Execute("DELETE FROM sends WHERE sender = ?", {Of(player)});
}

} // namespace glimmer::backend::sends
