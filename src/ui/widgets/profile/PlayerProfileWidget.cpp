/*
 * Fills a player's badge from a profile, a match, or a local bot's name and icon. Each way of
 * setting it up first replaces `_profile`, which the name, picture, crown, streak and statistics
 * are then read from. Set up as me, the badge subscribes to updates that set it up again; any
 * other setup drops those subscriptions. Pictures, team details and the experience bar finish
 * later in tasks, so what they show may have been replaced by then. The bar needs
 * `UpdateXpProgressBar` before `AnimateProgressBar`.
 */
#include "ui/widgets/profile/PlayerProfileWidget.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "commands/economy/LevelManager.h"
#include "common/Containers.h"
#include "common/Culture.h"
#include "content/KnownETs.h"
#include "content/tuning/WinStreakState.h"
#include "engine/animation/Tween.h"
#include "engine/core/Waits.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "game/ZorbickGameManager.h"
#include "game/bots/BotManager.h"
#include "game/leagues/GameLeagueManager.h"
#include "game/lobby/LevelMatchManager.h"
#include "game/teams/GameTeamManager.h"
#include "player/Player.h"
#include "services/matches/Match.h"
#include "services/social/PlayerProfile.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "services/social/leagues/LeagueManager.h"
#include "ui/account/EditProfileDialogs.h"
#include "ui/friends/FriendsListManager.h"
#include "ui/helpers/PlayerPictures.h"
#include "ui/helpers/SafeSet.h"
#include "ui/social/OpponentPlayerProfileStatsDialog.h"
#include "ui/teams/TeamsTutorialDialog.h"

