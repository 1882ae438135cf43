/*
 * Runs a `TestBackend` in a second copy of this program and drives it over two pipes. The
 * constructor spawns the copy with its options as JSON in the arguments, and `ServeIfAsked` leads
 * the copy into `Serve`, whose first line back is the URL. From then on an order is one line of
 * JSON and is answered by one line, so the two sides stay in step only if the answer is read
 * before the next order is written. Time flows one way, from parent to child, through a shared
 * count of microseconds.
 */
#include "support/game/BackendProcess.h"

#include "common/Entropy.h"
#include "common/Json.h"
#include "engine/core/Clock.h"
#include "support/game/TestBackend.h"

#include <QCoreApplication>
#include <fmt/format.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <iostream>
#include <map>
#include <pthread.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace glimmer::test {
namespace {

using std::chrono::microseconds;
using std::chrono::system_clock;

constexpr char ServeMode[] = "--serve-test-backend";
constexpr char Done[] = "done";
constexpr char EndOrder[] = "End";
/// How long the child serves on once its parent has gone without ending it: long enough for what was on its way, and
/// for the slow work of a password or two.
constexpr auto Grace = std::chrono::seconds(2);

// The child's descriptors besides its standard ones: it answers on the first and reads the time from the second.
constexpr int AnswerDescriptor = 3;
// Both numbers must agree with the file actions that the parent spawns the child with.
constexpr int ClockDescriptor = 4;

// An atomic that used a lock would keep it in one process's own memory, where the other could not
// see it.
static_assert(std::atomic_ref<std::int64_t>::is_always_lock_free, "the time is shared between processes");

// Writes every key that `OptionsFrom` reads, as `at` throws on a missing one; an option added to
// one belongs in the other. `Serve` reads the data folder itself.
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

// Reads `errno`, so nothing that may change it can come between the failing call and this one.
void Check(bool succeeded, const char* what) {
    if (!succeeded) {
        throw std::runtime_error(fmt::format("{}: {}", what, std::strerror(errno)));
    }
}

/// False once the reader has gone. That costs this thread no SIGPIPE, whatever the process does with the signal.
bool WriteLine(int descriptor, const std::string& line) {
    sigset_t pipeSignal;
    sigset_t earlier;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    // While blocked, a SIGPIPE raised by the write stays pending on this thread instead of ending
    // the process.
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &earlier);
    const std::string text = line + '\n';
    bool isWritten = true;
    // A write may take only part of the text, so the next one goes on from there. An interrupted
    // one counts as zero bytes and is tried again.
    for (std::size_t written = 0; isWritten && written < text.size();) {
        const ssize_t count = write(descriptor, text.data() + written, text.size() - written);
        isWritten = count > 0 || (count < 0 && errno == EINTR);
        written += static_cast<std::size_t>(std::max<ssize_t>(count, 0));
    }
    // Takes the pending signal away before the earlier mask returns, which would otherwise deliver
    // it. The zero timeout keeps this from waiting if the process ignores SIGPIPE and none is
    // pending.
    if (!isWritten && errno == EPIPE) {
        const timespec now{};
        sigtimedwait(&pipeSignal, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &earlier, nullptr);
    return isWritten;
}

/// Empty once the other side has gone.
std::string ReadLine(int descriptor) {
    // Reads byte by byte, so that nothing after the line break is taken from the pipe and lost to
    // the next call. If the other side goes in mid-line, the part that came is returned.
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

/// Waits until no other backend process holds the data folder, and holds it until this process ends.
void HoldFolder(const std::filesystem::path& dataFolder) {
    std::filesystem::create_directories(dataFolder);
    const std::filesystem::path file = BackendProcess::LockFileIn(dataFolder);
    // The lock belongs to this descriptor, which stays open when the function returns. The kernel
    // releases it when the process ends, even by a crash.
    const int lock = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    Check(lock >= 0, "The backend's lock file cannot be opened");
    // Tries without waiting first, so that the message below appears only if there was a wait.
    if (flock(lock, LOCK_EX | LOCK_NB) == 0) {
        return;
    }
    const auto since = std::chrono::steady_clock::now();
    int locked = -1;
    do {
        locked = flock(lock, LOCK_EX);
    } while (locked != 0 && errno == EINTR);
    Check(locked == 0, "The backend's data folder cannot be locked");
    fmt::print(stderr, "The backend waited {:.1f} s for the last one to let go of {}\n",
               std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count(), dataFolder.string());
}

using Command = std::function<void(TestBackend&, const Json&)>;

// The names and keys must match what the `BackendProcess` methods of the same names send. The
// order to end is missing here because `Serve` handles it before looking here.
const std::map<std::string, Command, std::less<>>& Orders() {
    static const std::map<std::string, Command, std::less<>> orders{
        {"PatchDiscovery",
         [](TestBackend& backend, const Json& given) { backend.PatchDiscovery(given.at("patch").get<std::string>()); }},
        {"InjectFault",
         [](TestBackend& backend, const Json& given) {
             backend.InjectFault(given.at("pattern").get<std::string>(),
                                 static_cast<backend::Fault>(given.at("fault").get<int>()),
                                 given.at("times").get<int>());
         }},
        {"ClearFaults", [](TestBackend& backend, const Json&) { backend.ClearFaults(); }},
        {"SetLatency",
         [](TestBackend& backend, const Json& given) {
             backend.SetLatency(std::chrono::milliseconds(given.at("milliseconds").get<std::int64_t>()));
         }},
        {"DropChatSockets", [](TestBackend& backend, const Json&) { backend.DropChatSockets(); }},
    };
    return orders;
}

/// What a crash of the parent left on its way is carried out, as by a real backend that outlives its game.
void ServeOnForAWhile(TestBackend& backend) {
    // Taken first, so that the differences below cover this period alone. If requests go from 40
    // to 41 and answers from 38 to 41, it reports 3 answered, of which 1 came then.
    const std::uint64_t requests = backend.RequestsSeen();
    const std::uint64_t answers = backend.AnswersGiven();
    backend.ClearFaults(); // Serves what was stalled.
    std::this_thread::sleep_for(Grace);
    fmt::print(stderr, "After the game had gone, the backend answered {} requests, of which {} came then\n",
               backend.AnswersGiven() - answers, backend.RequestsSeen() - requests);
}

int Serve(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN); // Its games may go at any moment.
    const QCoreApplication application(argc, argv);
    void* page = mmap(nullptr, sizeof(std::int64_t), PROT_READ, MAP_SHARED, ClockDescriptor, 0);
    Check(page != MAP_FAILED, "The shared clock cannot be read");
    auto& time = *static_cast<std::int64_t*>(page);
    const Json given = ParseJson(argv[2]);
    const std::filesystem::path dataFolder = given.at("dataFolder").get<std::string>();
    // Comes before the backend is made, so that two of them never work in one folder at once.
    HoldFolder(dataFolder);
    // Each look at the time loads the shared count anew, so this clock moves only when the parent
    // publishes.
    TestBackend backend(dataFolder, OptionsFrom(given),
                        [&time] { return system_clock::time_point(microseconds(std::atomic_ref(time).load())); });
    // The parent's constructor blocks until this line arrives. If the parent has already gone,
    // there are no orders to wait for.
    if (!WriteLine(AnswerDescriptor, backend.Url())) {
        ServeOnForAWhile(backend);
        return EXIT_SUCCESS;
    }
    // The orders end with an order to end, or when the parent dies.
    for (std::string line; std::getline(std::cin, line);) {
        const Json order = ParseJson(line);
        const std::string name = order.at("order").get<std::string>();
        // Ends at once, without an answer and without the period of grace, as the parent is still
        // there and waits for this process to exit.
        if (name == EndOrder) {
            return EXIT_SUCCESS;
        }
        // An unknown name throws, which ends the child with a failure; the parent then reads an
        // empty answer and throws in turn.
        Orders().at(name)(backend, order);
        if (!WriteLine(AnswerDescriptor, Done)) {
            break;
        }
    }
    ServeOnForAWhile(backend);
    return EXIT_SUCCESS;
}

} // namespace

