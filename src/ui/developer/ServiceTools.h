#pragma once

#include "ui/developer/ToolDialog.h"

#include <cstdint>

// The developer tools that try out services: ads, consent, push notifications, follows and matches.
namespace glimmer {

struct Match;

/// Shows which ads are ready, and plays them.
class AdsTestDialog final : public ToolDialog {
public:
    static Task<bool> Display() { return OpenTool("UI/Dialogs/AdsTestDialog", true); }

private:
    void Show() override;
    Task<> OnPlayInterstitialClicked();
    Task<> OnPlayRewardedVideoClicked();

    std::string _lastResultString = "Tap a button above";
};

/// Shows the state of the player's consent, and resets or overrides it.
class ComplianceTestDialog final : public ToolDialog {
public:
    static Task<bool> Display() { return OpenTool("UI/Dialogs/ComplianceTestDialog", true); }

private:
    void Show() override;
};

/// Registers the device for push notifications, and has the service send some.
class PNTestDialog final : public ToolDialog {
public:
    static Task<bool> Display() { return OpenTool("UI/Dialogs/PNTestDialog"); }

private:
    void Show() override;
    Task<> BeginTestSend();
    Task<> BeginRegister();

    std::string LastDebugString = "\n\nWaiting...";
};

/// Lists whom the player follows and is followed by, and changes the former.
class DebugFollowersDialog final : public ToolDialog {
public:
    static Task<bool> Display() { return OpenTool("UI/Dialogs/Friends/DebugFollowersDialog", true); }

private:
    void Show() override;
    Task<> SelectTab(bool isFollowing);
    Task<> RefreshUI();
    std::vector<int64_t> ListedIds() const;
    ToolRow RowOf(int64_t playerId);
    Task<> UpdateFollowing(bool isFollowing, int64_t playerId);
    Task<> AddFollowingAsync();

    bool _isFollowingTabActive = true;
};

/// Lists the player's matches, starts new ones and gives them up.
class MatchDebugDialog final : public ToolDialog {
public:
    static Task<bool> Display() { return OpenTool("UI/Dialogs/MatchDebugDialog"); }

private:
    void Show() override;
    void UpdateList();
    std::vector<Tool> ToolsFor(const Match& match);
    Task<> NewMatch(bool forceBot);
    Task<> Concede(std::string matchId);
};

} // namespace glimmer
