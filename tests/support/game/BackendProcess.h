#pragma once

#include "backend/LocalBackend.h"
#include "common/Json.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <sys/types.h>

namespace glimmer::test {

/// A `TestBackend` in a child process, as the real game's backend runs, so that a measure of this process leaves the
/// backend's memory out and a crash of this process leaves the backend running. It keeps this process's stepped clock,
/// which it reads from a page that both share, and which stands still once this process has gone. The game's clients
/// talk to it, as to the backend made last.
///
/// The child ends with this object. Should this process die instead, the child serves on for a short while, so that
/// the requests that were on their way are carried out as a real backend would, and then shuts down in order. Only one
/// child at a time holds a data folder: a new one waits until the last has let go of it. A program that makes one calls
/// `ServeIfAsked` first in its `main`, as the child is the same program.
class BackendProcess {
public:
    /// Throws if the child does not start.
    BackendProcess(const std::filesystem::path& dataFolder, backend::BackendOptions options);
    BackendProcess(const BackendProcess&) = delete;
    BackendProcess& operator=(const BackendProcess&) = delete;
    ~BackendProcess();

    const std::string& Url() const { return _url; }

    // As `LocalBackend`'s.
    void PatchDiscovery(const std::string& patch);
    void InjectFault(const std::string& pattern, backend::Fault fault, int times = backend::LocalBackend::Always);
    void ClearFaults();
    void SetLatency(std::chrono::milliseconds latency);
    void DropChatSockets();

    /// The file in the data folder that the child holds locked while it uses the folder.
    static std::filesystem::path LockFileIn(const std::filesystem::path& dataFolder);

    /// In the child, serves until the parent ends it or goes, and then ends the program. Elsewhere it does nothing.
    static void ServeIfAsked(int argc, char** argv);

private:
    void Order(const std::string& name, Json arguments = Json::object());
    void End();

    pid_t _child = -1;
    /// What the child reads its orders from, and what it answers on.
    int _orders = -1;
    int _answers = -1;
    std::int64_t* _time = nullptr;
    std::string _url;
};

} // namespace glimmer::test
