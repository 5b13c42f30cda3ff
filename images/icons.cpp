#include "images/artwork.h"
#include "images/brushwork.h"
#include "runtime/forms.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTransform>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

using namespace Brushwork;

// The smallest icons are set pixel by pixel: shrunk vector art turns to mush at 16 to 32
// pixels. Larger, the same designs are drawn as shapes, since enlarged pixels look blocky.

namespace {

constexpr QRgb Cyan = qRgb(0, 255, 255);
constexpr QRgb Magenta = qRgb(255, 0, 255);

struct Glyph
{
    char letter;
    std::array<std::string_view, 5> rows;
};

// The game's name in a 5-pixel-high hand-set alphabet.
constexpr std::array<Glyph, 7> NameGlyphs = {{
    {'V', {"X.X", "X.X", "X.X", ".X.", ".X."}},
    {'O', {"XXX", "X.X", "X.X", "X.X", "XXX"}},
    {'R', {"XX.", "X.X", "XX.", "X.X", "X.X"}},
    {'L', {"X..", "X..", "X..", "X..", "XXX"}},
    {'I', {"X", "X", "X", "X", "X"}},
    {'N', {"X..X", "XX.X", "X.XX", "X..X", "X..X"}},
    {'A', {".X.", "X.X", "XXX", "X.X", "X.X"}},
}};

void paintName(QImage &image, int top)
{
    int width = -1;
    for (const Glyph &glyph : NameGlyphs)
        width += int(glyph.rows[0].size()) + 1;
    // A clear cyan band keeps the letters clear of the magenta dots.
    int x = (image.width() - width) / 2;
    for (int y = top - 1; y <= top + 5; ++y) {
        for (int col = x - 1; col <= x + width; ++col)
            image.setPixel(col, y, Cyan);
    }
    for (const Glyph &glyph : NameGlyphs) {
        for (int row = 0; row < 5; ++row) {
            for (std::size_t col = 0; col < glyph.rows[std::size_t(row)].size(); ++col) {
                if (glyph.rows[std::size_t(row)][col] == 'X')
                    image.setPixel(x + int(col), top + row, qRgb(0, 0, 0));
            }
        }
        x += int(glyph.rows[0].size()) + 1;
    }
}

// An arrow of whole pixels pointing up from row top: a head widening by one pixel a side
// per row, then a shaft; flipped, it points down towards the bottom row.
void paintArrows(QImage &image, int top, int headRows, int shaftRows, int shaftHalf)
{
    const int size = image.width();
    std::vector<bool> arrow(std::size_t(size * size), false);
    auto mark = [&](int y, int half) {
        for (int x = size / 2 - half; x < size / 2 + half; ++x) {
            arrow[std::size_t(y * size + x)] = true;
            arrow[std::size_t((size - 1 - y) * size + x)] = true;
        }
    };
    for (int row = 0; row < headRows; ++row)
        mark(top + row, row + 1);
    for (int row = 0; row < shaftRows; ++row)
        mark(top + headRows + row, shaftHalf);

    auto in = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < size && y < size && arrow[std::size_t(y * size + x)];
    };
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (!in(x, y))
                continue;
            const bool edge = !in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1);
            const bool lit = x < size / 2 && !edge;
            image.setPixel(x, y, edge ? qRgb(140, 0, 0) : lit ? qRgb(255, 60, 50)
                                                              : qRgb(220, 0, 0));
        }
    }
}

// '#' metal, 'o' eye socket, 'c' the glow in the eyes, '-' the dark of nose and teeth.
constexpr std::array<std::string_view, 16> SkullPixels = {
    "................",
    ".....######.....",
    "...##########...",
    "..############..",
    ".##############.",
    ".##############.",
    ".###ooo##ooo###.",
    ".##occo##occo##.",
    ".##oooo##oooo##.",
    "..###oo##oo###..",
    "...####--####...",
    "....###--###....",
    "....########....",
    "....##-##-##....",
    ".....######.....",
    "................",
};

// The program icons set pixel by pixel. Below 32 pixels the name is too small for letters: it
// is a dark line of text from column textLeft, 'X' dark and '.' a gap, over a clear row.
struct SetIcon
{
    int size;
    std::uint32_t seed;
    int arrowTop, headRows, shaftRows, shaftHalf;
    int nameTop;
    std::string_view text;
    int textLeft;
};
constexpr std::array<SetIcon, 3> SetIcons = {{
    {16, 1016, 1, 4, 2, 1, 7, "XXX.XX.XXX", 3},
    {24, 1024, 1, 6, 3, 2, 11, "XXXX.XXX.XXXX", 5},
    {32, 1032, 2, 7, 3, 3, 13, "", 0},
}};

