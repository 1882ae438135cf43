#include "backend/core/World.h"

#include "backend/LocalBackend.h"

#include <QByteArray>
#include <QThreadPool>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <fstream>
#include <utility>

namespace glimmer::backend {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t SecretBytes = 32;
constexpr std::uintmax_t MaxJournalBytes = 4 << 20;

/// The backend's folders hold account keys and mailed links, so they are made for their owner alone.
fs::path PrivateFolder(fs::path folder) {
    if (fs::create_directories(folder)) {
        fs::permissions(folder, fs::perms::owner_all);
    }
    return folder;
}

fs::path PrepareDatabaseFile(const fs::path& dataFolder) {
    const fs::path file = PrivateFolder(dataFolder) / "backend.sqlite";
    if (!fs::exists(file)) {
        std::ofstream(file).close();
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    }
    return file;
}

std::string LoadOrCreateSecret(Database& db) {
    db.Script("CREATE TABLE IF NOT EXISTS secrets (name TEXT PRIMARY KEY, value TEXT NOT NULL)");
    db.Execute("INSERT OR IGNORE INTO secrets VALUES ('signing', ?)", {RandomHex(SecretBytes)});
    return db.Find("SELECT value FROM secrets WHERE name = 'signing'").value().Text(0);
}

void Append(const fs::path& file, std::string_view text) {
    if (!(std::ofstream(file, std::ios::app | std::ios::binary) << text << std::flush)) {
        throw std::runtime_error("Cannot write " + file.string());
    }
}

} // namespace

World::World(const BackendOptions& options)
    : options(options),
      settings(Settings::Load(options.configFolder, Json::parse(options.settingsPatch))),
      db(PrepareDatabaseFile(options.dataFolder)),
      signer(LoadOrCreateSecret(db)),
      _mailWriter(std::make_unique<QThreadPool>()) {
    _mailWriter->setMaxThreadCount(1);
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

void World::Transact(const std::function<void()>& work) {
    db.Script("BEGIN IMMEDIATE");
    try {
        work();
        db.Script("COMMIT");
    } catch (...) {
        db.RollBack();
        chat.Discard();
        _unsentMails.clear();
        throw;
    }
    chat.Flush();
}

void World::Journal(std::string_view name, Json entry) const {
    const fs::path file = PrivateFolder(options.dataFolder / "logs") / fmt::format("{}.jsonl", name);
    if (fs::exists(file) && fs::file_size(file) > MaxJournalBytes) {
        fs::rename(file, fs::path(file).replace_extension(".old.jsonl"));
    }
    entry["ReceivedOn"] = Now();
    Append(file, entry.dump() + "\n");
}

namespace {

/// A header may only hold ASCII: any other subject goes as an encoded word.
std::string HeaderText(std::string_view text) {
    if (std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        return std::string(text);
    }
    const QByteArray encoded = QByteArray(text.data(), static_cast<qsizetype>(text.size())).toBase64();
    return fmt::format("=?UTF-8?B?{}?=", encoded.toStdString());
}

} // namespace

void World::SendMail(std::string to, std::string subject, std::string body) {
    _unsentMails.push_back({std::move(to), std::move(subject), std::move(body)});
}

void World::DeliverMail() {
    for (const Mail& mail : std::exchange(_unsentMails, {})) {
        _mailWriter->start([this, outbox = options.dataFolder / OutboxName, sentOn = Now(), end = RandomHex(2),
                            text = fmt::format("To: {}\nSubject: {}\nMIME-Version: 1.0\n"
                                               "Content-Type: text/plain; charset=UTF-8\n"
                                               "Content-Transfer-Encoding: 8bit\n\n{}\n",
                                               mail.to, HeaderText(mail.subject), mail.body)] {
            try {
                PrivateFolder(outbox);
                // The folder is counted once a start, not at every mail. Names sort in the order of sending; the
                // random end keeps them apart after somebody has tidied the folder.
                if (!_mailsInOutbox) {
                    _mailsInOutbox = std::distance(fs::directory_iterator(outbox), fs::directory_iterator());
                }
                Append(outbox / fmt::format("{}-{:04}-{}.eml", sentOn, (*_mailsInOutbox)++, end), text);
            } catch (const std::exception& error) {
                spdlog::error("The backend could not send a mail: {}", error.what());
            }
        });
    }
}

void World::AwaitMail() {
    _mailWriter->waitForDone();
}

} // namespace glimmer::backend
