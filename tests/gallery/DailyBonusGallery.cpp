/*
 * Brings the daily bonus dialogs, the chest and the HUD buttons into their fresh and claimed
 * states. The fixture's constructor seeds the player and the ladder's variant, so both are in
 * place before a case calls Start. A case then updates a bonus's state, claims some of its rewards
 * by command where it needs to, and opens the view on the result.
 */
#include "commands/dailybonus/DailyBonusCommands.h"
#include "content/KnownETs.h"
#include "engine/core/Paths.h"
#include "gallery/Gallery.h"
#include "meta/dailybonus/FirstDaysChest.h"
#include "support/Finger.h"
#include "ui/dailybonus/DailyBonusChestOverlayDialog.h"
#include "ui/dailybonus/DailyBonusHUDButton.h"
#include "ui/dailybonus/DailyBonusRandomCardsDialog.h"
#include "ui/dailybonus/DailyBonusRvLadderDialog.h"

namespace glimmer::test {
namespace {

constexpr int MainBonus = KnownETs::MainDailyBonusEtid;
constexpr int Ladder = KnownETs::DailyBonusRvLadder;

class DailyBonusGallery : public GameGallery {
protected:
    DailyBonusGallery() {
        GivePlayer(R"({"playerStats": {"gamesPlayed": 2}})");
        SetVariant("daily_bonus_rv_ladder", 1);
    }

    static void Update(int etid) { Run(UpdateDailyBonusStateCommand::Create({.DailyBonusEntityTemplateId = etid})); }
    static void Claim(int etid, int index) {
        Run(ClaimDailyBonusCommand::Create({.DailyBonusEntityTemplateId = etid, .ClaimedIndex = index}));
    }
    // Looks the cards up anew at each call, so the dialog has to be open by then.
    static std::vector<Ref<GameObject>> Cards() { return FindAll("DailyBonusRandomCardsDialog/hiddenState"); }
};

TEST_F(DailyBonusGallery, DailyBonusRandomCardsDialog) {
    Start();
    Update(MainBonus);
    WrapErrors(DailyBonusRandomCardsDialog::Display(MainBonus, false));
    RunFor(1.5s);
    Picture("fresh");
    // The index counts from zero, so this turns the fifth card; at() throws if the dialog shows
    // fewer than five.
    TapOn(*Cards().at(4));
    RunFor(2.5s);
}

TEST_F(DailyBonusGallery, DailyBonusRandomCardsDialogOver) {
    Start();
    Update(MainBonus);
    // Two rewards are claimed before the dialog opens, so it has to draw them from the stored
    // state and not from a tap.
    Claim(MainBonus, 2);
    Claim(MainBonus, 6);
    WrapErrors(DailyBonusRandomCardsDialog::Display(MainBonus, false));
}

TEST_F(DailyBonusGallery, DailyBonusRvLadderDialog) {
    Start();
    Update(Ladder);
    WrapErrors(DailyBonusRvLadderDialog::Display(Ladder));
    RunFor(1.5s);
    Picture("fresh");
    // The fresh dialog is closed before the claims, and a second one is opened after them to show
    // the ladder further on.
    PressBack();
    RunFor(0.5s);
    // The ladder's claims begin at index -1 and go up from there, unlike those of the main bonus,
    // which start at 0 or above.
    Claim(Ladder, -1);
    Claim(Ladder, 0);
    Claim(Ladder, 1);
    WrapErrors(DailyBonusRvLadderDialog::Display(Ladder));
}

TEST_F(DailyBonusGallery, DailyBonusChestOverlayDialog) {
    Start();
    WrapErrors(
        DailyBonusChestOverlayDialog::Display(FirstDaysChest::ChestType, *FirstDaysChest::DayRewards(2), 2, true));
    RunFor(1.2s);
    Picture("closed");
    TapOn("openButton");
    RunFor(2s);
}

TEST_F(DailyBonusGallery, DailyBonusHUDButton) {
    // Three copies of the bonus, to show each state at once; the claimable one in the ladder's button: each names its
    // own bonus while a reward waits.
    const std::vector<int> bonuses{604981, 604982, 604983};
    std::vector<std::string> copies;
    for (const int etid : bonuses) {
        // The doubled braces are fmt's escape for a single one, and only the lone pair takes the
        // id.
        copies.push_back(fmt::format(R"({{"entityTemplateId": {}, "inherits": "e_daily_bonus_main"}})", etid));
    }
    UseContent(copies);
    Start();
    for (const int etid : bonuses) {
        Update(etid);
    }
    // The copies end with no claim, one claim and two claims, in the order of the list.
    Claim(bonuses[1], 0);
    Claim(bonuses[2], 0);
    Claim(bonuses[2], 1);
    const GameObject& page = ShowLayout(fmt::format(R"(import "file:{}/assets/UI/DailyBonus"
        Row {{ x: 120; y: 400; spacing: 80; DailyBonusHUDButton {{}} DailyBonusRvLadderHUDButton {{}} DailyBonusHUDButton {{}} }})",
                                                    Paths::ProjectFolder().string()));
    const auto buttons = page.GetComponentsInChildren<DailyBonusHUDButton>();
    // The ladder's button has to be found as a DailyBonusHUDButton too, which makes three; the
    // loop below indexes bonuses by button and needs the counts to agree.
    ASSERT_EQ(buttons.size(), 3u);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->Init(bonuses[i], true);
    }
    RunFor(0.6s);
}

} // namespace
} // namespace glimmer::test
