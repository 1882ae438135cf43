/*
 * Presents the bosses that a player has beaten: a dialog for the first defeat, a grid of the whole
 * cast with counts, and a badge. Flags on the player connect them: showing the first-defeat dialog
 * sets its seen flag, opening one's own collection clears the badge flag, and the badge reads that
 * flag again after processed commands. For the grid, Display gathers the counts from the player's
 * record or makes them up for a bot, Cells turns them into cell data in the order of the cast, and
 * the cell items draw that data.
 */
#include "ui/dueljourney/DuelJourneyBossViews.h"

#include "base/AssetManager.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "commands/account/FlagCommands.h"
#include "common/Containers.h"
#include "common/Culture.h"
#include "common/Random.h"
#include "content/KnownETs.h"
#include "events/ModelEventBus.h"
#include "game/dueljourney/DuelJourneyManager.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/helpers/SafeSet.h"
#include "ui/helpers/UIUtils.h"
#include "ui/widgets/profile/DuelJourneyBoss.h"

namespace glimmer {
namespace {

// Hard-mode defeats are counted in the same map as normal ones, under the boss id with this
// suffix.
constexpr char HardSuffix[] = "_hard";
constexpr char UnknownBossName[] = "???";
constexpr int MaxBotDefeats = 3;

const auto& BossCast() {
    return GameState::Player->RequireEntityTemplate(KnownETs::DuelJourneyLocalTuning)
        .components()
        .duel_journey_local()
        .boss_characters();
}

// Returns a copy, so an open dialog keeps its counts even if the record changes.
std::map<std::string, int> MyCounts() {
    const auto& counts = GameState::Player->Record().duel_journey_boss_counts();
    return {counts.begin(), counts.end()};
}

} // namespace

GLIMMER_SCRIPT(DuelJourneyBossDefeatedDialog);
GLIMMER_SCRIPT(DuelJourneyBossStatsDialog);
GLIMMER_SCRIPT(DuelJourneyBossStatsCellItem);
GLIMMER_SCRIPT(DuelJourneyBossBadge);

// The first defeat

Task<bool> DuelJourneyBossDefeatedDialog::Display() {
    return Open({"UI/DuelJourney/DuelJourneyBossDefeatedDialog"});
}

bool DuelJourneyBossDefeatedDialog::HasSeen() {
    return GameState::Player->CheckFlag(SeenFlag);
}

void DuelJourneyBossDefeatedDialog::Show() {
    const DuelJourneyManager& journey = *ServiceLocator::DuelJourney;
    const DuelJourneyManager::Character& boss = journey.GetBossCharacter(journey.GetEventInstance().get());
    if (const Ref<GameObject> icon = ServiceLocator::AssetManager->CreateAsset(boss.view_icon(), *BossContainer)) {
        icon->StretchOverParent();
        if (const Ref<DuelJourneyBoss> portrait = icon->GetComponent<DuelJourneyBoss>()) {
            portrait->Setup(true, false);
            // The dialog is about a first defeat, so the count is fixed at 1 and not read from the
            // record.
            portrait->SetDefeatCount(1);
        }
    }
    BodyText->SetText(
        Loc::alize("dueljourneybossdefeateddialog_text",
                   {{"boss", DuelJourneyManager::BossName(boss, DuelJourneyManager::BossPlace::Object)}}));
    // Set on showing, not on closing, so the dialog counts as seen however the player leaves it.
    WrapErrors(Enqueue(SetFlagCommand::Create({.FlagName = SeenFlag, .FlagValue = 1})));
}

void DuelJourneyBossDefeatedDialog::GoToCollection() {
    CloseWith(true);
}

// The collection

Task<> DuelJourneyBossStatsDialog::Display(std::shared_ptr<const PlayerProfile> profile) {
    // A null profile is allowed. Like the profile of another real player, it leaves the counts
    // unset, and Show then treats them as an empty map in which no boss is discovered.
    DuelJourneyBossStatsDialogParams params{.Me = profile && profile->IsMe()};
    if (params.Me) {
        params.DuelJourneyBossCounts = MyCounts();
    } else if (profile && profile->IsBot) {
        params.DuelJourneyBossCounts = GenerateBotBossCount(*profile);
    }
    co_await Open({"UI/DuelJourney/DuelJourneyBossStatsDialog"}, std::move(params));
}

std::map<std::string, int> DuelJourneyBossStatsDialog::GenerateBotBossCount(const PlayerProfile& botProfile) {
    // The low 32 bits of the player id, read as signed, become the seed, so the same bot starts
    // from the same seed: an id of 4294967301 gives 5.
    const auto low = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(botProfile.PlayerId)));
    // The absolute value of the smallest int32 does not fit into an int32, so that one value is
    // replaced by the largest.
    Random random(low == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : std::abs(low));
    const auto& mine = GameState::Player->Record().duel_journey_boss_counts();
    std::map<std::string, int> counts;
    for (const auto& boss : BossCast()) {
        // Tested before the draw, so bosses that the player has not met use up no random number.
        if (!mine.contains(boss.id())) {
            continue;
        }
        // A draw of 0 adds no entry. Only plain boss ids are written, so a bot has no hard-mode
        // cells.
        if (const int defeats = random.Next(0, MaxBotDefeats); defeats > 0) {
            counts[boss.id()] = defeats;
        }
    }
    return counts;
}

