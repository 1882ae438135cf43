/*
 * Takes the lobby's pet area through its states: egg, hatching, hunger, flight, reward, leaving
 * and renaming. A test enters the lobby, changes the pet with commands, then calls ShowHomeAgain
 * so that the lobby picks the change up, and waits for the card or button of the new state. Those
 * waits also check that the state was reached.
 */
#include "commands/pets/PetCommands.h"
#include "gallery/Gallery.h"
#include "monetization/offers/LTOManager.h"
#include "services/matches/Match.h"
#include "support/Finger.h"
#include "support/game/Duels.h"
#include "support/game/Rewards.h"
#include "ui/matchend/MatchEndOverlay.h"

namespace glimmer::test {
namespace {

/// A player whose pet feature is open, on the lobby with the pet's egg.
class PetGallery : public GameGallery {
protected:
    // The text in more lands inside the flags object, right after the first flag's value, so it
    // must be empty or begin with a comma: , "pet_ftue": 1 gives two flags. Anything that must
    // precede Start has to be set before this call.
    void EnterLobby(std::string_view more = "") {
        GivePlayer(fmt::format(
            R"({{"playerStats": {{"gamesPlayed": 30}}, "flags": {{"has_seen_quibbo_new_feature": 1{}}}}})", more));
        Start();
        WaitFor("petAreaBack");
        RunFor(1s);
    }

    /// Has the lobby look at the pet again.
    static void ShowHomeAgain() {
        // Leaves the home tab and comes back, because commands change the pet behind a lobby that
        // is already showing.
        TapOn("cosmeticsTabButton");
        RunFor(0.2s);
        TapOn("homeTabButton");
        RunFor(1.5s);
    }

    static void Act(std::string_view action) { Run(PetDevActionCommand::Create({.Action = std::string(action)})); }
};

TEST_F(PetGallery, PetsHomeTabContent) {
    EnterLobby();
}

// Folded, where the list of matches would keep too little room above it: beside a running offer's row of pills, in a
// developer build, whose shortcuts make the panel taller.
TEST_F(PetGallery, PetsHomeTabContentFolded) {
    // The build kind and the offer's content come before EnterLobby, which calls Start; the offer
    // itself is started after it. Its 360000 seconds are 100 hours, so it outlasts the duel.
    UseDeveloperBuild();
    UseContent({R"({"entityTemplateId": "e_lto_gallery_pet", "tags": ["LTO"], "components": {"lto":
        {"durationSeconds": 360000, "displayPriority": 1, "presentation": {"hudPath": "UI/LTO/LTOHUDButton"}}}})"});
    EnterLobby();
    Run(PetHatchCommand::Create());
    Run(ServiceLocator::LTO->StartCommand(Etid("e_lto_gallery_pet")));
    SkipFirstTimeMatches();
    PlayMyTurns(StartBotDuel());
    ShowHomeAgain();
}

TEST_F(PetGallery, PetsHomeTabContentHungryAndFlying) {
    EnterLobby();
    Run(PetHatchCommand::Create());
    Run(PetCollectFoodCommand::Create({.Amount = 2}));
    ShowHomeAgain();
    Picture("hungry");
    Act("set_flying");
    ShowHomeAgain();
}

TEST_F(PetGallery, PetsHomeTabContentHatching) {
    EnterLobby();
    // The egg is hatched here by its timer, not by PetHatchCommand as in the other tests, so that
    // the introduction plays from its first card.
    Act("timer");
    ShowHomeAgain();
    RunFor(3s);
    WaitFor("introCard");
    RunFor(1.5s);
    Picture("intro");
    TapOn("introNextButton");
    WaitFor("nameCard");
    RunFor(0.5s);
    Picture("name");
    TapOn("setPetNameButton");
    // One name serves three times: bond gives bondCard to wait for, the picture bond, and
    // bondNextButton to tap. A renamed widget breaks the chain at its own step.
    for (const char* step : {"bond", "feed1", "feed2"}) {
        WaitFor(std::string(step) + "Card");
        RunFor(0.5s);
        Picture(step);
        TapOn(std::string(step) + "NextButton");
    }
    WaitFor("howToPlayCard");
}

TEST_F(PetGallery, PetsHomeTabContentFeeding) {
    EnterLobby(R"(, "pet_ftue": 1)");
    Run(PetHatchCommand::Create());
    Act("fill_food");
    ShowHomeAgain();
    WaitFor("tapToFeedText");
    RunFor(0.5s);
    Picture("tap-to-feed");
    TapOn("tapToFeedText");
    WaitFor("flyingNextButton");
}

TEST_F(PetGallery, PetsHomeTabContentReward) {
    EnterLobby(R"(, "pet_ftue": 1)");
    Run(PetHatchCommand::Create());
    // The order matters: the pet is sent flying first, and the timer action then applies to that
    // flight, which leads to the reward.
    Act("set_flying");
    Act("timer");
    ShowHomeAgain();
    RunFor(4s);
    WaitFor("tapToOpenText");
    Picture("closed");
    TapOn("tapToOpenText");
    WaitFor("rewardNextButton");
}

TEST_F(PetGallery, PetsHomeTabContentLeaving) {
    EnterLobby(R"(, "pet_ftue": 1)");
    Run(PetHatchCommand::Create());
    Act("set_leaving");
    ShowHomeAgain();
    WaitFor("keepForGemsButton");
    Picture("gems");
    TapOn("letGoButton");
    RunFor(1s);
    Run(PetHatchCommand::Create());
    // The first farewell comes soon after the start and offers gems. These 16 seconds give a video
    // time to load, as in the Skip-It streak test, so the second pet can be kept for a video.
    RunFor(16s);
    Act("set_leaving");
    ShowHomeAgain();
    WaitFor("keepForRvButton");
}

TEST_F(PetGallery, PetsHomeTabContentRename) {
    EnterLobby(R"(, "pet_ftue": 1)");
    Run(PetHatchCommand::Create());
    ShowHomeAgain();
    TapOn("editPetNameButton");
    WaitFor("nameCard");
    RunFor(0.5s);
    Picture("name");
    // The path picks the name card's own close button.
    TapOn("nameCard/closeButton");
    RunFor(0.5s);
    TapOn("petsHelpButton");
    WaitFor("howToPlayCard");
}

/// The bonds of both pets on the end of a duel.
TEST_F(PetGallery, MatchEndOverlayWithPetBonds) {
    EnterLobby(R"(, "pet_ftue": 1)");
    Run(PetHatchCommand::Create());
    SkipFirstTimeMatches();
    const std::string id = StartBotDuel();
    const auto rewards = FinishDuel(id);
    // The duel is looked up after FinishDuel, so the overlay gets the finished match with its
    // rewards.
    AddOverlay<MatchEndOverlay>("UI/MatchEnd/MatchEndOverlay").Display(Duel(id), rewards);
    // Before the rewards and their dialogs.
    RunFor(0.2s);
}

} // namespace
} // namespace glimmer::test
