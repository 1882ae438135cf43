/*
 * Talks to the storage service through command structs that build a request body and read the
 * answer, all sent by PostCommand. Init must come first, since each request carries the arguments
 * of the account session that it stores. CreateStorageSession obtains this device's storage
 * session, if need be after waiting for another device to hand the save over; ValidateSession and
 * LetGo then ask about that session and raise OnStorageSessionInvalidated once it is lost. Signed
 * addresses are matched to their requests by id and returned in the order asked.
 */
#include "services/storage/StorageManager.h"

#include "base/ServiceLocator.h"
#include "base/logging/LogSpooler.h"
#include "common/Culture.h"
#include "common/Text.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "engine/core/Waits.h"
#include "platform/Device.h"
#include "services/storage/SaveStateManager.h"

namespace glimmer {
namespace {

constexpr Logger Log{"StorageManager"};

/// How often a start asks whether the device that held the save has handed it over, and for how long at most: the
/// service hands it over by itself after a few seconds.
constexpr double HandOverQuestionSeconds = 0.5;
// At one question each half second this allows about 30, and fewer in practice, as the time that
// answers take counts too. The limit is tested before each pause, so the last answer may arrive
// after it.
constexpr double HandOverWaitSeconds = 15;

// This command and the next two post to the same action, and their bodies tell them apart:
// ShouldCreate true opens a session, false with a SessionId asks about that session, and LetGo in
// addition gives it up.
struct CreateStorageSessionCommand {
    struct Response : ServiceResponse {
        std::string SessionId;
        /// Another device holds the save and may still run: the session is this device's once that one has handed
        /// over what it showed as kept.
        bool AwaitsHandOver = false;
    };
    static constexpr char ActionName[] = "StorageSession";

    Json PostBody() const { return {{"ShouldCreate", true}}; }

    // Reads both fields whether or not the request succeeded. CreateStorageSession checks
    // Successful before it uses either.
    void ParseResponse(const Json& answer, Response& response) const {
        response.SessionId = SafeGetString(answer, "SessionId");
        response.AwaitsHandOver = SafeGetBool(answer, "HandOver");
    }
};

struct ValidateStorageSessionCommand {
    struct Response : ServiceResponse {
        bool IsValid = false;
        /// Of a valid session: another device that starts waits for this one to hand the save over.
        bool IsHandOverWanted = false;
        /// Of a session that is not yet valid: it waits for the device that holds the save to hand it over.
        bool IsHandOverPending = false;
    };
    static constexpr char ActionName[] = "StorageSession";

    std::string SessionId;

    Json PostBody() const { return {{"ShouldCreate", false}, {"SessionId", SessionId}}; }

    void ParseResponse(const Json& answer, Response& response) const {
        // A refusal holds no verdict, and reads as one that could not be had.
        if (!response.Successful) {
            return;
        }
        // Throws without a verdict, which must not pass for "another device has taken over".
        response.IsValid = answer.at("SessionValid").get<bool>();
        response.IsHandOverWanted = SafeGetBool(answer, "HandOverWanted");
        response.IsHandOverPending = SafeGetBool(answer, "HandOverPending");
    }
};

struct LetGoOfStorageSessionCommand {
    struct Response : ServiceResponse {
        bool HandedOver = false;
    };
    static constexpr char ActionName[] = "StorageSession";

    std::string SessionId;

    Json PostBody() const { return {{"ShouldCreate", false}, {"SessionId", SessionId}, {"LetGo", true}}; }

    void ParseResponse(const Json& answer, Response& response) const {
        response.HandedOver = SafeGetBool(answer, "HandedOver");
    }
};

// The command keeps the desired addresses after the request is built, because the answer is
// checked and put in order against them.
struct GetSignedUrlsCommand {
    using Response = GetSignedUrlResult;
    static constexpr char ActionName[] = "GenerateSignedUrl";

    std::vector<DesiredUrl> Urls;

    Json PostBody() {
        Json requested = Json::array();
        for (DesiredUrl& url : Urls) {
            requested.push_back(url.ToJsonDictionary());
        }
        return {{"RequestedUrls", requested}};
    }

