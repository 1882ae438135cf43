#include "simulation/SaveFiles.h"

#include "base/GameConstants.h"
#include "common/GameFile.h"
#include "engine/core/Logger.h"
#include "engine/core/MainThread.h"
#include "engine/core/Paths.h"

#include <fmt/format.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace glimmer::SaveFiles {
namespace {

namespace fs = std::filesystem;

constexpr Logger Log{"SaveFiles"};

/// Runs the background writes on a thread of its own, one after another in the order in which they were begun. The
/// thread starts with the first and never ends. A write uses what the process destroys as it exits (the encoder's
/// tables, the count of pending work), so whoever begins one waits for it before the process may end: the simulation
/// does as it goes. Between writes the thread only waits, on objects that are never destroyed.
class BackgroundWriter {
public:
    /// Never destroyed, as its thread may outlive the statics of the process.
    static BackgroundWriter& Instance() {
        static auto* const writer = new BackgroundWriter;
        return *writer;
    }

    void Begin(std::function<void()> write) {
        {
            const std::scoped_lock lock(_mutex);
            if (!std::exchange(_isStarted, true)) {
                std::thread([this] { Run(); }).detach();
            }
            _writes.push_back(std::move(write));
        }
        _changed.notify_all();
    }

    void Finish() {
        std::unique_lock lock(_mutex);
        ++_waiters;
        _changed.notify_all();
        _changed.wait(lock, [this] { return _writes.empty() && !_isWriting; });
        --_waiters;
    }

    void Hold() {
        const std::scoped_lock lock(_mutex);
        ++_holds;
    }

    void Release() {
        {
            const std::scoped_lock lock(_mutex);
            --_holds;
        }
        _changed.notify_all();
    }

private:
    BackgroundWriter() = default;

    void Run() {
        for (;;) {
            std::function<void()> write;
            {
                std::unique_lock lock(_mutex);
                _changed.wait(lock, [this] { return !_writes.empty() && (_holds == 0 || _waiters > 0); });
                write = std::move(_writes.front());
                _writes.pop_front();
                _isWriting = true;
            }
            write();
            write = nullptr;
            {
                const std::scoped_lock lock(_mutex);
                _isWriting = false;
            }
            _changed.notify_all();
        }
    }

    std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<std::function<void()>> _writes;
    bool _isStarted = false;
    bool _isWriting = false;
    int _holds = 0;
    int _waiters = 0;
};

fs::path PreviousOf(const fs::path& file) {
    return file.string() + ".previous";
}

void WriteNow(const fs::path& folder, const fs::path& file, const game::SaveState& state,
              GameFile::WriteBehaviour behaviour = GameFile::WriteBehaviour::Unknown) {
    GameFile::CreateFolders(folder);
    GameFile::WriteKeepingPrevious(file, PreviousOf(file), state.SerializeAsString(), behaviour);
}

/// A file that is there but empty is as damaged as one that does not parse: no write of ours leaves one.
std::optional<game::SaveState> ReadFile(const fs::path& file) {
    if (!fs::exists(fs::symlink_status(file))) {
        return std::nullopt;
    }
    const std::string bytes = GameFile::ReadAllBytes(file);
    game::SaveState state;
    if (bytes.empty() || !state.ParseFromString(bytes)) {
        throw std::runtime_error(fmt::format("{} is no save", file.string()));
    }
    return state;
}

} // namespace

fs::path DataPath() {
    return Paths::DataFolder() / fmt::format("SaveData-{}", GameConstants::GameDataVersion);
}

fs::path PlayerFile(std::int64_t playerId) {
    return DataPath() / fmt::format("{}.bytes", playerId);
}

fs::path PreviousFile(std::int64_t playerId) {
    return PreviousOf(PlayerFile(playerId));
}

std::optional<game::SaveState> Read(std::int64_t playerId) {
    FinishBackgroundWrites();
    return ReadFile(PlayerFile(playerId));
}

std::optional<game::SaveState> ReadPrevious(std::int64_t playerId) {
    FinishBackgroundWrites();
    return ReadFile(PreviousFile(playerId));
}

void ClearPartials() {
    // The game's own writes are whole, on the game's thread or waited for here, before anything else is done.
    FinishBackgroundWrites();
    for (const fs::path& folder : {Paths::DataFolder(), DataPath()}) {
        for (const fs::path& file : GameFile::ClearPartials(folder)) {
            Log.Warn("Removed {}, which a write cut short left behind", file.string());
        }
    }
}

void Write(std::int64_t playerId, const game::SaveState& state) {
    FinishBackgroundWrites();
    WriteNow(DataPath(), PlayerFile(playerId), state);
}

std::future<game::SaveState> WriteInBackground(std::int64_t playerId, std::function<game::SaveState()> makeState) {
    auto written = std::make_shared<std::promise<game::SaveState>>();
    std::future<game::SaveState> result = written->get_future();
    // The places and the way of writing are those of the moment the save was taken, which a test may change next.
    BackgroundWriter::Instance().Begin([written, makeState = std::move(makeState), folder = DataPath(),
                                        file = PlayerFile(playerId), behaviour = GameFile::DefaultWriteBehaviour,
                                        pending = std::make_shared<PendingIo>()]() mutable {
        try {
            game::SaveState state = makeState();
            WriteNow(folder, file, state, behaviour);
            written->set_value(std::move(state));
        } catch (...) {
            written->set_exception(std::current_exception());
        }
        // Only once the future is ready: the frame that the stepped clock lets begin then finds the write ended.
        pending.reset();
    });
    return result;
}

void FinishBackgroundWrites() {
    BackgroundWriter::Instance().Finish();
}

ScopeGuard HoldBackgroundWrites() {
    BackgroundWriter::Instance().Hold();
    return ScopeGuard([] { BackgroundWriter::Instance().Release(); });
}

fs::path PointerFile() {
    return DataPath() / "active_player.txt";
}

void WritePointer(std::int64_t playerId) {
    GameFile::WriteAllText(PointerFile(), std::to_string(playerId));
}

bool PointerNames(std::int64_t playerId) {
    std::error_code error;
    if (!fs::exists(PointerFile(), error)) {
        return false;
    }
    try {
        return GameFile::ReadAllText(PointerFile()) == std::to_string(playerId);
    } catch (const std::exception&) {
        return false;
    }
}

fs::path SetAside(std::int64_t playerId) {
    FinishBackgroundWrites();
    return GameFile::SetAside(PlayerFile(playerId));
}

} // namespace glimmer::SaveFiles
