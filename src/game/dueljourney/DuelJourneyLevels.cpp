#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "commands/dueljourney/DuelJourneyCommands.h"
#include "common/ExactMath.h"
#include "common/Random.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "engine/core/Logger.h"
#include "game/dueljourney/DuelJourneyManager.h"
#include "game/dueljourney/DuelJourneyRuns.h"
#include "player/Player.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

constexpr Logger Log{"DuelJourneyManager"};

/// The low 32 bits of an event's id, as the signed number that seeds and picks by it.
int32_t LowBits(int64_t eventId) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(eventId)));
}

/// An index into a list of `count`, also for a negative number.
int NonNegativeRemainder(int64_t index, int count) {
    const int64_t remainder = index % count;
    return static_cast<int>(remainder < 0 ? remainder + count : remainder);
}

const DuelJourneyConfiguration* ConfigurationOf(const EventInstance& event) {
    const auto& journey = event.Configuration.Scope.Journey;
    return journey ? &journey->djConfig : nullptr;
}

std::vector<std::string> ProfileImages() {
    const SocialManager* social = ServiceLocator::Social.Get();
    const Ref<ProfileManager> profiles = social ? social->Profiles() : nullptr;
    return profiles ? profiles->AvailableProfileImages() : std::vector<std::string>{};
}

/// The entry at the draw; a list with nothing in it gives an empty text, and the draw is made all the same.
std::string Drawn(const auto& list, Random& random) {
    const int index = random.Next(0, static_cast<int32_t>(list.size()));
    return index < static_cast<int>(list.size()) ? std::string(list[index]) : std::string();
}

} // namespace

const std::vector<DuelJourneyManager::Level>& DuelJourneyManager::GetLevels() const {
    static const std::vector<Level> None;
    const EventInstancePtr event = GetEventInstance();
    if (!event) {
        return None;
    }
    if (_generatedLevels && _generatedLevelsEventId == event->UniqueId) {
        return *_generatedLevels;
    }
    _generatedLevels = GenerateLevels(event).value_or(std::vector<Level>{});
    _generatedLevelsEventId = event->UniqueId;
    return *_generatedLevels;
}

std::optional<std::vector<DuelJourneyManager::Level>>
DuelJourneyManager::GenerateLevels(EventInstancePtr eventInstance) const {
    const DuelJourneyConfiguration* config = eventInstance ? ConfigurationOf(*eventInstance) : nullptr;
    if (!config) {
        Log.Error("Null EventInstance");
        return std::nullopt;
    }
    Random random(config->seedSource == DuelJourneyConfiguration::SeedSource::EventId ? LowBits(eventInstance->UniqueId)
                                                                                      : 0);
    const DuelJourneyConfiguration::OverrideConfig* override = TryGetOverrideConfigToUse(*eventInstance, *config);
    const DuelJourneyConfiguration::Level* layout =
        PickLevelConfig(override ? override->levels : config->levels, random);
    std::vector<Level> levels;
    if (!layout) {
        Log.Error("No layout of the journey {} reached the draw", eventInstance->UniqueId);
        return levels;
    }
    const game::DuelJourneyLocalComponent& tuning = GetTuningComponent();
    const std::vector<std::string> images = ProfileImages();
    for (int number = 1; number <= layout->numLevels; ++number) {
        Level& level = levels.emplace_back();
        level.botDifficultyEtid = PickBotDifficulty(number, *layout);
        if (number == layout->numLevels) {
            const Character& boss = GetBossCharacter(eventInstance.get());
            level.opponentName = BossName(boss);
            level.opponentIcon = boss.bot_icon();
        } else {
            level.opponentName = Drawn(tuning.bot_names(), random);
            level.opponentIcon = Drawn(images, random);
        }
    }
    return levels;
}

const DuelJourneyConfiguration::OverrideConfig*
DuelJourneyManager::TryGetOverrideConfigToUse(const EventInstance& eventInstance,
                                              const DuelJourneyConfiguration& config) const {
    Log.Debug("DJ Event | avg turns {}", GameState::Player->GetAverageDailyTurns());
    const int chosen = GetState(eventInstance.UniqueId, nullptr).config_index();
    const int count = static_cast<int>(config.overrideConfigs.size());
    int index = -1;
    if (chosen >= 0 && chosen < count) {
        index = chosen;
    } else {
        for (int i = 0; i < count; ++i) {
            if (RequirementManager::CheckRequirements(config.overrideConfigs[i].requirements, *GameState::Player,
                                                      GameTime::Now())) {
                index = i;
                WrapErrors(Enqueue(
                    DuelJourneySetConfigIndexCommand::Create({.EventId = eventInstance.UniqueId, .ConfigIndex = i})));
                break;
            }
        }
    }
    _generatedConfigIndex = index;
    if (index < 0) {
        return nullptr;
    }
    Log.Debug("DJ Event | using config {}", index);
    return &config.overrideConfigs[index];
}

