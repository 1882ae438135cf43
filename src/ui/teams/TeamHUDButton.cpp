/*
 * Keeps the team button in step with the player's team and decides what a tap opens. Render works
 * through its cases in order: feature unavailable, not yet registered, no team, and finally a team
 * with its emblem and badge. The name of the emblem last asked for is remembered, so repeated
 * renders do not place it again. A tap does not rely on what was drawn but checks the profile and
 * the loaded team afresh.
 */
#include "ui/teams/TeamHUDButton.h"

#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "engine/core/Logger.h"
#include "engine/ui/Image.h"
#include "game/teams/GameTeamManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/teams/TeamCells.h"
#include "ui/teams/TeamDialog.h"

namespace glimmer {
namespace {

constexpr Logger Log{"TeamHUDButton"};

} // namespace

GLIMMER_SCRIPT(TeamHUDButton);

void TeamHUDButton::Init() {
    BadgeGO->SetActive(false);
    Render();
}

void TeamHUDButton::Render() {
    GameTeamManager* teams = ServiceLocator::Teams.Get();
    if (!teams || !teams->Enabled() || !teams->IsUnlocked()) {
        SetActive(false);
        return;
    }
    SetActive(true);
    // Registration is started but not awaited. This pass leaves icon, emblem and badge as they
    // are, and a later Render draws the team.
    if (!teams->HasRegistered()) {
        WrapErrors(teams->RegisterIfRequired());
        return;
    }
    const TeamPtr team = teams->MyTeam();
    if (!team) {
        ShowDefault();
        return;
    }
    DefaultIcon->SetActive(false);
    EmblemContainer->SetActive(true);
    // The name is stored before the call because LoadAppropriateEmblem reads it from the field.
    if (_currentlyLoadedEmblem != team->Emblem) {
        _currentlyLoadedEmblem = team->Emblem;
        WrapErrors(LoadAppropriateEmblem());
    }
    // An officer with 3 requests and 2 outstanding clicks sees 5, an ordinary member of the same
    // team 2; at 0 the badge is hidden.
    const int64_t count = (teams->CurrentPlayerIsAtLeastOfficer() ? std::ssize(team->PendingRequests) : 0) +
                          teams->NumOutstandingClicks();
    BadgeGO->SetActive(count >= 1);
    if (count >= 1) {
        BadgeValue->SetText(TeamViews::N0(count));
    }
}

void TeamHUDButton::ShowDefault() {
    EmblemContainer->SetActive(false);
    if (RenderedEmblem) {
        RenderedEmblem->Destroy();
        RenderedEmblem = nullptr;
        EmblemContainer->SetEnabled(true);
        // Forgetting the name makes a later team with the same emblem place it anew, since this
        // copy is gone.
        _currentlyLoadedEmblem.clear();
    }
    DefaultIcon->SetActive(true);
    BadgeGO->SetActive(false);
}

Task<> TeamHUDButton::LoadAppropriateEmblem() {
    // The new emblem is placed before the old one is destroyed, so a failed placement leaves the
    // old one standing.
    const Ref<GameObject> placed = TeamViews::PlaceEmblem(_currentlyLoadedEmblem, *EmblemContainer);
    if (!placed) {
        co_return;
    }
    if (RenderedEmblem) {
        RenderedEmblem->Destroy();
    }
    RenderedEmblem = placed;
    EmblemContainer->SetEnabled(false);
}

void TeamHUDButton::OnClick() {
    const SocialManager* social = ServiceLocator::Social.Get();
    const PlayerProfilePtr me = social && social->Profiles() ? social->Profiles()->Me() : nullptr;
    std::string failure;
    if (!me) {
        failure = "Player had no active profile";
    } else if (me->GuildId <= 0) {
        WrapErrors(TeamDialog::Display());
        return;
    } else if (const TeamPtr team = ServiceLocator::Teams ? ServiceLocator::Teams->MyTeam() : nullptr) {
        // Profile and team are separate records that can disagree: with 7 in the profile and 9 in
        // the team, the alert shows instead of the dialog.
        if (team->TeamId == me->GuildId) {
            WrapErrors(TeamDialog::Display());
            return;
        }
        failure = "Player had a guild, but the guild we loaded didn't match!";
    } else {
        failure = "Player had a guild, but we failed to load it";
    }
    // The log tells the three failures apart; the player sees one alert for all of them.
    Log.Error("{}", failure);
    WrapErrors(AlertDialog::Display(Loc::alize("guild_load_failed_title"), Loc::alize("guild_load_failed_body"), {},
                                    /*systemLayer=*/false));
}

} // namespace glimmer
