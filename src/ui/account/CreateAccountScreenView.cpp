/*
 * Drives the account screen as a set of stacked panels of which one is active. Setup hides them
 * all and opens the one its arguments ask for; from then on ShowContainer makes each change, and
 * the back stack remembers the panels that Back returns to. The e-mail, password and sign-in steps
 * use the same panels and lead either to the profile panel, where name and avatar are submitted,
 * or straight to FinishedAccountCreation. That last step marks the account as set up and leaves
 * for a match or the lobby.
 */
#include "ui/account/CreateAccountScreenView.h"

#include "base/Feature.h"
#include "base/GameConstants.h"
#include "base/PlayerPreferencesManager.h"
#include "base/ServiceLocator.h"
#include "base/localization/ILocalizationManager.h"
#include "base/localization/LanguageNames.h"
#include "base/localization/Loc.h"
#include "common/Containers.h"
#include "common/LocaleUtils.h"
#include "common/Shuffle.h"
#include "common/Text.h"
#include "engine/animation/Tween.h"
#include "engine/core/Logger.h"
#include "game/rules/MatchTunings.h"
#include "meta/dailybonus/FirstDaysChest.h"
#include "platform/signin/AppleSignIn.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "ui/MainScene.h"
#include "ui/account/AccountFlows.h"
#include "ui/account/AccountRules.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/settings/SettingsDialog.h"

