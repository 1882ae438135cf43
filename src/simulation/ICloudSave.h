#pragma once

#include "common/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "schema/save_state.pb.h"

#include <optional>
#include <string>

namespace glimmer {

struct SaveStateFetchResult {
    bool Successful = false;
    /// Absent when the storage holds no save.
    std::optional<game::SaveState> State;
};

/// What the simulation needs of cloud storage.
class ICloudSave : public Object {
public:
    virtual Task<bool> ValidateSession() = 0;
    virtual Task<SaveStateFetchResult> Fetch(std::string blobName) = 0;

    /// Stores the bytes as the payload of a new `SaveState`, marked as written by the run of the game named.
    virtual Task<bool> Save(std::string blobName, std::string data, std::string writtenBy) = 0;
    /// Like `Save`, into the blob's archive copy for the day.
    virtual Task<bool> Archive(std::string blobName, std::string data, std::string writtenBy) = 0;

    /// The UTC time with which a save is stamped now. Device saves use it too, so that the two can be compared.
    virtual DateTime SaveTime() const = 0;

    /// Lets the device that waits to take the save over have it: what this one showed as kept is in the cloud.
    /// False when none waited, or the storage could not be reached.
    virtual Task<bool> LetGo() = 0;
    /// Whether this device would be told at once that another one starts and wants the save, so that it need not ask.
    virtual bool HearsOfHandOvers() const = 0;

    /// Another device starts and waits for this one to hand over what it showed as kept.
    Event<> HandOverWanted;
};

} // namespace glimmer
