// glimmerhop-savecheck DIR: reads what a device keeps of its player, as the next start would, and prints it as one line
// of JSON: the save's version and time, the wallet, the counters that only ever grow, the lessons done, the matches
// whose end has been booked and the prize of a paid spin that is still to be granted, if there is one. It fails when
// the identity or the save on the device cannot be read.
#include "base/GameConstants.h"
#include "common/DeploymentSettings.h"
#include "common/GameFile.h"
#include "common/Json.h"
#include "common/Timestamps.h"
#include "engine/core/Paths.h"
#include "schema/player.pb.h"
#include "services/account/LocalUserAccountState.h"
#include "simulation/SaveFiles.h"
#include "simulation/SavePayload.h"
#include "support/game/SaveFacts.h"

#include <fmt/core.h>

#include <cstdlib>
#include <set>
#include <string_view>
#include <vector>

namespace glimmer {
namespace {

/// The player's counters that never go down: a later save that holds less of one has lost what was played.
Json Lifetime(const game::Player& record) {
    const game::PlayerHistory& history = record.player_history();
    const game::PlayerStatistics& stats = record.player_stats();
    return Json{
        {"lastEntityId", record.last_entity_id()},     {"loginCount", record.login_count()},
        {"sessionSeconds", record.session_seconds()},  {"turnsCompleted", record.turns_completed()},
        {"botMatchCount", record.bot_match_count()},   {"ftueMatchesPlayed", record.ftue_matches_played()},
        {"gamesStarted", stats.games_started()},       {"gamesPlayed", stats.games_played()},
        {"totalSwaps", stats.total_swaps()},           {"wordsFound", history.total_words_found()},
        {"sessionCount", history.session_count()},     {"rewardedVideosSeen", history.rvs_seen()},
        {"spendCents", record.lifetime_spend_cents()},
    };
}

/// The lessons that the player has been through, by template id, in order.
Json LessonsDone(const game::Player& record) {
    constexpr std::string_view Done = "UXScript_";
    std::set<int> done;
    for (const auto& [flag, value] : record.flags()) {
        if (flag.starts_with(Done) && value != 0) {
            done.insert(std::stoi(flag.substr(Done.size())));
        }
    }
    return Json(std::vector<int>(done.begin(), done.end()));
}

Json Check(const std::filesystem::path& folder) {
    Paths::SetDataFolder(folder);
    Json found = Json::object();
    const std::filesystem::path identityFile = folder / "__identity.bin";
    if (!std::filesystem::exists(identityFile) && !std::filesystem::exists(folder / "__identity_copy.bin")) {
        return found;
    }
    const auto read = [](const std::filesystem::path& file) {
        return LocalUserAccountState::Parse(ParseJson(GameFile::ReadAllText(file)));
    };
    // As the next start does, the copy stands in for a file that cannot be read.
    LocalUserAccountState identity;
    try {
        identity = read(identityFile);
    } catch (const std::exception&) {
        identity = read(folder / "__identity_copy.bin");
    }
    found["account"] = identity.ActiveUserAccount;
    const auto player = identity.ActiveGameAccounts.find(GameConstants::AppId);
    if (player == identity.ActiveGameAccounts.end()) {
        return found;
    }
    found["player"] = player->second;
    // As the next start does, the version that the save replaced stands in for one that is missing or cannot be
    // read; the start weighs it against the cloud's copy too.
    std::optional<game::SaveState> save;
    try {
        save = SaveFiles::Read(player->second);
    } catch (const std::exception&) {
    }
    if (!save) {
        save = SaveFiles::ReadPrevious(player->second);
    }
    if (!save) {
        return found;
    }
    if (!save->has_last_modified()) {
        throw std::runtime_error("The save has no time");
    }
    const game::Player record = SavePayload(DeploymentSettings::Current().PassPhrase).Decode(save->pay_load());
    if (record.id() != player->second) {
        throw std::runtime_error(fmt::format("The save of player {} holds player {}", player->second, record.id()));
    }
    found["saveTime"] = ToDateTime(save->last_modified()).ToString();
    found["saveMilliseconds"] = save->last_modified().seconds() * 1000 + save->last_modified().nanos() / 1'000'000;
    found.update(test::HoldingsFacts(record));
    found["lifetime"] = Lifetime(record);
    found["lessonsDone"] = LessonsDone(record);
    found["resolvedMatches"] =
        Json(std::vector<std::string>(record.resolved_matches().begin(), record.resolved_matches().end()));
    return found;
}

} // namespace
} // namespace glimmer

int main(int argc, char** argv) {
    if (argc != 2) {
        fmt::print(stderr, "usage: glimmerhop-savecheck DATA_DIR\n");
        return 2;
    }
    try {
        fmt::print("{}\n", glimmer::Check(argv[1]).dump());
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print("{}\n", glimmer::Json{{"error", error.what()}}.dump());
        return EXIT_FAILURE;
    }
}