BackendProcess::BackendProcess(const std::filesystem::path& dataFolder, backend::BackendOptions options) {
    // Settled before the options become text, so that the child is given a seed that is not 0.
    // Setting the lowest bit turns a drawn 0 into 1 and a drawn 6 into 7.
    if (options.seed == 0) {
        options.seed = Entropy::Next() | 1; // As a `TestBackend` here would take it, so that a run can be replayed.
    }
    int orders[2] = {-1, -1};
    int answers[2] = {-1, -1};
    const int clock = memfd_create("backend clock", MFD_CLOEXEC);
    try {
        // Close-on-exec keeps the parent's ends out of the child. With its own copy of the writing
        // end of `orders`, the child would never see its input end when the parent dies.
        Check(pipe2(orders, O_CLOEXEC) == 0 && pipe2(answers, O_CLOEXEC) == 0, "No pipes to a backend process");
        // The new file is empty, and touching a mapped page beyond a file's end raises SIGBUS, so
        // it gets its size before it is mapped.
        Check(clock >= 0 && ftruncate(clock, sizeof(std::int64_t)) == 0, "No shared clock");
        void* page = mmap(nullptr, sizeof(std::int64_t), PROT_READ | PROT_WRITE, MAP_SHARED, clock, 0);
        Check(page != MAP_FAILED, "No shared clock");
        _time = static_cast<std::int64_t*>(page);
        const auto publish = [time = _time] {
            const auto now = std::chrono::duration_cast<microseconds>(Clock::DeviceUtc().time_since_epoch());
            std::atomic_ref(*time).store(now.count());
        };
        // Published once before the child exists, so that it never reads the zero that the page
        // starts with.
        publish();
        Clock::OnStep(publish);
        // From here on `End` closes these two. The other ends and the clock's descriptor are
        // closed below, on success and on failure alike.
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
        // `posix_spawn` returns its error instead of setting `errno`, where `Check` looks for it.
        errno = spawned;
        Check(spawned == 0, "The backend process cannot be started");
    } catch (...) {
        // A descriptor still at -1 only makes `close` fail. `End` is called by hand because a
        // constructor that throws gets no destructor call.
        for (const int descriptor : {orders[0], answers[1], clock}) {
            close(descriptor);
        }
        End();
        throw;
    }
    // If the parent kept its copy of the writing end of `answers`, the read below would never end
    // for a child that died. The mapping outlasts the clock's descriptor.
    for (const int descriptor : {orders[0], answers[1], clock}) {
        close(descriptor);
    }
    // Blocks until the child serves, which includes its wait for the folder's lock.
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

// Copes with a half-built object and with a second call, because each member is reset as it is
// given up. The clock's callback goes first, as it writes to the page that is unmapped last.
void BackendProcess::End() {
    Clock::OnStep({});
    if (_orders >= 0) {
        WriteLine(_orders, ToJsonText(Json{{"order", EndOrder}}));
        close(std::exchange(_orders, -1));
    }
    if (_child > 0) {
        int status = 0;
        // Waits for the child to exit, so its hold on the data folder is normally over when the
        // object is gone.
        waitpid(std::exchange(_child, -1), &status, 0);
    }
    if (_answers >= 0) {
        close(std::exchange(_answers, -1));
    }
    if (_time) {
        munmap(std::exchange(_time, nullptr), sizeof(std::int64_t));
    }
}

// Returns only when the child has carried the order out, so its effect is in place for the
// caller's next step.
void BackendProcess::Order(const std::string& name, Json arguments) {
    arguments["order"] = name;
    if (!WriteLine(_orders, ToJsonText(arguments)) || ReadLine(_answers) != Done) {
        throw std::runtime_error(fmt::format("The backend process did not carry out {}", name));
    }
}

void BackendProcess::PatchDiscovery(const std::string& patch) {
    Order("PatchDiscovery", {{"patch", patch}});
}

void BackendProcess::InjectFault(const std::string& pattern, backend::Fault fault, int times) {
    Order("InjectFault", {{"pattern", pattern}, {"fault", static_cast<int>(fault)}, {"times", times}});
}

void BackendProcess::ClearFaults() {
    Order("ClearFaults");
}

void BackendProcess::SetLatency(std::chrono::milliseconds latency) {
    Order("SetLatency", {{"milliseconds", latency.count()}});
}

void BackendProcess::DropChatSockets() {
    Order("DropChatSockets");
}

std::filesystem::path BackendProcess::LockFileIn(const std::filesystem::path& dataFolder) {
    return dataFolder / "backend.lock";
}

void BackendProcess::ServeIfAsked(int argc, char** argv) {
    // Three arguments are the program, the mode and the options. Exiting here keeps the child from
    // going on into the caller's `main`.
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
