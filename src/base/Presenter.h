#pragma once

#include "engine/core/Task.h"

#include <any>
#include <memory>
#include <optional>
#include <string>

namespace glimmer {

/// The loading overlay over a slow step. It goes when it is hidden or destroyed, so that no error leaves the screen
/// blocked:
///
///     const std::unique_ptr<ScreenCover> cover = ServiceLocator::Presenter->Cover(title);
///     co_await cover->Shown();
class ScreenCover {
public:
    virtual ~ScreenCover() = default;

    virtual Task<> Shown() const = 0;
    /// Hides it early. An overlay that someone else has put up since stays.
    virtual Task<> Hide() = 0;
};

/// Empty button texts read "OK" and "Cancel".
struct Question {
    std::string Header;
    std::string Body;
    std::string ConfirmText;
    std::string CancelText;
    /// On the system canvas, above all dialog layers.
    bool SystemLayer = false;
};

/// What the managers below the views put on the screen, and what they ask of it. The views implement it
/// (`ui/Presenters.cpp`), and start-up fills `ServiceLocator::Presenter`. Whatever it shows goes to the active
/// scene. A feature above this floor that shows views of its own declares a presenter of its own beside it.
class Presenter : public Object {
public:
    /// Finishes once the screen of the active scene shows. `args` is the screen's own type, such as `GameScreenArgs`.
    virtual Task<> ShowScreen(std::string screenId, std::any args) = 0;
    /// What is being played, for analytics, while the game screen is the active screen.
    virtual std::optional<std::string> ActiveGameMode() const = 0;

    /// A message with one button. It answers whether the button was tapped.
    Task<bool> Alert(std::string header, std::string body) {
        ++_alertsShown;
        return ShowAlert(std::move(header), std::move(body));
    }
    /// How many messages it has shown: a flow that failed, and finds more than when it began, has told the player why.
    int AlertsShown() const { return _alertsShown; }
    /// A question with two buttons. It answers true for the confirm button.
    virtual Task<bool> Confirm(Question question) = 0;
    /// Shows the loading overlay at once. Its body, and an empty title, are the generic ones.
    virtual std::unique_ptr<ScreenCover> Cover(std::string title) = 0;

    // The floor's own services

    /// Opens the form that sets a new password; does nothing unless the main scene is the active one.
    virtual void ShowPasswordReset(std::string token, std::string hash) = 0;
    /// Asks for one to five stars, and answers true for five.
    virtual Task<bool> AskForRating() = 0;

protected:
    virtual Task<bool> ShowAlert(std::string header, std::string body) = 0;

private:
    int _alertsShown = 0;
};

/// What is being played on the active screen, for the properties of a stat; nothing while there are no views.
std::optional<std::string> ActiveGameMode();

} // namespace glimmer
