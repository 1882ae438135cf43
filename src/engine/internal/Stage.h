#pragma once

#include "engine/scene/Geometry.h"

#include <QPointF>

class QQmlEngine;
class QQuickItem;
class QQuickWindow;

/// The window with its canvas, and the QML engine. They are made on first use, so a program without a scene pays
/// nothing for them.
namespace glimmer::Stage {

/// A stage that does not draw by itself can still be pictured.
void SetDrawing(bool drawing);

bool Exists();
QQuickWindow& Window();
QQuickItem& Canvas();
QQmlEngine& Qml();

Vector2 ToWorld(QPointF windowPoint);
QPointF ToWindow(Vector2 worldPoint);

/// Moves the layouts' own animations on by this frame's time.
void AdvanceAnimations();

/// Destroys everything on the canvas.
void Clear();
void Close();

} // namespace glimmer::Stage
