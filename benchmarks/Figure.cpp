/*
 * Holds the registry that the figure macros fill and the clocks and median that the figures
 * measure with.
 */
#include "Figure.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

namespace glimmer::bench {

std::map<std::string, Figure>& Figures() {
    // Built on the first call, because figures register from static initialisers of other source
    // files, whose order is not fixed.
    static std::map<std::string, Figure> figures;
    return figures;
}

double Milliseconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double ThreadMilliseconds(const std::function<void()>& work) {
    const auto now = [] {
        timespec used{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
        return static_cast<double>(used.tv_sec) * 1e3 + static_cast<double>(used.tv_nsec) / 1e6;
    };
    const double start = now();
    work();
    return now() - start;
}

double Median(int sampleCount, const std::function<double()>& sample) {
    std::vector<double> samples(sampleCount);
    std::ranges::generate(samples, sample);
    std::ranges::sort(samples);
    // An even count gives the upper of the two middle values: index 2 of four. No samples make
    // `at` throw.
    return samples.at(samples.size() / 2);
}

} // namespace glimmer::bench
