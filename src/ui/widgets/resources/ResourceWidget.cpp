/*
 * Keeps a counter in step with the player's balance of one resource. Init picks the resource, and
 * showing the widget subscribes it to balance changes, which start a tween from the number on
 * display to the new one. The static grant method finds a widget in a list that they all share,
 * withholds the granted amount from its count, flies an icon to it and then lets it count up.
 * Without a resource a widget neither reads the balance nor subscribes to it.
 */
#include "ui/widgets/resources/ResourceWidget.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "commands/economy/ResourceCommands.h"
#include "common/Culture.h"
#include "common/ExactMath.h"
#include "content/KnownETs.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "events/ModelEventBus.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/collection/CollectionLevelCellView.h"
#include "ui/collection/CollectionLevelDialog.h"
#include "ui/framework/UIManager.h"
#include "ui/helpers/SafeSet.h"
#include "ui/lobby/LobbyScreenView.h"
#include "ui/shop/ShopDialog.h"
#include "ui/shop/TicketPurchaseDialog.h"
#include "ui/widgets/rewards/Doober.h"

namespace glimmer {
namespace {

constexpr Logger Log{"ResourceWidget"};
constexpr float DooberSeconds = 0.5f;

/// In the order in which they were made.
std::vector<Ref<ResourceWidget>> resourceWidgets;

void LogNoResource(int etid) {
    Log.Error("cannot init resource widget with etid {} missing Resource component", etid);
}

} // namespace

GLIMMER_SCRIPT(ResourceWidget);

Task<> ResourceWidget::GrantRewardWithDoober(int grantEtid, int grantAmount, std::string source) {
    // Booked and saved before it flies: what an ad has paid outlives a crash during its flight. The counter that it
    // flies into holds it back until it lands.
    co_await EnqueueAndSave(
        GrantResourceCommand::Create({.ResourceEtid = grantEtid, .Amount = grantAmount, .Source = source}));
    const auto found = std::ranges::find_if(resourceWidgets, [&](const Ref<ResourceWidget>& widget) {
        // Destroyed widgets leave null entries until the next Awake clears them, so the reference
        // is tested first.
        return widget && widget->ActiveInHierarchy() && widget->_resourceEtid == grantEtid;
    });
    if (found == resourceWidgets.end()) {
        co_return;
    }
    // Copied out of the list, since a widget that wakes during the flight changes the list and can
    // make the iterator invalid.
    const Ref<ResourceWidget> widget = *found;
    widget->Withhold(grantAmount);
    // Runs however the flight ends, even by an exception, or the amount would stay withheld. The
    // widget may be gone by then.
    const ScopeGuard countIn([widget] {
        if (widget) {
            widget->CountWithheld();
        }
    });
    Doober& doober = Doober::Create(nullptr, widget->DooberMarker ? *widget->DooberMarker : *widget, grantEtid);
    doober.FlyDuration = DooberSeconds;
    co_await doober.JustPlayFly();
}

void ResourceWidget::Awake() {
    std::erase(resourceWidgets, nullptr);
    resourceWidgets.emplace_back(this);
}

void ResourceWidget::Init(int resourceEtid) {
    const game::EntityTemplate* const resource = GameState::Player->GetEntityTemplateById(resourceEtid);
    resource ? Init(*resource) : LogNoResource(resourceEtid);
}

void ResourceWidget::Init(const game::EntityTemplate& resource) {
    if (!resource.components().has_resource()) {
        LogNoResource(resource.entity_template_id());
        return;
    }
    _resourceEtid = resource.entity_template_id();
    _withheld = 0;
    if (resource.components().asset().has_icon()) {
        UIManager::SetIcon(IconRt, resource);
    } else {
        Log.Error("cannot set icon for resource widget etid {} has no Asset component", *_resourceEtid);
    }
    // If the widget was enabled before it had a resource, that call showed and subscribed to
    // nothing, so it is repeated here.
    ResourceWidget::OnEnable();
}

void ResourceWidget::OnEnable() {
    SetToCurrentValue();
    Subscribe();
    UpdateBadge();
}

int ResourceWidget::CurrentAmount() const {
    // Throws std::bad_optional_access without a resource, so the callers in this file test
    // _resourceEtid first.
    return WrappingAdd(GameState::Player->GetResourceValue(_resourceEtid.value(), GameTime::Now()), -_withheld);
}

void ResourceWidget::SetToCurrentValue() {
    if (_resourceEtid) {
        KillTween();
        SetAmount(CurrentAmount());
    }
}

void ResourceWidget::SetAmount(int amount) {
    // The count can fall below 0 while a grant is withheld: with a balance of 150, 50 of it
    // withheld, spending 120 leaves 30 - 50 = -20, shown as 0.
    _currentRenderedAmount = std::max(amount, 0);
    CurrencyLabel->SetText(FormatGrouped(_currentRenderedAmount));
}

void ResourceWidget::HoldAmount() {
    KillTween();
    UnSubscribe();
}

void ResourceWidget::Withhold(int grantedAmount) {
    if (_resourceEtid) {
        KillTween();
        _withheld = WrappingAdd(_withheld, std::max(grantedAmount, 0));
        // The balance already holds the grant, and the counter may have begun to count it. If it
        // shows 110 on the way from 100 to 150, withholding 50 makes this min(110, 100) = 100.
        SetAmount(std::min(_currentRenderedAmount, CurrentAmount()));
    }
}

void ResourceWidget::CountWithheld(float duration) {
    _withheld = 0;
    TweenToCurrentValue(duration);
}

void ResourceWidget::TweenToCurrentValue(float duration) {
    KillTween();
    if (!_resourceEtid) {
        return;
    }
    // Counted in doubles, as a float cannot hold every large balance.
    const auto count = [this, from = _currentRenderedAmount, to = CurrentAmount()](float progress) {
        // Both ends are fixed when the tween starts: from 100 to 150, half way shows 125. A later
        // change needs a new tween, which starts from the number then on display.
        SetAmount(RoundToInt(std::lerp(from, to, double{progress})));
    };
    _tween = Tweens::Value(*this, 0, 1, duration, count).SetEase(Ease::OutSine);
}

void ResourceWidget::UpdateBadge() {
    if (_resourceEtid == KnownETs::ResourceCollectionLevel) {
        const int unclaimed = GameState::Player->Record().collection_level_thresholds_uncollected_size();
        SafeSetActive(BadgeContainer, unclaimed > 0);
        SafeSetText(BadgeLabel, FormatGrouped(unclaimed));
    }
}

void ResourceWidget::Subscribe() {
    // Dropping the old subscription first keeps a repeated Init or OnEnable from subscribing
    // twice.
    UnSubscribe();
    if (_resourceEtid) {
        GameState::Player->Events().Subscribe<game::ResourceChangedModelEvent>(this,
                                                                               &ResourceWidget::OnResourceChanged);
        CollectionLevelCellView::OnCollectionRewardClaimed.Subscribe(this, &ResourceWidget::UpdateBadge);
    }
}

void ResourceWidget::UnSubscribe() {
    CollectionLevelCellView::OnCollectionRewardClaimed.Unsubscribe(this);
    if (_resourceEtid && GameState::Player) {
        GameState::Player->Events().Unsubscribe<game::ResourceChangedModelEvent>(this);
    }
}

void ResourceWidget::OnResourceChanged(const game::ResourceChangedModelEvent& event) {
    // The event carries the resource's id as decimal text, so an id of 42 matches only "42".
    if (event.resource_changed() == std::to_string(_resourceEtid.value())) {
        OnAmountChanged();
    }
}

void ResourceWidget::OnAmountChanged() {
    TweenToCurrentValue(CountUpSeconds);
    UpdateBadge();
}

void ResourceWidget::OnCurrencyClicked() {
    if (_resourceEtid == KnownETs::ResourceEventTicket) {
        WrapErrors(TicketPurchaseDialog::Display());
    }
    if (_resourceEtid == KnownETs::ResourceCollectionLevel) {
        WrapErrors(CollectionLevelDialog::Display("hud"));
    }
    if (_resourceEtid == KnownETs::Coins) {
        if (const Ref<LobbyScreenView> lobby = LobbyScreenView::Active()) {
            lobby->OpenTab("shop", "lobby_hud");
        } else {
            WrapErrors(ShopDialog::Display(ShoppingContext::Coins, Get<std::string>("statsSource")));
        }
    }
}

} // namespace glimmer