// With a cast of A, B and C and the counts A = 3 and A_hard = 1, the cells are A, hard A, B and C,
// and defeatedTotal is 2. It counts cells with a defeat, not the defeats themselves.
std::vector<std::shared_ptr<DuelJourneyBossStatsCellData>>
DuelJourneyBossStatsDialog::Cells(const std::map<std::string, int>& counts, int& defeatedTotal) {
    std::vector<std::shared_ptr<DuelJourneyBossStatsCellData>> cells;
    defeatedTotal = 0;
    for (const auto& boss : BossCast()) {
        const int count = ValueOr(counts, boss.id(), 0);
        auto cell = std::make_shared<DuelJourneyBossStatsCellData>();
        cell->BossId = boss.id();
        cell->Name = DuelJourneyManager::BossName(boss);
        cell->Icon = boss.view_icon();
        cell->Count = count;
        cell->Discovered = count > 0;
        cells.push_back(cell);
        // An unbeaten boss keeps its single cell, and its hard-mode count is not looked up.
        if (count <= 0) {
            continue;
        }
        ++defeatedTotal;
        const std::string hardId = boss.id() + HardSuffix;
        if (const int hard = ValueOr(counts, hardId, 0); hard > 0) {
            ++defeatedTotal;
            // Copies name, icon and discovered state from the normal cell; being a separate
            // object, it can change without affecting that cell, which is already in the list.
            auto hardCell = std::make_shared<DuelJourneyBossStatsCellData>(*cell);
            hardCell->BossId = hardId;
            hardCell->HardMode = true;
            hardCell->Count = hard;
            cells.push_back(hardCell);
        }
    }
    return cells;
}

void DuelJourneyBossStatsDialog::Show() {
    // Looking at someone else's collection must not clear the player's own badge.
    if (Parameters().Me) {
        WrapErrors(Enqueue(SetFlagCommand::Create({.FlagName = DuelJourneyManager::BossBadgeFlag, .FlagValue = 0})));
    }
    int defeated = 0;
    const auto cells = Cells(Parameters().DuelJourneyBossCounts.value_or(std::map<std::string, int>{}), defeated);
    DefeatedAmtText->SetText(FormatGrouped(defeated));
    GridView->Init();
    GridView->Populate(cells);
}

void DuelJourneyBossStatsCellItem::OnNewDataReceived() {
    const DuelJourneyBossStatsCellData* data = CellData();
    if (!data) {
        Data = nullptr;
        return;
    }
    BossNameText->SetText(data->Discovered ? data->Name : UnknownBossName);
    SetIcon(data->Icon);
}

void DuelJourneyBossStatsCellItem::SetIcon(const std::string& icon) {
    // An item can receive new data with the same icon, as the normal and hard cells of a boss
    // share theirs. The object is then kept, but the count may differ, so the look is applied
    // again.
    if (icon == _loadedIcon && _loadedIconObj) {
        ApplyLook();
        return;
    }
    const Ref<GameObject> created = ServiceLocator::AssetManager->CreateAsset(icon, *IconContainer);
    if (!created) {
        return;
    }
    if (_loadedIconObj) {
        _loadedIconObj->Destroy();
    }
    // Name and object change together, and only once the new asset exists, so the comparison above
    // refers to the object really shown.
    _loadedIcon = icon;
    _loadedIconObj = created;
    UIUtils::SetParentScaleToFit(*created, *IconContainer);
    ApplyLook();
}

void DuelJourneyBossStatsCellItem::ApplyLook() {
    const DuelJourneyBossStatsCellData* data = CellData();
    const Ref<DuelJourneyBoss> portrait = _loadedIconObj ? _loadedIconObj->GetComponent<DuelJourneyBoss>() : nullptr;
    if (data && portrait) {
        portrait->Setup(true, !data->Discovered);
        portrait->SetDefeatCount(data->Count);
    }
}

// The badge

void DuelJourneyBossBadge::Start() {
    GameState::Player->Events().Subscribe<game::CommandProcessedModelEvent>(this, &DuelJourneyBossBadge::UpdateBadge);
    // The flag may have been set before the subscription, so the badge is drawn once without
    // waiting for a command.
    UpdateBadge();
}

void DuelJourneyBossBadge::OnDestroy() {
    // The player may already be gone when the badge is destroyed; there is then nothing to
    // unsubscribe from.
    if (GameState::Player) {
        GameState::Player->Events().Unsubscribe<game::CommandProcessedModelEvent>(this);
    }
}

void DuelJourneyBossBadge::UpdateBadge() {
    BadgeObj->SetActive(GameState::Player->CheckFlag(DuelJourneyManager::BossBadgeFlag));
}

} // namespace glimmer
