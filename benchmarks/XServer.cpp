#include "XServer.h"

#include <fmt/format.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace glimmer::bench {
namespace {

using namespace std::chrono_literals;

constexpr auto ServerWait = 10s;
const std::filesystem::path Server = "/usr/bin/Xvfb";

/// Where the X server writes what it logs, kept out of the figures' own output.
std::filesystem::path LogFile() {
    return std::filesystem::temp_directory_path() / fmt::format("glimmerhop-x-server-{}.log", getpid());
}

/// The display number that the server writes once it listens, or nothing if it has not within `ServerWait`.
std::string ReadDisplay(int from) {
    const auto deadline = std::chrono::steady_clock::now() + ServerWait;
    std::string read;
    while (read.find('\n') == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd ready{.fd = from, .events = POLLIN, .revents = 0};
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            return {};
        }
        char buffer[16];
        const ssize_t count = ::read(from, buffer, sizeof buffer);
        if (count <= 0) {
            return {}; // the server ended without listening
        }
        read.append(buffer, static_cast<std::size_t>(count));
    }
    read.resize(read.find('\n'));
    return read;
}

} // namespace

XServer::XServer() {
    if (!std::filesystem::exists(Server)) {
        throw std::runtime_error("This figure needs Xvfb");
    }
    // The server takes the first display that is free and says which: a number of our own choosing could be one that
    // another figure's server holds, and this figure's windows would go to that server and die with it.
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        throw std::runtime_error("The X server cannot be started");
    }
    constexpr int ServersDisplayFd = 3;
    std::string program = Server.string();
    std::string displayFd = std::to_string(ServersDisplayFd);
    std::string screen = "0";
    std::string size = "1080x1920x24";
    char displayFdFlag[] = "-displayfd";
    char screenFlag[] = "-screen";
    char listenFlag[] = "-nolisten";
    char tcp[] = "tcp";
    char* argv[] = {program.data(), displayFdFlag, displayFd.data(), screenFlag, screen.data(), size.data(),
                    listenFlag,     tcp,           nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = LogFile().string();
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], ServersDisplayFd); // the copy is not closed on exec
    const int failed = posix_spawn(&_pid, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    if (failed != 0) {
        close(ends[0]);
        throw std::runtime_error("The X server cannot be started");
    }
    const std::string display = ReadDisplay(ends[0]);
    close(ends[0]);
    if (display.empty()) {
        kill(_pid, SIGTERM);
        waitpid(_pid, nullptr, 0);
        throw std::runtime_error(fmt::format("The X server did not start: see {}", log));
    }
    setenv("DISPLAY", (":" + display).c_str(), 1);
    for (const char* offScreen : {"QT_QPA_PLATFORM", "QT_QUICK_BACKEND", "WAYLAND_DISPLAY"}) {
        unsetenv(offScreen);
    }
}

XServer::~XServer() {
    kill(_pid, SIGTERM);
    waitpid(_pid, nullptr, 0);
    std::error_code ignored;
    std::filesystem::remove(LogFile(), ignored);
}

} // namespace glimmer::bench
