/*
 * Sets the unread badge from the message manager and opens the messages on a click; without a
 * manager there are no messages and no badge.
 */
#include "ui/motd/MOTDHUDButton.h"

#include "base/ServiceLocator.h"
#include "content/motd/MOTDManager.h"
#include "ui/motd/MOTDDialog.h"

namespace glimmer {

GLIMMER_SCRIPT(MOTDHUDButton);

bool MOTDHUDButton::HasMessages() {
    return ServiceLocator::MOTDs && !ServiceLocator::MOTDs->GetRelevantMOTDs().empty();
}

void MOTDHUDButton::Render() {
    UnreadBadge->SetActive(ServiceLocator::MOTDs && ServiceLocator::MOTDs->HasUnseenMOTD());
}

void MOTDHUDButton::OnClick() {
    WrapErrors(MOTDDialog::Display());
}

} // namespace glimmer