    void ParseResponse(const Json& answer, Response& response) const {
        if (!response.Successful) {
            return; // The service's own code says why.
        }
        const Json* entries = FindMember(answer, "Urls");
        if (!entries) {
            Log.Error("No urls returned");
            return response.Fail(StorageErrorCodes::MissingSignedUrl);
        }
        if (!entries->is_object()) {
            throw std::invalid_argument("\"Urls\" is not an object");
        }

        std::map<std::string, StorageUrl> byRequestId;
        // Iterating over a Json object yields its values, so the keys under "Urls" play no part.
        // The request id inside an entry ties it to what was asked.
        for (const Json& entry : *entries) {
            const auto url = StorageUrl::Parse(entry, /*requireRequestId=*/true);
            if (!url) {
                Log.Error("Failed to parse storage url");
                return response.Fail(StorageErrorCodes::ResponseParseError);
            }
            if (std::ranges::find(Urls, url->UrlRequestId, &DesiredUrl::UrlRequestId) == Urls.end()) {
                Log.Error("Unknown url in response {} - {} - {}", url->UrlRequestId, url->BlobName,
                          ToString(url->Action));
                return response.Fail(StorageErrorCodes::UnknownSignedUrlInResponse);
            }
            byRequestId[url->UrlRequestId] = *url;
        }
        // The ids in the map are all known to be requested ones, so equal counts mean that none is
        // missing. A repeated id counts once: with six addresses requested, six entries of which
        // two share an id give 5, and the request fails.
        if (byRequestId.size() != Urls.size()) {
            Log.Error("Missing one or more signed urls. Requested {} but only got {}", Urls.size(), byRequestId.size());
            return response.Fail(StorageErrorCodes::MissingSignedUrl);
        }

        // The result is filled only after all checks, so a failure leaves the list empty. The
        // order matters, as SaveStateManager::Init assigns the addresses by position.
        for (const DesiredUrl& desired : Urls) {
            response.StorageUrls.push_back(byRequestId.at(desired.UrlRequestId));
        }
    }
};

} // namespace

// The command type supplies the action name, the body, the parser and the type of the answer, so a
// new request to this service needs only a new struct. The device model goes along with each of
// them.
template <ServiceCommand Command>
Task<typename Command::Response> StorageManager::PostCommand(Command command) const {
    ServiceRequest request{
        .Path = "/Storage", .Query = {{ActionQueryStringArg, Command::ActionName}}, .BaseArgs = _session.BaseArgs()};
    request.BaseArgs["DeviceModel"] = Device::Current().Model();
    return Services::Post(std::move(request), std::move(command));
}

Task<bool> StorageManager::Init(ServiceSession session, bool useStorageSession) {
    // Stored before anything is posted, since PostCommand reads it. As long as no storage session
    // has been created, ValidateSession answers true and LetGo false, both without a request.
    _session = std::move(session);
    return useStorageSession ? CreateStorageSession() : CompletedTask(true);
}

Task<bool> StorageManager::CreateStorageSession() {
    const auto created = co_await PostCommand(CreateStorageSessionCommand{});
    if (!created.Successful) {
        Log.Error("Failed to create a storage session {}", created.ErrorCode);
        co_return false;
    }
    // The id is passed along because the member is not set yet. If the wait fails, the new session
    // is dropped.
    if (created.AwaitsHandOver && !co_await AwaitHandOver(created.SessionId)) {
        co_return false;
    }
    // Set only once the save belongs to this device. During the wait of a first start the value is
    // still empty, so ValidateSession neither asks about the pending session nor reports it as
    // lost.
    _storageSessionValue = created.SessionId;
    co_return true;
}

Task<bool> StorageManager::AwaitHandOver(std::string session) {
    Log.Info("Waiting for the device that holds the save to hand it over");
    const double since = Clock::Realtime();
    while (Clock::Realtime() - since < HandOverWaitSeconds) {
        co_await DelaySeconds(HandOverQuestionSeconds);
        const auto verdict = co_await PostCommand(ValidateStorageSessionCommand{session});
        // A question that failed sets neither IsValid nor Successful, so the loop simply asks
        // again. Only an answer that came through and says neither valid nor pending ends the wait
        // early.
        if (verdict.IsValid) {
            Log.Info("The save was handed over after {:.1f} s", Clock::Realtime() - since);
            co_return true;
        }
        // Another start has asked for the save since.
        if (verdict.Successful && !verdict.IsHandOverPending) {
            Log.Error("Another start took the save over while this one waited for it");
            co_return false;
        }
    }
    Log.Error("The save was not handed over in time");
    co_return false;
}

Task<bool> StorageManager::LetGo() {
    if (_storageSessionValue.empty()) {
        co_return false;
    }
    const auto answer = co_await PostCommand(LetGoOfStorageSessionCommand{_storageSessionValue});
    if (!answer.HandedOver) {
        co_return false;
    }
    Log.Error("Storage session became invalid!");
    // Once the save is handed over, this device has lost its session, so listeners hear the same
    // event as when a validation finds it taken.
    OnStorageSessionInvalidated.Raise();
    co_return true;
}

Task<bool> StorageManager::ValidateSession() {
    if (_storageSessionValue.empty()) {
        return CompletedTask(true);
    }
    // Asked again while a question is under way, as a save and a renewed session may ask at once, it shares that
    // question's answer, so that one verdict is told once.
    if (!_validation || _validation.IsCompleted()) {
        // The finished task stays in the member, and the next call replaces it with a new
        // question, so a verdict is shared but not reused later.
        _validation = AskForTheSession();
    }
    return _validation;
}

Task<bool> StorageManager::AskForTheSession() {
    const auto verdict = co_await PostCommand(ValidateStorageSessionCommand{_storageSessionValue});
    if (verdict.Successful && !verdict.IsValid) {
        Log.Error("Storage session became invalid!");
        OnStorageSessionInvalidated.Raise();
    }
    // The wish counts only while the session is valid, and the event belongs to the save manager,
    // which exists only after InitializeSaveStateManager. Before that the wish is passed over, and
    // a later verdict that still carries it raises the event.
    if (verdict.IsValid && verdict.IsHandOverWanted && _saveStateManager) {
        _saveStateManager->HandOverWanted.Raise();
    }
    co_return verdict.Successful&& verdict.IsValid;
}

Task<GetSignedUrlResult> StorageManager::GetSignedUrls(std::vector<DesiredUrl> urls) {
    return PostCommand(GetSignedUrlsCommand{std::move(urls)});
}

Task<SingleSignedUrlResult> StorageManager::GetSignedUrl(std::string blobName, SignedUrlAction action,
                                                         std::string blobId, std::string subjectId, int64_t playerId) {
    const DesiredUrl desired{.Action = action,
                             .BlobName = std::move(blobName),
                             .BlobId = std::move(blobId),
                             .SubjectId = std::move(subjectId),
                             .PlayerId = playerId};
    // A batch of one. GetSignedUrlsCommand fails unless the counts agree, so a successful result
    // has a front element. The base part of the result, with its error code, is copied from the
    // batch.
    const GetSignedUrlResult result = co_await GetSignedUrls({desired});
    co_return SingleSignedUrlResult{result,
                                    result.Successful ? std::optional(result.StorageUrls.front()) : std::nullopt};
}

Task<bool> StorageManager::InitializeSaveStateManager(std::shared_ptr<const ITimeProvider> timeProvider,
                                                      std::vector<std::string> blobNames) {
    // Needs Init first, for the version in the session. The member is set before the addresses
    // arrive, so the accessor is no longer null while they are being fetched, though fetches and
    // saves still fail for want of an address.
    _saveStateManager = std::make_shared<glimmer::SaveStateManager>(this, _session.AppVersion, std::move(timeProvider));
    return _saveStateManager->Init(std::move(blobNames));
}

Task<bool> LoadLogFileLink(std::string overrideBlobId) {
    // Slashes are replaced to make one plain id: 3/7/2024 becomes 3_7_2024. The day is that of
    // UTC, while the order of its parts follows the current culture.
    const std::string today = ReplaceAll(Culture::Current().ShortDate(DateTime::UtcNow()), "/", "_");
    const SingleSignedUrlResult result = co_await ServiceLocator::StorageManager->GetSignedUrl(
        "LogFile", SignedUrlAction::Post, overrideBlobId.empty() ? today : overrideBlobId);
    // Without an address LogSpooler is not told anything, so one that it was given earlier is not
    // replaced from here.
    if (result.StorageUrl) {
        LogSpooler::SetLogFileUrl(*result.StorageUrl);
    }
    co_return result.StorageUrl.has_value();
}

} // namespace glimmer
