#pragma once

#include "common/DateTime.h"
#include "engine/scene/Element.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "schema/event_content.pb.h"
#include "ui/framework/BaseDialog.h"

#include <google/protobuf/timestamp.pb.h>
#include <limits>
#include <optional>

namespace glimmer {

class LeagueBoosterDialog;

/// One booster tier as a card, in the booster dialog or alone in the league dialog: locked, to buy (with coins or a
/// video), running with its time left, or used. `UI/Leagues/LeagueBoosterTier.qml`
class LeagueBoosterTier final : public Behaviour {
public:
    enum class BoosterTierState { Active = 0, Buy = 1, Lock = 2, Inactive = 3 };

    struct Look : LayoutStates<Look> {
        static constexpr State Active{"Active"}, Buy{"Buy"}, Lock{"Lock"}, Inactive{"Inactive"};
    };
    struct BuyWith : LayoutStates<BuyWith> {
        static constexpr State Video{"w2e"}, Coins{"coin"};
    };

    /// The running tier, or -1.
    static int ActiveTierIndex();
    /// The card of tier `index` while tier `activeIndex` runs (-1 for none).
    static BoosterTierState StateOf(int index, int activeIndex);
    /// The duration as its amount and its unit's text key: minutes under an hour, else whole hours.
    static std::pair<int, std::string> DurationParts(int durationSeconds);

    void Render(Ref<LeagueBoosterDialog> parent, int tierIndex, game::LeagueBooster tierConfig, BoosterTierState state,
                int previousTierBoost, std::optional<google::protobuf::Timestamp> expiry);
    /// In the league dialog: the running tier, or the first to buy, and the way to the others.
    void RenderEmbedded();
    void RenderTimeLeft();

    void OnCoinBuyTapped();
    void OnWatchTapped();
    void OnGetMoreTapped();
    Task<> ActiveBoostCommand(bool didW2e);
    Task<> DoWatchAndActivate();

protected:
    void Update() override;

private:
    Element<glimmer::StateSwitch> CardSwitch{this, "stateSwitch"};
    Element<glimmer::StateSwitch> BuyStateSwitch{this, "buyStateSwitch"};
    Element<glimmer::StateSwitch> TierIndexSwitch{this, "tierIndexSwitch", Presence::Optional};
    Elements<TextLabel> PercentLabel{this, "percentLabel"};
    Elements<TextLabel> TimeAmountLabel{this, "timeAmountLabel"};
    Elements<TextLabel> TimeUnitLabel{this, "timeUnitLabel"};
    Elements<TextLabel> CoinCostLabel{this, "coinCostLabel"};
    Element<TextLabel> LockedLabel{this, "lockedLabel"};
    Element<TextLabel> TimeLeftLabel{this, "timeLeftLabel"};
    Element<> GetMoreButton{this, "getMoreButton", Presence::Optional};
    Tap _coinBuy{this, "coinBuyButton", &LeagueBoosterTier::OnCoinBuyTapped};
    Tap _watch{this, "watchButton", &LeagueBoosterTier::OnWatchTapped};
    Tap _getMore{this, "getMoreButton", &LeagueBoosterTier::OnGetMoreTapped, Presence::Optional};

    int _tierIndex = 0;
    game::LeagueBooster _tierConfig;
    std::optional<google::protobuf::Timestamp> _activeExpiry;
    std::optional<DateTime> _expireTime;
    Ref<LeagueBoosterDialog> _parentDialog;
    double _lastTick = std::numeric_limits<double>::lowest();
    bool _isActivating = false;
};

struct LeagueBoosterDialogParams {
    /// For reports.
    std::string Source;
};

/// Every booster tier as a card: those used, the running one, the next to buy and those still locked.
/// `UI/Leagues/LeagueBoosterDialog.qml`
class LeagueBoosterDialog final : public Dialog<LeagueBoosterDialogParams, bool> {
public:
    static constexpr auto AssetName = "UI/Leagues/LeagueBoosterDialog";

    static Task<bool> Display(std::string source);
    void Render();

private:
    void Show() override;

    Elements<LeagueBoosterTier> Tiers{this, "tiers"};
};

} // namespace glimmer
