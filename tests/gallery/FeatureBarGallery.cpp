#include "base/TimeFormat.h"
#include "base/localization/Loc.h"
#include "engine/ui/TextLabel.h"
#include "gallery/Gallery.h"
#include "support/game/FeatureBarSlots.h"
#include "ui/featurebar/FeatureBar.h"
#include "ui/leagues/LeagueViews.h"

#include <functional>

namespace glimmer::test {
namespace {

/// The bar in the lobby, with buttons of the bare frame dressed as features dress theirs.
class FeatureBarGallery : public GameGallery {
protected:
    /// What a caption reads, asked once the button is made, in the language the gallery speaks by then.
    using CaptionText = std::function<std::string()>;

    struct Look {
        FeatureBarSlot Slot;
        std::string Emoji;
        CaptionText Caption;
        std::string Badge;
        bool Resting = false;
    };

    /// The text that the feature's own button shows under its card.
    static CaptionText Named(std::string key) {
        return [key = std::move(key)] { return Loc::alize(key); };
    }
    /// A countdown written in the player's language as an offer's or a bonus's button writes it ("1d 23h").
    static CaptionText Countdown(TimeSpan left) {
        return [left] { return StringUtils::FormatTime(left, 2); };
    }
    /// A countdown on a clock, as an event's button writes it.
    static CaptionText Clock(TimeSpan left) {
        return [left] { return StringUtils::FormatTimeDigital(left); };
    }

    /// As wide as the feature's own button makes the frame for what its caption reads, where it widens it.
    static float WidthOf(FeatureBarSlot slot) {
        switch (slot) {
        case FeatureBarSlot::LimitedTimeOffers:
            return 280;
        case FeatureBarSlot::DailyBonus:
        case FeatureBarSlot::DailyBonusRvLadder:
            return 184;
        case FeatureBarSlot::Leaderboards:
            return 204;
        case FeatureBarSlot::Event:
        case FeatureBarSlot::League:
            return 200;
        default:
            return 0;
        }
    }

    void Dress(std::vector<Look> looks) {
        _looks = std::move(looks);
        for (const Look& look : _looks) {
            _slots.Offer(
                {.Slot = look.Slot, .Layout = "UI/FeatureBar/FeatureBarButton", .Init = [look](GameObject& button) {
                     button.Set("emoji", look.Emoji);
                     button.Set("resting", look.Resting);
                     if (const float width = WidthOf(look.Slot); width > 0) {
                         button.Set("width", width);
                     }
                     for (const Ref<TextLabel>& label : button.GetComponentsInChildren<TextLabel>()) {
                         if (label->Name() == "caption") {
                             label->SetText(look.Caption ? look.Caption() : std::string());
                         } else if (label->Parent()->Name() == "badge" && !look.Badge.empty()) {
                             label->SetText(look.Badge);
                             label->Parent()->SetActive(true);
                         }
                     }
                 }});
        }
    }

    void DressFour() {
        Dress({{FeatureBarSlot::LimitedTimeOffers, "🏷️", Countdown(TimeSpan::FromSeconds(7198)), ""},
               {FeatureBarSlot::AdLadder, "📺", Named("ad_ladder_short"), "1"},
               {FeatureBarSlot::DailyBonus, "🎁", Countdown(TimeSpan::FromSeconds(18720)), "", true},
               {FeatureBarSlot::Leaderboards, "🏆", Named("leaderboard_button"), "3"}});
    }

    /// A button in every slot, as a player who has every feature meets them.
    void DressEveryOne() {
        Dress({{FeatureBarSlot::LimitedTimeOffers, "🏷️", Countdown(TimeSpan::FromHours(47)), ""},
               {FeatureBarSlot::AdLadder, "📺", Named("ad_ladder_short"), "1"},
               {FeatureBarSlot::Event, "⭐", Clock(TimeSpan::FromSeconds(43196)), ""},
               {FeatureBarSlot::DailyBonus, "🎁", Named("daily_bonus_button"), "2"},
               {FeatureBarSlot::Team, "👥", Named("teamscreens_hud_caption"), ""},
               {FeatureBarSlot::DailyBonusRvLadder, "🎬", Named("daily_bonus_ladder_button"), "6"},
               {FeatureBarSlot::Leaderboards, "🏆", Named("leaderboard_button"), ""},
               {FeatureBarSlot::League, "🥇", [] { return LeagueViews::TierName(""); }, ""},
               {FeatureBarSlot::Achievements, "🏅", Named("tab_achievements"), "1"},
               {FeatureBarSlot::Decoration, "🪷", Named("decoration_hud"), ""},
               {FeatureBarSlot::RewardedApp, "💵", Named("rewarded_bar_caption"), ""}});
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
