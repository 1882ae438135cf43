/*
 * Maps the id of a prompt to the dialog that shows it and hands that dialog's task back to the
 * caller. Some cases also choose the product, so one starter dialog serves two prompts.
 */
#include "ui/prompts/OfferPromptDisplay.h"

#include "content/KnownETs.h"
#include "engine/core/Logger.h"
#include "ui/prompts/LowGemsPrompts.h"
#include "ui/prompts/PackagePrompts.h"
#include "ui/prompts/SkipItsDialogs.h"

namespace glimmer {
namespace {

constexpr Logger Log{"OfferPrompts"};

// An id without a dialog answers false, as an offer not taken would, and is logged as an error.
Task<bool> Refused(int promptEtid) {
    Log.Error("{} is no offer prompt", promptEtid);
    co_return false;
}

} // namespace

Task<bool> DisplayOfferPrompt(int promptEtid) {
    switch (promptEtid) {
    case KnownETs::FeatureLowGemsOfferPrompt:
        return LowGemsDialog::Display(KnownETs::IapLowGemsBundle);
    case KnownETs::FeatureStarterBundlePrompt:
        return StarterBundlePromptDialog::Display(KnownETs::IapStarterBundle);
    case KnownETs::FeatureStarterBundle099Prompt:
        return StarterBundlePromptDialog::Display(KnownETs::IapStarterBundle099);
    case KnownETs::FeatureLowGemsRvPrompt:
        return LowGemsRvDialog::Display();
    case KnownETs::FeaturePerfectDealPrompt:
        return PerfectDealBundleDialog::Display(KnownETs::IapBasicBundle03);
    // Here the id itself is passed on, so one dialog class serves both bundles.
    case KnownETs::AdFreeIapBundle:
    case KnownETs::AdFreeIapBundle02:
        return NoAdsBundlePromptDialog::Display(promptEtid);
    case KnownETs::IapSkipItsOffer:
        return SkipItsOfferDialog::Display();
    default:
        return Refused(promptEtid);
    }
}

} // namespace glimmer
