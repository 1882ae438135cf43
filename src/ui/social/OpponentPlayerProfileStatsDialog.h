/*
 * Declares the dialog that shows another player's statistics, with the taps that add a friend or
 * report a picture. Elements and taps are bound to the layout by the names given here, so a name
 * changed on one side has to change on the other.
 */
#pragma once

#include "engine/ui/Slider.h"
#include "services/social/PlayerProfile.h"
#include "ui/framework/BaseDialog.h"
#include "ui/widgets/profile/PlayerProfileWidget.h"

namespace glimmer {

/// Another player's badge and record in duels.
class OpponentPlayerProfileStatsDialog final : public Dialog<PlayerProfilePtr> {
public:
    /// Opens nothing for the player's own profile.
    static Task<> Display(PlayerProfilePtr playerProfile);

private:
    void Show() override { Setup(); }
    void Setup();
    void RenderStatistics(const game::PlayerStatistics& statistics);
    Task<> AddFriend();
    Task<> BeginReport();

    Element<PlayerProfileWidget> Badge{this, "badge"};
    Element<TextLabel> gamesPlayedLabel{this, "gamesPlayedLabel"};
    Element<TextLabel> gamesWonLabel{this, "gamesWonLabel"};
    Element<TextLabel> gamesLostLabel{this, "gamesLostLabel"};
    Element<TextLabel> highestScoreLabel{this, "highestScoreLabel"};
    Element<TextLabel> averageScoreLabel{this, "averageScoreLabel"};
    // The two bars take complementary shares: with games played they add up to 1, without games
    // both are empty.
    Element<Slider> gameWonFill{this, "gameWonFill"};
    Element<Slider> gameLostFill{this, "gameLostFill"};
    // The same layout button as the tap below: this handle shows or hides it, the tap runs its
    // action.
    Element<> buttonAddFriend{this, "addFriendButton"};
    Element<> buttonReportProfilePicture{this, "reportButton"};
    Tap _addFriend{this, "addFriendButton", &OpponentPlayerProfileStatsDialog::AddFriend};
    Tap _report{this, "reportButton", &OpponentPlayerProfileStatsDialog::BeginReport};
    // True while a friend request or a report is under way; a tap on either button then does
    // nothing.
    bool _isBusy = false;
};

} // namespace glimmer
