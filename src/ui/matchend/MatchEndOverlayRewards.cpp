/*
 * Shows the rewards of a finished duel and sees them collected. PresentRewards adds what the parts
 * pay, draws the items and leaves the panel open; the tap on the collect button then flies coins
 * and XP, shows a level-up that is due, gives the parts their turn and ends with the buttons. Both
 * flows note the display they began in, and give way when another has started.
 */
#include "base/ServiceLocator.h"
#include "engine/core/Waits.h"
#include "ui/dialogs/rewards/LevelUpDialog.h"
#include "ui/matchend/MatchEndOverlay.h"

namespace glimmer {
namespace {

constexpr float RewardsFadeSeconds = 0.3f;

} // namespace

bool MatchEndOverlay::AddsRewards() const {
    return std::ranges::any_of(_parts, &MatchEndPart::AddsReward);
}

Task<> MatchEndOverlay::PresentRewards(std::vector<game::Grant> rewards) {
    const int display = _display;
    for (const std::shared_ptr<MatchEndPart>& part : _parts) {
        // The loop does not stop for a newer display: each part is asked to pay, and only the
        // drawing below is dropped.
        if (std::optional<game::Grant> added = co_await part->PayReward()) {
            rewards.push_back(*std::move(added));
        }
    }
    if (IsStale(display)) {
        co_return;
    }

    RenderRewards(rewards);
    RewardsContainer->SetActive(true);
    RewardsContainer->SetAlpha(0);
    RewardsContainer->SetInteractable(false);
    for (const std::shared_ptr<MatchEndPart>& part : _parts) {
        co_await part->RewardsDrawn();
    }
    // The first part with an emoji decides the button's; with none, the button's emoji is cleared.
    const auto asking =
        std::ranges::find_if(_parts, [](const auto& part) { return !part->ClaimButtonEmoji().empty(); });
    CollectButton->Set("emoji",
                       std::string(asking == _parts.end() ? std::string_view() : (*asking)->ClaimButtonEmoji()));
    RewardsContainer->SetInteractable(true);
    // Not awaited, so the rewards can be collected while the panel still fades in.
    Tweens::Fade(RewardsContainer, 1, RewardsFadeSeconds);
}

void MatchEndOverlay::RenderRewards(const std::vector<game::Grant>& rewards) {
    // Goes by the item slots: with 4 slots and 2 rewards, the last two slots are switched off. The
    // index is checked before the reward is read.
    for (std::size_t index = 0; index < RewardItems.size(); ++index) {
        ChestOpenedRewardItem& item = *RewardItems[index];
        item.SetActive(index < rewards.size() && item.Render(rewards[index], /*includeAmtX=*/true));
        if (!item.ActiveSelf()) {
            continue;
        }
        const game::Grant& grant = rewards[index];
        NoteReward(grant, item);
        // One part answering false hides the item, but the remaining parts still get to note the
        // grant.
        for (const std::shared_ptr<MatchEndPart>& part : _parts) {
            if (!part->NoteReward(grant, item)) {
                item.SetActive(false);
            }
        }
    }
}

void MatchEndOverlay::OnCollectRewards() {
    RunAction([this] { return OnRewardsClaimedAsync(); });
}

Task<> MatchEndOverlay::OnRewardsClaimedAsync() {
    const int display = _display;
    co_await FlyCoins(CoinWidget);
    co_await FlyXp(MyProfile);

    // Stays empty unless the level-up branch fills it, so that RenderButtons is called once on
    // either path.
    Task<> buttons;
    if (const std::optional<int> levelConfigId = LevelUpDialog::HasUnseenLevelUp(); levelConfigId && DidRewardXp()) {
        buttons = RenderButtons();
        co_await LevelUpDialog::Display(*levelConfigId);
        MyProfile->UpdateXpProgressBar();
    }
    // What follows belongs to this display's duel: a later one shows its own pack, bank and buttons. A journey's match
    // shows its panel with the buttons, whether there were rewards to collect or not.
    for (const std::shared_ptr<MatchEndPart>& part : _parts) {
        co_await part->Collected();
        if (IsStale(display)) {
            co_return;
        }
    }
    if (!buttons) {
        buttons = RenderButtons();
    }
    co_await buttons;
}

} // namespace glimmer
