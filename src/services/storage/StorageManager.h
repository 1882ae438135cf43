#pragma once

#include "engine/core/Event.h"
#include "services/account/AccountResults.h"
#include "services/storage/DesiredUrl.h"

#include <vector>

namespace glimmer {

class ITimeProvider;
class SaveStateManager;

namespace StorageErrorCodes {
using namespace UserAccountErrorCodes;
inline constexpr int UnknownSignedUrlInResponse = 2001;
inline constexpr int MissingSignedUrl = 2002;
/// The service keeps no blob of that name or id.
inline constexpr int UnknownBlob = 2003;
} // namespace StorageErrorCodes

struct GetSignedUrlResult : ServiceResponse {
    /// When successful, one for each desired address, in the same order.
    std::vector<StorageUrl> StorageUrls;
};

struct SingleSignedUrlResult : ServiceResponse {
    /// Only when successful.
    std::optional<glimmer::StorageUrl> StorageUrl;
};

/// The client of the storage service. It hands out the signed addresses on which blobs are read and written, and
/// holds this run's storage session, which ends when the player starts the game on another device.
class StorageManager final : public Object {
public:
    Task<bool> Init(ServiceSession session, bool useStorageSession);
    Task<bool> CreateStorageSession();

    /// True without asking when there is no session. False too when the service cannot be asked, but only its verdict
    /// raises `OnStorageSessionInvalidated`. A call while a question is under way shares its answer.
    Task<bool> ValidateSession();
    /// Lets the device that waits to take the save over have it, once what this one showed as kept is in the cloud,
    /// and raises `OnStorageSessionInvalidated`. False when none waited, or the service could not be reached.
    Task<bool> LetGo();

    Task<GetSignedUrlResult> GetSignedUrls(std::vector<DesiredUrl> urls);
    Task<SingleSignedUrlResult> GetSignedUrl(std::string blobName, SignedUrlAction action, std::string blobId = {},
                                             std::string subjectId = {}, int64_t playerId = 0);

    Task<bool> InitializeSaveStateManager(std::shared_ptr<const ITimeProvider> timeProvider,
                                          std::vector<std::string> blobNames);
    /// Null before `InitializeSaveStateManager`.
    const std::shared_ptr<glimmer::SaveStateManager>& SaveStateManager() const { return _saveStateManager; }

    Event<> OnStorageSessionInvalidated;

private:
    template <ServiceCommand Command>
    Task<typename Command::Response> PostCommand(Command command) const;
    Task<bool> AskForTheSession();
    /// Waits until the device that held the save has handed it over to this session, or the service has. False when
    /// another start took it meanwhile, or the wait has lasted far longer than a hand-over may.
    Task<bool> AwaitHandOver(std::string session);

    ServiceSession _session;
    std::string _storageSessionValue;
    /// The question under way, or the last one.
    Task<bool> _validation;
    std::shared_ptr<glimmer::SaveStateManager> _saveStateManager;
};

/// Fetches the address on which the log is uploaded (`LogSpooler::UploadLogs`), and tells whether one came. The blob is
/// named for today unless an id is given.
Task<bool> LoadLogFileLink(std::string overrideBlobId = {});

} // namespace glimmer
