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

/// Reads the display number that the server writes once it listens, as many digits and a line's end.
int ReadDisplay(int from, const std::filesystem::path& log) {
    std::string digits;
    const auto deadline = std::chrono::steady_clock::now() + ServerWait;
    while (digits.empty() || digits.back() != '\n') {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd ready{.fd = from, .events = POLLIN, .revents = 0};
        char read = 0;
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) != 1 || ::read(from, &read, 1) != 1) {
            throw std::runtime_error(fmt::format("The X server did not start: see {}", log.string()));
        }
        digits += read;
    }
    return std::stoi(digits);
}

} // namespace

XServer::XServer() {
    if (!std::filesystem::exists(Server)) {
        throw std::runtime_error("This figure needs Xvfb");
    }
    // The server chooses a display that no other server holds, as other figures may run beside this one, and tells
    // which through a pipe.
    int told[2] = {-1, -1};
    if (pipe2(told, O_CLOEXEC) != 0) {
        throw std::runtime_error("The X server cannot be started");
    }
    std::string program = Server.string();
    std::string fd = std::to_string(told[1]);
    std::string screen = "0";
    std::string size = "1080x1920x24";
    char displayFlag[] = "-displayfd";
    char screenFlag[] = "-screen";
    char listenFlag[] = "-nolisten";
    char tcp[] = "tcp";
    char* argv[] = {program.data(), displayFlag, fd.data(), screenFlag, screen.data(),
                    size.data(),    listenFlag,  tcp,       nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::filesystem::path log = LogFile();
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    // Duplicated onto itself, the pipe's end loses its close-on-exec in the server alone.
    posix_spawn_file_actions_adddup2(&actions, told[1], told[1]);
    const int failed = posix_spawn(&_pid, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(told[1]);
    if (failed != 0) {
        close(told[0]);
        throw std::runtime_error("The X server cannot be started");
    }
    int display = 0;
    try {
        display = ReadDisplay(told[0], log);
    } catch (...) {
        close(told[0]);
        kill(_pid, SIGTERM);
        waitpid(_pid, nullptr, 0);
        throw;
    }
    close(told[0]);
    setenv("DISPLAY", fmt::format(":{}", display).c_str(), 1);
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
