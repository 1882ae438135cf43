#pragma once

#include "base/PanicSolution.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "ui/framework/BaseDialog.h"

namespace game {
class Requirement;
}

namespace glimmer {

struct AlertDialogParams {
    std::string Header;
    std::string Body;
    std::string ButtonText;
};

/// A message with one button. It answers whether the button was tapped.
class AlertDialog final : public Dialog<AlertDialogParams, bool> {
public:
    static constexpr char Layout[] = "UI/Dialogs/AlertDialog";
    /// Its second look, with the mascot under a warm band.
    static constexpr char SecondLayout[] = "Elements/Dialogs/GenericDialog_2";

    /// An empty button text reads "OK".
    static Task<bool> Display(std::string header, std::string body, std::string buttonText = {},
                              bool systemLayer = false);
    /// The same message in another layout made for this script, on the normal layer.
    static Task<bool> DisplayInLayout(std::string layout, std::string header, std::string body,
                                      std::string buttonText = {});
    static Task<bool> ComingSoon(const std::string& featureName);

    /// Offers the cheapest gem package that covers the shortfall and answers false at once; without one, it is an
    /// alert that the gems have run out.
    static Task<bool> DisplayOutOfPremium(int additionalPremiumRequired);
    static Task<bool> DisplayOutOfPremium(const std::vector<game::Requirement>& failedRequirements);

    /// The template of that package, or -1.
    static int GetSufficientPremiumPackage(int additionalPremiumRequired);

    /// Tells of a failure in the body of an alert on show: a player of the released game reads its general wording,
    /// unless the app is down, which its own message tells; a tester reads the message.
    void ShowFailure(const PanicReason& failure);

private:
    void Show() override;
    void OnOkClicked() { CloseWith(true); }

    Element<TextLabel> TitleLabel{this, "titleLabel"};
    Element<TextLabel> BodyText{this, "bodyText"};
    Element<Button> OkButton{this, "okButton"};
    Tap _ok{this, "okButton", &AlertDialog::OnOkClicked};
};

} // namespace glimmer
