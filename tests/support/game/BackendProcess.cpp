#include "support/game/BackendProcess.h"

#include "common/Json.h"
#include "engine/core/Clock.h"
#include "support/game/TestBackend.h"

#include <QCoreApplication>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace glimmer::test {
namespace {

using std::chrono::microseconds;
using std::chrono::system_clock;

constexpr char ServeMode[] = "--serve-test-backend";
constexpr char Done[] = "done";

// The child's descriptors besides its standard ones: it answers on the first and reads the time from the second.
constexpr int AnswerDescriptor = 3;
constexpr int ClockDescriptor = 4;

static_assert(std::atomic_ref<std::int64_t>::is_always_lock_free, "the time is shared between processes");

Json ToJson(const std::filesystem::path& dataFolder, const backend::BackendOptions& options) {
    return {
        {"dataFolder", dataFolder.string()},
        {"contentFolder", options.contentFolder.string()},
        {"configFolder", options.configFolder.string()},
        {"address", options.address},
        {"port", options.port},
        {"dev", options.dev},
        {"settingsPatch", options.settingsPatch},
        {"discoveryPatch", options.discoveryPatch},
        {"seed", options.seed},
    };
}

backend::BackendOptions OptionsFrom(const Json& json) {
    backend::BackendOptions options;
    options.contentFolder = json.at("contentFolder").get<std::string>();
    options.configFolder = json.at("configFolder").get<std::string>();
    options.address = json.at("address").get<std::string>();
    options.port = json.at("port").get<std::uint16_t>();
    options.dev = json.at("dev").get<bool>();
    options.settingsPatch = json.at("settingsPatch").get<std::string>();
    options.discoveryPatch = json.at("discoveryPatch").get<std::string>();
    options.seed = json.at("seed").get<std::uint32_t>();
    return options;
}

void Check(bool succeeded, const char* what) {
    if (!succeeded) {
        throw std::runtime_error(fmt::format("{}: {}", what, std::strerror(errno)));
    }
}

void WriteLine(int descriptor, const std::string& line) {
    const std::string text = line + '\n';
    for (std::size_t written = 0; written < text.size();) {
        const ssize_t count = write(descriptor, text.data() + written, text.size() - written);
        Check(count > 0 || errno == EINTR, "The backend process cannot be written to");
        written += static_cast<std::size_t>(std::max<ssize_t>(count, 0));
    }
}

/// Empty once the other side has gone.
std::string ReadLine(int descriptor) {
    std::string line;
    for (char next = 0;;) {
        const ssize_t count = read(descriptor, &next, 1);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0 || next == '\n') {
            return line;
        }
        line += next;
    }
}

int Serve(int argc, char** argv) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const QCoreApplication application(argc, argv);
    void* page = mmap(nullptr, sizeof(std::int64_t), PROT_READ, MAP_SHARED, ClockDescriptor, 0);
    Check(page != MAP_FAILED, "The shared clock cannot be read");
    auto& time = *static_cast<std::int64_t*>(page);
    const Json given = ParseJson(argv[2]);
    TestBackend backend(given.at("dataFolder").get<std::string>(), OptionsFrom(given),
                        [&time] { return system_clock::time_point(microseconds(std::atomic_ref(time).load())); });
    WriteLine(AnswerDescriptor, backend.Url());
    // The orders end when the parent closes them or dies.
    for (std::string order; std::getline(std::cin, order);) {
        backend.PatchDiscovery(ParseJson(order).at("PatchDiscovery").get<std::string>());
        WriteLine(AnswerDescriptor, Done);
    }
    return EXIT_SUCCESS;
}

} // namespace

BackendProcess::BackendProcess(const std::filesystem::path& dataFolder, const backend::BackendOptions& options) {
    int orders[2] = {-1, -1};
    int answers[2] = {-1, -1};
    const int clock = memfd_create("backend clock", MFD_CLOEXEC);
    try {
        Check(pipe2(orders, O_CLOEXEC) == 0 && pipe2(answers, O_CLOEXEC) == 0, "No pipes to a backend process");
        Check(clock >= 0 && ftruncate(clock, sizeof(std::int64_t)) == 0, "No shared clock");
        void* page = mmap(nullptr, sizeof(std::int64_t), PROT_READ | PROT_WRITE, MAP_SHARED, clock, 0);
        Check(page != MAP_FAILED, "No shared clock");
        _time = static_cast<std::int64_t*>(page);
        const auto publish = [time = _time] {
            const auto now = std::chrono::duration_cast<microseconds>(Clock::DeviceUtc().time_since_epoch());
            std::atomic_ref(*time).store(now.count());
        };
        publish();
        Clock::OnStep(publish);
        _orders = orders[1];
        _answers = answers[0];

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, orders[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO); // Its log stays out of our output.
        posix_spawn_file_actions_adddup2(&actions, answers[1], AnswerDescriptor);
        posix_spawn_file_actions_adddup2(&actions, clock, ClockDescriptor);
        std::string program = "/proc/self/exe";
        std::string mode = ServeMode;
        std::string given = ToJsonText(ToJson(dataFolder, options));
        char* arguments[] = {program.data(), mode.data(), given.data(), nullptr};
        const int spawned = posix_spawn(&_child, program.c_str(), &actions, nullptr, arguments, environ);
        posix_spawn_file_actions_destroy(&actions);
        errno = spawned;
        Check(spawned == 0, "The backend process cannot be started");
    } catch (...) {
        for (const int descriptor : {orders[0], answers[1], clock}) {
            close(descriptor);
        }
        End();
        throw;
    }
    for (const int descriptor : {orders[0], answers[1], clock}) {
        close(descriptor);
    }
    _url = ReadLine(_answers);
    if (_url.empty()) {
        End();
        throw std::runtime_error("The backend process did not start");
    }
    UseServicesAt(_url);
}

BackendProcess::~BackendProcess() {
    End();
}

void BackendProcess::End() {
    Clock::OnStep({});
    if (_orders >= 0) {
        close(std::exchange(_orders, -1));
    }
    if (_child > 0) {
        int status = 0;
        waitpid(std::exchange(_child, -1), &status, 0);
    }
    if (_answers >= 0) {
        close(std::exchange(_answers, -1));
    }
    if (_time) {
        munmap(std::exchange(_time, nullptr), sizeof(std::int64_t));
    }
}

void BackendProcess::PatchDiscovery(const std::string& patch) {
    WriteLine(_orders, ToJsonText(Json{{"PatchDiscovery", patch}}));
    if (ReadLine(_answers) != Done) {
        throw std::runtime_error("The backend process did not take the patch");
    }
}

void BackendProcess::ServeIfAsked(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == ServeMode) {
        try {
            std::exit(Serve(argc, argv));
        } catch (const std::exception& error) {
            std::cerr << "The backend process failed: " << error.what() << '\n';
            std::exit(EXIT_FAILURE);
        }
    }
}

} // namespace glimmer::test
