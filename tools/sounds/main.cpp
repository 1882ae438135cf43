/*
 * Renders a recipe file to a wave file. The recipe is read and synthesised in full before the
 * output is opened, so a faulty recipe leaves an existing wave file as it was.
 */
#include "Synthesiser.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>

namespace {

using namespace glimmer::sounds;

/// As 16-bit mono PCM.
void WriteWave(std::ostream& file, const std::vector<double>& samples) {
    // Writes the lowest byte first, as the format demands, whatever the machine's own order:
    // 0x1234 in two bytes becomes 34 12.
    const auto put = [&file](std::uint64_t value, int bytes) {
        for (int index = 0; index < bytes; ++index) {
            file.put(static_cast<char>(value >> 8 * index));
        }
    };
    constexpr int SampleBytes = 2;
    constexpr int FormatBytes = 16;
    // What follows the size field before the samples: 4 for "WAVE", 8 + 16 for the format chunk
    // and 8 for the data chunk's header.
    constexpr int HeaderBytesAfterSize = 36;
    constexpr int Pcm = 1;
    constexpr int Channels = 1;

    file << "RIFF";
    put(HeaderBytesAfterSize + samples.size() * SampleBytes, 4);
    file << "WAVEfmt ";
    put(FormatBytes, 4);
    put(Pcm, 2);
    put(Channels, 2);
    put(SampleRate, 4);
    put(SampleRate * SampleBytes, 4);
    put(SampleBytes, 2);
    put(8 * SampleBytes, 2);
    file << "data";
    put(samples.size() * SampleBytes, 4);
    for (const double sample : samples) {
        // A negative sample wraps round in the unsigned type, and its two low bytes are the two's
        // complement wanted: -1.0 gives -32767, or 0x8001.
        put(static_cast<std::uint64_t>(std::lround(sample * INT16_MAX)), SampleBytes);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "Usage: glimmerhop-sounds RECIPE WAVE_FILE\n";
        return 2;
    }
    try {
        std::ifstream recipe(argv[1]);
        const auto samples = Synthesise(ReadRecipe(recipe));
        std::ofstream wave(argv[2], std::ios::binary);
        // Throws at once if the file did not open, and later on any failed write.
        wave.exceptions(std::ios::failbit | std::ios::badbit);
        WriteWave(wave, samples);
        // Closed by hand because the destructor would swallow an error in the last flush.
        wave.close();
    } catch (const std::exception& error) {
        std::cerr << argv[1] << ": " << error.what() << '\n';
        return 1;
    }
}
