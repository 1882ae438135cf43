#include "common/Entropy.h"
#include "engine/Engine.h"
#include "soak/Monkey.h"
#include "support/Finger.h"

#include <fmt/ranges.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace glimmer::test {
namespace {

struct Options : MonkeyOptions {
    int Taps = 5000;
    std::string Picture;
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

bool Soak(const Options& options) {
    const Engine engine(Engine::Display::Offscreen);
    Sandbox sandbox;
    Entropy::MakePredictable(options.Seed);
    Monkey monkey(sandbox, options);
    running = &monkey;
    ReportCrashes();
    bool passed = true;
    try {
        monkey.Play(options.Taps);
    } catch (const std::exception& error) {
        passed = false;
        fmt::print("{}\nFAILED: {}\nThe screen reads:\n{}", fmt::join(monkey.Trail(), "\n"), error.what(),
                   VisibleText());
    }
    if (!options.Picture.empty()) {
        SavePicture(options.Picture);
    }
    fmt::print("Reached: {}\nSeed {} {} (run {:016x})\n", fmt::join(monkey.Reached(), " "), options.Seed,
               passed ? "passed" : "failed", monkey.Fingerprint());
    // The leak check at exit ends the process without flushing it.
    std::fflush(stdout);
    running = nullptr;
    return passed;
}

} // namespace
} // namespace glimmer::test

int main(int argc, char** argv) {
    glimmer::test::Options options;
    try {
        options = glimmer::test::ReadOptions({argv + 1, argv + argc});
    } catch (const std::logic_error&) {
        fmt::print(stderr, "usage: scripts/soak [--sanitize] --seed N --taps N [--experiments] [--newcomer] "
                           "[--verbose] [--picture FILE]\n");
        return 2;
    }
    return glimmer::test::Soak(options) ? EXIT_SUCCESS : EXIT_FAILURE;
}
