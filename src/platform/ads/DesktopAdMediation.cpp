/*
 * Acts out a mediation SDK on the desktop, reporting each step through the callbacks of the ad's
 * format. A load is answered after `Latency` and puts its ad unit into `_ready`; a show takes it
 * out again, so the next show needs another load. With placeholders on, closing the full-screen
 * form leads on to the revenue, reward and hidden callbacks. Banner views are kept apart in
 * `Views`, by ad unit, and have to be created before they can be shown, hidden or coloured.
 */
#include "platform/ads/DesktopAdMediation.h"

#include "engine/core/Logger.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "platform/ads/PlaceholderForm.h"

namespace glimmer {
namespace {

constexpr Logger Log{"DesktopAdMediation"};

// For an ad unit that has no entry in `Revenues`.
constexpr double DefaultRevenue = 0.004;
// In density-independent pixels, as `ViewSize` returns them. `ShowPlaceholder` scales them, so
// that this one covers 960 by 150 units of the canvas.
constexpr Vector2 BannerSize{320, 50};
constexpr Vector2 TabletBannerSize{728, 90};
constexpr Vector2 RectangleSize{300, 250};
constexpr char DebuggerLayout[] = "Platform/AdDebuggerForm";
/// The canvas is as wide as a phone of 360 density-independent pixels.
constexpr float CanvasUnitsPerPixel = 3;

/// In the order of `AdViewPosition`.
constexpr std::array<Vector2, 9> Anchors{
    {{0, 1}, {0.5f, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0.5f}, {1, 0.5f}, {0, 0}, {0.5f, 0}, {1, 0}}};

// One point serves as the pivot and as both anchors, which puts the box flush against its edge or
// corner: {1, 0} lays the box's own {1, 0} corner on that of the canvas. `at` throws for a
// position outside the table.
Ref<GameObject> ShowPlaceholder(AdViewPosition position, Vector2 size) {
    const Ref<GameObject> placeholder = Prefab::Load("Platform/PlaceholderAdView").Instantiate(Scene::Root());
    const Vector2 anchor = Anchors.at(static_cast<std::size_t>(position));
    placeholder->SetSize(size * CanvasUnitsPerPixel);
    placeholder->SetPivot(anchor);
    placeholder->SetAnchors(anchor, anchor);
    return placeholder;
}

} // namespace

AdMediationSdk& AdMediationSdk::Current() {
    return StandIn<DesktopAdMediation>();
}

// Looks the revenue up with `find`, so that describing an ad unit adds no entry to `Revenues`. The
// waterfall gives the latency as a whole number of milliseconds, 100 here.
AdInfo DesktopAdMediation::Describe(const std::string& adUnitId) const {
    const auto revenue = Revenues.find(adUnitId);
    return {.AdUnitIdentifier = adUnitId,
            .NetworkName = NetworkName,
            .NetworkPlacement = "desktop",
            .CreativeIdentifier = "placeholder",
            .Revenue = revenue == Revenues.end() ? DefaultRevenue : revenue->second,
            .Waterfall = AdWaterfallInfo{"Default", "Control", static_cast<std::int64_t>(Latency / 1ms)}};
}

// The ad units must be copied before `_ready` is cleared, or none would be silenced.
void DesktopAdMediation::TakeBackReadyAds() {
    SilentAdUnits.insert(_ready.begin(), _ready.end());
    _ready.clear();
}

// The answers capture `this` and run after the call that asked for them has returned, which is why
// they go through `Guarded`.
void DesktopAdMediation::Later(std::function<void()> answer) {
    Delay(Latency).OnCompleted(Guarded(this, std::move(answer)));
}

void DesktopAdMediation::Initialize(const AdMediationOptions& options) {
    Options = options;
    // Raised after the latency and not within the call, so a listener that subscribes right after
    // `Initialize` still hears it.
    Later([this] { Initialized.Raise(); });
}

void DesktopAdMediation::Load(AdFormat format, const std::string& adUnitId) {
    Loads.Add(adUnitId);
    // Silence is decided when the load is asked for. A load already under way is still answered if
    // its ad unit is silenced in the meantime.
    if (!SilentAdUnits.contains(adUnitId)) {
        // `[=]` copies the string behind the reference, which the caller may have let go of by the
        // time the answer runs.
        Later([=, this] { AnswerLoad(format, adUnitId); });
    }
}

void DesktopAdMediation::AnswerLoad(AdFormat format, const std::string& adUnitId) {
    // Read when the answer is due, so an error set during the latency still counts. A failed load
    // leaves `_ready` as it was, including an ad from an earlier load.
    if (const auto error = LoadErrors.find(adUnitId); error != LoadErrors.end()) {
        Callbacks(format).LoadFailed.Raise(adUnitId, error->second);
        return;
    }
    // Comes before the callback, so that a listener can show the ad at once. As `_ready` is a set,
    // two loads without a show between them leave one ready ad, not two.
    _ready.insert(adUnitId);
    Callbacks(format).Loaded.Raise(adUnitId, Describe(adUnitId));
}

void DesktopAdMediation::Show(AdFormat format, const std::string& adUnitId) {
    Shows.Add(adUnitId);
    // The ad is used up even when `DisplayError` then makes the show fail.
    const bool wasReady = _ready.erase(adUnitId) > 0;
    if (!wasReady || DisplayError) {
        // A `DisplayError` set by a test wins over the missing ad. The error is copied here, so
        // changing it during the latency doesn't alter this answer.
        const AdErrorInfo error = DisplayError.value_or(AdErrorInfo{.Code = -1, .Message = "No ad is loaded"});
        Later([=, this] { Callbacks(format).DisplayFailed.Raise(adUnitId, error, Describe(adUnitId)); });
        return;
    }
    if (ShowsPlaceholders) {
        // A phone's full-screen ad takes the back key as its close button: the game under it never hears it.
        PlaceholderForm::Show(
            "Platform/PlaceholderAd",
            Guarded(this, [=, this](bool watched) { OnPlaceholderClosed(format, adUnitId, watched); }),
            /*backKeyAnswers=*/false);
    }
    // Raised within the call to `Show`, with the form already up, whereas a failure arrives after
    // the latency. Without placeholders nothing here goes on to raise `Hidden`.
    Callbacks(format).Displayed.Raise(adUnitId, Describe(adUnitId));
}

// A rewarded ad that was watched raises revenue, reward and hidden, in that order; one that was
// left early raises hidden alone. Other formats earn their revenue whichever way they are closed.
// The back key counts as not watched.
void DesktopAdMediation::OnPlaceholderClosed(AdFormat format, const std::string& adUnitId, bool watched) {
    const AdInfo ad = Describe(adUnitId);
    const bool isRewarded = format == AdFormat::Rewarded;
    if (watched || !isRewarded) {
        Callbacks(format).RevenuePaid.Raise(adUnitId, ad);
    }
    if (watched && isRewarded) {
        Callbacks(format).RewardReceived.Raise(adUnitId, ad);
    }
    Callbacks(format).Hidden.Raise(adUnitId, ad);
}

void DesktopAdMediation::CreateView(AdFormat format, const std::string& adUnitId, AdViewPosition position) {
    // Takes down the placeholder of an earlier view of this ad unit, which would lose its entry
    // when the new view replaces it. The new view starts hidden.
    DestroyView(adUnitId);
    Views[adUnitId] = {.Format = format, .Position = position};
    Load(format, adUnitId);
}

void DesktopAdMediation::SetViewBackground(const std::string& adUnitId, Color color) {
    if (Views.contains(adUnitId)) {
        Views[adUnitId].Background = color;
    }
}

void DesktopAdMediation::ShowView(const std::string& adUnitId) {
    if (!Views.contains(adUnitId)) {
        return;
    }
    View& view = Views[adUnitId];
    view.IsShown = true;
    // Showing a view twice doesn't stack a second placeholder on the first.
    if (ShowsPlaceholders && !view.Placeholder) {
        view.Placeholder = ShowPlaceholder(view.Position, ViewSize(adUnitId));
    }
}

void DesktopAdMediation::HideView(const std::string& adUnitId) {
    if (!Views.contains(adUnitId)) {
        return;
    }
    View& view = Views[adUnitId];
    view.IsShown = false;
    // The field is emptied along with the destruction, so that a later `ShowView` builds a new
    // placeholder.
    if (const Ref<GameObject> placeholder = std::exchange(view.Placeholder, nullptr)) {
        placeholder->Destroy();
    }
}

void DesktopAdMediation::DestroyView(const std::string& adUnitId) {
    // Has to come first: hiding destroys the placeholder, and once the entry is erased there is
    // nothing left to find it by.
    HideView(adUnitId);
    Views.erase(adUnitId);
}

void DesktopAdMediation::StopAutoRefresh(const std::string& adUnitId) {
    if (Views.contains(adUnitId)) {
        Views[adUnitId].Refreshes = false;
    }
}

// An ad unit without a view gets the size of a banner. `Tablet` makes no difference to an `MRec`.
Vector2 DesktopAdMediation::ViewSize(const std::string& adUnitId) const {
    if (const auto view = Views.find(adUnitId); view != Views.end() && view->second.Format == AdFormat::MRec) {
        return RectangleSize;
    }
    return Tablet ? TabletBannerSize : BannerSize;
}

void DesktopAdMediation::ShowMediationDebugger() {
    std::string details = fmt::format("SDK {}\n", Version());
    for (const MediatedNetwork& network : AvailableNetworks()) {
        details += fmt::format("Network {}: adapter {}\n", network.Name, network.AdapterVersion);
    }
    // Groups the recorded loads, one line for each ad unit in alphabetical order. Two loads of "a"
    // with an ad waiting give "a: 2 loads, ready".
    std::map<std::string, int> loads;
    for (const std::string& adUnitId : Loads) {
        ++loads[adUnitId];
    }
    for (const auto& [adUnitId, count] : loads) {
        details += fmt::format("{}: {} load{}, {}\n", adUnitId, count, count == 1 ? "" : "s",
                               _ready.contains(adUnitId) ? "ready" : "not ready");
    }
    ShowDebugger("Mediation debugger", details);
}

void DesktopAdMediation::ShowCreativeDebugger() {
    if (Shows.empty()) {
        ShowDebugger("Creative debugger", "No ad shown yet");
        return;
    }
    const AdInfo last = Describe(Shows.back());
    ShowDebugger("Creative debugger",
                 fmt::format("Last ad: {}\nNetwork {}, creative {}\n{} ads shown", last.AdUnitIdentifier,
                             last.NetworkName, last.CreativeIdentifier, Shows.size()));
}

void DesktopAdMediation::ShowDebugger(std::string_view heading, const std::string& details) {
    Log.Info("{}: {}", heading, details);
    // Either button or the back key just closes it. The callback does nothing but must be there,
    // since a form without one ignores its answers and stays up.
    const Ref<PlaceholderForm> form = PlaceholderForm::Show(DebuggerLayout, [](bool) {}, /*backKeyAnswers=*/true);
    form->Set("heading", std::string(heading));
    form->Set("details", details);
}

} // namespace glimmer
