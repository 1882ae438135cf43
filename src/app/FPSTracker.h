#pragma once

#include <cstdint>
#include <limits>
#include <optional>

namespace glimmer {

/// Samples the frame rate four times a second, and reports each minute's average and minimum.
class FPSTracker {
public:
    /// Starts the first sample and the first minute. The first `Update` does it by itself.
    void Init();
    void Update();
    /// Needs a closed minute.
    void Report() const;

    // Of the last closed minute.
    std::optional<float> MinuteFPSAverage;
    std::optional<float> MinuteFPSMin;

private:
    struct Minute {
        double Start = 0;
        float Sum = 0;
        int Samples = 0;
        float Minimum = std::numeric_limits<float>::max();
    };

    bool _hasInit = false;
    double _lastRefreshTime = 0;
    std::int64_t _lastRefreshFrame = 0;
    Minute _minute;
};

} // namespace glimmer
