#pragma once

#include "engine/ui/TextLabel.h"
#include "ui/framework/BaseDialog.h"

namespace glimmer {

struct FtueRewardDialogParams {
    /// From 0.
    int Turn = 0;
};

/// Cheers a word of the first match. Closing it flies a gem to the counter and grants the reward; a word whose gem has
/// been paid, in a first match begun again, is cheered all the same and said to have had its gem.
class FtueRewardDialog final : public Dialog<FtueRewardDialogParams> {
public:
    /// Finishes once the reward is granted and the dialog has closed.
    static Task<> Display(int turn);

    void Close() override;

private:
    void Show() override;
    Task<> CollectAndClose();
    Task<> FlyGemTo(Ref<GameObject> marker);

    Element<> Content{this, "content"};
    Element<> GemIcon{this, "gemIcon"};
    Element<TextLabel> Label{this, "label"};
    Element<TextLabel> AmountLabel{this, "amountLabel"};
    Element<> TakenNote{this, "takenNote"};
    Tap _collect{this, "collectButton", &FtueRewardDialog::Close};
    bool _collecting = false;
    bool _paid = false;
};

/// Ends the first, solo match.
class FtueSoloCompleteDialog final : public Dialog<NoDialogParams, bool> {
public:
    /// True once it has closed.
    static Task<bool> Display();

private:
    void Show() override { Result() = true; }

    Tap _continue{this, "continueButton", &BaseDialog::Close};
};

} // namespace glimmer
