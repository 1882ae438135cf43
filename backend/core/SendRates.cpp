#include "backend/core/SendRates.h"

namespace glimmer::backend::sends {
namespace {

/// Sends stored before each was stamped with the end of its window are kept for the longest window then in use.
constexpr std::int64_t EarlierLongestWindow = SecondsPerDay;

} // namespace

void CreateTables(Database& db) {
    db.Script(R"(
        CREATE TABLE IF NOT EXISTS sends (
            sender TEXT NOT NULL, kind TEXT NOT NULL, sent_on INTEGER NOT NULL, forget_on INTEGER NOT NULL);
        CREATE INDEX IF NOT EXISTS sends_by_sender ON sends (sender, kind, sent_on);
    )");
    if (!db.Find("SELECT 1 FROM pragma_table_info('sends') WHERE name = 'forget_on'")) {
        db.Script("ALTER TABLE sends ADD COLUMN forget_on INTEGER NOT NULL DEFAULT 0");
        db.Execute("UPDATE sends SET forget_on = sent_on + ?", {EarlierLongestWindow});
    }
    db.Script("CREATE INDEX IF NOT EXISTS sends_by_end ON sends (forget_on)");
}

bool Allows(const Call& call, std::string_view kind, std::string_view sender, SendRate rate) {
    // Senders who never come back, such as the recipients of mails, are forgotten with the others.
    call.db.Execute("DELETE FROM sends WHERE forget_on <= ?", {call.now});
    call.db.Execute("DELETE FROM sends WHERE sender = ? AND kind = ? AND sent_on <= ?",
                    {sender, kind, call.now - rate.Seconds});
    return call.db.Scalar("SELECT COUNT(*) FROM sends WHERE sender = ? AND kind = ?", {sender, kind}) < rate.Count;
}

void Record(const Call& call, std::string_view kind, std::string_view sender, SendRate rate) {
    call.db.Execute("INSERT INTO sends VALUES (?, ?, ?, ?)", {sender, kind, call.now, call.now + rate.Seconds});
}

void Count(const Call& call, std::string_view kind, std::string_view sender, SendRate rate) {
    Require(Allows(call, kind, sender, rate), ErrorCode::SendRateReached, "Too many of these were sent lately");
    Record(call, kind, sender, rate);
}

std::string Of(PlayerId player) {
    return std::to_string(player);
}

void Erase(Database& db, PlayerId player) {
    db.Execute("DELETE FROM sends WHERE sender = ?", {Of(player)});
}

} // namespace glimmer::backend::sends
