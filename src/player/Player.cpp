/*
 * Sets a player up around its saved record and answers questions about content, experiments, level
 * and dates. Create fills a new record; Init then attaches the content, and until that has
 * happened each lookup that goes through Templates throws. The random and loot managers are built
 * when first asked for, while the experiment manager has to be set up by its own call. The date
 * functions shift UTC by the offset stored in the record, pick a day and hour on that local clock
 * and shift back to UTC.
 */
#include "player/Player.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "commands/economy/LevelManager.h"
#include "common/Entropy.h"
#include "common/ExactMath.h"
#include "common/Timestamps.h"
#include "content/EntityTemplateManager.h"
#include "content/KnownETs.h"
#include "engine/core/Logger.h"
#include "events/ModelEventBus.h"
#include "player/LootTableManager.h"
#include "player/RandomManager.h"
#include "player/experiments/ExperimentManager.h"
#include "player/records/HighStakes.h"

namespace glimmer {
namespace {

constexpr Logger Log{"Player"};

constexpr int PuzzleChangeHour = 8;

/// Never 0, which the generator cannot start from.
std::uint32_t DrawGlobalSeed() {
    constexpr std::uint32_t HighestSeed = 2'147'483'645;
    // The remainder runs from 0 to HighestSeed - 1, so adding 1 gives 1 to HighestSeed: a draw
    // equal to HighestSeed has remainder 0 and becomes seed 1.
    return Entropy::Next() % HighestSeed + 1;
}

DateTime DeviceLocalNow(const game::Player& record) {
    return DateTime::UtcNow().AddSeconds(record.utc_offset_seconds());
}

// localDay must already be shifted to local time, since Date cuts at its midnight. With an offset
// of 7200 seconds, hour 8 comes out as 06:00 UTC; with -18000 it is 13:00 UTC.
DateTime LocalHourInUtc(const game::Player& record, DateTime localDay, int hour) {
    return localDay.Date().AddHours(hour).AddSeconds(-record.utc_offset_seconds());
}

} // namespace

std::shared_ptr<Player> Player::Create(DateTime currentTime, std::int64_t userId) {
    game::Player record;
    record.set_id(userId);
    *record.mutable_install_date() = ToTimestamp(currentTime);
    record.set_last_entity_id(FirstEntityId);
    record.mutable_player_history();
    record.mutable_subscriptions();
    // The win-streak ladder has paid nothing yet. A save without this record is older than it.
    record.mutable_win_streak_ladder();
    record.set_global_rng_seed(DrawGlobalSeed());
    return std::make_shared<Player>(std::move(record));
}

Player::Player(game::Player record) : _record(std::move(record)), _events(std::make_unique<ModelEventBus>()) {}

// Defined here because the header only forward-declares the types held by unique_ptr, and
// destroying them needs the full definitions.
Player::~Player() = default;

void Player::Init(std::shared_ptr<EntityTemplateManager> etm, DateTime /*currentTime*/) {
    _events->Reset();
    _templates = std::move(etm);
    _record.mutable_subscriptions();
    BuildLevelAndStageMaps();
}

void Player::BeginSession() {
    game::PlayerHistory& history = *_record.mutable_player_history();
    history.set_session_count(history.session_count() + 1);
    _record.set_login_count(_record.login_count() + 1);
    *_record.mutable_last_seen_date() = ToTimestamp(DateTime::UtcNow());
}

RandomManager& Player::Random() {
    if (!_rng) {
        _rng = std::make_unique<RandomManager>(_record);
    }
    return *_rng;
}

LootTableManager& Player::Loot() {
    if (!_loot) {
        // The manager keeps a reference to this player, which stays valid because the player owns
        // it and can be neither copied nor moved.
        _loot = std::make_unique<LootTableManager>(*this);
    }
    return *_loot;
}

EntityTemplateManager& Player::Templates() const {
    if (!_templates) {
        throw std::logic_error("The player has no content before Init");
    }
    return *_templates;
}

const game::EntityTemplate* Player::GetEntityTemplateById(int etid) const {
    return Templates().GetEntityTemplateById(etid);
}

const game::EntityTemplate* Player::GetEntityTemplateByNameThisIsExpensive(std::string_view etname) const {
    return Templates().GetEntityTemplateByNameThisIsExpensive(etname);
}

bool Player::EntityTemplateExists(std::string_view etname) const {
    return Templates().EntityTemplateExists(etname);
}

std::vector<const game::EntityTemplate*> Player::GetEntityTemplatesByTag(game::EntityTag::Enum tag,
                                                                         bool includeAbstract) const {
    return Templates().GetEntityTemplatesByTag(tag, includeAbstract);
}

game::EntityInstance Player::CreateEntityInstance(int etid) {
    return EntityTemplateManager::CreateEntityInstance(RequireEntityTemplate(etid), _record);
}

const game::EntityTemplate& Player::RequireEntityTemplate(int etid) const {
    const game::EntityTemplate* found = GetEntityTemplateById(etid);
    if (!found) {
        throw std::out_of_range(fmt::format("The content has no template {}", etid));
    }
    return *found;
}

// Throws when the tuning template is missing. If only the component is missing, protobuf returns a
// default instance, so the values read are defaults.
const game::GlobalTuningComponent& Player::Tuning() const {
    return RequireEntityTemplate(KnownETs::GlobalTuningEtid).components().global_tuning();
}

void Player::InitializeExperiments(const std::string& instrumentation) {
    // A second call destroys the earlier manager, so a pointer from Experiments must not be kept
    // across it.
    _experimentManager = std::make_unique<ExperimentManager>(_record);
    _experimentManager->LoadInstrumentationConfiguration(instrumentation);
}

ExperimentManager* Player::Experiments() const {
    if (!_experimentManager) {
        Log.Error("Requesting experiment manager before experiments has been setup!");
    }
    return _experimentManager.get();
}

int Player::GetExperimentVariant(std::string_view expName, int defaultValue) const {
    if (!_experimentManager) {
        Log.Error("Requesting experiment variant before experiments has been setup! {}", expName);
        return defaultValue;
    }
    return _experimentManager->GetVariant(expName, defaultValue);
}

game::HighStakesState& Player::HighStakes() {
    if (!_record.has_high_stakes()) {
        // Qualified, because the member Init would otherwise hide the free function. The new state
        // is set up with the command time, so SetCommandTime has to come first.
        glimmer::Init(*_record.mutable_high_stakes(), _commandTime);
    }
    return *_record.mutable_high_stakes();
}

std::map<std::string, int> Player::GetDefaultMatchmakingScores() {
    return {{DefaultMatchMakingScore, DefaultMatchmakingScoreValue}};
}

int Player::GetHistoryValue(std::string_view name) const {
    if (!_record.has_player_history()) {
        return 0;
    }
    if (name == "BonusWords") {
        return _record.player_history().total_bonus_words_found();
    }
    if (name == "AdsSeen") {
        return _record.player_history().forced_interstitials_seen();
    }
    Log.Error("Unknown history value {}", name);
    return 0;
}

int Player::PlayerLevel() const {
    return PlayerLevel(GameTime::Now());
}

int Player::PlayerLevel(DateTime at) const {
    return PlayerLevelZeroIndexed(at) + 1;
}

int Player::PlayerLevelZeroIndexed() const {
    return PlayerLevelZeroIndexed(GameTime::Now());
}

int Player::PlayerLevelZeroIndexed(DateTime at) const {
    return ServiceLocator::LevelManager->GetLevelIndex(*this, at, KnownETs::FeaturePlayerLevel);
}

int Player::SecondsSinceInstall() const {
    return TruncateToInt((GameTime::Now() - ToDateTime(_record.install_date())).TotalSeconds());
}

DateTime Player::NextPuzzleDate() const {
    const DateTime local = DeviceLocalNow(_record);
    // At 07:59 local time this is 08:00 today; from 08:00 on it is 08:00 tomorrow, so the result
    // lies ahead of now.
    return LocalHourInUtc(_record, local.Hour() < PuzzleChangeHour ? local : local.AddDays(1), PuzzleChangeHour);
}

DateTime Player::CurrPuzzleDate() const {
    // At 07:00 on the 5th the next date is the 5th at 08:00, so the current one is the 4th at
    // 08:00.
    return NextPuzzleDate().AddDays(-1);
}

DateTime Player::NextLocalHour(int hour) const {
    const DateTime local = DeviceLocalNow(_record);
    // Unlike the puzzle date, this keeps today's while the hour runs, so it can lie in the past:
    // for hour 8, 08:30 gives 08:00 today and 09:00 gives 08:00 tomorrow.
    return LocalHourInUtc(_record, local.Hour() <= hour ? local : local.AddDays(1), hour);
}

} // namespace glimmer
