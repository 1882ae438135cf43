#pragma once

#include "common/DateTime.h"
#include "engine/core/ScopeGuard.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "ui/framework/BaseDialog.h"

namespace glimmer {

/// More pickaxes: one for gems, five times a window, or one for a rewarded video once a day.
class TemplePurchasePickaxeDialog final : public Dialog<> {
public:
    static Task<> Display() { return Open({"UI/Temple/TemplePurchasePickaxeDialog"}); }

    struct Offer : LayoutStates<Offer> {
        static constexpr State Enabled{"enabled"}, Disabled{"disabled"};
    };

private:
    void Show() override { Setup(); }
    void Setup();
    void Update() override;
    void OnPurchaseClicked(bool rv);
    Task<> BeginPurchase(bool rv);

    Switch<Offer> RvStateSwitch{this, "rvStateSwitch"};
    Switch<Offer> GemStateSwitch{this, "gemStateSwitch"};
    Elements<TextLabel> GemCostLabel{this, "gemCostLabel"};
    Element<TextLabel> RvCooldownLabel{this, "rvCooldownLabel"};
    Element<TextLabel> GemsPurchasedLabel{this, "gemsPurchasedLabel"};
    Tap _rv{this, "rvButton", [this] { OnPurchaseClicked(true); }};
    Tap _gems{this, "gemButton", [this] { OnPurchaseClicked(false); }};
    bool _isRvCooldown = false;
    DateTime _rvTimestamp;
    bool _isBusy = false;
};

/// Invites a player who holds pickaxes back into the temple, at most once in eight hours of play.
class TempleReminderDialog final : public Dialog<> {
public:
    static constexpr char SeenKey[] = "TempleReminderDialog_Seen";
    static constexpr double ReminderHours = 8.0;

    /// Shows it when due; answers whether it did, once it has closed.
    static Task<bool> TryDisplay();
    static Task<> Display() { return Open({"UI/Temple/TempleReminderDialog"}); }
    /// Restarts the eight hours.
    static void SetSeen();

    struct Doors : LayoutStates<Doors> {
        static constexpr State None{"0"}, One{"1"}, Two{"2"}, Three{"3"}, Four{"4"};
    };

private:
    void Show() override;
    void OnPlayClicked() { Close(); }

    Switch<Doors> StateSwitch{this, "stateSwitch"};
    Element<TextLabel> PickaxeLabel{this, "pickaxeLabel"};
    Tap _play{this, "playButton", &TempleReminderDialog::OnPlayClicked};
};

/// How the temple works. It keeps the banner ad away while it shows.
class TempleTutorialDialog final : public Dialog<> {
public:
    static Task<> Display() { return Open({"UI/Temple/TempleTutorialDialog"}); }

    struct Text : LayoutStates<Text> {
        static constexpr State Normal{"normal"}, Variant{"variant"};
    };

    void Close() override;

private:
    void Show() override;
    void OnOkClicked() { Close(); }

    Switch<Text> TutorialStateSwitch{this, "tutorialStateSwitch"};
    Tap _ok{this, "okButton", &TempleTutorialDialog::OnOkClicked};
    ScopeGuard _banner;
};

} // namespace glimmer
