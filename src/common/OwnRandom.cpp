/*
 * Keeps a process-wide table of generators by purpose name, each built at its first request and
 * then drawn from in place. The seed is the fixed one if a test has set it, else the clock's
 * ticks, plus the name's hash.
 */
#include "common/OwnRandom.h"

#include "common/DateTime.h"
#include "common/ExactMath.h"

#include <map>
#include <optional>
#include <string>

namespace glimmer {
namespace {

struct OwnGenerators {
    std::optional<int32_t> Seed;
    std::map<std::string, Random, std::less<>> ByPurpose;
};

OwnGenerators& Generators() {
    static OwnGenerators generators;
    return generators;
}

/// FNV-1a, so that two purposes begun in the same tick do not draw alike.
int32_t NameHash(std::string_view name) {
    uint32_t hash = 2'166'136'261U;
    for (const char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16'777'619U;
    }
    return static_cast<int32_t>(hash);
}

} // namespace

Random& OwnRandom(std::string_view purpose) {
    OwnGenerators& generators = Generators();
    auto found = generators.ByPurpose.find(purpose);
    if (found == generators.ByPurpose.end()) {
        const int32_t seed = generators.Seed.value_or(WrapToInt(DateTime::UtcNow().Ticks()));
        found = generators.ByPurpose.emplace(std::string(purpose), Random(WrappingAdd(seed, NameHash(purpose)))).first;
    }
    // Map nodes stay put as others are added, so this reference survives later requests for new
    // purposes.
    return found->second;
}

void MakeRandomPredictable(int32_t seed) {
    Random::Shared() = Random(seed);
    // This replaces the whole table, so no reference obtained from OwnRandom earlier may be used
    // afterwards.
    Generators() = {.Seed = seed};
}

} // namespace glimmer
