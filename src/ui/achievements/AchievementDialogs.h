#pragma once

#include "engine/ui/TextLabel.h"
#include "ui/framework/BaseDialog.h"

namespace glimmer {

class AchievementsUI;

/// The achievements list outside the lobby, as the feature bar's button opens it. It is drawn afresh at every showing
/// and redrawn as achievements are scored and claimed.
class AchievementsDialog final : public Dialog<> {
public:
    static constexpr char Layout[] = "UI/Dialogs/Achievements/AchievementsDialog";

    static Task<> Display() { return Open({Layout}); }

    void Close() override;

private:
    void Show() override;
    void AchievementUpdated();
    void UpdateUI();
    void OnHelpClicked();

    Element<AchievementsUI> AchievementsList{this, "achievementsUI"};
    Tap _help{this, "helpButton", &AchievementsDialog::OnHelpClicked};
};

/// The feature bar's button of the achievements, with a count of those whose tier can be claimed. It shows only while
/// the achievements are ready.
class AchievementsHUDButton final : public Behaviour {
public:
    static constexpr char Layout[] = "UI/Achievements/AchievementsHUDButton";

    void Init();
    void Render();
    std::function<void()> OnSelected;

private:
    void OnDestroy() override;
    void CleanUp();
    void OnButtonClicked();

    Element<> Badge{this, "badge"};
    Element<TextLabel> BadgeText{this, "badgeText"};
    Tap _button{this, "button", &AchievementsHUDButton::OnButtonClicked};
};

/// How achievements work: shown unasked the first time they are opened, and from the help controls.
class AchievementsTutorialDialog final : public Dialog<> {
public:
    static constexpr char Layout[] = "UI/Dialogs/Achievements/AchievementsTutorialDialog";
    static constexpr char SeenFlag[] = "has_seen_achievements_tutorial";

    static bool ShouldDisplay();
    static Task<> Display() { return Open({Layout}); }

private:
    void Show() override;
    /// Also takes the lobby to its achievements tab.
    void OnCloseClicked() override;

    Tap _ok{this, "okButton", &AchievementsTutorialDialog::OnCloseClicked};
};

/// Announces the achievements, once.
class AchievementsNewFeatureDialog final : public Dialog<> {
public:
    static constexpr char Layout[] = "UI/Dialogs/Achievements/AchievementsNewFeatureDialog";
    static constexpr char SeenFlag[] = "has_seen_achievements_new_feature";

    static bool ShouldDisplay();
    static Task<> Display() { return Open({Layout}); }

private:
    void Show() override;

    Tap _ok{this, "okButton", &AchievementsNewFeatureDialog::Close};
};

} // namespace glimmer
