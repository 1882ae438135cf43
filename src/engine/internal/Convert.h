/*
 * Converts values between the game's types and Qt's, choosing the overload or template branch by
 * type at compile time. The variant functions build on the plain ones: ToVariant passes whatever
 * is not a number to a ToQt overload, and FromVariant asks for the type that its caller names.
 */
#pragma once

#include "engine/scene/GameObject.h"

#include <QColor>
#include <QString>
#include <QVariant>

#include <algorithm>

namespace glimmer {

inline QString ToQt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QColor ToQt(Color color) {
    // Clamped because Qt gives a colour with channels outside 0 to 1 another, extended format; 1.2
    // becomes 1.
    const auto channel = [](float value) { return std::clamp(value, 0.f, 1.f); };
    return QColor::fromRgbF(channel(color.R), channel(color.G), channel(color.B), channel(color.A));
}

/// The one place where the game's y, which runs up, meets Qt's, which runs down.
inline QPointF ToQt(Vector2 offset) {
    return {offset.X, -offset.Y};
}

inline Vector2 FromQt(QPointF offset) {
    return {static_cast<float>(offset.x()), static_cast<float>(-offset.y())};
}

inline QVariant ToVariant(const LayoutValue& value) {
    return std::visit(
        []<class T>(const T& held) -> QVariant {
            if constexpr (std::is_arithmetic_v<T>) {
                return held;
            } else {
                // A non-arithmetic alternative of LayoutValue needs a ToQt overload, or this does
                // not compile.
                return ToQt(held);
            }
        },
        value);
}

template <class T>
T FromVariant(const QVariant& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        return value.toString().toStdString();
    } else if constexpr (std::is_same_v<T, Color>) {
        const auto color = value.value<QColor>();
        return {color.redF(), color.greenF(), color.blueF(), color.alphaF()};
    } else {
        // A variant that cannot be converted gives a default T, such as 0, and no error.
        return value.value<T>();
    }
}

} // namespace glimmer
