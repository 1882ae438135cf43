/*
 * Wraps one SQLite connection, turning its error codes into exceptions and its results into rows
 * that own their data. `Execute`, `Insert`, `Find`, `Integers` and `Scalar` all go through
 * `Query`, which prepares, binds, runs and finalizes a statement in one call. Commits can also be
 * reported to a callback, which lets another connection take over copying the write-ahead log
 * back.
 */
#include "backend/core/Database.h"

#include <sqlite3.h>

#include <stdexcept>

namespace glimmer::backend {
namespace {

constexpr int BusyTimeoutMilliseconds = 5000;
/// A connection copies its log back into the store once it holds this many pages, SQLite's default.
constexpr int OwnLogPages = 1000;
/// What the log may hold before a connection that leaves its checkpoints to another copies it back itself: 8 MiB.
constexpr int MostLogPages = 2048;

/// Binds by reference: parameters outlive their statement. SQLite would take a null pointer for NULL.
struct Binder {
    sqlite3_stmt* statement;
    int index;

    int operator()(std::int64_t value) const { return sqlite3_bind_int64(statement, index, value); }
    int operator()(std::string_view text) const {
        // The size is passed along, so text with a zero byte inside is bound whole.
        return sqlite3_bind_text64(statement, index, Start(text), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    int operator()(Bytes bytes) const {
        return sqlite3_bind_blob64(statement, index, Start(bytes.data), bytes.data.size(), SQLITE_STATIC);
    }
    static const char* Start(std::string_view text) { return text.empty() ? "" : text.data(); }
};

Row::Cell ReadCell(sqlite3_stmt* statement, int column) {
    const int type = sqlite3_column_type(statement, column);
    // Whatever is neither text nor blob is read as an integer: NULL becomes 0 and a real number
    // loses its fraction.
    if (type != SQLITE_TEXT && type != SQLITE_BLOB) {
        return std::int64_t{sqlite3_column_int64(statement, column)};
    }
    // The pointer is fetched before the size, the order that SQLite asks for, and is null for an
    // empty blob.
    const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, column));
    return data ? std::string(data, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

Row ReadRow(sqlite3_stmt* statement) {
    std::vector<Row::Cell> cells;
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        cells.push_back(ReadCell(statement, column));
    }
    return Row(std::move(cells));
}

} // namespace

Database::Database(const std::filesystem::path& file) : _connection(nullptr, sqlite3_close) {
    sqlite3* connection = nullptr;
    const int status = sqlite3_open(file.string().c_str(), &connection);
    // SQLite usually hands out a connection even when opening fails. Owning it before the check
    // gets it closed, and lets `Check` read the message from it.
    _connection.reset(connection);
    Check(status);
    Check(sqlite3_busy_timeout(connection, BusyTimeoutMilliseconds));
    // SQLite applies `foreign_keys` and `synchronous` per connection, so each one sets them anew.
    // The busy timeout is already in place, should the change of journal mode meet a lock.
    Script("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON");
}

void Database::Check(int status) const {
    if (status != SQLITE_OK && status != SQLITE_DONE) {
        throw std::runtime_error(std::string("Database error: ") + sqlite3_errmsg(_connection.get()));
    }
}

void Database::Script(Sql sql) {
    Check(sqlite3_exec(_connection.get(), sql.text, nullptr, nullptr, nullptr));
}

std::vector<Row> Database::Query(Sql sql, Parameters parameters) {
    sqlite3_stmt* prepared = nullptr;
    // Only the first statement of the text is prepared; several at once are for `Script`.
    Check(sqlite3_prepare_v2(_connection.get(), sql.text, -1, &prepared, nullptr));
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(prepared, sqlite3_finalize);

    int index = 0;
    for (const Parameter& parameter : parameters) {
        // Raised before use, as SQLite numbers parameters from 1.
        Check(std::visit(Binder{prepared, ++index}, parameter));
    }

    std::vector<Row> rows;
    int status = SQLITE_OK;
    // Runs to the end before returning, so a write is complete and the caller may change the same
    // tables while going through the rows.
    while ((status = sqlite3_step(prepared)) == SQLITE_ROW) {
        rows.push_back(ReadRow(prepared));
    }
    // The loop also ends on an error, which must not pass for the end of the rows.
    Check(status);
    return rows;
}

int Database::Execute(Sql sql, Parameters parameters) {
    Query(sql, parameters);
    // Counts the rows of the latest INSERT, UPDATE or DELETE; an INSERT OR IGNORE that was ignored
    // gives 0. Other statements leave the earlier number standing.
    return sqlite3_changes(_connection.get());
}

std::int64_t Database::Insert(Sql sql, Parameters parameters) {
    Query(sql, parameters);
    // An insert that was ignored leaves the id of an earlier one here.
    return sqlite3_last_insert_rowid(_connection.get());
}

std::optional<Row> Database::Find(Sql sql, Parameters parameters) {
    // Reads every matching row to return the first, so a broad query needs its own LIMIT.
    std::vector<Row> rows = Query(sql, parameters);
    return rows.empty() ? std::nullopt : std::optional(std::move(rows.front()));
}

std::vector<std::int64_t> Database::Integers(Sql sql, Parameters parameters) {
    std::vector<std::int64_t> integers;
    for (const Row& row : Query(sql, parameters)) {
        integers.push_back(row.Integer(0));
    }
    return integers;
}

std::int64_t Database::Scalar(Sql sql, Parameters parameters) {
    // Throws when the query yields no row.
    return Find(sql, parameters).value().Integer(0);
}

void Database::RollBack() noexcept {
    // The status is ignored: SQLite may have rolled back by itself after an error, and then there
    // is nothing left to undo.
    sqlite3_exec(_connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

std::int64_t Database::ChangeCount() const {
    // Counts since the connection was opened, so two readings that differ show that rows were
    // written in between.
    return sqlite3_total_changes64(_connection.get());
}

std::filesystem::path Database::File() const {
    return sqlite3_db_filename(_connection.get(), "main");
}

// SQLite keeps a pointer to this object for the hook, so it must stay in place while a callback is
// set.
void Database::CheckpointElsewhere(std::function<void(int pages)> onCommit) {
    _onCommit = std::move(onCommit);
    if (!_onCommit) {
        // A connection has a single hook, and this call puts SQLite's own back in it, so the
        // callback is no longer reached.
        sqlite3_wal_autocheckpoint(_connection.get(), OwnLogPages);
        return;
    }
    // The hook takes the place of the connection's own checkpoints.
    sqlite3_wal_hook(
        _connection.get(),
        [](void* self, sqlite3*, const char*, int pages) {
            // Runs on the committing thread, right after the commit.
            auto& db = *static_cast<Database*>(self);
            db._onCommit(pages);
            if (pages >= MostLogPages) {
                db.CheckpointWhole();
            }
            return SQLITE_OK;
        },
        this);
}

void Database::Checkpoint() {
    // Passive mode copies what it can without waiting for readers or writers. The status is
    // ignored, as what is left over goes with a later copy.
    sqlite3_wal_checkpoint_v2(_connection.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

void Database::CheckpointWhole() {
    // Unlike the passive mode, this waits for others up to the busy timeout, and cuts the log file
    // to nothing when it succeeds.
    sqlite3_wal_checkpoint_v2(_connection.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

} // namespace glimmer::backend
