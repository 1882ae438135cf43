#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "game/events/ScoreEventManager.h"
#include "ui/dialogs/prompts/AnnouncementDialogs.h"
#include "ui/events/EventHUD.h"
#include "ui/events/EventLobbyItems.h"
#include "ui/featurebar/FeatureBarButtons.h"
#include "ui/lobby/home/HomeOffers.h"

namespace glimmer {
namespace {

Task<> ShowEventChest(std::string chestType, std::vector<game::Grant> grants, int rank, std::string source) {
    co_await EventChestOverlayDialog::Display(std::move(chestType), std::move(grants), rank, std::move(source));
}

class ScoreEventChests final : public ScoreEventPresenter {
public:
    Task<> DisplayEventChest(std::string chestType, std::vector<game::Grant> grants, int rank,
                             std::string source) override {
        return ShowEventChest(std::move(chestType), std::move(grants), rank, std::move(source));
    }
};

/// Pays the rewards of my ended events with their chests, and lets the chain go on.
Task<bool> PopEndedEventRewards() {
    co_await AutoPopScoreEventRewards();
    co_return false;
}

} // namespace

void InstallEventScreens(Installation& install) {
    namespace SL = ServiceLocator;
    install.At(Moment::Bootstrap, SL::ScoreEventPresenter, [] { SL::ScoreEventPresenter.Emplace<ScoreEventChests>(); });
    HomeAutoDialogs.Offer("ScoreEventRewards", {.TryShow = &PopEndedEventRewards});
    // It shows itself once it has a button.
    FeatureBarButtons::Offer<SimpleEventHUD>({
        .Slot = FeatureBarSlot::Event,
        .Layout = "UI/Events/SimpleEventHUD",
        .Init = [](SimpleEventHUD& hud) { hud.Init(); },
        .Refresh = [](SimpleEventHUD& hud) { hud.Render(); },
    });
}

} // namespace glimmer
