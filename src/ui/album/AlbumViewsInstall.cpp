/*
 * Adds the album to the lobby: a tab, a reminder dialog that may open by itself, and a set of
 * developer tools. InstallAlbumViews only registers them; the functions it hands over run later,
 * when the lobby or a developer tool calls them. The pack tools send a grant command and celebrate
 * what its result reports, while the reminder and star tools first look up an event and do nothing
 * without one.
 */
#include "base/Installation.h"
#include "commands/admin/AdminCommand.h"
#include "commands/economy/RewardCommands.h"
#include "content/KnownETs.h"
#include "content/rewards/Grants.h"
#include "game/album/AlbumEventManager.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/album/AlbumDialogs.h"
#include "ui/album/AlbumTabContent.h"
#include "ui/developer/DeveloperToolOffers.h"
#include "ui/dialogs/rewards/CelebrationDialogs.h"
#include "ui/lobby/LobbyOffers.h"
#include "ui/lobby/home/HomeOffers.h"

namespace glimmer {

// AlbumRewardViews.cpp
void OfferAlbumRewardViews();

namespace {

constexpr int DeveloperCoins = 50;
constexpr int DeveloperStars = 250;
// The red tool puts this many copies of one pack grant into a single command, so they come back in
// one result.
constexpr int RedPacks = 4;

game::Grant Pack(int packEtid) {
    game::Grant pack;
    pack.set_grant_type(game::AlbumCardPackGrant);
    pack.set_grant_subject_id(packEtid);
    return pack;
}

Task<> GrantAndCelebrate(std::vector<game::Grant> grants) {
    // The grants are moved into the command, so the dialog is fed from the result instead. The
    // result needs a name of its own because the reference below points into it.
    const game::PlayerCommandResult result = co_await Enqueue(RewardGrantsCommand::Create(
        {.Rewards = std::move(grants), .GrantContextType = GrantContextType::AlbumCardPack}));
    const auto& granted = result.generic_grants_command_result().grants();
    co_await IAPCelebrationDialog::Display({granted.begin(), granted.end()}, /*isSystemDialog=*/false);
}

void OpenReminder() {
    // An event that finished recently will do here, while AddStars needs one that is still active.
    if (const game::AlbumEventComponent* event =
            ServiceLocator::AlbumEventManager->GetActiveOrRecentlyFinishedAlbumEvent()) {
        WrapErrors(AlbumEventReminderDialog::Display(*event));
    }
}

void AddStars() {
    if (const game::AlbumEventComponent* event = ServiceLocator::AlbumEventManager->GetActiveAlbumEvent()) {
        WrapErrors(
            Enqueue(AdminCommand::AddAlbumStars({.AlbumEventEtid = event->event_etid(), .Stars = DeveloperStars})));
    }
}

/// Once in the event's last week and once after its end, after the home tab's own prompts.
Task<bool> RemindOfTheAlbum() {
    const std::optional<game::AlbumEventComponent> album = AlbumEventReminderDialog::ShouldAutoShow();
    if (album) {
        WrapErrors(AlbumEventReminderDialog::Display(*album));
    }
    // Reports whether a reminder was due, not whether the player has closed it: the dialog is
    // started without being awaited, so this task is complete at once.
    return CompletedTask(album.has_value());
}

} // namespace

void InstallAlbumViews(Installation&) {
    OfferAlbumRewardViews();
    // The album's tab shows itself while its event runs.
    LobbyTabs.Offer("Album", {.Name = "album",
                              .Emoji = "📒",
                              .Key = "General/tab_album",
                              .Page = "UI/Album/AlbumTab",
                              .StartsInBar = false,
                              // It comes as the album unlocks or begins, and goes as it ends, while the lobby shows.
                              .IsInBar = &AlbumTabContent::ShouldShowTab});
    HomeAutoDialogs.Offer("AlbumReminder", {.TryShow = &RemindOfTheAlbum});
    AllDeveloperTools.Offer(
        "Album",
        {
            {"Brown album pack", OpenReminder},
            {"Green album pack",
             [] {
                 WrapErrors(GrantAndCelebrate({Pack(KnownETs::AlbumPackGreen), Pack(KnownETs::AlbumPackBlue),
                                               MakeResourceGrant(KnownETs::Coins, DeveloperCoins)}));
             }},
            {"Purple album pack",
             [] {
                 WrapErrors(GrantAndCelebrate(
                     {Pack(KnownETs::AlbumPackPurple), MakeResourceGrant(KnownETs::Coins, DeveloperCoins)}));
             }},
            {"Red album pack",
             [] { WrapErrors(GrantAndCelebrate(std::vector<game::Grant>(RedPacks, Pack(KnownETs::AlbumPackRed)))); }},
            {"Add stars", AddStars},
        });
}

} // namespace glimmer
