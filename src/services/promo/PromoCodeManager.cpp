/*
 * Checks a promotion code with the service and then claims what it stands for. The check returns a
 * signed payload as `PromotionToClaim`, and the claim sends that payload and signature back
 * instead of the code. Both go through `PostCommand`, which needs the session that `Init` stores.
 */
#include "services/promo/PromoCodeManager.h"

#include "common/Text.h"
#include "engine/core/Logger.h"
#include "platform/Device.h"

namespace glimmer {
namespace {

constexpr Logger Log{"PromoCodeManager"};

constexpr char PromoActionName[] = "PromoCode";

struct CheckPromoCodeCommand {
    using Response = CheckPromoCommandResult;

    std::string PromoCode;

    Json PostBody() const { return {{"PromoCode", PromoCode}}; }

    void ParseResponse(const Json& answer, Response& response) const {
        if (!response.Successful) {
            return;
        }
        // Each missing key is logged, not just the first, because the reading goes on after a
        // failure.
        const auto required = [&](std::string_view key, std::string_view complaint) {
            std::string text = SafeGetString(answer, key);
            if (text.empty()) {
                Log.Error("{}", complaint);
                response.Fail(PromoErrorCodes::ResponseParseError);
            }
            return text;
        };
        std::string contents = required("Contents", "Response had no promo contents");
        PendingPromotion promotion{required("Payload", "Response had no payload"),
                                   required("PayloadSignature", "Response had no payload signature")};
        // Tested again because `required` may have failed the response meanwhile. The result is
        // filled only when all three texts are there.
        if (response.Successful) {
            response.Contents = std::move(contents);
            response.PromotionToClaim = std::move(promotion);
        }
    }
};

struct ClaimPromoCodeCommand {
    using Response = PromoCodeCommandResult;

    std::string PromoCodePayload;
    std::string PromoCodeSignature;
    std::string DeedKey;

    Json PostBody() const {
        return WithDeedKey(
            {{"PromoCodePayload", PromoCodePayload}, {"PromoCodeSignature", PromoCodeSignature}, {"Claim", true}},
            DeedKey);
    }
};

} // namespace

// Defined here and not in a header, which suffices because the command types are local to this
// file.
template <ServiceCommand Command>
Task<typename Command::Response> PromoCodeManager::PostCommand(Command command) const {
    ServiceRequest request{
        .Path = "/PromoCodes", .Query = {{ActionQueryStringArg, PromoActionName}}, .BaseArgs = _session.BaseArgs()};
    request.BaseArgs["DeviceModel"] = Device::Current().Model();
    return Services::Post(std::move(request), std::move(command));
}

void PromoCodeManager::Init(ServiceSession session) {
    _session = std::move(session);
    Log.Info("Initializing promo manager for app id {}", _session.AppId);
}

Task<CheckPromoCommandResult> PromoCodeManager::CheckPromotion(std::string promoCode) {
    Log.Info("Beginning check of promotion code {}", promoCode);
    // Spaces around the code and its case do not matter: " spring5 " is sent as "SPRING5".
    const CheckPromoCommandResult result = co_await PostCommand(CheckPromoCodeCommand{Trim(ToUpper(promoCode))});
    if (result.Successful) {
        Log.Info("Response was successful!");
    }
    co_return result;
}

Task<PromoCodeCommandResult> PromoCodeManager::ClaimPromotion(PendingPromotion pp, std::string deedKey) {
    // The payload and signature are kept out of the log.
    Log.Info("Claiming promotion {}", Redacted);
    // Not a coroutine: the arguments are moved into the command before this returns, so the task
    // does not refer to them.
    return PostCommand(ClaimPromoCodeCommand{std::move(pp.Payload), std::move(pp.Signature), std::move(deedKey)});
}

} // namespace glimmer
