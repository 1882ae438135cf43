/*
 * Runs glimmerhop-backend as a child process and reads its memory and its time on a core from
 * /proc. The constructor writes the settings, starts the program and waits for its first log line,
 * from which the port comes. The measuring methods look the process up by its id at each call, so
 * they work only while it runs: after Kill() they throw.
 */
#include "SeparateBackend.h"

#include "BackendTest.h"
#include "RawHttp.h"

#include "backend/LocalBackend.h"

#include <QCoreApplication>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>

namespace glimmer::test {
namespace {

namespace fs = std::filesystem;
constexpr int StartMilliseconds = 20'000;
/// How much of the backend's log a failing test shows.
constexpr std::size_t LogTailBytes = 16 << 10;

} // namespace

SeparateBackend::SeparateBackend(const fs::path& folder, const nlohmann::json& settings)
    : _process(std::make_unique<QProcess>()), _log(folder / "backend.log") {
    const fs::path config = folder / "config";
    fs::create_directories(config);
    for (const char* name :
         {"development.json", "discovery.json", "events.json", "leagues.json", "rewarded.json", "teams.json"}) {
        fs::copy_file(backend::BackendOptions::DefaultConfigFolder() / name, config / name,
                      fs::copy_options::overwrite_existing);
    }
    nlohmann::json backendSettings =
        nlohmann::json::parse(ReadFile(backend::BackendOptions::DefaultConfigFolder() / "backend.json"));
    // A merge patch goes into objects key by key: {"Web": {"MaxConnectionsPerAddress": 3}} changes
    // that one figure and leaves the rest of Web. A null removes its key, and an array is replaced
    // whole.
    backendSettings.merge_patch(settings);
    std::ofstream(config / "backend.json") << backendSettings.dump();

    const auto text = [](const fs::path& path) { return QString::fromStdString(path.string()); };
    _process->setProgram(QCoreApplication::applicationDirPath() + "/glimmerhop-backend");
    // Port 0 lets the system choose a free one, so that backends can run side by side.
    _process->setArguments({"--port", "0", "--data-dir", text(folder / "data"), "--config-dir", text(config),
                            "--content-dir", text(folder / "content")});
    // What it logs goes to a file, which a failing test shows, rather than to a pipe that nobody drains and that
    // would stall it once full.
    _process->setStandardOutputFile(text(_log));
    _process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    _process->start();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(StartMilliseconds);
    std::string line;
    // Each round waits up to 10 ms for the process to end, so a program that exits early ends the
    // loop before the deadline. Only a whole line counts, since a port could be read half written.
    while (!_process->waitForFinished(10) && std::chrono::steady_clock::now() < deadline) {
        line = ReadFile(_log);
        if (line.find('\n') != std::string::npos) {
            break;
        }
    }
    line = line.substr(0, line.find('\n'));
    // When this throws, the destructor below does not run; the QProcess member's own destructor
    // kills the child.
    if (!line.starts_with("Listening on ")) {
        throw std::runtime_error("glimmerhop-backend did not start: " + ReadFile(_log));
    }
    _port = PortOf(line);
}

SeparateBackend::~SeparateBackend() {
    _process->terminate();
    // After Kill() the process is already gone: this wait returns false at once, and the kill has
    // nothing left to end.
    if (!_process->waitForFinished(StartMilliseconds)) {
        _process->kill();
        _process->waitForFinished();
    }
    if (testing::Test::HasFailure()) {
        const std::string log = ReadFile(_log);
        std::cerr << "The backend logged, last:\n"
                  << log.substr(log.size() - std::min<std::size_t>(log.size(), LogTailBytes));
    }
}

void SeparateBackend::Kill() {
    _process->kill();
    _process->waitForFinished();
}

std::int64_t SeparateBackend::ResidentBytes() const {
    return StatusBytes("VmRSS:");
}

std::int64_t SeparateBackend::AnonymousResidentBytes() const {
    return StatusBytes("RssAnon:");
}

std::int64_t SeparateBackend::StatusBytes(std::string_view key) const {
    std::ifstream status("/proc/" + std::to_string(_process->processId()) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(key)) {
            // From "VmRSS:  1234 kB" the number is read past the spaces and up to the unit: 1234 *
            // 1024 = 1,263,616 bytes.
            return std::stoll(line.substr(key.size())) * 1024;
        }
    }
    throw std::runtime_error("The backend's memory cannot be read");
}

std::chrono::nanoseconds SeparateBackend::ServingTime() const {
    // The thread is named "backend"; the first figure of its schedule is its time on a core in nanoseconds.
    const std::filesystem::path tasks = "/proc/" + std::to_string(_process->processId()) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks)) {
        std::ifstream name(task.path() / "comm");
        std::string comm;
        std::int64_t onCore = 0;
        // A thread that ends during the walk has files that no longer open, and is passed over.
        if (std::getline(name, comm) && comm == "backend" && std::ifstream(task.path() / "schedstat") >> onCore) {
            return std::chrono::nanoseconds(onCore);
        }
    }
    throw std::runtime_error("The backend's serving thread cannot be found");
}

} // namespace glimmer::test
