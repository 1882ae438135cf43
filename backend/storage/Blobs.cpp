#include "backend/storage/Blobs.h"

#include "backend/identity/Accounts.h"

#include <fmt/format.h>

#include <map>
#include <memory>

namespace glimmer::backend {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(BlobKey, owner, name, id, subject)

namespace blobs {

/// Addresses signed before they named a sign-in have no `signedIn`.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Grant, key, use, holder, session, signedIn)

namespace {

constexpr std::string_view GrantPurpose = "blob";
constexpr std::int64_t DatedBlobsKept = 30;

bool IsDated(const BlobKey& key) {
    return key.name == LogFile || (key.name == GameSave && key.id.find(ArchiveMark) != std::string::npos);
}

/// Each day of play adds an archive of the save, and perhaps a log: the newest of the kind stay, as many and as heavy
/// as the limits let them.
void PruneDatedBlobs(Database& db, const StorageLimits& limits, const BlobKey& key) {
    db.Execute(R"(DELETE FROM blobs WHERE rowid IN (
                      SELECT rowid FROM (
                          SELECT rowid, row_number() OVER newest AS place, sum(length(data)) OVER newest AS weight
                          FROM blobs WHERE owner = ? AND name = ? AND (name = ? OR id LIKE '%-Archive-%')
                          WINDOW newest AS (ORDER BY rowid DESC))
                      WHERE place > 1 AND (place > ? OR weight > ?)))",
               {key.owner, key.name, LogFile, DatedBlobsKept,
                key.name == LogFile ? limits.LogBytesPerPlayer : limits.ArchiveBytesPerPlayer});
}

std::int64_t WeightInAll(Database& db) {
    return db.Scalar("SELECT bytes FROM blob_weight");
}

/// Takes the owner's archives and logs, the oldest first and but the one just written, until the store is back within
/// its bound or none are left; then those of the players who hold more of the store than the writer now does, the
/// oldest of the one who holds the most first. So a flood of others' writes takes its own first, and never keeps a
/// player who holds less from theirs; a save and a picture never give way.
void MakeRoom(Database& db, const StorageLimits& limits, PlayerId owner, std::int64_t written) {
    if (owner != 0) {
        db.Execute(R"(DELETE FROM blobs WHERE rowid IN (
                          SELECT rowid FROM (
                              SELECT rowid, coalesce(sum(length(data)) OVER (
                                  ORDER BY rowid ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0) AS freed
                              FROM blobs WHERE owner = ? AND rowid != ? AND (name = ? OR (name = ? AND id LIKE '%-Archive-%')))
                          WHERE freed < ?))",
                   {owner, written, LogFile, GameSave, WeightInAll(db) - limits.BytesInAll});
    }
    // A match's state has no owner: it weighs what it is.
    const std::int64_t mine = owner != 0 ? db.Scalar("SELECT bytes FROM blob_holdings WHERE owner = ?", {owner})
                                         : db.Scalar("SELECT length(data) FROM blobs WHERE rowid = ?", {written});
    while (WeightInAll(db) > limits.BytesInAll) {
        const auto heaviest = db.Find("SELECT owner FROM blob_holdings WHERE dated > 0 AND owner != ? AND bytes > ? "
                                      "ORDER BY bytes DESC LIMIT 1",
                                      {owner, mine});
        if (!heaviest) {
            return;
        }
        db.Execute(R"(DELETE FROM blobs WHERE rowid = (
                          SELECT min(rowid) FROM blobs
                          WHERE owner = ? AND (name = ? OR (name = ? AND id LIKE '%-Archive-%'))))",
                   {heaviest->Integer(0), LogFile, GameSave});
    }
}

/// Whether the write of a blob that never gives way would have its network hold more than before, and more than what
/// is left of the store for such blobs over the headroom: so the store is shared out as it fills, a network that
/// holds much of it is refused first, one that holds little is served while any room is left, and no network alone
/// fills it with the saves of players that it makes up.
bool TakesMoreThanItsShare(Database& db, const StorageLimits& limits, const BlobKey& key, std::int64_t bytes,
                           const std::string& network) {
    if (limits.NetworkHeadroom <= 0) {
        return false;
    }
    const auto replaced =
        db.Find("SELECT length(data), network FROM blobs WHERE owner = ? AND name = ? AND id = ? AND subject = ?",
                {key.owner, key.name, key.id, key.subject});
    const std::int64_t replacedBytes = replaced ? replaced->Integer(0) : 0;
    const std::int64_t held =
        db.Scalar("SELECT coalesce(sum(bytes), 0) FROM blob_networks WHERE network = ?", {network});
    const std::int64_t heldAfter = held + bytes - (replaced && replaced->Text(1) == network ? replacedBytes : 0);
    if (heldAfter <= held) {
        return false;
    }
    const std::int64_t keptAfter = db.Scalar("SELECT bytes FROM blob_kept_weight") + bytes - replacedBytes;
    return heldAfter * limits.NetworkHeadroom > limits.BytesInAll - keptAfter;
}

