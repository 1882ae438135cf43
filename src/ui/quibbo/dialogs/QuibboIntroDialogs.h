#pragma once

#include "engine/core/ScopeGuard.h"
#include "ui/framework/BaseDialog.h"

namespace glimmer {

/// Introduces the mode, once. Its button starts today's word.
class QuibboNewFeatureDialog final : public Dialog<> {
public:
    static Task<bool> ShouldDisplay();
    static Task<> Display();

private:
    void Show() override;
    Task<> OnPlayClicked();

    Tap _play{this, "playButton", &QuibboNewFeatureDialog::OnPlayClicked};
};

/// How to play.
class QuibboTutorialDialog final : public Dialog<> {
public:
    static Task<> Display();

    void Close() override;

private:
    void Show() override;

    Tap _ok{this, "okButton", &QuibboTutorialDialog::Close};
    ScopeGuard _noBanner;
};

} // namespace glimmer
