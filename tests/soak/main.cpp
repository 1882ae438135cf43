#include "base/GameConstants.h"
#include "common/Entropy.h"
#include "common/GameFile.h"
#include "common/Json.h"
#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/Paths.h"
#include "services/account/LocalUserAccountState.h"
#include "services/account/StorageDrivers.h"
#include "simulation/SaveFiles.h"
#include "soak/Monkey.h"
#include "support/Finger.h"

#include <fmt/chrono.h>
#include <fmt/ranges.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>

namespace glimmer::test {
namespace {

using std::chrono::system_clock;

struct Options : MonkeyOptions {
    int Taps = 5000;
    std::string Picture;
    /// Holds the device and the backend from one run to the next, in place of a scratch folder.
    std::filesystem::path Folder;
    /// Plays in a window on the display, drawn in every frame as a player's is, rather than off the screen.
    bool Window = false;
};

Options ReadOptions(const std::vector<std::string>& words) {
    Options options;
    for (std::size_t index = 0; index < words.size(); ++index) {
        if (words[index] == "--seed") {
            options.Seed = static_cast<std::uint32_t>(std::stoul(words.at(++index)));
        } else if (words[index] == "--taps") {
            options.Taps = std::stoi(words.at(++index));
        } else if (words[index] == "--picture") {
            options.Picture = words.at(++index);
        } else if (words[index] == "--experiments") {
            options.Experiments = true;
        } else if (words[index] == "--newcomer") {
            options.Newcomer = true;
        } else if (words[index] == "--verbose") {
            options.Verbose = true;
        } else if (words[index] == "--latency") {
            options.Latency = std::chrono::milliseconds(std::stoi(words.at(++index)));
        } else if (words[index] == "--own-backend") {
            options.OwnBackend = true;
        } else if (words[index] == "--folder") {
            options.Folder = words.at(++index);
        } else if (words[index] == "--window") {
            options.Window = true;
        } else {
            throw std::invalid_argument(words[index]);
        }
    }
    return options;
}

const Monkey* running = nullptr;

// Printing is not safe in a signal handler, but after a crash it is worth the try: it tells where the monkey was.
void ReportCrash(int number) {
    if (running) {
        fmt::print("{}\nCRASHED with signal {}\nReached: {}\n", fmt::join(running->Trail(), "\n"), number,
                   fmt::join(running->Reached(), " "));
        std::fflush(stdout);
    }
    std::signal(number, SIG_DFL);
    std::raise(number);
}

// The sanitizers' own handlers, where there are any, report better.
void ReportCrashes() {
    for (const int number : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        struct sigaction current{};
        if (sigaction(number, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
            std::signal(number, ReportCrash);
        }
    }
}

/// Where the game driver keeps its first device.
std::filesystem::path DeviceIn(const std::filesystem::path& folder) {
    return folder / "devices" / "phone";
}

/// The file in which a run leaves the stepped date, for the next run on the same folder.
std::filesystem::path DateFileIn(const std::filesystem::path& folder) {
    return folder / "date";
}

/// When the device's current player was saved last. What cannot be read is left to the game's own start-up.
std::optional<system_clock::time_point> LastSaveOn(const std::filesystem::path& device) {
    try {
        Paths::SetDataFolder(device);
        const LocalUserAccountState identity = LocalUserAccountState::Parse(
            ParseJson(GameFile::ReadAllText(PersistentDataPathStorageDriver::IdentityFile())));
        const auto player = identity.ActiveGameAccounts.find(GameConstants::AppId);
        const std::optional<game::SaveState> save =
            player == identity.ActiveGameAccounts.end() ? std::nullopt : SaveFiles::Read(player->second);
        if (save && save->has_last_modified()) {
            return system_clock::time_point(std::chrono::duration_cast<system_clock::duration>(
                std::chrono::seconds(save->last_modified().seconds()) +
                std::chrono::nanoseconds(save->last_modified().nanos())));
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

/// A run that carries on starts a while after the latest of the date that the last run reached and the time of the
/// save it left, as a player comes back to a game that stopped, so that neither the game nor the backend sees time
/// go back.
system_clock::time_point DateToCarryOnFrom(const std::filesystem::path& folder, std::uint32_t seed) {
    system_clock::time_point date = Sandbox::StartDate;
    if (std::ifstream file(DateFileIn(folder)); file) {
        std::int64_t microseconds = 0;
        if (file >> microseconds) {
            date = std::max(date, system_clock::time_point(std::chrono::microseconds(microseconds)));
        }
    }
    date = std::max(date, LastSaveOn(DeviceIn(folder)).value_or(date));
    using namespace std::chrono_literals;
    return date + Dice(seed).Pick(std::array<system_clock::duration, 4>{1min, 10min, 3h, 26h});
}

/// Writes the stepped date down whenever it moves on, from a thread of its own, so that it is on disk however the
/// process ends.
class DateKeeper {
public:
    explicit DateKeeper(std::filesystem::path file)
        : _thread([file = std::move(file)](const std::stop_token& stop) {
              std::int64_t written = 0;
              std::filesystem::path draft = file;
              draft += ".new";
              while (!stop.stop_requested()) {
                  const std::int64_t now =
                      std::chrono::duration_cast<std::chrono::microseconds>(Clock::DeviceUtc().time_since_epoch())
                          .count();
                  if (now != written) {
                      std::ofstream(draft, std::ios::trunc) << now << "\n";
                      std::error_code ignored;
                      std::filesystem::rename(draft, file, ignored);
                      written = now;
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
              }
          }) {}

private:
    std::jthread _thread;
};

/// The command that plays the same path up to the failure again, and what it needs to.
std::string HowToSeeItAgain(const Options& options, int taps) {
    std::string command = fmt::format("scripts/soak --seed {} --taps {}", options.Seed, taps + 1);
    for (const auto& [chosen, word] :
         {std::pair{options.Experiments, "--experiments"}, std::pair{options.Newcomer, "--newcomer"},
          std::pair{options.OwnBackend, "--own-backend"}, std::pair{options.Window, "--window"}}) {
        if (chosen) {
            command += fmt::format(" {}", word);
        }
    }
    if (options.Latency.count() > 0) {
        command += fmt::format(" --latency {}", options.Latency.count());
    }
    std::string advice = fmt::format("To see it again: {} --verbose\n", command);
    if (!options.Folder.empty()) {
        advice += fmt::format("with --folder and a copy of {} as it was before this run, which carried it on.\n",
                              options.Folder.string());
    }
    if (options.Latency.count() > 0 || options.OwnBackend) {
        advice += "Its backend answered in real time, so the same path needs a machine as quiet as this one was.\n";
    }
    return advice;
}

bool Soak(Options options) {
    const Options asked = options;
    const Engine engine(options.Window ? Engine::Display::Window : Engine::Display::Offscreen);
    std::optional<Sandbox> sandbox;
    std::optional<DateKeeper> dateKeeper;
    if (options.Folder.empty()) {
        sandbox.emplace();
    } else {
        const bool hasDevice = std::filesystem::exists(DeviceIn(options.Folder));
        sandbox.emplace(options.Folder);
        if (hasDevice || std::filesystem::exists(DateFileIn(options.Folder))) {
            const system_clock::time_point date = DateToCarryOnFrom(options.Folder, options.Seed);
            Clock::UseStepped(date);
            fmt::print("Carries on in {} at {:%F %T} UTC\n", options.Folder.string(),
                       std::chrono::floor<std::chrono::seconds>(date));
            std::fflush(stdout);
        }
        // The player is as the last run left it: nothing is given to it and no tutorial is skipped.
        options.Newcomer = options.Newcomer || hasDevice;
        dateKeeper.emplace(DateFileIn(options.Folder));
    }
    Entropy::MakePredictable(options.Seed);
    Monkey monkey(*sandbox, options);
    running = &monkey;
    ReportCrashes();
    bool passed = true;
    try {
        monkey.Play(options.Taps);
    } catch (const std::exception& error) {
        passed = false;
        fmt::print("{}\nFAILED: {}\nThe screen reads:\n{}", fmt::join(monkey.Trail(), "\n"), error.what(),
                   VisibleText());
        fmt::print("{}", HowToSeeItAgain(asked, monkey.Taps()));
    }
    if (!options.Picture.empty()) {
        SavePicture(options.Picture);
    }
    fmt::print("Reached: {}\nDuels seen at their end: {}\nSeed {} {} (run {:016x})\n", fmt::join(monkey.Reached(), " "),
               monkey.DuelsEnded(), options.Seed, passed ? "passed" : "failed", monkey.Fingerprint());
    // The leak check at exit ends the process without flushing it.
    std::fflush(stdout);
    running = nullptr;
    return passed;
}

} // namespace
} // namespace glimmer::test

int main(int argc, char** argv) {
    glimmer::test::BackendProcess::ServeIfAsked(argc, argv);
    glimmer::test::Options options;
    try {
        options = glimmer::test::ReadOptions({argv + 1, argv + argc});
    } catch (const std::logic_error&) {
        fmt::print(stderr, "usage: scripts/soak [--sanitize] --seed N --taps N [--experiments] [--newcomer] "
                           "[--verbose] [--picture FILE] [--folder DIR] [--own-backend] [--latency MS] [--window]\n");
        return 2;
    }
    return glimmer::test::Soak(options) ? EXIT_SUCCESS : EXIT_FAILURE;
}