std::string AddressPrefix(const Call& call) {
    return fmt::format("http://{}{}?grant=", call.host, Path);
}

} // namespace

void CreateTables(Database& db) {
    db.Script(R"(
        CREATE TABLE IF NOT EXISTS blobs (
            owner INTEGER NOT NULL, name TEXT NOT NULL, id TEXT NOT NULL, subject TEXT NOT NULL, data BLOB NOT NULL,
            UNIQUE (owner, name, id, subject));
        CREATE TABLE IF NOT EXISTS storage_sessions (player INTEGER PRIMARY KEY, session TEXT NOT NULL);
        CREATE TABLE IF NOT EXISTS storage_handovers (player INTEGER PRIMARY KEY, session TEXT NOT NULL,
                                                      device TEXT NOT NULL, until INTEGER NOT NULL);
        CREATE TABLE IF NOT EXISTS storage_holders (player INTEGER PRIMARY KEY, device TEXT NOT NULL,
                                                    heard INTEGER NOT NULL);
        CREATE TABLE IF NOT EXISTS blob_weight (bytes INTEGER NOT NULL);
        INSERT INTO blob_weight SELECT coalesce(sum(length(data)), 0) FROM blobs
            WHERE NOT EXISTS (SELECT 1 FROM blob_weight);
        CREATE TRIGGER IF NOT EXISTS blob_kept AFTER INSERT ON blobs
            BEGIN UPDATE blob_weight SET bytes = bytes + length(new.data); END;
        CREATE TRIGGER IF NOT EXISTS blob_dropped AFTER DELETE ON blobs
            BEGIN UPDATE blob_weight SET bytes = bytes - length(old.data); END;
    )");
    // What each player holds, and how many of their blobs are archives and logs, which may give way to others.
    if (!db.Find("SELECT 1 FROM sqlite_master WHERE name = 'blob_holdings'")) {
        db.Script(R"(
            CREATE TABLE blob_holdings (owner INTEGER PRIMARY KEY, bytes INTEGER NOT NULL, dated INTEGER NOT NULL);
            INSERT INTO blob_holdings
                SELECT owner, sum(length(data)),
                       count(*) FILTER (WHERE name = 'LogFile' OR (name = 'GameSave' AND id LIKE '%-Archive-%'))
                FROM blobs WHERE owner != 0 GROUP BY owner;
        )");
    }
    // What the blobs that never give way, the saves, the pictures and the matches' states, weigh by the network that
    // wrote them. Those of a store from before are held for a network that is none, which writes no more.
    if (!db.Find("SELECT 1 FROM pragma_table_info('blobs') WHERE name = 'network'")) {
        db.Script("ALTER TABLE blobs ADD COLUMN network TEXT NOT NULL DEFAULT ''");
    }
    if (!db.Find("SELECT 1 FROM sqlite_master WHERE name = 'blob_networks'")) {
        db.Script(R"(
            CREATE TABLE blob_networks (network TEXT PRIMARY KEY, bytes INTEGER NOT NULL) WITHOUT ROWID;
            INSERT INTO blob_networks
                SELECT network, sum(length(data)) FROM blobs
                WHERE NOT (name = 'LogFile' OR (name = 'GameSave' AND id LIKE '%-Archive-%')) GROUP BY network;
            CREATE TABLE blob_kept_weight (bytes INTEGER NOT NULL);
            INSERT INTO blob_kept_weight SELECT coalesce(sum(bytes), 0) FROM blob_networks;
        )");
    }
    db.Script(R"(
        CREATE TRIGGER IF NOT EXISTS blob_network_kept AFTER INSERT ON blobs
            WHEN NOT (new.name = 'LogFile' OR (new.name = 'GameSave' AND new.id LIKE '%-Archive-%')) BEGIN
            INSERT INTO blob_networks VALUES (new.network, length(new.data))
            ON CONFLICT (network) DO UPDATE SET bytes = bytes + excluded.bytes;
            UPDATE blob_kept_weight SET bytes = bytes + length(new.data);
        END;
        CREATE TRIGGER IF NOT EXISTS blob_network_let_go AFTER DELETE ON blobs
            WHEN NOT (old.name = 'LogFile' OR (old.name = 'GameSave' AND old.id LIKE '%-Archive-%')) BEGIN
            UPDATE blob_networks SET bytes = bytes - length(old.data) WHERE network = old.network;
            DELETE FROM blob_networks WHERE network = old.network AND bytes <= 0;
            UPDATE blob_kept_weight SET bytes = bytes - length(old.data);
        END;
    )");
    db.Script(R"(
        CREATE INDEX IF NOT EXISTS blob_holdings_by_weight ON blob_holdings (bytes) WHERE dated > 0;
        CREATE TRIGGER IF NOT EXISTS blob_held AFTER INSERT ON blobs WHEN new.owner != 0 BEGIN
            INSERT INTO blob_holdings VALUES (
                new.owner, length(new.data),
                new.name = 'LogFile' OR (new.name = 'GameSave' AND new.id LIKE '%-Archive-%'))
            ON CONFLICT (owner) DO UPDATE SET bytes = bytes + excluded.bytes, dated = dated + excluded.dated;
        END;
        CREATE TRIGGER IF NOT EXISTS blob_let_go AFTER DELETE ON blobs WHEN old.owner != 0 BEGIN
            UPDATE blob_holdings
            SET bytes = bytes - length(old.data),
                dated = dated - (old.name = 'LogFile' OR (old.name = 'GameSave' AND old.id LIKE '%-Archive-%'))
            WHERE owner = old.owner;
        END;
    )");
}

