#pragma once

#include "services/ServiceCommand.h"

namespace glimmer {

namespace PromoErrorCodes {
using namespace ServiceErrorCodes;
inline constexpr int UnknownPromoCode = 5001;
inline constexpr int ExpiredPromoCode = 5002;
inline constexpr int PrematurePromoCode = 5003;
inline constexpr int ClaimsExhaustedPromoCode = 5004;
inline constexpr int UserAlreadyClaimedPromoCode = 5005;
inline constexpr int IPRestrictedPromoCode = 5006;
inline constexpr int InvalidClaimPromoCode = 5007;
} // namespace PromoErrorCodes

/// The service's proof that a code was checked. It goes back unchanged with the claim.
struct PendingPromotion {
    std::string Payload;
    std::string Signature;
};

using PromoCodeCommandResult = ServiceResponse;

/// Holds contents and a promotion only when successful.
struct CheckPromoCommandResult : ServiceResponse {
    /// What the code grants, a line each: "template,amount", or "GRATIS".
    std::string Contents;
    std::optional<PendingPromotion> PromotionToClaim;
};

/// The client of the promotion-code service. Check a code, grant its contents, then claim it.
class PromoCodeManager final : public Object {
public:
    void Init(ServiceSession session);

    /// Takes the code as the player typed it.
    Task<CheckPromoCommandResult> CheckPromotion(std::string promoCode);
    /// With the key of the claim's deed, which the device keeps until the answer comes, a repeat of the claim is
    /// answered as the claim was, after a lost answer too.
    Task<PromoCodeCommandResult> ClaimPromotion(PendingPromotion pp, std::string deedKey = {});

private:
    template <ServiceCommand Command>
    Task<typename Command::Response> PostCommand(Command command) const;

    ServiceSession _session;
};

} // namespace glimmer
