// The widgets that know their resource themselves, so that a layout need only name them.

#include "base/GameState.h"
#include "base/GameTime.h"
#include "common/Culture.h"
#include "content/KnownETs.h"
#include "events/ModelEventBus.h"
#include "player/Player.h"
#include "ui/prompts/SkipItsDialogs.h"
#include "ui/widgets/resources/ResourceWidget.h"

namespace glimmer {
namespace {

class ResourceSkipItWidget final : public ResourceWidget {
    void Start() override { Init(KnownETs::ResourceSkipIts); }

    void OnCurrencyClicked() override { WrapErrors(SkipItsShopDialog::Display()); }
};

class TicketResourceWidget final : public ResourceWidget {
    void Awake() override {
        ResourceWidget::Awake();
        Init(KnownETs::ResourceEventTicket);
    }
};

/// Writes the amount to its `amountLabel` after every command, without counting.
template <int ResourceEtid>
class AmountWidget final : public Behaviour {
    void Start() override {
        UpdateAmount();
        GameState::Player->Events().Subscribe<game::CommandProcessedModelEvent>(this, &AmountWidget::UpdateAmount);
    }

    void UpdateAmount() {
        AmountLabel->SetText(FormatGrouped(GameState::Player->GetResourceValue(ResourceEtid, GameTime::Now())));
    }

    Element<TextLabel> AmountLabel{this, "amountLabel"};
};

using CoinAmountWidget = AmountWidget<KnownETs::Coins>;
using DecorateAmountWidget = AmountWidget<KnownETs::ResourceDecorate>;

GLIMMER_SCRIPT(CoinAmountWidget);
GLIMMER_SCRIPT(DecorateAmountWidget);
GLIMMER_SCRIPT(ResourceSkipItWidget);
GLIMMER_SCRIPT(TicketResourceWidget);

} // namespace
} // namespace glimmer