namespace glimmer {
namespace {

constexpr int OneBotInSoManyIsVip = 7;
constexpr float XpFillSeconds = 0.5f;
/// The bar stays where it filled to for as long again, before the level changes or the caller goes on.
constexpr double XpHoldSeconds = 0.5;

// Needs the social service to be there; `MyLeague` tests for it before calling.
ProfileManager& Profiles() {
    return *ServiceLocator::Social->Profiles();
}

bool WearsCrown(const PlayerProfile& profile) {
    const Player& player = *GameState::Player;
    if (profile.IsMe()) {
        return player.IsSubscriptionActive() || player.Record().gratis_account();
    }
    // A bot's crown follows from its id alone, so it stays the same everywhere: id 14 wears one,
    // id 15 does not. A person without statistics counts as having none.
    const bool isVip = profile.IsBot ? profile.PlayerId % OneBotInSoManyIsVip == 0
                                     : profile.PlayerStatistics && profile.PlayerStatistics->is_vip();
    // The variant is the local player's: it decides whether they see the crowns of others. Their
    // own crown has been settled above.
    return isVip && player.GetExperimentVariant("subscriptions") > 0;
}

LeagueManager* Leagues() {
    return ServiceLocator::Social ? ServiceLocator::Social->Leagues().Get() : nullptr;
}

/// While leagues run, the league service holds my league: its answers replace my state there, and the profile of my
/// own that the social service keeps is not told.
std::string MyLeague() {
    if (const LeagueManager* const service = Leagues(); service && service->IsEnabled() && service->Me()) {
        return service->CurrentLeague();
    }
    const PlayerProfilePtr& me = ServiceLocator::Social ? Profiles().Me() : nullptr;
    return me ? me->CurrentLeague : std::string();
}

std::string LeagueOf(const PlayerProfile& profile) {
    if (profile.IsMe()) {
        return MyLeague();
    }
    if (!profile.IsBot) {
        return profile.CurrentLeague;
    }
    // A bot's league is worked out from mine, so without mine it has none, and the empty name
    // leaves the plain frame.
    const std::string myLeague = MyLeague();
    return myLeague.empty() || !ServiceLocator::Leagues ? std::string()
                                                        : ServiceLocator::Leagues->GetBotLeague(profile, myLeague);
}

/// Nothing for a player who has published no statistics.
/// A bot's streak leaves out the match `leftOut`, which it shows as it stood before.
std::optional<int> WinStreakOf(const PlayerProfile& profile, std::string_view leftOut) {
    if (profile.IsBot) {
        return ServiceLocator::Social->Bots()->GetBotWinStreak(profile, leftOut);
    }
    if (profile.IsMe()) {
        const game::Player& me = GameState::Player->Record();
        return me.has_player_stats() ? std::optional(me.player_stats().current_win_streak()) : std::nullopt;
    }
    return profile.PlayerStatistics ? std::optional(profile.PlayerStatistics->current_win_streak()) : std::nullopt;
}

int XpInLevel(int levelConfigId) {
    // No state yet for this level configuration counts as no experience.
    const auto* const state = FindOrNull(GameState::Player->Record().level_state(), levelConfigId);
    return state ? state->xp_in_level() : 0;
}

float Fraction(int xp, int needed) {
    // 30 of 120 gives 0.25, and 150 of 120 stops at 1. A need below 1 gives 0, which also avoids
    // dividing by zero.
    return needed < 1 ? 0 : std::clamp(static_cast<float>(xp) / static_cast<float>(needed), 0.f, 1.f);
}

} // namespace

GLIMMER_SCRIPT(PlayerProfileWidget);

void PlayerProfileWidget::SetupAsMe() {
    _isLevelMatchOpponent = false;
    Setup(Profiles().Me());
    // Called again at every update of my profile: one subscription of each, however often.
    StopFollowingMyProfile();
    // `StopFollowingMyProfile` unsubscribes only while this is set, so each subscription made
    // below needs its counterpart there.
    _registeredMeProfileEvents = true;
    Profiles().OnMyProfileUpdated.Subscribe(this, &PlayerProfileWidget::OnMyProfileUpdated);
    if (LeagueManager* const leagues = Leagues()) {
        // This goes straight to `SetupAsMe`, not through `OnMyProfileUpdated`, so the picture's
        // key is kept and an unchanged picture is not loaded again.
        leagues->OnMyProfileUpdated.Subscribe(this, &PlayerProfileWidget::SetupAsMe);
    }
    // My crown follows what I hold, a plan bought or a complimentary account granted while the badge shows.
    GameState::Player->SubscriptionStatusChanged.Subscribe(this, [this](bool) { ShowCrown(); });
    GameState::Player->GratisStatusChanged.Subscribe(this, [this](bool) { ShowCrown(); });
}

void PlayerProfileWidget::StopFollowingMyProfile() {
    // Clears the flag as it tests it, so a second call in a row does nothing.
    if (std::exchange(_registeredMeProfileEvents, false)) {
        Profiles().OnMyProfileUpdated.Unsubscribe(this);
        if (LeagueManager* const leagues = Leagues()) {
            leagues->OnMyProfileUpdated.Unsubscribe(this);
        }
        if (GameState::Player) {
            GameState::Player->SubscriptionStatusChanged.Unsubscribe(this);
            GameState::Player->GratisStatusChanged.Unsubscribe(this);
        }
    }
}

void PlayerProfileWidget::ShowCrown() {
    // A league's frame takes the crown's place, also when a plan comes while it shows.
    const bool isFramed = LeagueFrameContainer && LeagueFrameContainer->ActiveSelf();
    // The null test comes first because a local bot has no profile to look at.
    SafeSetActive(VipCrown, _profile && !isFramed && WearsCrown(*_profile));
}

void PlayerProfileWidget::OnMyProfileUpdated() {
    // A new picture of mine has the same key as the old one, as the key holds the player's id.
    // Without this, `SetProfilePicture` would take it for loaded and return.
    _loadedPictureId.clear();
    SetupAsMe();
}

void PlayerProfileWidget::Setup(std::int64_t playerId) {
    Setup(Profiles().GetCachedProfile(playerId));
}

void PlayerProfileWidget::Setup(std::shared_ptr<PlayerProfile> profile) {
    // Comes first, so that a badge passed on to another player is not turned back into mine by my
    // next update.
    StopFollowingMyProfile();
    SafeSetActive(Tooltip, false);
    // Left over from an earlier opponent, this would change the streak drawn below.
    // `SetupAsOpponent` sets it again afterwards.
    _streakLeavesOut.clear();
    _profile = std::move(profile);
    if (_profile) {
        _profile->ParseIfNecessary();
    }
    SetScreenName();
    SetProfilePicture();
    SetWinStreak();
    RenderTeamDetails(_profile ? _profile->GuildId : 0);
    // Must come before `ShowCrown`, which hides the crown while a league frame is active: the
    // frame of the previous player would count. If a frame is due, `ShowLeagueFrame` takes the
    // crown off again below.
    HideLeaguesFrame();
    ShowCrown();
    // Also puts the default tap action back, so a caller with an action of its own sets
    // `OnOpenStats` after the setup.
    EnableStatsButton(_profile && ShouldShowStatsPopup());
    if (!_profile) {
        return;
    }

    const bool isMe = _profile->IsMe();
    if (isMe) {
        UpdateXpProgressBar();
    }
    if (isMe && Setting<bool>("showMyNameAsYou")) {
        // Replaces the name that `SetScreenName` has written above.
        ShowName(Loc::alize(LocalizationSheet::Embedded, "you"));
    }
    // The two settings have opposite senses: my frame shows unless it is turned off, another
    // player's only where it is asked for.
    if (isMe ? !Setting<bool>("hideMyLeagueFrame") : Setting<bool>("showOpponentLeagueFrame")) {
        ShowLeagueFrame(LeagueOf(*_profile));
    }
}

void PlayerProfileWidget::SetupAsOpponent(const std::string& matchId) {
    const auto match = ServiceLocator::ZorbickGameManager->GetMatch(matchId);
    const auto* const state = match && match->DeserializedGameState ? &*match->DeserializedGameState : nullptr;
    // Set before any setup below, because `SetScreenName` reads it to choose between the level's
    // name and the player's.
    _isLevelMatchOpponent = state && state->is_level_match();
    if (!match) {
        Setup(nullptr);
    } else if (state && state->is_ftue_match()) {
        SetupAsPracticeBot();
    } else if (match->IsLocalMatch()) {
        SetupAsLocalBot(match->OpponentDisplayName(), match->OpponentIcon());
    } else {
        // The opponent's streak is shown as it stood when the match began, also once the match has ended.
        Setup(match->OpponentId());
        // `Setup` has cleared this and drawn the full streak, so it is set afterwards and the
        // streak drawn again. `WinStreakOf` uses it for bots only.
        _streakLeavesOut = matchId;
        SetWinStreak();
    }
}

void PlayerProfileWidget::SetupAsPracticeBot() {
    SetupAsLocalBot(Loc::alize("practice_bot_name"), "PracticeBot");
}

void PlayerProfileWidget::SetupAsLocalBot(const std::string& botName, const std::string& botAvatarIcon) {
    StopFollowingMyProfile();
    // With no profile, a later `SetWinStreak` hides the streak and `OpenStats` does nothing.
    _profile = nullptr;
    SetScreenName(botName);
    SetProfilePicture(botAvatarIcon);
    SafeSetActive(WinStreakContainer, false);
    SafeSetActive(TeamDetailsContainer, false);
    SafeSetActive(VipCrown, false);
    EnableStatsButton(false);
    HideLeaguesFrame();
    if (Setting<bool>("showOpponentLeagueFrame") && ServiceLocator::Social) {
        // A local bot has no league of its own and is shown in mine.
        ShowLeagueFrame(MyLeague());
    }
}

void PlayerProfileWidget::SetScreenName(const std::string& overrideScreenName) {
    // A given name comes first, then the level's name, then the profile's. An empty string means
    // that none is given.
    if (!overrideScreenName.empty()) {
        ShowName(overrideScreenName);
    } else if (_isLevelMatchOpponent) {
        // The levels count from zero: 0 is shown as level 1.
        const int level = LevelMatchManager::GetCurrentLevelMatch() + 1;
        ShowName(Loc::alize("match_level_opponent", {{"level", FormatGrouped(level)}}));
    } else {
        const bool withSuffix = Setting<bool>("includeNameSuffix");
        const bool isTinted = withSuffix && Setting<bool>("overrideSuffixColor");
        const auto tint = isTinted ? std::optional(Setting<Color>("suffixColor")) : std::nullopt;
        ShowName(PlayerProfile::GetDisplayName(_profile, withSuffix, tint), isTinted);
    }
}

void PlayerProfileWidget::ShowName(const std::string& name, bool isRichText) {
    if (NameText) {
        // A label that reads markup would take signs in a plain name for tags, so these are
        // escaped. A tinted name comes in as rich text and is passed on as it is.
        NameText->SetText(NameText->Get<bool>("rich") && !isRichText ? RichText::Escape(name) : name);
    }
}

void PlayerProfileWidget::SetProfilePicture(const std::string& overrideAvatar, AvatarOptionType type) {
    // A picture that I have just reported gives way at once to the avatar shown in its place.
    const bool hidesUpload =
        _profile && _profile->IsUsingUploadedProfilePicture() && !_profile->CanUseUploadedProfilePicture();
    // Player 42 has the key "42", or "42:withheld" once the upload may not be shown. The change of
    // key is what makes the picture load again.
    const std::string ownKey =
        _profile ? fmt::format("{}{}", _profile->PlayerId, hidesUpload ? ":withheld" : "") : "unknown";
    // The custom kind counts as an override even when its string is empty.
    const bool isOverridden = !overrideAvatar.empty() || type == AvatarOptionType::Custom;
    // The kind is part of the key, so that a name and an address never pass for one another.
    const std::string key = isOverridden ? fmt::format("{}:{}", static_cast<int>(type), overrideAvatar) : ownKey;
    // Stores the new key and compares the old one, so setting the badge up again with the same
    // picture keeps the one on display.
    if (std::exchange(_loadedPictureId, key) == key) {
        return;
    }
    if (_loadedProfilePicture) {
        _loadedProfilePicture->DestroyImmediate();
    }
    SafeSetActive(UnknownPicture, !isOverridden && !_profile);
    if (!PictureContainer) {
        return;
    }
    // Each load has a holder of its own, so one that is still waiting when the next begins has nowhere to land.
    _loadedProfilePicture = GameObject::Create("picture", PictureContainer);
    _loadedProfilePicture->StretchOverParent();
    if (isOverridden) {
        WrapErrors(UIUtils::LoadAvatarOption(overrideAvatar, type, _loadedProfilePicture));
    } else if (_profile) {
        WrapErrors(UIUtils::LoadPlayerProfileIcon(_profile, _loadedProfilePicture));
    }
}

// Only turns a frame on. Its callers run `HideLeaguesFrame` first, so an empty or unknown league,
// or a locked feature, leaves the default frame in place.
void PlayerProfileWidget::ShowLeagueFrame(const std::string& league) {
    // A league that the layout has no frame for, as another player's profile may name, keeps the plain ring.
    const bool isKnown = !LeagueFrameSwitch || LeagueFrameSwitch->HasState(league);
    if (!league.empty() && isKnown && Feature::IsUnlocked(KnownETs::FeatureLeagues)) {
        SafeSetActive(DefaultFrame, false);
        SafeSetActive(LeagueFrameContainer, true);
        SafeSetState(LeagueFrameSwitch, league);
        SafeSetActive(VipCrown, false);
    }
}

void PlayerProfileWidget::HideLeaguesFrame() {
    SafeSetActive(LeagueFrameContainer, false);
    SafeSetActive(DefaultFrame, true);
}

void PlayerProfileWidget::RenderTeamDetails(std::int64_t guildId) {
    // Hidden before the load starts, so the previous team is not seen beside the new player, and
    // stays hidden if the load brings nothing.
    SafeSetActive(TeamDetailsContainer, false);
    if (TeamDetailsContainer && guildId > 0 && ServiceLocator::Teams && Feature::IsUnlocked(KnownETs::FeatureTeams) &&
        GameState::Player->CheckFlag(TeamsTutorialDialog::SeenFlag, false, 0)) {
        WrapErrors(LoadTeamDetails(guildId));
    }
}

Task<> PlayerProfileWidget::LoadTeamDetails(std::int64_t guildId) {
    const TeamSummaryPtr team = co_await ServiceLocator::Teams->GetTeamSummary(guildId);
    // The badge may have been set up again during the wait. If team 5 arrives when the profile is
    // in team 8, the answer is dropped.
    if (!team || !_profile || _profile->GuildId != guildId) {
        co_return;
    }
    SafeSetText(TeamNameLabel, team->TeamNameWithoutSuffix());
    if (TeamEmblemImage) {
        // Two loads for the same team can both get this far, so the earlier emblem is removed
        // before the next is added.
        if (_loadedTeamEmblem) {
            _loadedTeamEmblem->Destroy();
        }
        _loadedTeamEmblem = UIUtils::LoadEmblem(team->TeamEmblem, *TeamEmblemImage);
        TeamEmblemImage->SetEnabled(false);
    }
    // Comes last, when the name and emblem are already in place.
    SafeSetActive(TeamDetailsContainer, true);
}

void PlayerProfileWidget::SetWinStreak(bool overrideWinStreak, bool overrideWin) {
    SetWinStreak(overrideWinStreak, overrideWin, WinStreakContainer.Get(), WinStreakLabel.Get(),
                 WinStreakStateSwitch.Get());
}

void PlayerProfileWidget::SetWinStreak(bool overrideWinStreak, bool overrideWin, GameObject* container,
                                       TextLabel* label, StateSwitch* stateSwitch) const {
    const std::optional<int> streak = _profile ? WinStreakOf(*_profile, _streakLeavesOut) : std::nullopt;
    // A streak of 4 becomes 5 for a win and 0 for a loss. An unknown streak stays unknown even
    // with the override, and so stays hidden.
    ShowWinStreak(streak && overrideWinStreak ? std::optional(overrideWin ? *streak + 1 : 0) : streak, container, label,
                  stateSwitch);
}

void PlayerProfileWidget::ShowWinStreak(std::optional<int> streak, GameObject* container, TextLabel* label,
                                        StateSwitch* stateSwitch) {
    // A streak of zero is known and is shown as such. Without a container the label and switch are
    // left alone too.
    const bool isShown = streak && container && Feature::IsUnlocked(KnownETs::FeatureKeepStreak);
    SafeSetActive(container, isShown);
    if (isShown) {
        SafeSetText(label, FormatGrouped(*streak));
        SafeSetState(stateSwitch, WinStreakState(*streak));
    }
}

void PlayerProfileWidget::ToggleWinStreak(bool toggle) {
    // While the feature is locked the container keeps its state, so a caller cannot bring up a
    // streak that `ShowWinStreak` has hidden.
    if (Feature::IsUnlocked(KnownETs::FeatureKeepStreak)) {
        SafeSetActive(WinStreakContainer, toggle);
    }
}

void PlayerProfileWidget::UpdateXpProgressBar(int levelConfigId) {
    const int xp = XpInLevel(levelConfigId);
    // Kept for `AnimateProgressBar`, which fills the bar against this need even if the player has
    // reached a new level since.
    _lastXpNeeded =
        ServiceLocator::LevelManager->GetNextLevelTheshold(*GameState::Player, GameTime::Now(), levelConfigId);
    ShowXpText(xp, _lastXpNeeded);
    ShowLevel();
    SetProgressBarFill(Fraction(xp, _lastXpNeeded));
}

Task<> PlayerProfileWidget::AnimateProgressBar(bool full, int levelConfigId) {
    // Zero until `UpdateXpProgressBar` has run; there is then nothing to fill against, and the
    // caller goes on at once.
    if (_lastXpNeeded < 1) {
        co_return;
    }
    // With a need of 200, a full run ends at 1 whatever the record says, while 50 experience
    // without `full` ends at 0.25.
    const int xp = full ? _lastXpNeeded : XpInLevel(levelConfigId);
    ShowXpText(xp, _lastXpNeeded);
    // Starts from the last fill, and each step is stored as the new one, so a later run goes on
    // from where the bar stands. The text above has already jumped to the final figure.
    co_await Tweens::Value(*this, GetProgressFill(), Fraction(xp, _lastXpNeeded), XpFillSeconds, [this](float fill) {
        SetProgressBarFill(fill);
    }).SetEase(Ease::InSine);
    co_await DelaySeconds(XpHoldSeconds);
    // After a full run the text and the need are still those of the old level, so the level waits
    // for `UpdateXpProgressBar` to change all of them together.
    if (!full) {
        ShowLevel();
    }
}

void PlayerProfileWidget::SetProgressBarFill(float percentage) {
    // Stored even when the layout has no bar, as `GetProgressFill` reads it.
    _lastProgressPercentage = percentage;
    if (XpFill) {
        XpFill->Set("fill", double{percentage});
    }
}

void PlayerProfileWidget::ShowXpText(int xp, int needed) {
    const std::string outOf = Setting<bool>("showXpFraction") ? "/" + FormatGrouped(needed) : "";
    const char* const suffix = Setting<bool>("showXpNameLabel") ? " XP" : "";
    // 50 of 200 reads "50/200 XP" with both settings on and "50" with neither. Without a need the
    // text is blank.
    SafeSetText(XpTextLabel, needed < 1 ? "" : FormatGrouped(xp) + outOf + suffix);
}

void PlayerProfileWidget::ShowLevel() {
    // This is the player's own level, whichever level configuration the bar counts.
    SafeSetText(LevelLabel, FormatGrouped(GameState::Player->PlayerLevel()));
}

void PlayerProfileWidget::EnableStatsButton(bool enabled) {
    if (StatsButton) {
        StatsButton->SetInteractable(enabled);
        // Set even when the button is disabled, because rows call `OnClicked` without passing
        // through the button. `OpenStats` therefore tests the profile and the feature itself.
        OnOpenStats = [this] { OpenStats(); };
    }
}

bool PlayerProfileWidget::ShouldShowStatsPopup() {
    return FriendsListManager::IsFeatureUnlocked();
}

void PlayerProfileWidget::OnClicked() {
    if (OnOpenStats) {
        OnOpenStats();
    }
}

void PlayerProfileWidget::OpenStats() {
    if (_profile && ShouldShowStatsPopup()) {
        WrapErrors(ShowStats());
    }
}

Task<> PlayerProfileWidget::ShowStats() {
    co_await OpponentPlayerProfileStatsDialog::Display(_profile);
    // The dialog may have reported the picture that this badge shows.
    if (!IsDestroyed()) {
        // If the picture is now withheld its key differs and the avatar is loaded; otherwise the
        // key matches and nothing is drawn again. An avatar given by a caller is replaced by the
        // profile's own picture.
        SetProfilePicture();
    }
}

void PlayerProfileWidget::OnEditName() {
    WrapErrors(EditPlayerProfileDialog::Display());
}

void PlayerProfileWidget::PopTooltip(const std::string& text) {
    if (Tooltip) {
        Tooltip->Show(text);
    }
}

void PlayerProfileWidget::PopXpTooltip() {
    PopTooltip(Loc::alize("xp_tooltip"));
}

} // namespace glimmer
