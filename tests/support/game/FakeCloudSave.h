#pragma once

#include "base/GameTime.h"
#include "common/Timestamps.h"
#include "simulation/ICloudSave.h"

#include <vector>

namespace glimmer::test {

/// Cloud storage for one blob, in memory. It answers at once unless told otherwise.
class FakeCloudSave final : public ICloudSave {
public:
    Task<bool> ValidateSession() override {
        ++Attempts;
        return SessionCheck;
    }

    Task<SaveStateFetchResult> Fetch(std::string) override { co_return {Reachable, Stored}; }

    Task<bool> Save(std::string blobName, std::string data, std::string writtenBy) override {
        SavedBlobs.push_back(blobName);
        if (Reachable) {
            *Stored.emplace().mutable_last_modified() = ToTimestamp(SaveTime());
            Stored->set_application_version("0.0.001");
            Stored->set_pay_load(data);
            Stored->set_written_by(writtenBy);
        }
        co_return Reachable;
    }

    Task<bool> Archive(std::string, std::string, std::string) override {
        ++Archives;
        co_return Reachable;
    }

    DateTime SaveTime() const override { return GameTime::Now(); }
    Task<bool> LetGo() override {
        ++LettingGo;
        co_return Reachable;
    }
    bool HearsOfHandOvers() const override { return Hears; }

    std::optional<game::SaveState> Stored;
    bool Reachable = true;
    /// The first step of every save: a pending task holds the save in progress.
    Task<bool> SessionCheck = CompletedTask(true);

    bool Hears = false;

    int Attempts = 0;
    int LettingGo = 0;
    int Archives = 0;
    std::vector<std::string> SavedBlobs;
};

} // namespace glimmer::test
