#pragma once

#include "engine/scene/Element.h"

namespace glimmer {

/// How a dialog is to be shown.
struct BaseDialogParams {
    /// Asks for the next empty layer on top.
    static constexpr int TOP_LAYER = -1;

    std::string AssetName;
    /// Drawn on the system canvas, above all dialog layers.
    bool IsSystemDialog = false;
    /// The manager writes the layer that it used here.
    int DialogLayer = TOP_LAYER;
    /// Called once the dialog exists, before it fills itself.
    std::function<void()> OnShown = {};
    /// Called first when it closes, while it still counts as open.
    std::function<void()> OnClosed = {};
    bool PlayOpenSound = true;
    bool PlayCloseSound = true;
};

/// One request for a dialog, from `UIManager::ShowDialog` to the answer.
struct DialogRequest : BaseDialogParams {
    explicit DialogRequest(BaseDialogParams parameters) : BaseDialogParams(std::move(parameters)) {}
    virtual ~DialogRequest() = default;

    /// Tells the caller the outcome so far: when the dialog has closed, or could not be shown.
    virtual void Answer() {}
};

/// What the dialog stack knows of a dialog. Dialogs derive from `Dialog`.
class BaseDialog : public Behaviour {
public:
    void PrepareShow(std::shared_ptr<DialogRequest> request);

    virtual void OnEscapePressed() { Close(); }

    /// Takes the dialog off the stack and then answers its caller. Further calls do nothing.
    virtual void Close();
    bool IsClosed() const { return _closed; }

    DialogRequest& BaseParameters() const;

protected:
    /// Fills the view.
    virtual void Show() {}

    /// The layout's `closeButton`, which a `DialogFrame` brings along.
    virtual void OnCloseClicked() { Close(); }

    static void Submit(std::shared_ptr<DialogRequest> request);

private:
    Tap _close{this, "closeButton", &BaseDialog::OnCloseClicked, Presence::Optional};
    std::shared_ptr<DialogRequest> _request;
    bool _closed = false;
};

struct NoDialogParams {};

/// A dialog that is given a `Params` and answers with an `Outcome`. Its static `Display` calls `Open`; its controls
/// call `CloseWith`. Closed in any other way, or never shown, it answers with a default-constructed outcome.
template <class Params = NoDialogParams, class Outcome = void>
class Dialog : public BaseDialog {
protected:
    using Stored = detail::Stored<Outcome>;

    static Task<Outcome> Open(BaseDialogParams how, Params parameters = {}, Stored defaultOutcome = {}) {
        const auto request =
            std::make_shared<Request>(std::move(how), std::move(parameters), std::move(defaultOutcome));
        Submit(request);
        return request->Answered.GetTask();
    }

    Params& Parameters() const { return dynamic_cast<Request&>(BaseParameters()).Parameters; }

    /// What the caller will be told.
    Stored& Result() const { return dynamic_cast<Request&>(BaseParameters()).Result; }

    void CloseWith(Stored outcome) {
        if (!IsClosed()) {
            Result() = std::move(outcome);
            Close();
        }
    }

private:
    struct Request final : DialogRequest {
        Request(BaseDialogParams how, Params parameters, Stored result)
            : DialogRequest(std::move(how)), Parameters(std::move(parameters)), Result(std::move(result)) {}

        void Answer() override { Answered.TrySetResult(Result); }

        Params Parameters;
        Stored Result;
        Promise<Outcome> Answered;
    };
};

} // namespace glimmer
