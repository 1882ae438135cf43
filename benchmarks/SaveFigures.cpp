#include "Figure.h"
#include "common/GameFile.h"
#include "engine/core/Paths.h"
#include "simulation/SaveFiles.h"
#include "support/Sandbox.h"

#include <random>

namespace glimmer::bench {
namespace {

constexpr int Runs = 41;
/// About what a player of a few months holds, enciphered.
constexpr std::size_t PayloadBytes = 256 * 1024;

game::SaveState SaveOfAPlayer() {
    std::mt19937 random(5);
    std::string payload(PayloadBytes, '\0');
    for (char& byte : payload) {
        byte = static_cast<char>(random());
    }
    game::SaveState state;
    state.set_application_version("1.0.000");
    state.set_pay_load(std::move(payload));
    return state;
}

} // namespace

// A device save as the game writes it: the new file synced beside the old, the old linked as the previous version,
// the new moved into place and the folder synced.
GLIMMER_FIGURE(device_save_ms) {
    const test::Sandbox sandbox;
    const game::SaveState state = SaveOfAPlayer();
    SaveFiles::Write(1001, state);
    return MedianMilliseconds(Runs, [&] { SaveFiles::Write(1001, state); });
}

// The same bytes replacing a file that keeps no previous version, for the cost of keeping one.
GLIMMER_FIGURE(file_replace_ms) {
    const test::Sandbox sandbox;
    const std::string bytes = SaveOfAPlayer().SerializeAsString();
    const std::filesystem::path file = Paths::DataFolder() / "replaced.bytes";
    GameFile::WriteAllBytes(file, bytes);
    return MedianMilliseconds(Runs, [&] { GameFile::WriteAllBytes(file, bytes); });
}

} // namespace glimmer::bench
