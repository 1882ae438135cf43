/*
 * Offers the Facebook connect prompt as an interstitial. The candidate decides whether the prompt
 * is due, and the presentation shows the dialog. Both are registered under the name
 * "FacebookConnect", and the candidate wraps the same feature id that the presentation lists as
 * its template, so these must change together.
 */
#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "services/social/SocialManager.h"
#include "services/social/signin/SocialNetworkManager.h"
#include "ui/account/FacebookConnectDialogs.h"
#include "ui/interstitials/InterstitialOffers.h"

namespace glimmer {
namespace {

// Answers no choice when the player is offline, already connected or without the feature. The null
// checks come first in the condition, since short-circuiting is what keeps the later calls off a
// missing manager.
InterstitialChoice GetFacebookConnectInterstitial(const std::string& context) {
    SocialManager* const social = ServiceLocator::Social.Get();
    const Ref<SocialNetworkManager> networks = social ? social->SocialNetworks() : nullptr;
    if (!social || social->IsOffline() || !networks || networks->IsConnected(SocialNetwork::Facebook) ||
        !RequirementManager::CheckFeature(KnownETs::FeatureFacebookConnect)) {
        return std::nullopt;
    }
    return InterstitialPlanner::WrapPaced(context, KnownETs::FeatureFacebookConnect);
}

} // namespace

void InstallAccountViews(Installation& /*install*/) {
    InterstitialCandidates.Offer("FacebookConnect", {.Choose = &GetFacebookConnectInterstitial});
    InterstitialPresentations.Offer(
        "FacebookConnect", {.Templates = {KnownETs::FeatureFacebookConnect}, .Present = [](const InterstitialResult&) {
                                // Hands over the running dialog as the answer instead of waiting
                                // for it here.
                                return InterstitialPresented::Answered(FacebookConnectPromptDialog::Display());
                            }});
}

} // namespace glimmer
