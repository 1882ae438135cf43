#include "common/Entropy.h"
#include "engine/Engine.h"
#include "soak/Monkey.h"
#include "support/Finger.h"

#include <fmt/ranges.h>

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

bool Soak(const Options& options) {
    const Engine engine(Engine::Display::Offscreen);
    Sandbox sandbox;
    Entropy::MakePredictable(options.Seed);
    Monkey monkey(sandbox, options);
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