std::optional<std::string> Read(Database& db, const BlobKey& key) {
    const auto row = db.Find("SELECT data FROM blobs WHERE owner = ? AND name = ? AND id = ? AND subject = ?",
                             {key.owner, key.name, key.id, key.subject});
    return row ? std::optional(row->Text(0)) : std::nullopt;
}

std::optional<std::int64_t> SizeOf(Database& db, const BlobKey& key) {
    const auto row = db.Find("SELECT length(data) FROM blobs WHERE owner = ? AND name = ? AND id = ? AND subject = ?",
                             {key.owner, key.name, key.id, key.subject});
    return row ? std::optional(row->Integer(0)) : std::nullopt;
}

std::optional<std::string> ReadApart(const std::filesystem::path& file, const BlobKey& key) {
    // Each worker keeps its connections for as long as it lives, one for each store that it has read.
    thread_local std::map<std::filesystem::path, std::unique_ptr<Database>> readers;
    std::unique_ptr<Database>& reader = readers[file];
    if (!reader) {
        reader = std::make_unique<Database>(file);
    }
    return Read(*reader, key);
}

bool Write(Database& db, const StorageLimits& limits, const BlobKey& key, std::string_view data,
           const std::string& network) {
    if (!IsDated(key) && TakesMoreThanItsShare(db, limits, key, std::ssize(data), network)) {
        return false;
    }
    const std::int64_t before = WeightInAll(db);
    // Far from full, the store takes the blob whatever it replaces.
    const bool mayFill = before + std::ssize(data) > limits.BytesInAll;
    if (mayFill) {
        db.Script("SAVEPOINT blob_write");
    }
    // A replacement would not tell the weight what it took away.
    Erase(db, key);
    const std::int64_t written =
        db.Insert("INSERT INTO blobs (owner, name, id, subject, data, network) VALUES (?, ?, ?, ?, ?, ?)",
                  {key.owner, key.name, key.id, key.subject, Bytes{data}, network});
    if (IsDated(key)) {
        PruneDatedBlobs(db, limits, key);
    }
    if (!mayFill) {
        return true;
    }
    if (WeightInAll(db) > limits.BytesInAll) {
        MakeRoom(db, limits, key.owner, written);
    }
    // A write that adds nothing is taken however full the store is.
    const std::int64_t after = WeightInAll(db);
    const bool isKept = after <= limits.BytesInAll || after <= before;
    if (!isKept) {
        db.Script("ROLLBACK TO blob_write");
    }
    db.Script("RELEASE blob_write");
    return isKept;
}

void Erase(Database& db, const BlobKey& key) {
    db.Execute("DELETE FROM blobs WHERE owner = ? AND name = ? AND id = ? AND subject = ?",
               {key.owner, key.name, key.id, key.subject});
}

void EraseAll(Database& db, PlayerId owner) {
    db.Execute("DELETE FROM blobs WHERE owner = ?", {owner});
    db.Execute("DELETE FROM storage_sessions WHERE player = ?", {owner});
    db.Execute("DELETE FROM storage_handovers WHERE player = ?", {owner});
    db.Execute("DELETE FROM storage_holders WHERE player = ?", {owner});
}

