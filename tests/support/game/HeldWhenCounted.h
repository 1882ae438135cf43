#pragma once

#include "base/Environment.h"
#include "base/analytics/Stats.h"
#include "common/GameFile.h"
#include "schema/player.pb.h"
#include "schema/save_state.pb.h"
#include "simulation/SaveFiles.h"
#include "simulation/SavePayload.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace glimmer::test {

/// Each time the stat is sent, reads the player that the device's save file holds at that moment, without waiting for
/// a write under way: what a kill then would start the next run from. A stat of a state must find it there, or the
/// next run reaches it and sends it again.
class HeldWhenCounted final : public Object {
public:
    HeldWhenCounted(StatsAction action, std::int64_t playerId) {
        Stats::Counted.Subscribe(this, [this, action, playerId](StatsAction counted, const StatsProperties&) {
            if (counted == action) {
                _held.push_back(OnTheDevice(playerId));
            }
        });
    }

    /// What the device held at each count, oldest first.
    const std::vector<game::Player>& Held() const { return _held; }

    static game::Player OnTheDevice(std::int64_t playerId) {
        const std::filesystem::path file = SaveFiles::PlayerFile(playerId);
        if (!std::filesystem::exists(file)) {
            return {};
        }
        game::SaveState state;
        state.ParseFromString(GameFile::ReadAllBytes(file));
        return SavePayload(Environment::Current->VideDoroSessionId()).Decode(state.pay_load());
    }

private:
    std::vector<game::Player> _held;
};

} // namespace glimmer::test
