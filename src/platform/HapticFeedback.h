#pragma once

#include "engine/core/Event.h"

namespace glimmer {

enum class HapticsExpression {
    SelectionChange,
    ImpactLight,
    ImpactMedium,
    ImpactHeavy,
    NotificationSuccess,
    NotificationWarning,
    NotificationFailure,
};

/// The phone's vibration motor. A desktop has none, so its stand-in only tells what it was asked for.
namespace HapticFeedback {

inline Event<HapticsExpression> Played;

inline void Play(HapticsExpression expression) {
    Played.Raise(expression);
}

} // namespace HapticFeedback
} // namespace glimmer
