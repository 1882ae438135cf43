#pragma once

#include <cmath>

namespace glimmer {

/// A point or a size in canvas units. x runs right and y runs up.
struct Vector2 {
    float X = 0;
    float Y = 0;

    float SqrMagnitude() const { return X * X + Y * Y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }

    bool operator==(const Vector2&) const = default;
    friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.X + b.X, a.Y + b.Y}; }
    friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.X - b.X, a.Y - b.Y}; }
    friend Vector2 operator*(Vector2 a, float factor) { return {a.X * factor, a.Y * factor}; }
};

struct Rect {
    /// The bottom-left corner.
    Vector2 Min;
    Vector2 Size;

    Vector2 Max() const { return Min + Size; }
    Vector2 Center() const { return Min + Size * 0.5f; }
    bool Contains(Vector2 point) const {
        return point.X >= Min.X && point.X < Max().X && point.Y >= Min.Y && point.Y < Max().Y;
    }
};

/// Each channel runs from 0 to 1.
struct Color {
    float R = 0;
    float G = 0;
    float B = 0;
    float A = 1;

    Color WithAlpha(float alpha) const { return {R, G, B, alpha}; }
    bool operator==(const Color&) const = default;
};

/// `t` is not clamped: eases overshoot.
inline float Lerp(float from, float to, float t) {
    return std::lerp(from, to, t);
}

inline Vector2 Lerp(Vector2 from, Vector2 to, float t) {
    return {Lerp(from.X, to.X, t), Lerp(from.Y, to.Y, t)};
}

inline Color Lerp(Color from, Color to, float t) {
    return {Lerp(from.R, to.R, t), Lerp(from.G, to.G, t), Lerp(from.B, to.B, t), Lerp(from.A, to.A, t)};
}

} // namespace glimmer
