/*
 * Registers the home screen's "Settings" button, whose click starts the dialog without awaiting it
 * and answers false at once.
 */
#include "base/Installation.h"
#include "ui/lobby/home/HomeOffers.h"
#include "ui/settings/SettingsDialog.h"

namespace glimmer {

void InstallSettingsViews(Installation& /*install*/) {
    HomeButtons.Offer("Settings", {.OnClicked = [] {
                          WrapErrors(SettingsDialog::Display());
                          return CompletedTask(false);
                      }});
}

} // namespace glimmer
