#include "engine/ui/TextLabel.h"
#include "gallery/Gallery.h"
#include "support/game/FeatureBarSlots.h"
#include "ui/featurebar/FeatureBar.h"

namespace glimmer::test {
namespace {

/// The bar in the lobby, with three buttons of the bare frame dressed as features dress theirs.
class FeatureBarGallery : public GameGallery {
protected:
    struct Look {
        FeatureBarSlot Slot;
        std::string Emoji;
        std::string Caption;
        std::string Badge;
        bool Resting = false;
    };

    void Dress(std::vector<Look> looks) {
        _looks = std::move(looks);
        for (const Look& look : _looks) {
            _slots.Offer(
                {.Slot = look.Slot, .Layout = "UI/FeatureBar/FeatureBarButton", .Init = [look](GameObject& button) {
                     button.Set("emoji", look.Emoji);
                     button.Set("resting", look.Resting);
                     for (const Ref<TextLabel>& label : button.GetComponentsInChildren<TextLabel>()) {
                         if (label->Name() == "caption") {
                             label->SetText(look.Caption);
                         } else if (label->Parent()->Name() == "badge" && !look.Badge.empty()) {
                             label->SetText(look.Badge);
                             label->Parent()->SetActive(true);
                         }
                     }
                 }});
        }
    }

    void DressFour() {
        Dress({{FeatureBarSlot::LimitedTimeOffers, "🏷️", "1:59:58", ""},
               {FeatureBarSlot::AdLadder, "📺", "", "1"},
               {FeatureBarSlot::DailyBonus, "🎁", "05:12:00", "", true},
               {FeatureBarSlot::Leaderboards, "🏆", "", "3"}});
    }

    /// A button in every slot, as a player who has every feature meets them.
    void DressEveryOne() {
        Dress({{FeatureBarSlot::LimitedTimeOffers, "🏷️", "1d 23h", ""},
               {FeatureBarSlot::AdLadder, "📺", "", "1"},
               {FeatureBarSlot::Event, "⭐", "11:59:56", ""},
               {FeatureBarSlot::DailyBonus, "🎁", "Bonus", "2"},
               {FeatureBarSlot::Team, "👥", "Team", ""},
               {FeatureBarSlot::DailyBonusRvLadder, "🎬", "Rewards", "6"},
               {FeatureBarSlot::Leaderboards, "🏆", "Rankings", ""},
               {FeatureBarSlot::League, "🥇", "League", ""},
               {FeatureBarSlot::Achievements, "🏅", "Awards", "1"},
               {FeatureBarSlot::Decoration, "🪷", "Decorate", ""},
               {FeatureBarSlot::RewardedApp, "💵", "Earn", ""}});
    }

private:
    std::vector<Look> _looks;
    BorrowedFeatureBarSlots _slots;
};

TEST_F(FeatureBarGallery, FeatureBar) {
    DressFour();
    Start();
    RunFor(1s);
}

TEST_F(FeatureBarGallery, FeatureBarOverLevelMatches) {
    SetVariant("lobby_variant_level_matches", 1);
    GivePlayer(R"({"playerStats": {"gamesPlayed": 4}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    DressFour();
    Start();
    RunFor(1s);
}

/// More buttons than one row holds at a size that reads: they take two rows, and the tab's list makes room.
TEST_F(FeatureBarGallery, FeatureBarCrowdedOverLevelMatches) {
    SetVariant("lobby_variant_level_matches", 1);
    GivePlayer(R"({"playerStats": {"gamesPlayed": 4}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    DressEveryOne();
    Start();
    RunFor(1s);
}

} // namespace
} // namespace glimmer::test
