#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "content/motd/MOTDManager.h"
#include "ui/lobby/home/HomeOffers.h"
#include "ui/motd/MOTDDialog.h"

namespace glimmer {

void InstallMessagesOfTheDay(Installation& /*install*/) {
    // After the tab's first-time dialogs and before the planner's prompt: what the game has to tell the player comes
    // before what it offers, and news that waited behind the offers and reminders of every return would come
    // games late.
    HomeAutoDialogs.Offer(
        "MessagesOfTheDay",
        HomeAutoDialog::WhenDue([] { return ServiceLocator::MOTDs && ServiceLocator::MOTDs->HasUnseenMOTD(); },
                                [] { WrapErrors(MOTDDialog::Display()); }));
}

} // namespace glimmer