namespace glimmer {
namespace {

constexpr Logger Log{"CreateAccountScreenView"};

} // namespace

GLIMMER_SCRIPT(CreateAccountScreenView);

void CreateAccountScreenView::Awake() {
    using Screen = CreateAccountScreenView;
    LanguageDropdown->Chosen.Subscribe(this, &Screen::BeginChangeLanguage);
    Avatars->SelectionChanged.Subscribe(this, &Screen::OnAvatarSelected);
    ScreenNameInputField->BeginEdit.Subscribe(this, &Screen::OnScreenNameInputFocused);
    ScreenNameInputField->EndEdit.Subscribe(this, &Screen::OnScreenNameInputLostFocus);
}

Task<> CreateAccountScreenView::Setup(std::any args) {
    // Copies the arguments, since the original is moved into ScreenView::Setup next. Without a
    // value the defaults apply; a value of another type makes any_cast throw.
    _args = args.has_value() ? std::any_cast<Args>(args) : Args();
    co_await ScreenView::Setup(std::move(args));
    _containerBackStack.clear();
    ShowConnectButtons();
    for (GameObject* const group : Containers) {
        InitContainer(*group);
    }
    ClearSignIn();

    if (_args.Container == Container::ChangePassword && !_args.CanExit) {
        // A player whom a reset link finds still to set up an account goes back to the start of that, as the panel
        // has no other way out where the link has lapsed.
        ShowContainer(Container::Account, /*animate=*/false, /*canGoBack=*/false);
        // Account is the active panel by now, so this call pushes it, and Back leads from the
        // password panel to Account.
        ShowChangePassword(/*canGoBack=*/true);
    } else if (_args.Container == Container::ChangePassword) {
        ShowChangePassword();
    } else if (_args.Container == Container::CreateProfile) {
        ShowCreateProfile(/*canGoBack=*/false);
    } else {
        ShowContainer(_args.Container, /*animate=*/false);
    }
    DebugSettingsButton->SetActive(!GameConstants::IsReleaseBuild());
    SetupLanguageRow();
}

void CreateAccountScreenView::ShowConnectButtons() {
    const FeatureManager& features = *ServiceLocator::Features;
    ConnectFacebookButton->SetActive(features.IsFeatureUnlocked(KnownETs::FeatureFacebookConnect));
    // Needs the unlocked feature and a platform that supports the sign-in; the other two buttons
    // depend on their feature alone.
    ConnectAppleButton->SetActive(features.IsFeatureUnlocked(KnownETs::FeatureAppleConnect) &&
                                  AppleSignIn::Current().IsCurrentPlatformSupported());
    ConnectGoogleButton->SetActive(features.IsFeatureUnlocked(KnownETs::FeatureGoogleConnect));
}

// The enum value is the index, so Containers must list its panels in the order of the enum.
GameObject& CreateAccountScreenView::GroupOf(Container container) const {
    return *Containers[static_cast<std::size_t>(container)];
}

// Leaves the panel active but transparent and deaf to input. SwitchContainer changes just alpha
// and input, so a panel that was inactive here would stay unseen.
void CreateAccountScreenView::InitContainer(GameObject& group) {
    Tweens::Kill(group);
    group.SetInteractable(false);
    group.SetBlocksInput(false);
    group.SetAlpha(0);
    group.SetActive(true);
}

void CreateAccountScreenView::SwitchContainer(Container container, bool on, bool animate) {
    GameObject& group = GroupOf(container);
    // Input changes at once, even when the fade takes time, so the panel on its way out can no
    // longer be tapped.
    group.SetInteractable(on);
    group.SetBlocksInput(on);
    // A fade still running from the last switch would go on pulling alpha towards its old target,
    // for instance hiding a panel that has just been reopened.
    Tweens::Kill(group);
    const float alpha = on ? 1 : 0;
    if (animate) {
        Tweens::Fade(group, alpha, Setting<float>("containerFadeDuration")).SetEase(Ease::OutCubic);
    } else {
        group.SetAlpha(alpha);
    }
}

void CreateAccountScreenView::ShowContainer(Container next, bool animate, bool canGoBack) {
    if (_activeContainer) {
        SwitchContainer(*_activeContainer, false, animate);
        // Showing the active panel again does not push it, or Back would seem to do nothing.
        if (canGoBack && _activeContainer != next) {
            _containerBackStack.push_back(*_activeContainer);
        }
    }
    _activeContainer = next;
    SwitchContainer(next, true, animate);
    // Comes after the push because it reads the stack: the button shows when there is a panel to
    // return to or the screen itself may be left.
    BackButton->SetActive(!_containerBackStack.empty() || _args.CanExit);
}

// Steps back one panel, then out of the screen if CanExit allows it; otherwise the press just
// closes the popup and the prompt.
void CreateAccountScreenView::Back(TransitionType transitionType) {
    AvatarPopup->SetActive(false);
    ForgotPasswordEmailSentPrompt->SetActive(false);
    if (!_containerBackStack.empty()) {
        const Container previous = _containerBackStack.back();
        // Popped before ShowContainer, which looks at the stack to set the back button. Passing
        // canGoBack as false keeps the panel being left off the stack; otherwise Back would swing
        // between two panels.
        _containerBackStack.pop_back();
        ShowContainer(previous, /*animate=*/true, /*canGoBack=*/false);
    } else if (_args.CanExit) {
        ScreenView::Back(transitionType);
    }
}

void CreateAccountScreenView::OnDebugSettingsClicked() {
    WrapErrors(SettingsDialog::Display());
}

void CreateAccountScreenView::SetupLanguageRow() {
    const bool isUnlocked = Feature::IsUnlocked(KnownETs::FeatureLocalization);
    LanguageDropdown->SetActive(isUnlocked);
    if (!isUnlocked) {
        return;
    }
    std::vector<std::string> names;
    for (const std::string& locale : ServiceLocator::LocalizationManager->GetSupportedLocales()) {
        if (locale == ServiceLocator::Preferences->Locale()) {
            // The number of names so far is the index of this locale: with en, fr, de and "fr" in
            // use, it is 1. BeginChangeLanguage uses the index on the same list, so the names must
            // keep the order of the locales.
            _currentSelectedLanguage = static_cast<int>(names.size());
        }
        names.push_back(LocaleUtils::GetLocaleNameInNativeLanguage(locale));
    }
    LanguageDropdown->SetOptions(std::move(names));
    LanguageDropdown->SetValue(_currentSelectedLanguage);
}

Task<> CreateAccountScreenView::BeginChangeLanguage() {
    const int selected = LanguageDropdown->Value();
    // Also ends a call that finds the dropdown already put back to the current language.
    if (selected == _currentSelectedLanguage) {
        co_return;
    }
    // The dropdown names each language in its own words; the sentence, in the player's, names both in theirs.
    const std::vector<std::string> locales = ServiceLocator::LocalizationManager->GetSupportedLocales();
    const Substitutions languages{{"language_from", Loc::LanguageName(At(locales, _currentSelectedLanguage), true)},
                                  {"language_to", Loc::LanguageName(At(locales, selected), true)}};
    if (!co_await ConfirmDialog::DisplayAsync(ConfirmDisposition::Neutral,
                                              Loc::alize("createaccountview_alert_change_langauge_header"),
                                              Loc::alize("createaccountview_alert_change_langauge_body", languages),
                                              Loc::alize("confirm_set_locale_confirm"))) {
        // The dropdown already shows the refused language, so it is set back to the one in use.
        LanguageDropdown->SetValue(_currentSelectedLanguage);
        co_return;
    }
    Log.Info("&&& Changing langauge to {}", At(locales, selected));
    co_await AccountFlows::ChangeLanguage(At(locales, selected));
}

void CreateAccountScreenView::ShowCreateProfile(bool canGoBack, const std::string& overrideScreenName) {
    // Stays the profile's name even when another is suggested. The focus handlers and
    // OnSubmitClicked compare the field with it to tell whether the player has changed anything.
    _originalScreenName = ServiceLocator::Social->Profiles()->Me()->ScreenNameWithoutSuffix();
    ScreenNameInputField->SetText(overrideScreenName.empty() ? _originalScreenName : overrideScreenName);
    SubmitError.Clear();
    AvatarProfile->SetupAsMe();
    AvatarPopup->SetActive(false);
    PopulateAvatarOptions();
    ShowContainer(Container::CreateProfile, /*animate=*/true, canGoBack);
}

// Puts the connected account's picture first, or the current avatar if there is none, and selects
// it. The canned images follow in random order.
void CreateAccountScreenView::PopulateAvatarOptions() {
    const ProfileManager& profiles = *ServiceLocator::Social->Profiles();
    const std::string& connectedPicture = profiles.Me()->CustomAvatarUrl;
    const AvatarPicker::Choice first = connectedPicture.empty()
                                           ? AvatarPicker::CurrentAvatar()
                                           : AvatarPicker::Choice{connectedPicture, AvatarPicker::OptionType::Url};
    std::vector<std::string> names = profiles.AvailableProfileImages();
    // Keeps the first choice from appearing twice: with "fox" first and fox, owl and cat
    // available, owl and cat remain to be shuffled.
    std::erase(names, first.Option);
    Shuffle(names);

    std::vector choices{first};
    for (std::string& name : names) {
        choices.push_back({std::move(name)});
    }
    Avatars->Populate(choices, first.Option);
}

void CreateAccountScreenView::OnAvatarSelected(const AvatarPicker::Choice& choice) {
    AvatarProfile->SetProfilePicture(choice.Option, choice.Type);
}

// Clears an unchanged name so that the player can type at once; OnScreenNameInputLostFocus puts it
// back if nothing was typed, and the submit then still counts as unchanged.
void CreateAccountScreenView::OnScreenNameInputFocused() {
    if (ScreenNameInputField->Text() == _originalScreenName) {
        ScreenNameInputField->SetText({});
    }
}

void CreateAccountScreenView::OnScreenNameInputLostFocus() {
    if (IsBlank(ScreenNameInputField->Text())) {
        ScreenNameInputField->SetText(_originalScreenName);
    }
}

// With the same name and avatar there is nothing to send, so the screen finishes without asking
// the service. If just the avatar changed, the name is still checked and sent along with it.
void CreateAccountScreenView::OnSubmitClicked() {
    if (ScreenNameInputField->Text() == _originalScreenName && !Avatars->HasChanged()) {
        FinishedAccountCreation();
        return;
    }
    SubmitError.Clear();
    std::string screenName = Trim(ScreenNameInputField->Text());
    if (const auto problem = AccountRules::ScreenNameProblem(screenName)) {
        SubmitError.Show(*problem);
    } else {
        WrapErrors(BeginSubmit(std::move(screenName)));
    }
}

// Takes the name by value, so the coroutine's frame owns it while the lambda refers to it. A
// refusal keeps the panel open with the message for its code.
Task<> CreateAccountScreenView::BeginSubmit(std::string screenName) {
    const auto result = co_await AccountFlows::WhileLoading(Loc::alize("screen_name_loading_title"), [&] {
        return ServiceLocator::Social->UpdateScreenName(screenName, Avatars->AvatarToSend());
    });
    if (result.Successful) {
        FinishedAccountCreation();
    } else {
        SubmitError.Show(AccountRules::ScreenNameRefusal(result.ErrorCode));
    }
}

void CreateAccountScreenView::FinishedAccountCreation() {
    // Started without waiting, as this is not a coroutine; the next screen opens regardless of
    // when the command completes.
    WrapErrors(AccountFlows::FinalizeAccountSetup());
    if (GetNextFtueMatchTuning()) {
        // Set before the match begins, and skipped for a player who goes to the lobby.
        FirstDaysChest::SetStartTimestamp();
        WrapErrors(MainScene::BeginFirstTimeMatch());
    } else {
        ShowScreen(MainScene::LobbyScreenViewId, {}, {.Immediate = true});
    }
}

} // namespace glimmer
