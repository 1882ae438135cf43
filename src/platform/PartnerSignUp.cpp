#include "platform/PartnerSignUp.h"

#include "platform/ads/PlaceholderForm.h"

namespace glimmer {

PartnerSignUpPage& PartnerSignUpPage::Current() {
    return StandIn<DesktopPartnerSignUpPage>();
}

Task<bool> DesktopPartnerSignUpPage::SignUp(std::string address) {
    Opened.Add(std::move(address));
    const Promise<bool> signedUp;
    // The back key leaves the partner's page, as a phone's browser does, without a sign-up.
    PlaceholderForm::Show(
        "Platform/PartnerSignUp", [signedUp](bool accepted) { signedUp.TrySetResult(accepted); },
        /*backKeyAnswers=*/false);
    return signedUp.GetTask();
}

} // namespace glimmer
