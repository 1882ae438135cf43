#pragma once

#include "content/KnownETs.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "ui/helpers/PlayerPictures.h"
#include "ui/widgets/Tooltip.h"

namespace glimmer {

class Image;
class PlayerProfile;

/// The badge that every screen shows for a player: picture, name, crown, league frame, win streak, team, and for the
/// local player the level and experience. Every element is optional; see `PlayerBadge.qml`. It may be set up again and
/// again.
class PlayerProfileWidget final : public Behaviour {
public:
    /// Also follows changes of my profile, until it is set up as someone else.
    void SetupAsMe();
    /// Null shows an unknown player.
    void Setup(std::shared_ptr<PlayerProfile> profile);
    /// For a profile that has been loaded.
    void Setup(std::int64_t playerId);
    void SetupAsOpponent(const std::string& matchId);
    void SetupAsPracticeBot();
    void SetupAsLocalBot(const std::string& botName, const std::string& botAvatarIcon);

    void SetScreenName(const std::string& overrideScreenName = {});
    /// A canned avatar in place of the profile's picture, or with a type any picture that the player may choose.
    void SetProfilePicture(const std::string& overrideAvatar = {}, AvatarOptionType type = AvatarOptionType::Canned);
    void HideLeaguesFrame();

    /// With `overrideWinStreak` it shows the streak as it will be after one more win, or after a loss.
    void SetWinStreak(bool overrideWinStreak = false, bool overrideWin = false);
    /// The same in a caller's own elements, any of which may be null.
    void SetWinStreak(bool overrideWinStreak, bool overrideWin, GameObject* container, TextLabel* label,
                      StateSwitch* stateSwitch) const;
    /// A streak that the caller knows, in its own elements: shown while the streaks are, and hidden when none is known.
    static void ShowWinStreak(std::optional<int> streak, GameObject* container, TextLabel* label,
                              StateSwitch* stateSwitch);
    void ToggleWinStreak(bool toggle);

    void UpdateXpProgressBar(int levelConfigId = KnownETs::FeaturePlayerLevel);
    /// A bar that runs `full` keeps the old level until `UpdateXpProgressBar`.
    Task<> AnimateProgressBar(bool full, int levelConfigId = KnownETs::FeaturePlayerLevel);
    void SetProgressBarFill(float percentage);
    float GetProgressFill() const { return _lastProgressPercentage; }

    void EnableStatsButton(bool enabled);
    static bool ShouldShowStatsPopup();
    /// Rows forward their taps here.
    void OnClicked();
    void OpenStats();
    void OnEditName();
    void PopTooltip(const std::string& text);
    void PopXpTooltip();

    /// What a tap does.
    std::function<void()> OnOpenStats;
    /// Where experience flies to.
    Element<> XpIconRt{this, "xpIcon", Presence::Optional};

private:
    void StopFollowingMyProfile();
    void OnMyProfileUpdated();
    void ShowCrown();
    void ShowName(const std::string& name, bool isRichText = false);
    void ShowXpText(int xp, int needed);
    void ShowLevel();
    void ShowLeagueFrame(const std::string& league);
    void RenderTeamDetails(std::int64_t guildId);
    /// Shows the team's name and emblem once its summary is known, unless the widget shows another team by then.
    Task<> LoadTeamDetails(std::int64_t guildId);
    /// Draws the picture again once the dialog closes.
    Task<> ShowStats();

    Element<> VipCrown{this, "vipCrown", Presence::Optional};
    Element<TextLabel> NameText{this, "nameText", Presence::Optional};
    Element<> PictureContainer{this, "pictureContainer", Presence::Optional};
    Element<> UnknownPicture{this, "unknownPicture", Presence::Optional};
    Element<> StatsButton{this, "statsButton", Presence::Optional};
    /// Anything with a `fill`.
    Element<> XpFill{this, "xpFill", Presence::Optional};
    Element<TextLabel> XpTextLabel{this, "xpTextLabel", Presence::Optional};
    Element<TextLabel> LevelLabel{this, "levelLabel", Presence::Optional};
    Element<glimmer::Tooltip> Tooltip{this, "tooltip", Presence::Optional};
    Element<> WinStreakContainer{this, "winStreakContainer", Presence::Optional};
    /// By the band of the streak, which the tuning names.
    Element<StateSwitch> WinStreakStateSwitch{this, "winStreakStateSwitch", Presence::Optional};
    Element<TextLabel> WinStreakLabel{this, "winStreakLabel", Presence::Optional};
    Element<> DefaultFrame{this, "defaultFrame", Presence::Optional};
    Element<> LeagueFrameContainer{this, "leagueFrameContainer", Presence::Optional};
    /// By the league.
    Element<StateSwitch> LeagueFrameSwitch{this, "leagueFrameSwitch", Presence::Optional};
    Element<> TeamDetailsContainer{this, "teamDetailsContainer", Presence::Optional};
    Element<TextLabel> TeamNameLabel{this, "teamNameLabel", Presence::Optional};
    Element<Image> TeamEmblemImage{this, "teamEmblemImage", Presence::Optional};
    Tap _stats{this, "statsButton", &PlayerProfileWidget::OnClicked, Presence::Optional};
    Tap _editName{this, "editNameButton", &PlayerProfileWidget::OnEditName, Presence::Optional};
    Tap _xpTooltip{this, "xpTooltipButton", &PlayerProfileWidget::PopXpTooltip, Presence::Optional};

    /// Null for a bot on the device.
    std::shared_ptr<PlayerProfile> _profile;
    bool _registeredMeProfileEvents = false;
    std::string _loadedPictureId;
    Ref<GameObject> _loadedProfilePicture;
    Ref<GameObject> _loadedTeamEmblem;
    float _lastProgressPercentage = 0;
    int _lastXpNeeded = 0;
    bool _isLevelMatchOpponent = false;
    /// The match whose opponent the widget shows, which the opponent's streak does not count yet; or empty.
    std::string _streakLeavesOut;
};

} // namespace glimmer
