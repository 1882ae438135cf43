#pragma once

#include "game/quibbo/QuibboActiveBoardWord.h"
#include "ui/framework/BaseDialog.h"

namespace glimmer {

/// Four ways to pass a solved word on. It answers whether one was used.
class QuibboShareDialog final : public Dialog<QuibboActiveBoardWord, bool> {
public:
    // What the shared link says of how it travelled.
    static constexpr char SourceSMS[] = "p";
    static constexpr char SourceShare[] = "s";
    static constexpr char SourceEmail[] = "e";
    static constexpr char SourceCopy[] = "c";

    static Task<bool> Display(QuibboActiveBoardWord activeWord);
    static std::string_view ShortSourceToLongSource(std::string_view source);

private:
    std::string GetShareBody(std::string_view source, bool html = false) const;
    void OnSMSOptionClicked();
    void OnShareOptionClicked();
    void OnEmailOptionClicked();
    void OnClipboardOptionClicked();

    Tap _text{this, "textButton", &QuibboShareDialog::OnSMSOptionClicked};
    Tap _more{this, "moreButton", &QuibboShareDialog::OnShareOptionClicked};
    Tap _email{this, "emailButton", &QuibboShareDialog::OnEmailOptionClicked};
    Tap _copy{this, "copyButton", &QuibboShareDialog::OnClipboardOptionClicked};
};

} // namespace glimmer
