#include "support/game/Tutorial.h"

#include "content/EntityTemplateManager.h"
#include "game/rules/MatchTunings.h"
#include "meta/tutorial/FtueUnlockingFeaturesManager.h"
#include "monetization/prompts/PromptGates.h"
#include "player/Player.h"
#include "ui/dialogs/rewards/ChestDialogs.h"
#include "ui/game/dialogs/HelpDialogs.h"
#include "ui/leagues/LeagueDialog.h"
#include "ui/teams/TeamsTutorialDialog.h"

namespace glimmer::test {

void SkipTutorial(Player& player) {
    game::Player& record = player.Record();
    record.set_ftue_matches_played(GetFtueMatchesTunings().size());
    for (const char* flag :
         {TileDragHelpDialog::kSeenFlag, BonusTilesHelpDialog::kSeenFlag, ChestHelpDialog::kSeenFlag}) {
        (*record.mutable_flags())[flag] = 1;
    }
    // The league's tutorial is also the planner's prompt that announces the leagues. A test that gave the player
    // the flag keeps it.
    if (record.flags().find(LeagueDialog::TutorialFlag) == record.flags().end()) {
        (*record.mutable_flags())[LeagueDialog::TutorialFlag] = 1;
    }
    // So is the introduction to teams, which the lobby shows once by itself.
    if (record.flags().find(TeamsTutorialDialog::SeenFlag) == record.flags().end()) {
        (*record.mutable_flags())[TeamsTutorialDialog::SeenFlag] = 1;
    }
    // And the introduction to the ad-skip tickets, which the home tab shows once by itself.
    if (record.flags().find(SkipItsPrompts::Flag_IntroSeen) == record.flags().end()) {
        (*record.mutable_flags())[SkipItsPrompts::Flag_IntroSeen] = 1;
    }
    for (const game::EntityTemplate* script : player.Templates().GetEntityTemplatesByTag(game::EntityTag::UXScript)) {
        player.MarkUXScriptComplete(script->entity_template_id());
    }
    for (const game::EntityTemplate* feature : player.Templates().GetEntityTemplatesByTag(game::EntityTag::Feature)) {
        if (!feature->components().feature().feature_unlocked_prompts().empty()) {
            auto& seen =
                *FtueUnlockingFeaturesManager::GetState(player).mutable_new_dialog_seen_count_by_feature_etid();
            seen[feature->entity_template_id()] = 1;
        }
    }
}

} // namespace glimmer::test
