#pragma once

#include "engine/ui/TextLabel.h"
#include "ui/shop/ShopItemViews.h"

namespace glimmer {

/// The shop's entry of the rewards partner: the reward that signing up earns, and the way to sign up.
class ShopFreecashView final : public ShopItemViewBase {
public:
    void Render(ShopViewItem item) override;

private:
    Task<> OnSignUpClicked();

    Element<> RewardIcon{this, "rewardIcon"};
    Element<TextLabel> RewardLabel{this, "rewardLabel"};
    Tap _signUp{this, "signUpButton", &ShopFreecashView::OnSignUpClicked};
    bool _isSigningUp = false;
};

} // namespace glimmer