BlobKey PictureOf(PlayerId player) {
    return {player, ProfilePicture, "profile_picture", ""};
}

std::string BeginSession(Database& db, PlayerId player, const Holder& holder) {
    std::string session = NewId();
    db.Execute("REPLACE INTO storage_sessions VALUES (?, ?)", {player, session});
    db.Execute("REPLACE INTO storage_holders VALUES (?, ?, ?)", {player, holder.device, holder.heard});
    db.Execute("DELETE FROM storage_handovers WHERE player = ?", {player});
    return session;
}

std::string CurrentSession(Database& db, PlayerId player) {
    const auto row = db.Find("SELECT session FROM storage_sessions WHERE player = ?", {player});
    return row ? row->Text(0) : std::string();
}

std::optional<Holder> HolderOf(Database& db, PlayerId player) {
    const auto row = db.Find("SELECT device, heard FROM storage_holders WHERE player = ?", {player});
    return row ? std::optional(Holder{row->Text(0), row->Integer(1)}) : std::nullopt;
}

void HearFromHolder(Database& db, PlayerId player, std::int64_t now) {
    // A save is read and written many times a second under load: the holder is heard of once a second at most, so
    // that a save costs the store no write of its own.
    db.Execute("UPDATE storage_holders SET heard = ? WHERE player = ? AND heard < ?", {now, player, now});
}

std::string AskForHandOver(Database& db, PlayerId player, const std::string& device, std::int64_t until) {
    std::string session = NewId();
    db.Execute("REPLACE INTO storage_handovers VALUES (?, ?, ?, ?)", {player, session, device, until});
    return session;
}

std::string WaitingSession(Database& db, PlayerId player) {
    const auto row = db.Find("SELECT session FROM storage_handovers WHERE player = ?", {player});
    return row ? row->Text(0) : std::string();
}

bool HandOver(Database& db, PlayerId player, std::int64_t now) {
    const auto row = db.Find("SELECT session, device FROM storage_handovers WHERE player = ?", {player});
    if (!row) {
        return false;
    }
    db.Execute("REPLACE INTO storage_sessions VALUES (?, ?)", {player, row->Text(0)});
    db.Execute("REPLACE INTO storage_holders VALUES (?, ?, ?)", {player, row->Text(1), now});
    db.Execute("DELETE FROM storage_handovers WHERE player = ?", {player});
    return true;
}

bool SettleHandOver(Database& db, PlayerId player, std::int64_t now) {
    const auto row = db.Find("SELECT until FROM storage_handovers WHERE player = ?", {player});
    return row && row->Integer(0) <= now && HandOver(db, player, now);
}

Json SignedAddress(const Call& call, const BlobKey& key, Use use) {
    const std::string storageSession = key.name == GameSave ? CurrentSession(call.db, call.player) : "";
    Json claims = Grant{key, use, call.player, storageSession, sessions::ClaimsOf(call)};
    claims["expires"] = sessions::Expiry(call);
    return {{"Action", use == Use::Read ? "Get" : "Post"},
            {"BlobName", key.name},
            {"BlobId", key.id},
            {"SubjectId", key.subject},
            {"FullUrl", AddressPrefix(call) + call.world.signer.Issue(GrantPurpose, claims)},
            {"ExpiresOn", sessions::Expiry(call)},
            {"MetaData", Json::object()}};
}

std::optional<Grant> ReadGrant(const World& world, std::string_view token) {
    const auto claims = world.signer.Verify(GrantPurpose, token);
    if (!claims || world.Now() > claims->at("expires").get<std::int64_t>()) {
        return std::nullopt;
    }
    return claims->get<Grant>();
}

bool StillHolds(World& world, const Grant& grant) {
    if (grant.use == Use::Read && grant.key.name == ProfilePicture) {
        return true;
    }
    // An older address holds as a token of its time does: until the account's first change of password.
    const Json signedIn =
        grant.signedIn.is_object()
            ? grant.signedIn
            : Json{{"account", accounts::OwnerOf(world.db, grant.holder).value_or(0)}, {"expires", world.Now()}};
    return !sessions::Lapse(world, signedIn);
}

bool IsOwnPictureAddress(const Call& call, std::string_view address) {
    const std::string prefix = AddressPrefix(call);
    const auto grant =
        address.starts_with(prefix) ? ReadGrant(call.world, address.substr(prefix.size())) : std::nullopt;
    return grant && grant->use == Use::Read && grant->key == PictureOf(call.player);
}

} // namespace blobs
} // namespace glimmer::backend
