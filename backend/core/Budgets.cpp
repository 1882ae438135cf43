/*
 * Creates the table that `Allowances` loads from and stores to, and thins out warnings about
 * refusals by counting them per kind.
 */
#include "backend/core/Budgets.h"

#include <spdlog/spdlog.h>

namespace glimmer::backend {

void CreateAllowanceTables(Database& db) {
    db.Script(
        "CREATE TABLE IF NOT EXISTS allowances (purpose TEXT NOT NULL, key TEXT NOT NULL, "
        "left_millionths INTEGER NOT NULL, counted_ms INTEGER NOT NULL, PRIMARY KEY (purpose, key)) WITHOUT ROWID");
}

void RefusalLog::Note(std::string_view what, const std::string& address, std::string_view context) {
    auto found = _counts.find(what);
    if (found == _counts.end()) {
        found = _counts.emplace(std::string(what), Count{}).first;
    }
    Count& count = found->second;
    ++count.times;
    const auto now = std::chrono::steady_clock::now();
    // Within a second of the kind's last line, refusals are only counted. The next one after that
    // reports them all, itself included: 40 silent ones and it make "41 times", with its own
    // address.
    if (now - count.logged < std::chrono::seconds(1)) {
        return;
    }
    spdlog::warn("The backend {} from {}{}{}, {} {} since it last said so", what, address, context.empty() ? "" : ": ",
                 context, count.times, count.times == 1 ? "time" : "times");
    count = {0, now};
}

} // namespace glimmer::backend
