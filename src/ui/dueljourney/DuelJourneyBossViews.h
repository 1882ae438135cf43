#pragma once

#include "engine/scene/Element.h"
#include "engine/ui/TextLabel.h"
#include "services/social/PlayerProfile.h"
#include "ui/framework/BaseDialog.h"
#include "ui/widgets/lists/ScrollingGridView.h"

#include <map>
#include <optional>

namespace glimmer {

/// The first victory over a boss: it joins the collection. Answers true when the player asked to see it.
class DuelJourneyBossDefeatedDialog final : public Dialog<NoDialogParams, bool> {
public:
    static constexpr char SeenFlag[] = "DuelJourneyBossDefeatedDialog_seen";

    static Task<bool> Display();
    static bool HasSeen();

private:
    void Show() override;
    void GoToCollection();

    Element<TextLabel> BodyText{this, "bodyText"};
    Element<> BossContainer{this, "bossContainer"};
    Tap _goToCollection{this, "collectionButton", &DuelJourneyBossDefeatedDialog::GoToCollection};
};

struct DuelJourneyBossStatsDialogParams {
    bool Me = false;
    /// None for a profile that is neither mine nor a bot's.
    std::optional<std::map<std::string, int>> DuelJourneyBossCounts;
};

struct DuelJourneyBossStatsCellData final : GridCellData {
    std::string BossId;
    std::string Name;
    std::string Icon;
    bool HardMode = false;
    int Count = 0;
    bool Discovered = false;
};

/// The bosses of the journey, each with the times it was beaten; those never beaten as "???".
class DuelJourneyBossStatsDialog final : public Dialog<DuelJourneyBossStatsDialogParams> {
public:
    static Task<> Display(std::shared_ptr<const PlayerProfile> profile);
    /// A bot's made-up defeats, the same each time, of the bosses that the player has met.
    static std::map<std::string, int> GenerateBotBossCount(const PlayerProfile& botProfile);
    /// The cells and the number of bosses beaten (hard modes counted apart), for these counts.
    static std::vector<std::shared_ptr<DuelJourneyBossStatsCellData>> Cells(const std::map<std::string, int>& counts,
                                                                            int& defeatedTotal);

private:
    void Show() override;

    Element<ScrollingGridView> GridView{this, "gridView"};
    Element<TextLabel> DefeatedAmtText{this, "defeatedAmtText"};
};

class DuelJourneyBossStatsCellItem final : public GridCellItem {
public:
    const DuelJourneyBossStatsCellData* CellData() const { return DataAs<DuelJourneyBossStatsCellData>(); }

private:
    void OnNewDataReceived() override;
    void SetIcon(const std::string& icon);
    void ApplyLook();

    Element<TextLabel> BossNameText{this, "bossNameText"};
    Element<> IconContainer{this, "iconContainer"};
    std::string _loadedIcon;
    Ref<GameObject> _loadedIconObj;
};

/// Marks the way to the boss collection while there is something new in it.
class DuelJourneyBossBadge final : public Behaviour {
public:
    void UpdateBadge();

private:
    void Start() override;
    void OnDestroy() override;

    Element<> BadgeObj{this, "badgeObj"};
};

} // namespace glimmer
