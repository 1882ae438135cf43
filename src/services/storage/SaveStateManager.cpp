/*
 * Reads and writes player records as protobuf blobs in cloud storage, each blob through three
 * signed addresses: read, write and archive. Init asks the storage client for all of them in one
 * batch and fills the address map; a blob without an entry there makes Fetch, Save and Archive log
 * an error and give up. Save and Archive share Upload, which wraps the payload in a record and
 * renews the addresses once when the store answers 401. Questions about the session are passed on
 * to the storage client for as long as it exists.
 */
#include "services/storage/SaveStateManager.h"

#include "base/ServiceLocator.h"
#include "base/TimeManager.h"
#include "base/analytics/Stats.h"
#include "common/Containers.h"
#include "common/ProtoJson.h"
#include "common/Timestamps.h"
#include "common/http/HttpRequestManager.h"
#include "engine/core/Logger.h"
#include "engine/net/Url.h"
#include "services/chat/ChatManager.h"
#include "services/chat/GameChatManager.h"
#include "services/storage/StorageManager.h"

namespace glimmer {
namespace {

constexpr Logger Log{"SaveStateManager"};

/// What storage answers for a blob that was never written.
constexpr int StatusNoSuchBlob = 403;
/// What storage answers on an address whose sign-in has lapsed, or that has expired.
constexpr int StatusAddressLapsed = 401;

DesiredUrl GameSave(SignedUrlAction action, std::string blobId) {
    return {.Action = action, .BlobName = "GameSave", .BlobId = std::move(blobId)};
}

// The parts of the date are not padded: the blob "Main" on 7 March 2024 gives
// "Main-Archive-2024-3-7". Requests made on the same day name the same blob.
std::string ArchiveId(const std::string& blobName, DateTime day) {
    return fmt::format("{}-Archive-{}-{}-{}", blobName, day.Year(), day.Month(), day.Day());
}

} // namespace

SaveStateManager::SaveStateManager(Ref<StorageManager> storage, std::string applicationVersion,
                                   std::shared_ptr<const ITimeProvider> timeProvider)
    : _storageManager(std::move(storage)),
      _applicationVersion(std::move(applicationVersion)),
      _timeProvider(std::move(timeProvider)) {}

Task<bool> SaveStateManager::Init(std::vector<std::string> blobNames) {
    // Kept before the request, and even if that fails, so that Upload can ask for the same blobs
    // again. The parameter is a copy, since Upload passes this very member.
    _blobNames = blobNames;
    std::vector<DesiredUrl> desired;
    for (const std::string& name : blobNames) {
        desired.push_back(GameSave(SignedUrlAction::Get, name));
        desired.push_back(GameSave(SignedUrlAction::Post, name));
        desired.push_back(GameSave(SignedUrlAction::Post, ArchiveId(name, SaveTime())));
    }
    // A refused request ends below without touching the map, so addresses obtained earlier stay in
    // place.
    const GetSignedUrlResult result = co_await _storageManager->GetSignedUrls(std::move(desired));
    if (!result.Successful) {
        Log.Error("Failed to fetch a storage url {}", result.ErrorCode);
        co_return false;
    }
    // The answer has the order of the requests, three for each name, and a braced list is
    // evaluated from left to right. With two names, the second takes entries 3, 4 and 5. The order
    // here must match that of the push_back calls above.
    for (auto next = result.StorageUrls.begin(); const std::string& name : blobNames) {
        _urls[name] = {.Read = *next++, .Write = *next++, .Archive = *next++};
    }
    co_return true;
}

Task<bool> SaveStateManager::ValidateSession() {
    // After a restart, the storage client and its session are gone.
    return _storageManager ? _storageManager->ValidateSession() : CompletedTask(false);
}

Task<bool> SaveStateManager::LetGo() {
    return _storageManager ? _storageManager->LetGo() : CompletedTask(false);
}

// False as well when there is no chat service at all.
bool SaveStateManager::HearsOfHandOvers() const {
    const Ref<ChatManager> chat = GameChatManager::Service();
    return chat && chat->IsConnected();
}

Task<SaveStateFetchResult> SaveStateManager::Fetch(std::string blobName) {
    const BlobUrls* urls = FindUrls(blobName, "read");
    if (!urls) {
        co_return {};
    }
    // The 403 of an unwritten blob has to pass as a success here, or the check below would report
    // a new player's missing save as a failed fetch.
    const HttpResponse response =
        co_await ServiceLocator::Requests->Get(urls->Read.FullUrl, {.CacheBust = false, .FourOhThreeIsFine = true});
    if (!response.Success) {
        Log.Error("Request failed fetching {} - {} : {} - {}", blobName, response.Error,
                  Url::WithoutQueryValues(response.Url), response.RawText);
        co_return {};
    }
    // A success without a state tells the caller that there is no save yet, which is different
    // from a fetch that failed.
    if (response.StatusCode == StatusNoSuchBlob || response.Bytes.empty()) {
        co_return {.Successful = true};
    }
    try {
        co_return {.Successful = true, .State = ParseProtoBytes<game::SaveState>(response.Bytes)};
    } catch (const std::invalid_argument& error) {
        // A record that cannot be parsed counts as a failed fetch, not as an absent save, so that
        // the caller does not take the player for a new one.
        Log.Error("Caught parse error {}", error.what());
        co_return {};
    }
}

Task<bool> SaveStateManager::Save(std::string blobName, std::string data, std::string writtenBy) {
    if (!FindUrls(blobName, "save")) {
        co_return false;
    }
    const HttpResponse response =
        co_await Upload(std::move(blobName), &BlobUrls::Write, std::move(data), std::move(writtenBy));
    if (!response.Success) {
        // Counts failed uploads only. A missing address has returned above, and Archive counts
        // nothing.
        Stats::Count(StatsAction::save_state_failed,
                     {{StatsProp::error, response.Error}, {StatsProp::error_details, response.RawText}});
    }
    co_return response.Success;
}

Task<bool> SaveStateManager::Archive(std::string blobName, std::string data, std::string writtenBy) {
    if (!FindUrls(blobName, "archive")) {
        co_return false;
    }
    co_return (co_await Upload(std::move(blobName), &BlobUrls::Archive, std::move(data), std::move(writtenBy))).Success;
}

// Game time rather than the device's clock read directly. It dates the records and also picks the
// day in the archive's id.
DateTime SaveStateManager::SaveTime() const {
    return _timeProvider->GetGameTime();
}

const SaveStateManager::BlobUrls* SaveStateManager::FindUrls(const std::string& blobName,
                                                             std::string_view wanted) const {
    const BlobUrls* urls = FindOrNull(_urls, blobName);
    if (!urls) {
        Log.Error("Wanted to {} {} but had no signed url available", wanted, blobName);
    }
    return urls;
}

Task<HttpResponse> SaveStateManager::Upload(std::string blobName, StorageUrl BlobUrls::* address, std::string data,
                                            std::string writtenBy) {
    game::SaveState state;
    state.set_application_version(_applicationVersion);
    *state.mutable_last_modified() = ToTimestamp(SaveTime());
    state.set_pay_load(std::move(data));
    state.set_written_by(std::move(writtenBy));
    // Serialized once, so a second attempt sends the same bytes with the same modification time.
    const std::string bytes = state.SerializeAsString();

    // Looks the address up at each call, because Init replaces it in the map between the two
    // attempts. The captured references stay valid across the waits, as they refer to this
    // coroutine's own frame.
    const auto put = [this, &blobName, address, &bytes] {
        return ServiceLocator::Requests->Execute(_urls.at(blobName).*address, bytes);
    };
    HttpResponse response = co_await put();
    // An address holds as long as the sign-in that asked for it. A password set on another device ends that sign-in,
    // and the game renews it as it runs: the cloud takes each save of the device, so the addresses are asked for again
    // rather than left refused until the next start.
    if (response.StatusCode == StatusAddressLapsed && co_await Init(_blobNames)) {
        response = co_await put();
    }
    if (!response.Success) {
        Log.Error("Failed to post to signed url {} {} - {} - {}", blobName,
                  Url::WithoutQueryValues((_urls.at(blobName).*address).FullUrl), response.Error, response.RawText);
    }
    co_return response;
}

} // namespace glimmer