const DuelJourneyConfiguration::Level*
DuelJourneyManager::PickLevelConfig(const std::vector<DuelJourneyConfiguration::Level>& levels, Random& random) {
    const int draw = random.Next(1, 101);
    int sum = 0;
    for (const DuelJourneyConfiguration::Level& level : levels) {
        sum += level.pickChance;
        if (sum >= draw) {
            return &level;
        }
    }
    // Weights that add up to less than a hundred leave the rest of the draws to the last layout that has a weight:
    // a journey without a ladder would count as complete before a match was played.
    const auto weighted =
        std::ranges::find_if(levels.rbegin(), levels.rend(),
                             [](const DuelJourneyConfiguration::Level& level) { return level.pickChance > 0; });
    if (weighted == levels.rend()) {
        return nullptr;
    }
    Log.Error("The layouts' weights add up to {}, short of the draw {}", sum, draw);
    return &*weighted;
}

int DuelJourneyManager::PickBotDifficulty(int levelNum, const DuelJourneyConfiguration::Level& layout) const {
    if (levelNum == layout.numLevels) {
        return KnownETs::BotDifficultyDjVeryHard;
    }
    for (const DuelJourneyConfiguration::LevelBotDifficulty& entry : layout.botDifficulties) {
        if (levelNum >= entry.minLevel && (entry.maxLevel < 1 || entry.maxLevel >= levelNum)) {
            const int variant = GameState::Player->GetExperimentVariant(BotDifficultyExperiment, 0);
            return variant >= 1 ? GetBotDifficultyEtidOverride(entry.botDifficultyEtid) : entry.botDifficultyEtid;
        }
    }
    return 0;
}

int DuelJourneyManager::GetBotDifficultyEtidOverride(int etid) {
    switch (etid) {
    case KnownETs::BotDifficultyDjMedium:
        return KnownETs::BotDifficultyDjMediumVariant1;
    case KnownETs::BotDifficultyDjEasy:
        return KnownETs::BotDifficultyDjEasyVariant1;
    default:
        return etid;
    }
}

const DuelJourneyManager::Character& DuelJourneyManager::GetBossCharacter(const EventInstance* eventInstance) const {
    static const Character Nobody;
    const auto& cast = GetTuningComponent().boss_characters();
    if (cast.empty()) {
        return Nobody;
    }
    int64_t index = 0;
    if (eventInstance) {
        const DuelJourneyConfiguration* config = ConfigurationOf(*eventInstance);
        if (config && config->bossConfig) {
            const auto& boss = *config->bossConfig;
            // Counted exactly: far from the first event a single-precision quotient moves a start a second off
            // half a period onto the half, and the tie then picks the neighbouring boss. Without a period there
            // is no step.
            const int64_t periods = boss.recurSeconds == 0
                                        ? 0
                                        : RoundDivide((eventInstance->StartsOn - boss.firstEvent).Ticks(),
                                                      int64_t{boss.recurSeconds} * TimeSpan::TicksPerSecond);
            index = int64_t{boss.indexOffset} + periods;
        } else {
            index = LowBits(eventInstance->UniqueId);
        }
    }
    // An id cut to 32 signed bits, or an event before the first one, may be negative: it still picks a boss.
    return cast[NonNegativeRemainder(index, cast.size())];
}

const DuelJourneyManager::Character& DuelJourneyManager::GetBossCharacter() const {
    const EventInstancePtr event = GetEventInstance();
    return GetBossCharacter(event.get());
}

namespace {

/// The boss's text that ends in `form` ("name", "subject"), if the player's language has it.
std::optional<std::string> BossText(const DuelJourneyManager::Character& boss, std::string_view form) {
    const std::string key = fmt::format("dj_boss_{}_{}", boss.id(), form);
    if (!ServiceLocator::LocalizationManager || !Loc::HasKey(LocalizationSheet::General, key)) {
        return std::nullopt;
    }
    return Loc::alize(LocalizationSheet::General, key);
}

} // namespace

std::string DuelJourneyManager::BossName(const Character& boss, BossPlace place) {
    const char* const form = place == BossPlace::Subject ? "subject" : place == BossPlace::Object ? "object" : "name";
    // Without texts, as in a test of the journey alone, the content's own name.
    std::optional<std::string> name = BossText(boss, form);
    if (!name && place != BossPlace::Alone) {
        name = BossText(boss, "name");
    }
    return name.value_or(boss.name());
}

std::string DuelJourneyManager::BossTitle(const Character& boss) {
    return BossText(boss, "title").value_or("");
}

} // namespace glimmer
