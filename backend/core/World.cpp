/*
 * Runs each piece of work in one SQLite transaction and ties to it the effects that a rollback
 * cannot undo: journal files, mails and chat. `Journal` and `SendMail` first put a row into the
 * store; the files are written only later, journal lines right after the commit and mails by the
 * `Outbox` thread. Rows of what has been written are deleted in a following transaction, so after
 * a sudden stop the constructor finds the rest and takes it up again. The mutex of `Outbox` guards
 * what its thread shares with the callers.
 */
#include "backend/core/World.h"

#include "backend/LocalBackend.h"

#include <QByteArray>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <utility>

namespace glimmer::backend {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t SecretBytes = 32;
constexpr int MaxMailPauseMilliseconds = 1000;

/// The backend's folders hold account keys and mailed links, so they are made for their owner alone.
fs::path PrivateFolder(fs::path folder) {
    // True only when the folder was made by this call, so one that exists keeps the permissions it
    // has.
    if (fs::create_directories(folder)) {
        fs::permissions(folder, fs::perms::owner_all);
    }
    return folder;
}

fs::path PrepareDatabaseFile(const fs::path& dataFolder) {
    const fs::path file = PrivateFolder(dataFolder) / "backend.sqlite";
    // The empty file is made before SQLite opens it, so that its permissions are set before it
    // holds data. SQLite takes an empty file for a new database.
    if (!fs::exists(file)) {
        std::ofstream(file).close();
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    }
    return file;
}

std::string LoadOrCreateSecret(Database& db) {
    db.Script("CREATE TABLE IF NOT EXISTS secrets (name TEXT PRIMARY KEY, value TEXT NOT NULL)");
    // On later starts the row exists and the new random value is ignored, so the value read below
    // stays the same across restarts, and with it what the signer is built from.
    db.Execute("INSERT OR IGNORE INTO secrets VALUES ('signing', ?)", {RandomHex(SecretBytes)});
    return db.Find("SELECT value FROM secrets WHERE name = 'signing'").value().Text(0);
}

void Append(const fs::path& file, std::string_view text) {
    // The flush is part of the test, so that a write which fails only when the buffer is emptied
    // is noticed too. Binary mode keeps line ends as they are on every platform.
    if (!(std::ofstream(file, std::ios::app | std::ios::binary) << text << std::flush)) {
        throw std::runtime_error("Cannot write " + file.string());
    }
}

fs::path JournalFile(const fs::path& dataFolder, std::string_view journal) {
    return PrivateFolder(dataFolder / "logs") / fmt::format("{}.jsonl", journal);
}

/// Moves the file aside before the line would take it past the bound, so that neither file passes it but by a line
/// that is larger alone.
void AppendLine(const fs::path& file, std::string_view line, std::int64_t maxBytes) {
    const std::uintmax_t held = fs::exists(file) ? fs::file_size(file) : 0;
    if (held > 0 && held + line.size() > static_cast<std::uintmax_t>(maxBytes)) {
        // With a bound of 1000, a file of 950 bytes is moved before a line of 60. The rename
        // replaces the previous older file, so at most two files remain for each journal.
        fs::rename(file, fs::path(file).replace_extension(".old.jsonl"));
    }
    Append(file, line);
}

/// The ids of the lines that a journal file holds. A line that a sudden stop cut short is ended, so that the next one
/// starts a line of its own.
std::set<std::int64_t> LineIdsIn(const fs::path& file) {
    std::set<std::int64_t> ids;
    std::ifstream lines(file, std::ios::binary);
    bool isEnded = true;
    for (std::string line; std::getline(lines, line);) {
        // `getline` meets the end of the file while reading a line only when that line has no line
        // break.
        isEnded = !lines.eof();
        // A line cut short inside its JSON does not parse and yields no id, so the caller writes
        // it again. One that lacks only its line break yields its id and is just ended below.
        const Json entry = Json::parse(line, nullptr, /*allow_exceptions=*/false);
        if (const auto id = entry.is_object() ? entry.find("LineId") : entry.end();
            id != entry.end() && id->is_number_integer()) {
            ids.insert(id->get<std::int64_t>());
        }
    }
    if (!isEnded) {
        Append(file, "\n");
    }
    return ids;
}

} // namespace

