/*
 * Pictures the album's tab, dialogs and shop card for a player whose save is built in the
 * fixture's constructor, before any test starts the game. Tests then tap through the tab, show a
 * dialog for the album event, or open a real card pack and follow it to the album's completion.
 */
#include "commands/economy/RewardCommands.h"
#include "content/KnownETs.h"
#include "engine/scene/Prefab.h"
#include "gallery/Gallery.h"
#include "game/album/AlbumEventManager.h"
#include "support/Finger.h"
#include "ui/album/AlbumDialogs.h"
#include "ui/album/AlbumTabContent.h"
#include "ui/album/CardPackDialog.h"
#include "ui/framework/UIManager.h"

namespace glimmer::test {
namespace {

constexpr int AlbumEtid = 640001;
constexpr int FirstPageGold = 640104;

/// A player well into the album: every card but the first page's gold one, some of them new, and stars to trade.
class AlbumJourney : public GalleryWorld {
protected:
    // Writes the owned cards as JSON. Of 640100 to 640129 it leaves out the gold 640104 and those
    // with a remainder of 1 by 4, such as 640101, which makes 21 owned. Those divisible by 3 are
    // new, 640107 being the first.
    AlbumJourney() {
        std::string owned;
        for (int card = 640100; card < 640130; ++card) {
            if (card != FirstPageGold && card % 4 != 1) {
                // Doubled braces are literal ones in a format string. The comma goes before a card
                // unless it is the first, so the list never ends in one.
                owned += fmt::format(R"({}"{}": {{"isNew": {}}})", owned.empty() ? "" : ",", card,
                                     card % 3 == 0 ? "true" : "false");
            }
        }
        GivePlayer(fmt::format(R"({{"playerStats": {{"gamesPlayed": 20}}, "flags": {{"has_seen_quibbo_new_feature": 1}},
            "albumState": {{"albumEventStates": {{"{}": {{"eventIntroPopupSeen": true, "starsForExchangeAmount": 34,
            "ownedCards": {{{}}}}}}}}}}})",
                               AlbumEtid, owned));
    }

    // Reads the event from the player's content, so tests call it after Start.
    static const game::AlbumEventComponent& Event() {
        return Player().RequireEntityTemplate(AlbumEtid).components().album_event();
    }

    /// Opens a pack of the kind into the album and shows it, as the celebration does on closing.
    void ShowPack(int packEtid) {
        game::Grant pack;
        pack.set_grant_type(game::AlbumCardPackGrant);
        pack.set_grant_subject_id(packEtid);
        // The pack is opened by a real command, and the dialog gets the grant from its result
        // instead of the bare one built above. Index 0 is enough, as one reward goes in.
        const game::PlayerCommandResult result =
            Run(RewardGrantsCommand::Create({.Rewards = {pack}, .GrantContextType = GrantContextType::Admin}));
        WrapErrors(CardPackDialog::Display(result.generic_grants_command_result().grants(0), true));
        WaitFor("CardPackDialog");
    }
};

using AlbumGallery = GalleryOn<AlbumJourney>;

TEST_F(AlbumGallery, AlbumTabContent) {
    Start();
    TapOn("albumTabButton");
    RunFor(1s);
    Picture("in_progress");
    TapOn("AlbumTabContent/rewardsButton");
    RunFor(0.3s);
}

TEST_F(AlbumGallery, AlbumSubcategoryCardsOverlay) {
    Start();
    TapOn("albumTabButton");
    TapOn("AlbumSubcategoryCardUI");
    RunFor(1s);
}

TEST_F(AlbumGallery, CardPackDialog) {
    Start();
    // The red pack's first card is the one missing: it completes the first page and the album.
    auto& owned = *Record().mutable_album_state()->mutable_album_event_states()->at(AlbumEtid).mutable_owned_cards();
    // Fills the gaps left by the constructor, since indexing the map creates a missing card such
    // as 640101. The gold one stays out, so that the pack has something to complete, and no other
    // card is marked new.
    for (int card = 640100; card < 640130; ++card) {
        if (card != FirstPageGold) {
            owned[card].set_is_new(false);
        }
    }
    ShowPack(KnownETs::AlbumPackRed);
    RunFor(0.6s);
    Picture("closed");
    TapOn("CardPackDialog/cardPack");
    // The button shows only after the cards are dealt, so it marks the moment for the next
    // picture.
    ASSERT_TRUE(RunUntil([] { return IsShowing("CardPackDialog/continueButton"); }));
    RunFor(0.6s);
    Picture("dealt");
    TapOn("CardPackDialog/continueButton");
    // The claims come in order: the page first, and only after it is tapped the album.
    WaitFor("CardPackDialog/claimSubcategoryButton");
    RunFor(0.6s);
    Picture("page_completed");
    TapOn("CardPackDialog/claimSubcategoryButton");
    WaitFor("CardPackDialog/claimAlbumButton");
    RunFor(0.6s);
}

TEST_F(AlbumGallery, AlbumEventIntroDialog) {
    Start();
    WrapErrors(AlbumEventIntroDialog::Display(Event()));
    RunFor(0.6s);
}

TEST_F(AlbumGallery, AlbumEventReminderDialog) {
    Start();
    WrapErrors(AlbumEventReminderDialog::Display(Event()));
    RunFor(0.6s);
}

/// The lobby shows it by itself in the week after the album's end.
TEST_F(AlbumGallery, AlbumEventReminderDialogEnded) {
    UseContent({R"({"entityTemplateId": "e_album_event_pond", "components": {"albumEvent": {
        "endCalendarDate": {"year": 2026, "month": 3, "day": 9, "type": "DateType_Utc"}}}})"});
    Start();
    // Nothing here calls Display; the changed end date, set before Start, is what brings the
    // dialog up.
    WaitFor("AlbumEventReminderDialog");
    RunFor(0.6s);
}

TEST_F(AlbumGallery, AlbumEventStarsExchangeDialog) {
    Start();
    WrapErrors(AlbumEventStarsExchangeDialog::Display());
    RunFor(0.6s);
}

TEST_F(AlbumGallery, AlbumTutorialDialog) {
    Start();
    WrapErrors(AlbumTutorialDialog::Display());
    RunFor(0.6s);
}

TEST_F(AlbumGallery, AlbumEventShopCardUI) {
    Start();
    // The card is put straight onto the HUD canvas, so the shop need not be opened.
    Prefab::Load("UI/Album/AlbumEventShopCard").Instantiate(ServiceLocator::UI->HUDCanvas());
    RunFor(0.3s);
}

} // namespace
} // namespace glimmer::test
