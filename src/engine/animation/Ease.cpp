#include "engine/animation/Ease.h"

#include <QEasingCurve>
#include <QMetaEnum>

namespace glimmer {
namespace {

// Qt numbers the same families in the same order, but has a fourth curve, OutIn, in each.
constexpr int CurvesPerFamily = 3;
constexpr int QtCurvesPerFamily = 4;

constexpr QEasingCurve::Type ToCurve(Ease ease) {
    const int index = static_cast<int>(ease) - 1;
    return ease == Ease::Linear ? QEasingCurve::Linear
                                : static_cast<QEasingCurve::Type>(1 + index / CurvesPerFamily * QtCurvesPerFamily +
                                                                  index % CurvesPerFamily);
}

static_assert(ToCurve(Ease::OutSine) == QEasingCurve::OutSine &&
              ToCurve(Ease::InOutBounce) == QEasingCurve::InOutBounce);

} // namespace

float Evaluate(Ease ease, float progress) {
    if (progress <= 0 || progress >= 1) {
        return progress <= 0 ? 0.f : 1.f; // Some curves miss their ends by a little.
    }
    return static_cast<float>(QEasingCurve(ToCurve(ease)).valueForProgress(progress));
}

Ease ParseEase(std::string_view name) {
    for (int index = 0; index <= static_cast<int>(Ease::InOutBounce); ++index) {
        if (name == QMetaEnum::fromType<QEasingCurve::Type>().valueToKey(ToCurve(static_cast<Ease>(index)))) {
            return static_cast<Ease>(index);
        }
    }
    throw std::invalid_argument(fmt::format("There is no ease called '{}'", name));
}

} // namespace glimmer
