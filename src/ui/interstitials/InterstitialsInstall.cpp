/*
 * Gives the home scene's automatic dialogs an offer that shows the planner's prompt when it has
 * one and answers whether it did.
 */
#include "base/Installation.h"
#include "ui/interstitials/InterstitialPlanner.h"
#include "ui/lobby/home/HomeOffers.h"

namespace glimmer {

void InstallInterstitials(Installation& /*install*/) {
    HomeAutoDialogs.Offer("Interstitials", {.TryShow = [] {
                              if (const InterstitialChoice prompt = InterstitialPlanner::GetAutoHomeScenePrompt()) {
                                  // Not awaited: the offer answers true without waiting for the
                                  // display to finish.
                                  WrapErrors(InterstitialPlanner::Display(*prompt, /*record=*/true));
                                  return CompletedTask(true);
                              }
                              return CompletedTask(false);
                          }});
}

} // namespace glimmer
