#pragma once
// The legend painted over a picture of the view: a box at its top-left
// corner, dark and half transparent so that the surface shows through, with
// the quantity's name and formula, its colour bar with the values at its
// ends, the height scale, the bubble's speed, radius, exponent and wall, the
// frame and the bubble's position. In the window's own font, whatever fonts
// the machine has.

#include <QRect>
#include <QtGlobal>

#include "render/QuantityLegend.h"

class QImage;

// Paints the legend over `picture`, its sizes times `scale` (the screen's
// device pixels per logical pixel, 1 for pictures from the command line),
// and gives back the rectangle it covered: nothing outside it changes.
QRect PaintLegend(QImage& picture, const QuantityLegend& legend, qreal scale = 1);
