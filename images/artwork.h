#pragma once

#include "images/pictures.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

// The painters behind the stores of pictures.h; each call paints its picture afresh, for a
// device pixel ratio where the store keeps one picture per ratio.
namespace Artwork {

// The heart of the faces, in a 100 x 100 box; the menu's icon is the same heart.
QPainterPath heartPath();

QImage blankCard(qreal ratio = 1);
// suit 0 .. 3 (spades, hearts, clubs, diamonds), rank 1 .. 13.
QImage cardFace(int suit, int rank, qreal ratio = 1);
QImage cardBack(int index, qreal ratio = 1);

// The icons, size pixels square: set pixel by pixel at 16, 24 and 32 for the program icon and
// at 16 for the skull, drawn from the same design at the other sizes.
QImage programIcon(int size);
QImage skullIcon(int size);
QImage heart(int size);
// The skull art of back 4 without the frame, on its dark ground.
QImage skullPicture(qreal ratio = 1);
// The same art on a black painter in card units: its glow, sparks and the skull.
void paintSkull(QPainter &painter);
QImage teamPhoto(qreal ratio = 1);
QImage toolbarImage(ToolbarImage which, qreal ratio = 1);

} // namespace Artwork
