#pragma once

#include <QRegion>
#include <QTransform>

#include <functional>
#include <limits>

class QPainter;

namespace glimmer {

inline constexpr int RowsInPiece = 64;
inline constexpr int WholeRows = std::numeric_limits<int>::max();

/// How a node of the kit paints with the software renderer: once for each piece of what it may change on the screen.
///
/// Qt's raster engine hands a fill of more than 96 rows that it cannot copy straight (a colour or picture seen
/// through, a picture turned or scaled, or any fill under a clip that is not one rectangle, as every partly drawn
/// frame has) to its pool of threads, in pieces of 64 rows, and waits for them. For the few rows that a frame of a
/// still screen draws again, waking the threads costs more than the work. A node's pixels are painted instead under
/// one rectangle of the clip at a time, cut into bands of `RowsInPiece` rows, which the drawing thread fills itself
/// and the fastest way that the raster engine has for a rectangle: the pixels are the same, as each is painted from
/// the same transform and brush, only once.
///
/// It paints within the painter's clip as it comes, which the renderer has set to what the frame draws again,
/// within `clip` where the render state gives one (`RenderState::clipRegion`), and within `bounds`, the node's place on
/// the screen; all three are in the painter's coordinates as it comes. Under a `transform` that is not finite it paints
/// nothing. `draw` paints the node under `transform`, and is
/// called once for each piece, with the piece in those coordinates too: what lies wholly outside it, the raster engine
/// would clip away, so a node of many strokes can leave those out.
///
/// A node whose every stroke the raster engine fills straight (an opaque colour, opaque pixels copied one to one, or a
/// stroke of fewer rows than a piece) gives `rowsInPiece` as `WholeRows`: it is painted once for each rectangle of the
/// clip, and a stroke that spans several bands is set up once instead of once a band.
void PaintInPieces(QPainter& painter, const QRegion* clip, const QRect& bounds, const QTransform& transform,
                   const std::function<void(QPainter&, const QRect& piece)>& draw, int rowsInPiece = RowsInPiece);

/// The farthest from the screen's corner, in pixels, that the raster engine is given a place to paint: its own fills
/// work out where a path lies in whole numbers of a 64th of a pixel within this, and it copies and scales pictures by
/// whole numbers of pixels and of a 65536th of them, which cannot hold places far beyond it.
inline constexpr qreal FarthestOnScreen = 1 << 23;

/// The pixels that `rect`, in the painter's coordinates, covers within `FarthestOnScreen` of the screen's corner: those
/// of a rectangle far out of range would not fit in whole numbers.
QRect CoveredPixels(const QRectF& rect);

/// Whether what is painted in `area`, in the coordinates of `transform`, may touch a pixel of `piece`, which is in the
/// coordinates that `transform` maps to: a pixel of margin stands for the smoothing of a scaled picture.
bool Reaches(const QTransform& transform, const QRectF& area, const QRect& piece);

} // namespace glimmer
