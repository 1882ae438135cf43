#pragma once

#include "backend/LocalBackend.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <sys/types.h>

namespace glimmer::test {

/// A `TestBackend` in a child process, as the real game's backend runs, so that a measure of this process leaves the
/// backend's memory out. It keeps this process's stepped clock, which it reads from a page that both share. The game's
/// clients talk to it, as to the backend made last. The child ends with it, or with this process. A program that makes
/// one calls `ServeIfAsked` first in its `main`, as the child is the same program.
class BackendProcess {
public:
    /// Throws if the child does not start.
    BackendProcess(const std::filesystem::path& dataFolder, const backend::BackendOptions& options);
    BackendProcess(const BackendProcess&) = delete;
    BackendProcess& operator=(const BackendProcess&) = delete;
    ~BackendProcess();

    const std::string& Url() const { return _url; }
    void PatchDiscovery(const std::string& patch);

    /// In the child, serves until the parent goes, and then ends the program. Elsewhere it does nothing.
    static void ServeIfAsked(int argc, char** argv);

private:
    void End();

    pid_t _child = -1;
    /// What the child reads its orders from, and what it answers on.
    int _orders = -1;
    int _answers = -1;
    std::int64_t* _time = nullptr;
    std::string _url;
};

} // namespace glimmer::test
