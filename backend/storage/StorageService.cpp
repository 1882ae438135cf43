#include "backend/Services.h"
#include "backend/chat/Rooms.h"
#include "backend/core/Text.h"
#include "backend/core/Throttle.h"
#include "backend/http/Router.h"
#include "backend/matches/Matches.h"
#include "backend/social/Profiles.h"
#include "backend/storage/Blobs.h"
#include "backend/storage/Pictures.h"
#include "backend/storage/Saves.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>

namespace glimmer::backend {
namespace {

using blobs::Use;

constexpr std::size_t MaxIdBytes = 128;

/// Room for a long-played player's save, and for the thousand lines of log that the client sends.
constexpr std::size_t MaxSaveOrLogBytes = 2 << 20;
/// A blob up to this size takes the backend's thread a fraction of a millisecond to read.
constexpr std::int64_t ReadInPlaceBytes = 64 << 10;
/// What the status line and headers of an answer take.
constexpr std::int64_t AnswerHeadBytes = 128;
/// Thrown by the read of a blob that has gone meanwhile.
struct BlobGone {};
/// Room for a picture of 256 pixels square, which is all that the backend takes.
constexpr std::size_t MaxPictureBytes = 1 << 20;
std::size_t MaxBytes(const Settings& settings, const BlobKey& key) {
    if (key.name == blobs::GameSave || key.name == blobs::LogFile) {
        return MaxSaveOrLogBytes;
    }
    // A match's state, as much as a match command may carry.
    return key.name == blobs::ProfilePicture ? MaxPictureBytes
                                             : static_cast<std::size_t>(settings.Holdings.MaxGameStateBytes);
}

/// Whether the device that holds the save may still be running: it is connected, or was heard of a moment ago. One
/// that starts again on the same device has let go of its save already.
bool IsHolderRunning(Call& call, const std::string& device) {
    const auto holder = blobs::HolderOf(call.db, call.player);
    if (blobs::CurrentSession(call.db, call.player).empty() || !holder || holder->device == device) {
        return false;
    }
    return call.world.chat.IsOnline(call.player) ||
           call.now - holder->heard <= call.world.settings.Storage.HolderHeardSeconds;
}

/// A start takes the save over at once from a device that is gone. One that may still run is told over its chat
/// socket, hands over what it showed as kept and lets go (`LetGo`), and the start's session is current from then on,
/// or once the time for a hand-over has passed.
Json CreateSession(Call& call) {
    const std::string device = call.body.Text("DeviceId", MaxIdBytes);
    if (!IsHolderRunning(call, device)) {
        const bool wasHeld = !blobs::CurrentSession(call.db, call.player).empty();
        std::string session = blobs::BeginSession(call.db, call.player, {device, call.now});
        // A run that the device left behind, such as one that lost its network, hears of it at once if it can.
        if (wasHeld) {
            rooms::SendDataUpdate(call, call.player, "StorageSession", "");
        }
        return {{"SessionId", session}};
    }
    const std::string session =
        blobs::AskForHandOver(call.db, call.player, device, call.now + call.world.settings.Storage.HandOverSeconds);
    rooms::SendDataUpdate(call, call.player, "StorageSession", "");
    return {{"SessionId", session}, {"HandOver", true}};
}

Json StorageSession(Call& call) {
    // The holder that did not let go in time hears of it at once, if it still listens.
    if (blobs::SettleHandOver(call.db, call.player, call.now)) {
        rooms::SendDataUpdate(call, call.player, "StorageSession", "");
    }
    if (call.body.Flag("ShouldCreate")) {
        return CreateSession(call);
    }
    const std::string session = call.body.RequiredText("SessionId", MaxIdBytes);
    const std::string waiting = blobs::WaitingSession(call.db, call.player);
    if (session != blobs::CurrentSession(call.db, call.player)) {
        return {{"SessionValid", false}, {"HandOverPending", !waiting.empty() && session == waiting}};
    }
    if (call.body.Flag("LetGo")) {
        return {{"SessionValid", false}, {"HandedOver", blobs::HandOver(call.db, call.player, call.now)}};
    }
    blobs::HearFromHolder(call.db, call.player, call.now);
    return {{"SessionValid", true}, {"HandOverWanted", !waiting.empty()}};
}

Use RequestedUse(const Fields& wanted) {
    const std::string action = wanted.Text("Action");
    Require(action == "Get" || action == "Post", ErrorCode::BadRequest, "The action must be Get or Post");
    return action == "Get" ? Use::Read : Use::Write;
}

/// A day as the client writes it in an archive's id, "2026-3-11", if it is one.
std::optional<std::chrono::sys_days> DayOf(const std::string& text) {
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    if (std::sscanf(text.c_str(), "%4d-%2u-%2u", &year, &month, &day) != 3 ||
        text != fmt::format("{}-{}-{}", year, month, day)) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
    return date.ok() ? std::optional(std::chrono::sys_days(date)) : std::nullopt;
}

/// The save under one of the client's ids, or its archive of a day: "PlayerState-11-Archive-2026-3-11". Only the
/// archive of a day near the backend's is written, so that no more ids can be made up than the days allow.
bool IsSaveId(const Call& call, const std::string& id, Use use) {
    const std::size_t mark = id.find(blobs::ArchiveMark);
    if (std::ranges::count(call.world.settings.SaveBlobIds, id.substr(0, mark)) == 0) {
        return false;
    }
    if (mark == std::string::npos) {
        return true;
    }
    const auto day = DayOf(id.substr(mark + blobs::ArchiveMark.size()));
    const auto today = std::chrono::floor<std::chrono::days>(std::chrono::sys_seconds(std::chrono::seconds(call.now)));
    return day &&
           (use == Use::Read || std::chrono::abs(*day - today).count() <= call.world.settings.Storage.ArchiveDays);
}

/// Players reach their own blobs, and may look at each other's pictures. Each player keeps only what the client
/// writes: one save with its dated archives, dated logs and a picture, so their number is bounded.
BlobKey PermittedBlob(const Call& call, const Fields& wanted, Use use) {
    const std::string name = wanted.Text("BlobName");
    const PlayerId named = wanted.Integer("PlayerId");
    const PlayerId owner = named > 0 ? named : call.player;
    Require(owner == call.player || (name == blobs::ProfilePicture && use == Use::Read), ErrorCode::NotAllowed,
            "That blob is another player's");

    if (name == blobs::ProfilePicture) {
        return blobs::PictureOf(owner);
    }
    const BlobKey key{owner, name, wanted.Text("BlobId", MaxIdBytes), wanted.Text("SubjectId", MaxIdBytes)};
    Require(name == blobs::GameSave || name == blobs::LogFile, ErrorCode::UnknownBlob, "Unknown kind of blob");
    Require(key.subject.empty() && (name == blobs::LogFile || IsSaveId(call, key.id, use)), ErrorCode::UnknownBlob,
            "The game keeps no blob of that id");
    return key;
}

Json GenerateSignedUrl(Call& call) {
    Json urls = Json::object();
    for (const Fields& wanted : call.body.Objects("RequestedUrls")) {
        const Use use = RequestedUse(wanted);
        const std::string requestId = wanted.RequiredText("UrlRequestId", MaxIdBytes);
        urls[requestId] = blobs::SignedAddress(call, PermittedBlob(call, wanted, use), use);
        urls[requestId]["UrlRequestId"] = requestId;
    }
    return {{"Urls", urls}};
}

/// Never status 403: the client takes that for "there is no save" and would start a new game over the old one.
std::optional<Response> Objection(World& world, const std::optional<blobs::Grant>& grant, Use use) {
    if (!grant || grant->use != use || profiles::Get(world.db, grant->holder).IsDeleted ||
        !blobs::StillHolds(world, *grant)) {
        return Response{Status::Unauthorized, "The address is not valid or has expired"};
    }
    if (grant->key.name == blobs::GameSave) {
        blobs::SettleHandOver(world.db, grant->holder, world.Now());
        if (grant->session != blobs::CurrentSession(world.db, grant->holder)) {
            return Response{Status::Conflict, "The player has since signed in elsewhere"};
        }
        blobs::HearFromHolder(world.db, grant->holder, world.Now());
    }
    return std::nullopt;
}

/// A large blob is read away from the backend's thread, in its network's turn of the slow work, so that a few players
/// who read large saves at once wait behind each other and not in front of everyone; the connection then sends it in
/// pieces as its socket drains.
Response GetBlob(World& world, const Request& request, Errands& errands) {
    const auto grant = blobs::ReadGrant(world, request.Query("grant"));
    if (const auto objection = Objection(world, grant, Use::Read)) {
        return *objection;
    }
    const Response absent{Status::Forbidden, "No such blob"};
    const std::optional<std::int64_t> size = blobs::SizeOf(world.db, grant->key);
    if (!size) {
        return absent;
    }
    if (*size <= ReadInPlaceBytes) {
        auto data = blobs::Read(world.db, grant->key);
        return data ? Response{Status::Ok, *std::move(data), BinaryContent} : absent;
    }
    // The answer has its room before it is read, so that what waits to be sent holds no more than that room.
    if (errands.Pass("room for the answer") && request.reserveAnswer &&
        !request.reserveAnswer(*size + AnswerHeadBytes)) {
        world.refusals.Note("turned a large read away for want of room for what is unsent", request.peerAddress);
        return {.status = Status::Unavailable, .body = "The server is busy", .isLast = true};
    }
    const BlobKey& key = grant->key;
    try {
        return {Status::Ok,
                OffThread(errands, fmt::format("blob\n{}\n{}\n{}\n{}", key.owner, key.name, key.id, key.subject),
                          [file = world.db.File(), key] {
                              std::optional<std::string> data = blobs::ReadApart(file, key);
                              if (!data) {
                                  throw BlobGone();
                              }
                              return *std::move(data);
                          }),
                BinaryContent};
    } catch (const BlobGone&) {
        return absent;
    }
}

Response PutBlob(World& world, const Request& request, Errands&) {
    const auto grant = blobs::ReadGrant(world, request.Query("grant"));
    if (const auto objection = Objection(world, grant, Use::Write)) {
        return *objection;
    }
    if (request.body.size() > MaxBytes(world.settings, grant->key)) {
        return {Status::PayloadTooLarge, "The blob is too large"};
    }
    // The address of a match's state outlives the match, which must not come back as its blob, and the holder's
    // clearing it away, after which the match is theirs only to look at.
    if (grant->key.name == blobs::MatchState && !matches::IsListedBy(world.db, grant->key.id, grant->holder)) {
        return {Status::Forbidden, "No such match"};
    }
    // The game reads a save of no bytes as no save at all, and would start a new game over the one that was there; one
    // that it cannot read would stop every start of the player's, on every device.
    if (grant->key.name == blobs::GameSave && !saves::IsReadableSave(request.body)) {
        return {Status::BadRequest, request.body.empty() ? "A save is never empty" : "The save cannot be read"};
    }
    if (grant->key.name == blobs::ProfilePicture && !pictures::IsPngWithin(request.body, pictures::PictureSide)) {
        return {Status::BadRequest, "A profile picture must be a PNG of at most 256 pixels square"};
    }
    if (!blobs::Write(world.db, world.settings.Storage, grant->key, request.body, NetworkOf(request.peerAddress))) {
        world.refusals.Note("refused a blob past what the store takes in all", request.peerAddress);
        return {Status::InsufficientStorage, "The store is full"};
    }
    return {};
}

} // namespace

void InstallStorage(World& world, Router& router) {
    blobs::CreateTables(world.db);

    Service& storage = router.AddService({"/Storage"}, Access::Player);
    storage.Add("StorageSession", StorageSession);
    storage.Add("GenerateSignedUrl", GenerateSignedUrl);
    router.AddResource(Method::Get, blobs::Path, GetBlob);
    router.AddResource(Method::Put, blobs::Path, PutBlob);
}

} // namespace glimmer::backend
