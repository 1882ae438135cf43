/*
 * Renders the notes of a recipe into one track of samples. Every note is computed sample by
 * sample, from an oscillator or filtered noise shaped by a loudness curve, and added to what the
 * track already holds. Positions wrap round the track's end, which is how a loop carries its
 * ringing notes over to its start. The finished sum is squeezed into the range between -1 and 1.
 */
#include "Synthesiser.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace glimmer::sounds {
namespace {

using std::numbers::pi;

std::size_t Samples(double seconds) {
    return static_cast<std::size_t>(seconds * SampleRate);
}

/// Noise in a band around a pitch, from a state-variable filter.
class Breath {
public:
    // The filter's state carries over between calls, so one Breath must serve the consecutive
    // samples of one note.
    double Next(double pitch) {
        constexpr double Damping = 0.7;
        const double white = 2.0 * _random() / std::minstd_rand::max() - 1;
        // The pitch is capped at an eighth of the sample rate, about 5512 Hz. That holds the
        // tuning below 0.77, where the filter stays stable; a much larger one would make it grow
        // without bound.
        const double tuning = 2 * std::sin(pi * std::min(pitch / SampleRate, 1.0 / 8));
        _low += tuning * _band;
        _band += tuning * (white - _low - Damping * _band);
        // A lower band is narrower, and would be quieter for it.
        return _band * 0.7 / std::sqrt(tuning);
    }

private:
    std::minstd_rand _random;
    double _low = 0;
    double _band = 0;
};

/// The loudness of something struck. It starts and ends at zero, so that it never clicks.
double Struck(double seconds, double progress) {
    constexpr double Attack = 0.004;
    // The rise takes 4 ms, the exponential fades, and the last factor brings what is left to zero
    // at the end.
    return std::min(seconds / Attack, 1.0) * std::exp(-4 * progress) * (1 - progress);
}

// Zero at both ends and 1 halfway, with no sudden start.
double Swell(double progress) {
    return std::pow(std::sin(pi * progress), 2);
}

void AddNote(std::vector<double>& track, const Note& note) {
    // A new generator for each note has the default seed, so the same recipe gives the same noise
    // on every run.
    Breath breath;
    double phase = 0;
    const std::size_t count = Samples(note.Length);
    for (std::size_t index = 0; index < count; ++index) {
        const double seconds = static_cast<double>(index) / SampleRate;
        const double progress = seconds / note.Length;
        // The glide covers equal musical intervals in equal times: from 220 to 880 Hz it passes
        // 440 halfway. Both pitches must be above zero.
        const double pitch = note.FromPitch * std::pow(note.ToPitch / note.FromPitch, progress);
        // Summing the phase keeps the wave continuous while the pitch changes. Overtones multiply
        // this phase and so follow the glide.
        phase += 2 * pi * pitch / SampleRate;

        const auto overtone = [&](double ratio, double gain, double decay) {
            return gain * std::exp(-decay * progress) * std::sin(ratio * phase);
        };
        const auto sample = [&] {
            switch (note.PlayedOn) {
            case Instrument::Bell:
                return Struck(seconds, progress) * (std::sin(phase) + overtone(2, 0.3, 3) + overtone(3.01, 0.12, 7));
            case Instrument::Wood:
                return Struck(seconds, progress) * (std::sin(phase) + overtone(4, 0.25, 16));
            case Instrument::Drop:
                return Struck(seconds, progress) * std::sin(phase);
            case Instrument::Pad:
                // The 1.003 partial beats slowly against the fundamental, 1.32 times a second at
                // 440 Hz.
                return Swell(progress) * (std::sin(phase) + overtone(1.003, 0.4, 0) + overtone(2, 0.15, 0));
            case Instrument::Hush:
                return Swell(progress) * breath.Next(pitch);
            case Instrument::Tick:
                return Struck(seconds, progress) * breath.Next(pitch);
            }
            return 0.0;
        };
        // In a loop of 2 seconds, a note of 0.4 that starts at 1.9 puts its last 0.3 seconds at
        // the start.
        track[(Samples(note.Start) + index) % track.size()] += note.Gain * sample();
    }
}

} // namespace

std::vector<double> Synthesise(const Recipe& recipe) {
    const auto end = [](const Note& note) { return note.Start + note.Length; };
    const double length = recipe.Loop > 0 ? recipe.Loop : end(std::ranges::max(recipe.Notes, {}, end));
    // The extra sample keeps the track from being empty, which the modulo needs. It also covers
    // the rounding down of start and length, so without a loop nothing wraps.
    std::vector<double> track(Samples(length) + 1);
    for (const Note& note : recipe.Notes) {
        AddNote(track, note);
    }
    // Rounds off the peaks where notes pile up.
    std::ranges::transform(track, track.begin(), [](double sample) { return std::tanh(sample); });
    return track;
}

} // namespace glimmer::sounds
