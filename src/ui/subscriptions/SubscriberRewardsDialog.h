#pragma once

#include "engine/core/Task.h"
#include "engine/ui/TextLabel.h"
#include "player/Player.h"
#include "ui/framework/BaseDialog.h"

#include <optional>

namespace glimmer {

/// Pays a subscriber their care package: claims what is due, then opens a gold chest with it.
class SubscriberChestOverlayDialog final {
public:
    /// True once the chest has closed, whether or not anything was due.
    static Task<bool> Display();
};

/// One reward of the list: the picture of what is given, and how many.
class SubscriberRewardSlot final : public Behaviour {
public:
    void Load(const game::Grant& grant);

private:
    Element<> Image{this, "image"};
    Element<TextLabel> Quantity{this, "quantity"};
};

/// Where the game asks for the subscriber's rewards. Its own entry points open the chest; the dialog itself is the
/// plainer list of what a package holds, claimed as it opens.
class SubscriberRewardsDialog final : public Dialog<> {
public:
    /// The chest, when a package is due now; else false at once.
    static Task<bool> DisplayIfRelevant();
    /// The chest, which looks again for a package due.
    static Task<bool> Display() { return SubscriberChestOverlayDialog::Display(); }
    /// The list, which closes at once when nothing is due.
    static Task<> DisplayList();

    void Close() override;

private:
    void Show() override;
    /// Claims the package found on opening and lists what the claim drew; nothing drawn, nothing to list.
    Task<> Claim(int grantCount);
    void LayOut();

    Elements<SubscriberRewardSlot> Rewards{this, "rewards"};
    Element<TextLabel> HeaderText{this, "headerText"};
    Element<TextLabel> BodyText{this, "bodyText"};

    /// What the claim granted, loot drawn: the list shows and celebrates these, not the package as written.
    std::optional<std::vector<game::Grant>> _granted;
};

} // namespace glimmer
