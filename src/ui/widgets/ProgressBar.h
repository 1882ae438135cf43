#pragma once

#include "engine/scene/Element.h"
#include "engine/ui/TextLabel.h"
#include "schema/values.pb.h"

namespace glimmer {

/// A bar that shows a value out of a total, with a text such as "40/100": `FillBar.qml`.
class ProgressBar final : public Behaviour {
public:
    /// The key's text takes "numerator" and "denominator". With a total of 0 the bar is empty.
    void Setup(int current, int total, std::optional<game::LocalizationKey> progressLocKey = {});
    void SetProgressBarFill(float percentage);
    void SetProgressText(int current, int total);

    // Neither redraws.
    void SetValue(int value) { _value = value; }
    void SetTotal(int total) { _total = total; }
    int Value() const { return _value; }

    /// Times are seconds.
    Task<> AnimateProgressBar(int toValue, float duration, float delay = 0);

    // The length of the fill for a fraction.
    float GetProgressBarWidth(float percentage) const;
    float GetProgressBarHeight(float percentage) const;

private:
    float FractionOf(int value) const;
    bool FillsVertically() const { return Get<bool>("fillVertically"); }

    /// The layout sizes it by the bar's `fraction`, so that it follows when the bar is resized.
    Element<> Bar{this, "progressBar"};
    Element<> Track{this, "track"};
    Element<TextLabel> ProgressBarText{this, "progressBarText", Presence::Optional};
    int _value = 0;
    int _total = 0;
    std::optional<game::LocalizationKey> _progressLocKey;
};

} // namespace glimmer
