#pragma once

#include "backend/core/Call.h"

#include <filesystem>
#include <optional>

namespace glimmer::backend {

/// Names a blob. Blobs are rows of the database, so no part of this is ever a path.
struct BlobKey {
    /// 0 for the blob of a match.
    PlayerId owner = 0;
    std::string name;
    std::string id;
    std::string subject;

    bool operator==(const BlobKey&) const = default;
};

namespace blobs {

inline constexpr const char* Path = "/Blobs";
inline constexpr const char* GameSave = "GameSave";
inline constexpr const char* ProfilePicture = "ProfilePicture";
inline constexpr const char* LogFile = "LogFile";
inline constexpr const char* MatchState = "MatchState";
/// Marks the id of a save's dated archive: "PlayerState-11-Archive-2026-3-11".
inline constexpr std::string_view ArchiveMark = "-Archive-";

enum class Use { Read, Write };

/// What a signed address allows.
struct Grant {
    BlobKey key;
    Use use = Use::Read;
    PlayerId holder = 0;
    /// The holder's storage session when the address was signed.
    std::string session;
    /// The holder's sign-in (`sessions::ClaimsOf`), which the address outlives only where others may see the blob.
    Json signedIn;
};

void CreateTables(Database& db);

std::optional<std::string> Read(Database& db, const BlobKey& key);
/// The blob's size, without reading it.
std::optional<std::int64_t> SizeOf(Database& db, const BlobKey& key);
/// Reads the blob as the store has it committed, through a connection of the calling thread's own to the file, so
/// that a worker thread reads it beside the backend's.
std::optional<std::string> ReadApart(const std::filesystem::path& file, const BlobKey& key);
/// Stores the blob, written from the network, which may push out the owner's oldest of its kind. False when all blobs
/// together would weigh more than the store takes, even once the owner's archives and logs have made what room they
/// can, or when a save, a picture or a match's state would have its network hold more than its share (see
/// `StorageLimits::NetworkHeadroom`): then nothing changes.
bool Write(Database& db, const StorageLimits& limits, const BlobKey& key, std::string_view data,
           const std::string& network);
void Erase(Database& db, const BlobKey& key);
void EraseAll(Database& db, PlayerId owner);
BlobKey PictureOf(PlayerId player);

/// The device that holds a player's storage session, and when it last asked or wrote.
struct Holder {
    std::string device;
    std::int64_t heard = 0;
};

/// A player has one storage session at a time: that of the device which started last, which holds it from now.
std::string BeginSession(Database& db, PlayerId player, const Holder& holder);
std::string CurrentSession(Database& db, PlayerId player);
std::optional<Holder> HolderOf(Database& db, PlayerId player);
/// Notes that the holder of the current session asked or wrote now.
void HearFromHolder(Database& db, PlayerId player, std::int64_t now);

/// A device that starts while another holds the save waits for that one to hand over what it showed as kept: this
/// names the session that takes over once the holder lets go (`HandOver`) or the time has come (`SettleHandOver`).
std::string AskForHandOver(Database& db, PlayerId player, const std::string& device, std::int64_t until);
/// The session that waits to take the save over; empty when none does.
std::string WaitingSession(Database& db, PlayerId player);
/// Makes the waiting session the current one. False when none waits.
bool HandOver(Database& db, PlayerId player, std::int64_t now);
/// Hands over to a session that has waited as long as it may. True when it did.
bool SettleHandOver(Database& db, PlayerId player, std::int64_t now);

/// The signed-address object that lets the caller use the blob. Whoever calls this has decided that they may.
Json SignedAddress(const Call& call, const BlobKey& key, Use use);
/// Nothing when the token is forged or expired.
std::optional<Grant> ReadGrant(const World& world, std::string_view token);
/// Whether the address may still be used: as long as the sign-in that asked for it holds. An address of a picture to
/// look at is handed on to other players, so it holds as long as it lives, whatever its holder does.
bool StillHolds(World& world, const Grant& grant);
/// Whether the address is one that this backend signed for reading the caller's own picture, on the host by which
/// the caller reaches it. Other players' devices load an avatar's address, so no other may become one.
bool IsOwnPictureAddress(const Call& call, std::string_view address);

} // namespace blobs
} // namespace glimmer::backend
