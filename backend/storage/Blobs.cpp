#include "backend/storage/Blobs.h"

#include "backend/identity/Accounts.h"

#include <fmt/format.h>

namespace glimmer::backend {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(BlobKey, owner, name, id, subject)

namespace blobs {

/// Addresses signed before they named a sign-in have no `signedIn`.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Grant, key, use, holder, session, signedIn)

namespace {

constexpr std::string_view GrantPurpose = "blob";
constexpr std::int64_t DatedBlobsKept = 30;

/// Each day of play adds an archive of the save, and perhaps a log.
void PruneDatedBlobs(Database& db, const BlobKey& key) {
    db.Execute(R"(DELETE FROM blobs WHERE rowid IN (
                      SELECT rowid FROM blobs WHERE owner = ? AND name = ? AND (name = ? OR id LIKE '%-Archive-%')
                      ORDER BY rowid DESC LIMIT -1 OFFSET ?))",
               {key.owner, key.name, LogFile, DatedBlobsKept});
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
    )");
}

std::optional<std::string> Read(Database& db, const BlobKey& key) {
    const auto row = db.Find("SELECT data FROM blobs WHERE owner = ? AND name = ? AND id = ? AND subject = ?",
                             {key.owner, key.name, key.id, key.subject});
    return row ? std::optional(row->Text(0)) : std::nullopt;
}

void Write(Database& db, const BlobKey& key, std::string_view data) {
    db.Execute("REPLACE INTO blobs VALUES (?, ?, ?, ?, ?)", {key.owner, key.name, key.id, key.subject, Bytes{data}});
    PruneDatedBlobs(db, key);
}

void Erase(Database& db, const BlobKey& key) {
    db.Execute("DELETE FROM blobs WHERE owner = ? AND name = ? AND id = ? AND subject = ?",
               {key.owner, key.name, key.id, key.subject});
}

void EraseAll(Database& db, PlayerId owner) {
    db.Execute("DELETE FROM blobs WHERE owner = ?", {owner});
    db.Execute("DELETE FROM storage_sessions WHERE player = ?", {owner});
}

BlobKey PictureOf(PlayerId player) {
    return {player, ProfilePicture, "profile_picture", ""};
}

std::string BeginSession(Database& db, PlayerId player) {
    std::string session = NewId();
    db.Execute("REPLACE INTO storage_sessions VALUES (?, ?)", {player, session});
    return session;
}

std::string CurrentSession(Database& db, PlayerId player) {
    const auto row = db.Find("SELECT session FROM storage_sessions WHERE player = ?", {player});
    return row ? row->Text(0) : std::string();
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