World::World(const BackendOptions& options)
    : options(options),
      settings(Settings::Load(options.configFolder, Json::parse(options.settingsPatch))),
      db(PrepareDatabaseFile(options.dataFolder)),
      signer(LoadOrCreateSecret(db)),
      throttles(db, settings.MaxKeysPerThrottle),
      _outbox(std::make_shared<Outbox>(options.dataFolder / OutboxName)) {
    db.Script("CREATE TABLE IF NOT EXISTS outbox (id INTEGER PRIMARY KEY AUTOINCREMENT, sent_on INTEGER NOT NULL, "
              "recipient TEXT NOT NULL, subject TEXT NOT NULL, body TEXT NOT NULL, is_stand_in INTEGER NOT NULL)");
    // What a backend that stopped suddenly had still to write; a mail that it had written already is written again
    // into the same file.
    std::vector<Outbox::Mail> unwritten;
    for (const Row& row :
         db.Query("SELECT id, recipient, subject, body, sent_on, is_stand_in FROM outbox ORDER BY id")) {
        unwritten.push_back(
            {row.Integer(0), row.Text(1), row.Text(2), row.Text(3), row.Integer(4), row.Integer(5) != 0});
    }
    // Without pauses these mails are due at once.
    _outbox->Give(std::move(unwritten), /*pauses=*/false);
    // `AUTOINCREMENT` keeps SQLite from giving out the id of a deleted row again. With a reused
    // id, `WriteLinesLeftInTheStore` would take a new line for one that the file already holds.
    db.Script("CREATE TABLE IF NOT EXISTS journal_lines (id INTEGER PRIMARY KEY AUTOINCREMENT, "
              "journal TEXT NOT NULL, line TEXT NOT NULL)");
    WriteLinesLeftInTheStore();
}

World::~World() {
    AwaitMail();
}

std::chrono::nanoseconds World::SinceEpoch() const {
    return options.clock().time_since_epoch();
}

std::int64_t World::Now() const {
    return std::chrono::floor<std::chrono::seconds>(SinceEpoch()).count();
}

bool World::IsDevelopment() const {
    return options.dev;
}

// Must not be called from within `work`, as SQLite does not nest transactions. `IMMEDIATE` takes
// the write lock at the start and not at the first change.
void World::Transact(const std::function<void()>& work) {
    db.Script("BEGIN IMMEDIATE");
    std::vector<std::int64_t> written;
    // Taken out here, and put back if the transaction fails, since the rollback restores the rows
    // that these ids name.
    std::vector<std::int64_t> writtenLines = std::exchange(_writtenLines, {});
    try {
        written = ForgetWrittenMail();
        for (const std::int64_t id : writtenLines) {
            db.Execute("DELETE FROM journal_lines WHERE id = ?", {id});
        }
        work();
        db.Script("COMMIT");
    } catch (...) {
        // The rollback comes first because the throttles and the decisions each begin a
        // transaction of their own. Mails and lines of the failed work are cleared before
        // `RetakeDecisions`, or those that a decision adds would be lost with them.
        db.RollBack();
        chat.Discard();
        throttles.KeepAfterRollBack();
        _unsentMails.clear();
        _unwrittenLines.clear();
        _writtenLines = std::move(writtenLines);
        // The rows of these mails are back in the store, so their ids must wait for the next
        // transaction to delete them.
        _outbox->HandBack(written);
        RetakeDecisions();
        throw;
    }
    _decisions.clear();
    throttles.Committed();
    // Chat and files follow the commit, so that neither tells of work that was undone.
    chat.Flush();
    WriteJournalLines();
}

// The decision may run after the work that kept it has been unwound, so it must not refer to that
// work's local variables. After a commit it is dropped without being run.
void World::KeepDecision(std::function<void()> decision) {
    _decisions.push_back(std::move(decision));
}

void World::RetakeDecisions() noexcept {
    // Moved out first, because a decision that keeps itself again adds to `_decisions` while the
    // loop below runs.
    std::vector<std::function<void()>> decisions = std::exchange(_decisions, {});
    if (decisions.empty()) {
        return;
    }
    try {
        db.Script("BEGIN IMMEDIATE");
        for (const std::function<void()>& decision : decisions) {
            decision();
        }
        db.Script("COMMIT");
        chat.Flush();
    } catch (...) {
        // The decisions share one transaction, so one that fails undoes the others too.
        db.RollBack();
        chat.Discard();
        spdlog::error("The backend could not keep what it decided on its own during a request that failed");
    }
    // Taken again, a decision keeps itself once more; that transaction is over.
    _decisions.clear();
}

