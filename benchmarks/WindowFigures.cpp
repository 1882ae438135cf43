#include "Figure.h"

#include "support/Sandbox.h"

#include <fmt/format.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace glimmer::bench {
namespace {

using namespace std::chrono_literals;

/// Long enough for a first start to reach the tutorial's first dialog, and for its animations to have ended.
constexpr auto Settling = 25s;
constexpr auto Watching = 20s;
constexpr auto ServerWait = 10s;

/// Where the X server and the game write what they log, kept out of the figures' own output.
std::filesystem::path LogFile() {
    return std::filesystem::temp_directory_path() / fmt::format("glimmerhop-window-figure-{}.log", getpid());
}

/// A child process that is stopped when this goes. What it writes goes to `LogFile()`.
class Child {
public:
    Child(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
        std::vector<char*> argv;
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (const std::string& entry : environment) {
            envp.push_back(const_cast<char*>(entry.c_str()));
        }
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string log = LogFile().string();
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        const int failed = posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (failed != 0) {
            throw std::runtime_error(fmt::format("{} cannot be started", arguments[0]));
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() {
        kill(_pid, SIGTERM);
        waitpid(_pid, nullptr, 0);
    }

    pid_t Pid() const { return _pid; }
    bool IsRunning() const { return waitpid(_pid, nullptr, WNOHANG) == 0; }

    /// The processor time the process has taken so far, in seconds.
    double ProcessorSeconds() const {
        std::ifstream file(fmt::format("/proc/{}/stat", _pid));
        std::string line;
        std::getline(file, line);
        // The name in parentheses may hold spaces; the fields after it are counted from its end.
        std::istringstream fields(line.substr(line.rfind(')') + 2));
        std::string field;
        unsigned long long user = 0;
        unsigned long long system = 0;
        for (int index = 3; index <= 15 && fields >> field; ++index) {
            if (index == 14) {
                user = std::stoull(field);
            } else if (index == 15) {
                system = std::stoull(field);
            }
        }
        return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }

private:
    pid_t _pid = 0;
};

std::filesystem::path Beside(const char* program) {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / program;
}

/// The environment of this process, less what keeps the game off screen, with a display of its own.
std::vector<std::string> WindowEnvironment(int display) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view text = *entry;
        if (!text.starts_with("QT_QPA_PLATFORM=") && !text.starts_with("QT_QUICK_BACKEND=") &&
            !text.starts_with("DISPLAY=") && !text.starts_with("WAYLAND_DISPLAY=")) {
            environment.emplace_back(text);
        }
    }
    environment.push_back(fmt::format("DISPLAY=:{}", display));
    return environment;
}

} // namespace

/// The game in a real window on an X server without a graphics card, as on a machine whose OpenGL is drawn by the
/// processor, idle on the tutorial's first dialog.
GLIMMER_FIGURE(window_idle_cpu_percent) {
    const std::filesystem::path server = "/usr/bin/Xvfb";
    if (!std::filesystem::exists(server)) {
        throw std::runtime_error("This figure needs Xvfb");
    }
    const int display = 90 + static_cast<int>(getpid() % 9);
    const std::string socket = fmt::format("/tmp/.X11-unix/X{}", display);
    const Child xserver(
        {server.string(), fmt::format(":{}", display), "-screen", "0", "1080x1920x24", "-nolisten", "tcp"},
        WindowEnvironment(display));
    const auto deadline = std::chrono::steady_clock::now() + ServerWait;
    while (!std::filesystem::exists(socket) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(100ms);
    }
    if (!std::filesystem::exists(socket)) {
        throw std::runtime_error(fmt::format("The X server did not start: see {}", LogFile().string()));
    }

    const test::Sandbox sandbox;
    const Child game({Beside("glimmerhop").string(), "--data-dir", sandbox.Folder().string()},
                     WindowEnvironment(display));
    std::this_thread::sleep_for(Settling);
    if (!game.IsRunning()) {
        throw std::runtime_error(fmt::format("The game ended before it was watched: see {}", LogFile().string()));
    }
    const double before = game.ProcessorSeconds();
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(Watching);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const double figure = 100.0 * (game.ProcessorSeconds() - before) / elapsed.count();
    std::error_code ignored;
    std::filesystem::remove(LogFile(), ignored);
    return figure;
}

} // namespace glimmer::bench
