#pragma once

#include <QIcon>
#include <QPixmap>

#include <array>

// Every picture the program shows, painted on first use and then shared.
//
// A picture is painted for a device pixel ratio: the same design at the same size in
// device-independent pixels, with ratio times as many pixels across, so that it stays sharp on
// a high-density screen. The sizes below are those at a ratio of 1. Unless asked for another
// ratio, the stores paint for the highest of the screens': on a screen of a lower one the
// picture is shrunk, never enlarged.

constexpr int CardWidth = 75;
constexpr int CardHeight = 100;
constexpr int FaceCount = 52;
constexpr int BackCount = 10;

// The ratio the stores paint for unless asked for another.
qreal screenRatio();

// Face k shows card number k + 1: 13 x suit + rank - 1, suits spades, hearts, clubs, diamonds.
const QPixmap &cardFace(int index, qreal ratio = screenRatio());
// Back 0 is the game's own design.
const QPixmap &cardBack(int index, qreal ratio = screenRatio());
// The blank white card with a thin black border that spots show before start-up paints them.
const QPixmap &blankCard(qreal ratio = screenRatio());

// The sizes a desktop shows the program icon in; it is painted at each.
constexpr std::array<int, 7> ProgramIconSizes = {16, 24, 32, 48, 64, 128, 256};
// The program icon: back 0 in miniature, 32 x 32 and 16 x 16 on the windows.
QIcon programIcon();
// 16 x 16 miniature of back 4, the glowing skull.
QIcon skullIcon();
// The red heart of the menu, 32 x 32 and 16 x 16.
QIcon heartIcon();
// The glowing metallic skull on a dark ground, 75 x 100.
const QPixmap &skullPicture(qreal ratio = screenRatio());
// The group photograph of the picture screen, 300 x 208.
const QPixmap &teamPhoto(qreal ratio = screenRatio());

// The six 24 x 24 toolbar images of the web page window, on the light grey mask colour.
enum class ToolbarImage { Back, Forward, Stop, Refresh, Home, Search };
const QPixmap &toolbarImage(ToolbarImage which, qreal ratio = screenRatio());
