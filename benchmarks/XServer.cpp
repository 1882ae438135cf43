#include "XServer.h"

#include <fmt/format.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

#include <fcntl.h>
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

} // namespace

XServer::XServer() {
    if (!std::filesystem::exists(Server)) {
        throw std::runtime_error("This figure needs Xvfb");
    }
    const int display = 90 + static_cast<int>(getpid() % 9);
    const std::string name = fmt::format(":{}", display);
    const std::string socket = fmt::format("/tmp/.X11-unix/X{}", display);
    std::string program = Server.string();
    std::string screen = "0";
    std::string size = "1080x1920x24";
    char screenFlag[] = "-screen";
    char listenFlag[] = "-nolisten";
    char tcp[] = "tcp";
    char* argv[] = {
        program.data(), const_cast<char*>(name.c_str()), screenFlag, screen.data(), size.data(), listenFlag, tcp,
        nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = LogFile().string();
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const int failed = posix_spawn(&_pid, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        throw std::runtime_error("The X server cannot be started");
    }
    const auto deadline = std::chrono::steady_clock::now() + ServerWait;
    while (!std::filesystem::exists(socket) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(100ms);
    }
    if (!std::filesystem::exists(socket)) {
        throw std::runtime_error(fmt::format("The X server did not start: see {}", log));
    }
    setenv("DISPLAY", name.c_str(), 1);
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
