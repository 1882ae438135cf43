#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace glimmer::backend {

/// Marks a parameter as binary data rather than text.
struct Bytes {
    std::string_view data;
};

/// One row of a result, read by column position.
class Row {
public:
    using Cell = std::variant<std::int64_t, std::string>;

    explicit Row(std::vector<Cell> cells) : _cells(std::move(cells)) {}

    /// NULL reads as 0.
    std::int64_t Integer(std::size_t column) const { return std::get<std::int64_t>(_cells.at(column)); }
    const std::string& Text(std::size_t column) const { return std::get<std::string>(_cells.at(column)); }

private:
    std::vector<Cell> _cells;
};

/// The backend's SQLite store. Every failure throws.
class Database {
public:
    /// Statement text. It must be a constant, so that values can reach a statement only as parameters.
    struct Sql {
        consteval Sql(const char* text) : text(text) {}
        const char* text;
    };
    using Parameter = std::variant<std::int64_t, std::string_view, Bytes>;
    using Parameters = std::initializer_list<Parameter>;

    explicit Database(const std::filesystem::path& file);

    /// Runs any number of statements that take no parameters.
    void Script(Sql sql);
    /// Returns the number of rows changed.
    int Execute(Sql sql, Parameters parameters = {});
    /// Returns the id of the new row.
    std::int64_t Insert(Sql sql, Parameters parameters = {});
    std::vector<Row> Query(Sql sql, Parameters parameters = {});
    /// The first row, if there is one.
    std::optional<Row> Find(Sql sql, Parameters parameters = {});
    /// The first column of every row.
    std::vector<std::int64_t> Integers(Sql sql, Parameters parameters = {});
    /// The result of a statement that always yields one number, such as a count.
    std::int64_t Scalar(Sql sql, Parameters parameters = {});

    /// Abandons the open transaction, if SQLite has not already done so.
    void RollBack() noexcept;
    /// Grows with every row changed through this connection.
    std::int64_t ChangeCount() const;

    std::filesystem::path File() const;
    /// Leaves copying its log back into the store, which waits for the disk, to another connection: after each commit,
    /// `onCommit` hears how many pages the log holds. Only once it holds far more does this connection copy them
    /// itself, waiting for the readers and the other connection, and begin the log anew, as writes that keep coming
    /// faster than another connection copies them back would otherwise grow it without end; and it copies its log back
    /// every thousand pages again once given no `onCommit`.
    void CheckpointElsewhere(std::function<void(int pages)> onCommit);
    /// Copies what the log holds into the store, as far as no reader is in the way, without waiting for any.
    void Checkpoint();
    /// Copies all that the log holds into the store, waiting for the readers in the way, and empties the log's file.
    void CheckpointWhole();

private:
    void Check(int status) const;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> _connection;
    std::function<void(int pages)> _onCommit;
};

} // namespace glimmer::backend
