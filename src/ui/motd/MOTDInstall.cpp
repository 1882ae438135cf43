#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "content/motd/MOTDManager.h"
#include "ui/lobby/home/HomeOffers.h"
#include "ui/motd/MOTDDialog.h"

namespace glimmer {

void InstallMessagesOfTheDay(Installation& /*install*/) {
    // Last: news waits until the home tab has nothing of its own to say.
    HomeAutoDialogs.Offer(
        "MessagesOfTheDay",
        HomeAutoDialog::WhenDue([] { return ServiceLocator::MOTDs && ServiceLocator::MOTDs->HasUnseenMOTD(); },
                                [] { WrapErrors(MOTDDialog::Display()); }));
}

} // namespace glimmer
