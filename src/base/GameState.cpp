/*
 * Holds the session's shared slots and a few questions about them. The country checks read GeoIp,
 * and the last difficulty lives in the preferences, so it outlasts both Reset and the process.
 */
#include "base/GameState.h"

#include "common/Containers.h"
#include "common/Text.h"
#include "engine/core/MainThread.h"
#include "engine/core/Preferences.h"
#include "schema/discovery.pb.h"

namespace glimmer {
namespace {

constexpr std::string_view LastGameDifficultyKey = "LastGameDifficulty";

constexpr std::string_view EuropeanCountries[] = {"UK", "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI",
                                                  "FR", "DE", "GR", "HU", "IE", "IT", "LV", "LT", "LU", "MT",
                                                  "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE"};

// Without a geo-IP answer the code is empty, which matches no country, so both country checks give
// false.
std::string CountryCode() {
    return GameState::GeoIp ? GameState::GeoIp->country_iso() : "";
}

} // namespace

// Empties each slot that GameState declares. A slot added there needs its line here, or it keeps
// its old value.
void GameState::Reset() {
    ProgressionBar = nullptr;
    FeatureBar = nullptr;
    Player = nullptr;
    UserAccount = nullptr;
    GameAccount = nullptr;
    GeoIp = nullptr;
    ProductConfiguration = nullptr;
    DailyPuzzleResult = nullptr;
}

bool GameState::IsEUorUK() {
    return Contains(EuropeanCountries, CountryCode());
}

bool GameState::IsUSA() {
    return ToUpper(CountryCode()) == "US";
}

bool GameState::IsMainThread() {
    return MainThread::IsCurrent();
}

std::string GameState::CurrentGameDifficulty() {
    return Preferences::GetString(LastGameDifficultyKey);
}

void GameState::SetCurrentGameDifficulty(const std::string& difficulty) {
    Preferences::SetString(LastGameDifficultyKey, difficulty);
}

} // namespace glimmer
