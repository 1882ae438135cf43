#include "platform/PartnerSignUp.h"

#include "platform/ads/PlaceholderForm.h"

namespace glimmer {

PartnerSignUpPage& PartnerSignUpPage::Current() {
    return StandIn<DesktopPartnerSignUpPage>();
}

Task<bool> DesktopPartnerSignUpPage::SignUp(std::string address) {
    Opened.Add(std::move(address));
    const Promise<bool> signedUp;
    PlaceholderForm::Show("Platform/PartnerSignUp", [signedUp](bool accepted) { signedUp.TrySetResult(accepted); });
    return signedUp.GetTask();
}

} // namespace glimmer
