/*
 * Sends a single admin request in the signed-in player's session, waits for the answer and turns a
 * refusal into an exception.
 */
#include "support/game/PromoCodes.h"

#include "base/ServiceLocator.h"
#include "services/ServiceCommand.h"
#include "services/account/UserAccountManager.h"
#include "support/Stepping.h"

#include <stdexcept>

namespace glimmer::test {

void AddPromoCode(const std::string& code, const std::string& contents, int maxClaims) {
    ServiceRequest request{.Path = "/PromoCodes",
                           .Query = {{ActionQueryStringArg, "AdminAddPromoCode"}},
                           .BaseArgs = ServiceLocator::UserAccountManager->Session().BaseArgs()};
    const Services::Answer answer = Await(Services::Exchange(
        std::move(request), {{"PromoCode", code}, {"Contents", contents}, {"MaxClaims", maxClaims}}));
    if (!answer.Successful) {
        throw std::runtime_error("The backend did not add the promotion code " + code);
    }
}

} // namespace glimmer::test