void World::Journal(std::string_view name, Json entry) {
    entry["ReceivedOn"] = Now();
    // The id is known only after the insert, yet belongs in the line itself, so the row starts
    // with an empty line and is filled in below.
    const std::int64_t id = db.Insert("INSERT INTO journal_lines (journal, line) VALUES (?, '')", {name});
    entry["LineId"] = id;
    // `dump` escapes line breaks within texts, so each entry takes exactly one line.
    std::string line = entry.dump() + "\n";
    db.Execute("UPDATE journal_lines SET line = ? WHERE id = ?", {std::string_view(line), id});
    _unwrittenLines.push_back({id, std::string(name), std::move(line)});
}

void World::WriteJournalLines() {
    for (const JournalLine& line : std::exchange(_unwrittenLines, {})) {
        try {
            AppendLine(JournalFile(options.dataFolder, line.journal), line.text, settings.Storage.JournalBytes);
            // A line that could not be written is not listed here; its row stays in the store for
            // the next start.
            _writtenLines.push_back(line.id);
        } catch (const std::exception& error) {
            spdlog::error("The backend could not write its {} journal: {}", line.journal, error.what());
        }
    }
}

void World::WriteLinesLeftInTheStore() {
    // A line is deleted from the store in the transaction after its own, so a line of the same transaction is all
    // that can have moved it aside into the older file.
    std::map<std::string, std::set<std::int64_t>> linesInFiles;
    for (const Row& row : db.Query("SELECT id, journal, line FROM journal_lines ORDER BY id")) {
        const std::int64_t id = row.Integer(0);
        const fs::path file = JournalFile(options.dataFolder, row.Text(1));
        const auto [inFile, isFirst] = linesInFiles.try_emplace(row.Text(1));
        for (const fs::path& holder : {fs::path(file).replace_extension(".old.jsonl"), file}) {
            // The files are read once for each journal, at its first row. The older file counts
            // too, as the line may have been moved there.
            if (isFirst && fs::exists(holder)) {
                inFile->second.merge(LineIdsIn(holder));
            }
        }
        try {
            if (!inFile->second.contains(id)) {
                AppendLine(file, row.Text(2), settings.Storage.JournalBytes);
            }
            db.Execute("DELETE FROM journal_lines WHERE id = ?", {id});
        } catch (const std::exception& error) {
            spdlog::error("The backend could not write its {} journal: {}", row.Text(1), error.what());
        }
    }
}

namespace {

/// A header may only hold ASCII: any other subject goes as an encoded word.
std::string HeaderText(std::string_view text) {
    // Where `char` is signed, the bytes of non-ASCII text are negative and would pass the
    // comparison without the cast.
    if (std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        return std::string(text);
    }
    // The subject "é" becomes `=?UTF-8?B?w6k=?=`.
    const QByteArray encoded = QByteArray(text.data(), static_cast<qsizetype>(text.size())).toBase64();
    return fmt::format("=?UTF-8?B?{}?=", encoded.toStdString());
}

} // namespace

void World::SendMail(std::string to, std::string subject, std::string body, bool isStandIn) {
    const std::int64_t sentOn = Now();
    const std::int64_t id = db.Insert(
        "INSERT INTO outbox (sent_on, recipient, subject, body, is_stand_in) VALUES (?, ?, ?, ?, ?)",
        {sentOn, std::string_view(to), std::string_view(subject), std::string_view(body), std::int64_t{isStandIn}});
    _unsentMails.push_back({id, std::move(to), std::move(subject), std::move(body), sentOn, isStandIn});
}

// Returns the ids so that `Transact` can hand them back if it rolls back.
std::vector<std::int64_t> World::ForgetWrittenMail() {
    std::vector<std::int64_t> written = _outbox->TakeWritten();
    for (const std::int64_t id : written) {
        db.Execute("DELETE FROM outbox WHERE id = ?", {id});
    }
    return written;
}

// The mails go to the outbox when the last copy of the returned pointer is released, and their
// pauses run from then. The pointer holds the outbox too, so it can outlive this object. It is
// null when no mail waits.
std::shared_ptr<const void> World::MailOfTheAnswer() {
    if (_unsentMails.empty()) {
        return nullptr;
    }
    struct HandOff {
        std::shared_ptr<Outbox> outbox;
        std::vector<Outbox::Mail> mails;

        ~HandOff() { outbox->Give(std::move(mails)); }
    };
    return std::make_shared<const HandOff>(_outbox, std::exchange(_unsentMails, {}));
}