QImage setProgramIcon(const SetIcon &design)
{
    QImage image = canvas(design.size, design.size, QColor(Cyan));
    Dice dice(design.seed);
    eachPixel(image, [&](float, float, QRgb &pixel) {
        if (dice.unit() < 0.16f)
            pixel = Magenta;
    });
    paintArrows(image, design.arrowTop, design.headRows, design.shaftRows, design.shaftHalf);
    if (design.text.empty())
        paintName(image, design.nameTop);
    for (std::size_t i = 0; i < design.text.size(); ++i) {
        const int x = design.textLeft + int(i);
        if (design.text[i] == 'X')
            image.setPixel(x, design.nameTop, qRgb(0, 0, 0));
        image.setPixel(x, design.nameTop + 1, Cyan);
    }
    frame(image);
    return image;
}

// The 32-pixel icon's design in its 32 units, drawn at any size.
QImage drawnProgramIcon(int size)
{
    constexpr int Units = 32;
    QImage image = canvas(size, size, QColor(Cyan));
    QPainter painter(&image);
    // Specks and frame as big as the small icon's pixels, in whole pixels.
    const int pixel = std::max(1, size / Units);
    Dice dice(1000 + std::uint32_t(size));
    for (int y = 0; y < size; y += pixel) {
        for (int x = 0; x < size; x += pixel) {
            if (dice.unit() < 0.16f)
                painter.fillRect(x, y, pixel, pixel, QColor(Magenta));
        }
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(qreal(size) / Units, qreal(size) / Units);

    // The arrows run through the middles of the small icon's outline pixels, lit on the left.
    const QPolygonF up({{16, 2}, {22.5, 8.5}, {18.5, 8.5}, {18.5, 11.5}, {13.5, 11.5},
                        {13.5, 8.5}, {9.5, 8.5}});
    QLinearGradient light(15.9, 0, 16.1, 0);
    light.setColorAt(0, QColor(255, 60, 50));
    light.setColorAt(1, QColor(220, 0, 0));
    painter.setBrush(light);
    painter.setPen(QPen(QColor(140, 0, 0), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawPolygon(up);
    painter.drawPolygon(QTransform(1, 0, 0, -1, 0, Units).map(up));

    // The name in back 0's lettering on the small icon's clear band.
    const QRectF band(2, 12, 28, 7);
    painter.fillRect(band, QColor(Cyan));
    QPainterPath name;
    name.addText(0, 0, formsFont(Face::FuturaMdBT, 12.0, true), QStringLiteral("VORLINA"));
    const QRectF letters = name.boundingRect();
    const QRectF room = band.adjusted(1, 1, -1, -1);
    const double scale =
        std::min(room.width() / letters.width(), room.height() / letters.height());
    QTransform place;
    place.translate(room.center().x(), room.center().y());
    place.scale(scale, scale);
    place.translate(-letters.center().x(), -letters.center().y());
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPath(place.map(name));
    painter.end();
    frame(image, pixel);
    return image;
}

QImage setSkullIcon()
{
    QImage image = canvas(16, 16, Qt::black);
    auto bone = [](int x, int y) {
        return x >= 0 && y >= 0 && x < 16 && y < 16
               && SkullPixels[std::size_t(y)][std::size_t(x)] != '.';
    };
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const char c = SkullPixels[std::size_t(y)][std::size_t(x)];
            QRgb colour = qRgb(0, 0, 0);
            if (c == '#') {
                // Metal lit from the top left.
                const float light = 1.0f - float(x + y) / 30.0f;
                colour = mix(qRgb(90, 100, 124), qRgb(246, 250, 255), light);
            } else if (c == 'c') {
                colour = qRgb(150, 240, 255);
            } else if (c == 'o') {
                colour = qRgb(0, 50, 140);
            } else if (c == '-') {
                colour = qRgb(20, 24, 40);
            } else {
                int near = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx)
                        near += bone(x + dx, y + dy) ? 1 : 0;
                }
                if (near > 0)
                    colour = mix(qRgb(0, 40, 110), qRgb(0, 130, 255), float(near) / 4.0f);
            }
            image.setPixel(x, y, colour);
        }
    }
    return image;
}

} // namespace

namespace Artwork {

QImage programIcon(int size)
{
    for (const SetIcon &design : SetIcons) {
        if (design.size == size)
            return setProgramIcon(design);
    }
    return drawnProgramIcon(size);
}

QImage skullIcon(int size)
{
    if (size == 16)
        return setSkullIcon();
    // The skull art itself, cut square around the skull.
    QImage image = canvas(size, size, Qt::black);
    QPainter painter(&image);
    painter.scale(size / 74.0, size / 74.0);
    painter.translate(-0.5, -13.0);
    paintSkull(painter);
    return image;
}

QImage heart(int size)
{
    QImage image = clearCanvas(size, size);
    // Inset a little, so the outline stays inside the icon.
    const QPainterPath path =
        QTransform::fromTranslate(2, 2).scale(0.96, 0.96).map(heartPath());

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 100.0, size / 100.0);
    QRadialGradient fill(32, 30, 70);
    fill.setColorAt(0.0, QColor(255, 130, 120));
    fill.setColorAt(0.35, QColor(240, 20, 20));
    fill.setColorAt(1.0, QColor(150, 0, 0));
    painter.setBrush(fill);
    painter.setPen(QPen(QColor(110, 0, 0), 100.0 / size));
    painter.drawPath(path);
    return image;
}

} // namespace Artwork
