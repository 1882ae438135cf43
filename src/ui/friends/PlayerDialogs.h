#pragma once

#include "engine/ui/TextLabel.h"
#include "services/social/PlayerProfile.h"
#include "ui/framework/BaseDialog.h"
#include "ui/lobby/Ticker.h"
#include "ui/widgets/profile/PlayerProfileWidget.h"
#include "ui/widgets/profile/TeamEmblem.h"

// Dialogs about one player.

namespace glimmer {

/// A player's card: name, picture, level, team, and when they were last seen. It answers whether it changed anything,
/// which it never does.
class PlayerDetailsDialog final : public Dialog<PlayerProfilePtr, bool> {
public:
    static Task<bool> Display(PlayerProfilePtr profile);

private:
    void Show() override;
    /// How long ago they were seen follows the clock while the card shows.
    void Update() override;
    void ShowLastSeen();

    Element<TextLabel> ScreenNameText{this, "screenName"};
    Element<TextLabel> LevelLabel{this, "levelLabel"};
    Element<TextLabel> LastSeenLabel{this, "lastSeen"};
    Element<> Picture{this, "picture"};
    Element<TeamEmblem> Emblem{this, "emblem", Presence::Optional};
    Tap _ok{this, "okButton", &PlayerDetailsDialog::Close};
    /// My own team opens the team dialog in place of this one; another's opens its card.
    Task<> OnEmblemClicked();
    Tap _emblem{this, "emblem", &PlayerDetailsDialog::OnEmblemClicked, Presence::Optional};
    Ticker _ticker{1s};
    bool _isLookingUpTeam = false;
};

/// Sets the local player's statistics beside another's. It answers true once it has closed.
class PlayerVsStatsDialog final : public Dialog<PlayerProfilePtr, bool> {
public:
    static Task<bool> Display(PlayerProfilePtr opponentProfile);

private:
    void Show() override;

    Element<PlayerProfileWidget> MyProfile{this, "myBadge"};
    Element<PlayerProfileWidget> OpponentProfile{this, "opponentBadge"};
    Element<TextLabel> MatchesVsPlayedLabel{this, "matchesVsPlayed"};
    Element<TextLabel> MatchesVsPlayedCaption{this, "matchesVsPlayedCaption"};
    Element<> GamesPlayedItem{this, "gamesPlayed"};
    Element<> VictoriesItem{this, "victories"};
    Element<> HighestScoreItem{this, "highestScore"};
    Element<> AverageScoreItem{this, "averageScore"};
};

} // namespace glimmer
