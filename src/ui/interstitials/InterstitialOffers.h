#pragma once

#include "base/Offers.h"
#include "engine/core/Task.h"
#include "ui/interstitials/InterstitialPlanner.h"

#include <functional>
#include <string>
#include <vector>

namespace glimmer {

/// One of the planner's candidates, offered by its feature: its prompt, if its own rules say it is due, for the
/// context that the planner hands it.
struct InterstitialCandidate {
    std::function<InterstitialChoice(const std::string& context)> Choose;
};

/// The candidates that features offer the planner. Each point of play asks those it names, in its own order and under
/// its own gates (`InterstitialPlanner::Candidate`); a place with no offer chooses nothing.
inline Offers<InterstitialCandidate> InterstitialCandidates{
    "The interstitial planner's candidates",
    {
        "SubscriberReward", "LeagueRewards",  "ProgressiveIAP", "LeagueAutoTutorial", "RVWheel",
        "XPromo",           "LeagueReminder", "NoAdsBundle",    "LTOBundle",          "SkipItsOffer",
        "Subscription",     "StartBundle",    "StarterBundle",  "StarterBundleMatch", "LowGems",
        "LowGemsV2",        "DJReminder",     "RaceMode",       "FacebookConnect",
    }};

/// What holds the planner: while one of these answers true, no point of play offers anything (a lesson running, say).
/// Only the forced ad and the custom results ignore them.
inline Offers<std::function<bool()>> InterstitialHolds{"The interstitial planner's holds", {"Tutorial"}};

/// What showing a choice came to.
struct InterstitialPresented {
    bool Accepted = false;
    /// Whether the answer feeds the pacing, and whether a declined choice falls through to its nested one.
    bool IsRecorded = false;

    /// The answer of a dialog.
    static Task<InterstitialPresented> Answered(Task<bool> dialog, bool isRecorded = false);
    /// A dialog whose answer the planner does not take: it counts as `accepted`, and feeds nothing.
    static Task<InterstitialPresented> Taken(Task<bool> dialog, bool accepted);
};

/// How a feature shows the choices that name one of its templates.
struct InterstitialPresentation {
    std::vector<int> Templates;
    std::function<Task<InterstitialPresented>(const InterstitialResult& res)> Present;
};

/// The display step's table of what features show. A choice whose template no offer names shows nothing, and is
/// recorded as declined.
inline Offers<InterstitialPresentation> InterstitialPresentations{"The interstitial display's presentations",
                                                                  {
                                                                      "XPromo",
                                                                      "EventRewards",
                                                                      "LeagueAutoTutorial",
                                                                      "LeagueRewards",
                                                                      "LeagueReminder",
                                                                      "RVWheel",
                                                                      "DJReminder",
                                                                      "RaceMode",
                                                                      "OfferPrompts",
                                                                      "LTOBundle",
                                                                      "FacebookConnect",
                                                                      "Subscription",
                                                                      "SubscriberReward",
                                                                      "ProgressiveIAP",
                                                                  }};

/// What may show in place of an interstitial ad, offered by its feature: shows itself if it is due, handed the ad that
/// it stands for (which it may show in turn), and answers whether it did. The display asks them in this order, and the
/// first that shows ends the ad's turn.
struct InterstitialAdStandIn {
    std::function<Task<bool>(const InterstitialResult& ad)> TryShow;
};
inline Offers<InterstitialAdStandIn> InterstitialAdStandIns{"The interstitial ad's stand-ins", {"VipAdInterstitial"}};

/// What features show after an interstitial ad has played, each in its turn, before the ad's own reward.
inline Offers<std::function<Task<>()>> InterstitialAfterAdSteps{"The steps after an interstitial ad",
                                                                {"RemoveAdsForever"}};

} // namespace glimmer