void World::AwaitMail() {
    _outbox->AwaitWritten();
    // The empty transaction deletes the rows of the mails just written; without it the next start
    // would write them again.
    Transact([] {});
}

// The thread runs at once, so the members that it uses must be initialised before it.
Outbox::Outbox(std::filesystem::path folder) : _folder(std::move(folder)), _thread([this] { WriteAsTheyFallDue(); }) {}

Outbox::~Outbox() {
    {
        const std::scoped_lock lock(_mutex);
        // Set under the lock, so that the thread cannot miss it between its test and its wait.
        // Waiting mails then become due at once, and `join` returns after the last has been tried.
        _isStopping = true;
    }
    _wake.notify_all();
    _thread.join();
}

void Outbox::Give(std::vector<Mail> mails, bool pauses) {
    {
        const std::scoped_lock lock(_mutex);
        const auto now = std::chrono::steady_clock::now();
        for (Mail& mail : mails) {
            // Each waits a while of its own, so that no later answer that waits for the disk tells when a mail went.
            const std::chrono::milliseconds pause(
                pauses ? std::uniform_int_distribution(0, MaxMailPauseMilliseconds)(_dice) : 0);
            _waiting.emplace(now + pause, std::move(mail));
            ++_given;
        }
    }
    // The thread may be sleeping until a later mail is due, and must look again at which comes
    // first.
    _wake.notify_one();
}

void Outbox::AwaitWritten() {
    std::unique_lock lock(_mutex);
    // Mails given after this point do not raise the number waited for.
    const std::int64_t given = _given;
    // A count and not a flag, as several callers may wait at once; while it is above 0 the thread
    // ignores due times.
    ++_hurrying;
    _wake.notify_one();
    _written.wait(lock, [&] { return _writtenCount >= given; });
    --_hurrying;
}

std::vector<std::int64_t> Outbox::TakeWritten() {
    const std::scoped_lock lock(_mutex);
    return std::exchange(_writtenIds, {});
}

void Outbox::HandBack(const std::vector<std::int64_t>& written) {
    const std::scoped_lock lock(_mutex);
    _writtenIds.insert(_writtenIds.end(), written.begin(), written.end());
}

void Outbox::WriteAsTheyFallDue() {
    std::unique_lock lock(_mutex);
    // Stopping alone does not end the loop: the queue must be empty too.
    while (!_waiting.empty() || !_isStopping) {
        if (_waiting.empty()) {
            _wake.wait(lock);
            continue;
        }
        const auto first = _waiting.begin();
        if (_hurrying == 0 && !_isStopping && first->first > std::chrono::steady_clock::now()) {
            // After each wake the loop starts over, since an earlier mail may have come or a
            // caller may be in a hurry. `first` stays valid while the lock is released, as only
            // this thread erases.
            _wake.wait_until(lock, first->first);
            continue;
        }
        const Mail mail = std::move(first->second);
        // Taken out of the queue before the lock is released, so that callers can add mails while
        // this one goes to disk.
        _waiting.erase(first);
        lock.unlock();
        const bool isWritten = Write(mail);
        lock.lock();
        // One that could not be written stays in the store, for the next start.
        if (isWritten) {
            _writtenIds.push_back(mail.id);
        }
        // Counts failed tries too, or `AwaitWritten` would wait forever for a mail that cannot be
        // written.
        ++_writtenCount;
        _written.notify_all();
    }
}

bool Outbox::Write(const Mail& mail) const {
    // Reported as written, so that its row is deleted like that of any other mail.
    if (mail.isStandIn) {
        return true;
    }
    try {
        // Its name is the same when it is written again after a sudden stop, and replaces what was written then.
        const fs::path file = PrivateFolder(_folder) / fmt::format("{}-{:04}.eml", mail.sentOn, mail.id);
        const fs::path unfinished = fs::path(file).replace_extension(".part");
        // `Append` would otherwise add to what a sudden stop left in the unfinished file. The
        // rename below gives the mail its final name only once it is whole.
        fs::remove(unfinished);
        Append(unfinished, fmt::format("To: {}\nSubject: {}\nMIME-Version: 1.0\nContent-Type: text/plain; "
                                       "charset=UTF-8\nContent-Transfer-Encoding: 8bit\n\n{}\n",
                                       mail.to, HeaderText(mail.subject), mail.body));
        fs::rename(unfinished, file);
        return true;
    } catch (const std::exception& error) {
        spdlog::error("The backend could not send a mail: {}", error.what());
        return false;
    }
}

} // namespace glimmer::backend
