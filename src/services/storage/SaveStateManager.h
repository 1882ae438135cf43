#pragma once

#include "common/http/HttpResponse.h"
#include "common/http/StorageUrl.h"
#include "simulation/ICloudSave.h"

#include <map>
#include <vector>

namespace glimmer {

class ITimeProvider;
class StorageManager;

/// Keeps the saved player in cloud storage, through signed addresses that it obtains once per run.
class SaveStateManager final : public ICloudSave {
public:
    SaveStateManager(Ref<StorageManager> storage, std::string applicationVersion,
                     std::shared_ptr<const ITimeProvider> timeProvider);

    /// Requests the addresses of the blobs. The archive's is for the day on which they are requested.
    Task<bool> Init(std::vector<std::string> blobNames);

    Task<bool> ValidateSession() override;
    Task<SaveStateFetchResult> Fetch(std::string blobName) override;
    Task<bool> Save(std::string blobName, std::string data, std::string writtenBy = {}) override;
    Task<bool> Archive(std::string blobName, std::string data, std::string writtenBy = {}) override;
    DateTime SaveTime() const override;
    Task<bool> LetGo() override;
    /// While the chat socket is connected, over which the storage service tells of a start that wants the save.
    bool HearsOfHandOvers() const override;

    const ITimeProvider& TimeProvider() const { return *_timeProvider; }

private:
    struct BlobUrls {
        StorageUrl Read;
        StorageUrl Write;
        StorageUrl Archive;
    };

    /// Null, and a line in the log about what was wanted, when the blob has no addresses.
    const BlobUrls* FindUrls(const std::string& blobName, std::string_view wanted) const;
    /// Writes a new record to one of the blob's addresses, which the caller has found, asking for the addresses again
    /// once if the store no longer takes it.
    Task<HttpResponse> Upload(std::string blobName, StorageUrl BlobUrls::* address, std::string data,
                              std::string writtenBy);

    Ref<StorageManager> _storageManager;
    std::string _applicationVersion;
    std::shared_ptr<const ITimeProvider> _timeProvider;
    std::map<std::string, BlobUrls> _urls;
    std::vector<std::string> _blobNames;
};

} // namespace glimmer
