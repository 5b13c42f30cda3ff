/*
 * Paints the card backs behind Artwork::cardBack, where indexes 0 to 8 each pick a design and any
 * other index falls to the starfield. Each painter makes a fresh canvas at the requested device
 * pixel ratio and works in card units. Some designs are computed per pixel through eachPixel, with
 * Dice and Noise seeded by fixed numbers; others are drawn with a QPainter, and some of those are
 * then posterised. Every back ends with frame(). The skull gets its frame in cardBack, because
 * skullPicture also serves unframed and paintSkull is shared with that art.
 */
#include "images/artwork.h"
#include "images/brushwork.h"
#include "runtime/forms.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

using namespace Brushwork;

namespace {

constexpr float W = float(CardWidth);
constexpr float H = float(CardHeight);

// An arrow pointing up, spanning y 5.5 to 39.5 in card units; with the 1-unit pen gameDesign gives
// it, edges on half units cover whole pixels at a ratio of 1.
QPainterPath upArrow()
{
    QPainterPath path;
    path.moveTo(37.5, 5.5);
    path.lineTo(59.5, 27.5);
    path.lineTo(47.5, 27.5);
    path.lineTo(47.5, 39.5);
    path.lineTo(27.5, 39.5);
    path.lineTo(27.5, 27.5);
    path.lineTo(15.5, 27.5);
    path.closeSubpath();
    return path;
}

QImage gameDesign(qreal ratio)
{
    QImage image = canvas(CardWidth, CardHeight, QColor(0, 255, 255), ratio);
    QPainter painter(&image);
    // Each speck is a unit square with sharp edges, at any ratio.
    Dice dice(1001);
    // One draw per unit, row by row, so the speck pattern depends on that order of draws and not
    // on the ratio; about a fifth of the units turn magenta.
    for (int y = 0; y < CardHeight; ++y) {
        for (int x = 0; x < CardWidth; ++x) {
            if (dice.unit() < 0.2f)
                painter.fillRect(QRect(x, y, 1, 1), QColor(255, 0, 255));
        }
    }

    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath up = upArrow();
    // Mirrors the arrow across the card's middle, y to H - y: the tip at 5.5 lands at H - 5.5, so
    // the two arrows point at the top and bottom edges.
    const QPainterPath down = QTransform(1, 0, 0, -1, 0, H).map(up);
    for (const QPainterPath &arrow : {up, down}) {
        const QRectF box = arrow.boundingRect();
        // Each arrow's gradient spans its own bounding box, so both shade the same way within
        // their boxes, light at the top-left corner.
        QLinearGradient fill(box.topLeft(), box.bottomRight());
        fill.setColorAt(0, QColor(255, 70, 60));
        fill.setColorAt(1, QColor(200, 0, 0));
        painter.setBrush(fill);
        painter.setPen(QPen(QColor(90, 0, 0), 1.0));
        painter.drawPath(arrow);
    }

    // The name sits on a cyan halo so the magenta dots do not eat into the letters.
    // Drawn once at the font's size, then scaled to fit: one size of the face to load.
    QFont font = formsFont(Face::FuturaMdBT, 12.0, true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    const QFontMetricsF metrics(font);
    const QString name = QStringLiteral("VORLINA");
    // Shrinks the word to at most 66 units wide but never enlarges it: measured at 88 units, scale
    // is 0.75; measured at 60, it stays 1.
    const double scale = std::min(1.0, 66.0 / metrics.horizontalAdvance(name));
    QPainterPath text;
    // A baseline at half the cap height puts the middle of the capitals on y = 0; scaling about
    // the origin keeps it there, so the later shift by H / 2 centres the word vertically.
    text.addText(0, metrics.capHeight() / 2.0, font, name);
    text = QTransform::fromScale(scale, scale).map(text);
    // Subtracting the box's left edge drops the first letter's side bearing, so the word's ink,
    // not its advance, is centred across the card.
    text.translate((W - text.boundingRect().width()) / 2.0 - text.boundingRect().left(), H / 2.0);
    // The 3-unit cyan stroke spreads 1.5 units either side of the outline; the black fill drawn
    // over it covers the inner half, leaving a 1.5-unit halo outside.
    painter.setPen(QPen(QColor(0, 255, 255), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(text);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPath(text);
    // The painter is ended before frame() is handed the image it was painting on.
    painter.end();
    frame(image);
    return image;
}

QImage eveningSky(qreal ratio)
{
    QImage image = canvas(CardWidth, CardHeight, Qt::black, ratio);
    const Noise clouds(1101, 3, 7, 4);
    const Noise hills(1102, 9, 1, 3);
    Dice grain(1103);
    const QRgb high = qRgb(34, 30, 66);
    const QRgb middle = qRgb(92, 56, 98);
    const QRgb low = qRgb(206, 104, 78);
    const QRgb glow = qRgb(255, 232, 176);
    eachPixel(image, [&](float x, float y, QRgb &pixel) {
        const float u = x / W;
        const float v = y / H;
        // Sky stops: high at the top, middle at v = 0.4, low at v = 0.8. For example, v = 0.2 lies
        // halfway between high and middle.
        QRgb sky = v < 0.4f ? mix(high, middle, v / 0.4f) : mix(middle, low, (v - 0.4f) / 0.4f);
        const float du = u - 0.64f;
        // Vertical distance counts 1.5 times as much, so the bright patch, centred at u 0.64 and v
        // 0.57, is wider than it is tall.
        const float dv = (v - 0.57f) * 1.5f;
        const float d2 = du * du + dv * dv;
        // A tight core plus a wider, weaker halo. At the centre, patch is 1.45; at d2 = 0.006 the
        // core has fallen to e^-1, about 0.37, while the halo still gives 0.45 x e^-0.12, about
        // 0.40.
        const float patch = std::exp(-d2 / 0.006f) + 0.45f * std::exp(-d2 / 0.05f);
        sky = mix(sky, glow, patch);

        const float cover = clouds.at(u, v);
        // Clouds ramp in between cover 0.36 and 0.58, and they thin by up to 90 percent where the
        // patch is full, so the glow shows through them.
        const float density = smoothstep(0.36f, 0.58f, cover) * (1.0f - 0.9f * patch);
        // Cloud edges near the bright patch catch its light.
        const float rim = smoothstep(0.30f, 0.42f, cover) * (1.0f - smoothstep(0.42f, 0.6f, cover));
        const QRgb cloud = mix(qRgb(26, 20, 34), qRgb(120, 70, 80), v);
        QRgb colour = mix(sky, cloud, density * 0.96f);
        // The rim glow is weighted by the patch and reaches full weight once patch is 0.4, so only
        // clouds near the bright patch get warm edges.
        colour = mix(colour, qRgb(255, 170, 110), rim * std::min(1.0f, patch * 2.5f) * 0.8f);

        // The ridge samples the hills noise at a fixed v, so its height varies with u alone:
        // between 0.76 and 0.85 for noise in 0 .. 1.
        const float horizon = 0.76f + 0.09f * hills.at(u, 0.5f);
        // Above the ridge, a band 0.07 deep darkens towards it by up to 70 percent; below the
        // ridge, the ground replaces the colour outright, darkening from the ridge to the bottom.
        if (v > horizon - 0.07f)
            colour = mix(colour, qRgb(40, 24, 40), smoothstep(horizon - 0.07f, horizon, v) * 0.7f);
        if (v > horizon)
            colour = mix(qRgb(22, 14, 24), qRgb(8, 6, 12), (v - horizon) / (1.0f - horizon));
        // A grain factor of 0.96 to 1.04 for unit() in 0 .. 1, drawn once per pixel, so the grain
        // follows pixels rather than units.
        pixel = scaled(colour, 0.96f + 0.08f * grain.unit());
    });
    frame(image);
    return image;
}

QImage tapestry(qreal ratio)
{
    QImage image = canvas(CardWidth, CardHeight, Qt::black, ratio);
    const QRgb purple = qRgb(104, 36, 128);
    const QRgb plum = qRgb(62, 18, 86);
    const QRgb red = qRgb(176, 22, 48);
    const QRgb blue = qRgb(36, 52, 150);
    const QRgb lightBlue = qRgb(92, 120, 220);
    const QRgb rose = qRgb(226, 86, 120);
    const QRgb dark = qRgb(24, 10, 40);
    Dice threads(1201);
    eachPixel(image, [&](float x, float y, QRgb &pixel) {
        // Centred on 37 and 49.5, the midpoints of the 74 - x and 99 - y mirrors used for the
        // border below.
        const float p = x - 37.0f;
        const float q = y - 49.5f;
        // A diamond distance: d is 1 on a diamond reaching 34 units sideways and 46 up and down,
        // so each band below is a nested diamond. At x 37, y 58.7, d is 0.2, which falls in the
        // red petals.
        const float d = std::abs(p) / 34.0f + std::abs(q) / 46.0f;
        QRgb colour;
        if (d < 0.10f) {
            colour = lightBlue;
        } else if (d < 0.17f) {
            colour = rose;
        } else if (d < 0.36f) {
            // Petals of the medallion: a ring of small diamonds on red.
            const float ring = std::abs(std::sin(std::atan2(q / 46.0f, p / 34.0f) * 4.0f));
            colour = (d > 0.22f && d < 0.31f && ring > 0.75f) ? purple : red;
        } else if (d < 0.40f) {
            colour = rose;
        } else if (d < 0.45f) {
            colour = dark;
        } else if (std::min(std::min(x, 74 - x), std::min(y, 99 - y)) < 6.5f) {
            // A border band of alternating blocks. Its steps lie halfway between whole units,
            // on the edges of the pixels at a ratio of 1.
            const float edge = std::min(std::min(x, 74 - x), std::min(y, 99 - y));
            // The band is 6.5 units deep: 1.5 dark at the outer edge and 1 dark on the inside.
            // Between them, red and blue swap every 4 steps of x + y, so they run as diagonal
            // stripes.
            if (edge < 1.5f || edge > 5.5f)
                colour = dark;
            else
                colour = int(std::floor((x + y) / 4)) % 2 ? red : blue;
        } else {
            // The field: a lattice of small diamonds, purple and blue in turn.
            const float s = p / 8.0f + q / 10.0f;
            // s and t turn the grid so that each cell is a diamond 8 units wide and 10 tall;
            // moving 8 units right adds 1 to both.
            const float t = p / 8.0f - q / 10.0f;
            const float fs = s - std::floor(s) - 0.5f;
            const float ft = t - std::floor(t) - 0.5f;
            // m is the distance from the cell centre in the diamond's own terms: above 0.42 is the
            // plum seam between cells, and below 0.13 is a red dot at the centre.
            const float m = std::max(std::abs(fs), std::abs(ft));
            // Tested with != 0 because % of a negative sum gives -1, and cells left of or above
            // the centre have negative floors.
            const bool odd = (int(std::floor(s)) + int(std::floor(t))) % 2 != 0;
            if (m > 0.42f)
                colour = plum;
            else if (m < 0.13f)
                colour = red;
            else
                colour = odd ? blue : purple;
        }
        // Woven threads a unit thick: alternate rows and columns catch the light differently.
        const int column = unitOf(x);
        const int row = unitOf(y);
        // Units with an even column + row keep full brightness and the others get 0.86; each third
        // row is dimmed by a further 0.92, so column 3, row 3 gives 0.92. A per-pixel thread
        // factor of 0.93 to 1.05 follows.
        const float weave =
            ((column + row) % 2 == 0 ? 1.0f : 0.86f) * (row % 3 == 0 ? 0.92f : 1.0f);
        pixel = scaled(colour, weave * (0.93f + 0.12f * threads.unit()));
    });
    frame(image);
    return image;
}

// An apple about 2 radii across, modelled around the origin with a dimple at its top, (0, -0.70),
// and a shallow notch at its base. The transform scales by radius first, then moves the apple to
// centre.
QPainterPath applePath(QPointF centre, double radius)
{
    QPainterPath path;
    path.moveTo(0, -0.70);
    path.cubicTo(0.25, -1.0, 1.0, -0.95, 1.0, -0.2);
    path.cubicTo(1.0, 0.45, 0.62, 0.98, 0.3, 0.94);
    path.cubicTo(0.16, 0.92, 0.10, 0.86, 0, 0.86);
    path.cubicTo(-0.10, 0.86, -0.16, 0.92, -0.3, 0.94);
    path.cubicTo(-0.62, 0.98, -1.0, 0.45, -1.0, -0.2);
    path.cubicTo(-1.0, -0.95, -0.25, -1.0, 0, -0.70);
    path.closeSubpath();
    QTransform place;
    place.translate(centre.x(), centre.y());
    place.scale(radius, radius);
    return place.map(path);
}

void paintApple(QPainter &painter, QPointF centre, double radius, QColor light, QColor base,
                QColor shadow, bool leaf)
{
    // The gradient's centre sits up and left by 0.35 radius and spreads 1.5 radii, so light falls
    // from the upper left and the far edge reaches shadow.
    QRadialGradient body(centre + QPointF(-radius * 0.35, -radius * 0.35), radius * 1.5);
    body.setColorAt(0.0, light);
    body.setColorAt(0.45, base);
    body.setColorAt(1.0, shadow);
    painter.setPen(QPen(shadow.darker(180), 1.0));
    painter.setBrush(body);
    painter.drawPath(applePath(centre, radius));

    // The stem leaves from the dimple of applePath and leans right as it rises 0.42 radius.
    const QPointF top = centre + QPointF(0, -radius * 0.70);
    painter.setPen(QPen(QColor(90, 50, 20), 2.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(top, top + QPointF(radius * 0.15, -radius * 0.42));
    // The leaf starts partway up the stem and curves out to the right, its tip 0.85 radius from
    // its root.
    if (leaf) {
        QPainterPath blade;
        const QPointF stem = top + QPointF(radius * 0.1, -radius * 0.3);
        blade.moveTo(stem);
        blade.quadTo(stem + QPointF(radius * 0.35, -radius * 0.45),
                     stem + QPointF(radius * 0.85, -radius * 0.25));
        blade.quadTo(stem + QPointF(radius * 0.45, radius * 0.10), stem);
        painter.setPen(QPen(QColor(20, 70, 10), 0.8));
        painter.setBrush(QColor(60, 170, 40));
        painter.drawPath(blade);
    }
    // The highlight comes last so it sits over the body and its outline.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 200));
    painter.drawEllipse(centre + QPointF(-radius * 0.45, -radius * 0.35), radius * 0.16,
                        radius * 0.24);
}

QImage apples(qreal ratio)
{
    QImage image = canvas(CardWidth, CardHeight, Qt::black, ratio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    // The wall gradient runs over y 0 .. 60 and keeps its end colour below that, where the cloth
    // covers it.
    QLinearGradient wall(0, 0, 0, 60);
    wall.setColorAt(0, QColor(20, 40, 150));
    wall.setColorAt(1, QColor(70, 120, 230));
    painter.fillRect(QRectF(0, 0, W, H), wall);

    QPainterPath cloth;
    cloth.moveTo(0, 60);
    cloth.cubicTo(20, 54, 50, 62, W, 55);
    cloth.lineTo(W, H);
    cloth.lineTo(0, H);
    cloth.closeSubpath();
    QLinearGradient folds(0, 55, 40, 100);
    // Reflect spread repeats the fold colours back and forth along the diagonal from (0, 55) to
    // (40, 100), striping the whole cloth.
    folds.setSpread(QGradient::ReflectSpread);
    folds.setColorAt(0.0, QColor(255, 236, 90));
    folds.setColorAt(0.5, QColor(230, 180, 30));
    folds.setColorAt(1.0, QColor(255, 220, 60));
    painter.setPen(Qt::NoPen);
    painter.setBrush(folds);
    painter.drawPath(cloth);
    // Translucent shadows, one under each apple, drawn before the apples so they lie beneath them.
    painter.setBrush(QColor(170, 110, 10, 200));
    painter.drawEllipse(QPointF(30, 77), 17, 4.5);
    painter.drawEllipse(QPointF(50, 86), 20, 5);

    // The green apple with its leaf goes first; the red one, drawn after it and overlapping from x
    // 30, sits in front.
    paintApple(painter, QPointF(27, 62), 16, QColor(210, 255, 140), QColor(90, 190, 40),
               QColor(20, 80, 10), true);
    paintApple(painter, QPointF(48, 69), 18, QColor(255, 170, 150), QColor(210, 20, 20),
               QColor(90, 0, 10), false);
    painter.end();
    // Posterised after all the painting, gradients included, so frame() paints over the result and
    // is not itself posterised.
    posterise(image, 4);
    frame(image);
    return image;
}

// Granite is a mass of small crystals: each pixel takes the colour of the nearest of a
// jittered grid of seeds, one seed per Grain x Grain cell.
QImage granite(qreal ratio)
{
    // Crystals about 3 units across.
    constexpr int Grain = 3;
    // One spare column and row, so int(x / Grain) is a valid cell for every x up to the card's
    // edge.
    constexpr int Cols = CardWidth / Grain + 1;
    constexpr int Rows = CardHeight / Grain + 1;
    struct Crystal
    {
        float x, y;
        QRgb colour;
    };
    Dice dice(1501);
    std::vector<Crystal> crystals;
    crystals.reserve(std::size_t(Cols * Rows));
    for (int row = 0; row < Rows; ++row) {
        for (int col = 0; col < Cols; ++col) {
            // Five minerals by chance: 45 percent mid red, 29 deep red, 18 near black, 5.5 bright
            // red and 2.5 pale pink; tone then picks a shade within each range.
            const float kind = dice.unit();
            const float tone = dice.unit();
            QRgb colour;
            if (kind < 0.45f)
                colour = mix(qRgb(86, 10, 20), qRgb(132, 18, 32), tone);
            else if (kind < 0.74f)
                colour = mix(qRgb(46, 5, 12), qRgb(64, 8, 16), tone);
            else if (kind < 0.92f)
                colour = mix(qRgb(12, 2, 4), qRgb(26, 4, 8), tone);
            else if (kind < 0.975f)
                colour = mix(qRgb(150, 34, 44), qRgb(180, 60, 64), tone);
            else
                colour = mix(qRgb(190, 140, 140), qRgb(226, 190, 186), tone);
            // The seed lands at a random point inside its own cell. The draws go kind, tone, x, y
            // for each cell, so reordering them reshuffles the whole stone; none of them depends
            // on the ratio.
            crystals.push_back({(float(col) + dice.unit()) * Grain,
                                (float(row) + dice.unit()) * Grain, colour});
        }
    }
    QImage image = canvas(CardWidth, CardHeight, Qt::black, ratio);
    eachPixel(image, [&](float x, float y, QRgb &pixel) {
        const int col = int(x / Grain);
        const int row = int(y / Grain);
        // best starts far above any squared distance, so the first seed looked at always wins.
        float best = 1e9f;
        QRgb colour = 0;
        // Only the 3 x 3 cells around the pixel's cell are searched, clamped at the card's edges.
        for (int r = std::max(0, row - 1); r <= std::min(Rows - 1, row + 1); ++r) {
            for (int c = std::max(0, col - 1); c <= std::min(Cols - 1, col + 1); ++c) {
                const Crystal &crystal = crystals[std::size_t(r * Cols + c)];
                const float dx = crystal.x - x;
                const float dy = crystal.y - y;
                if (dx * dx + dy * dy < best) {
                    best = dx * dx + dy * dy;
                    colour = crystal.colour;
                }
            }
        }
        // A polished stone catches a broad band of light.
        const float u = x / W;
        const float v = y / H;
        // sheen is 1 along the line u + 0.6 v = 0.75 and falls off with distance from it.
        // smoothstep from 0.4 brightens only within 0.6 of the line, by up to 0.2; the top-left
        // corner has sheen 0.25 and gets no boost.
        const float sheen = 1.0f - std::abs(u + v * 0.6f - 0.75f);
        // The speckle draws continue the same Dice after the crystals, one draw per pixel.
        pixel = scaled(colour, (0.92f + 0.2f * smoothstep(0.4f, 1.0f, sheen))
                                   * (0.94f + 0.12f * dice.unit()));
    });
    frame(image);
    return image;
}

QImage starburst(qreal ratio)
{
    QImage image = canvas(CardWidth, CardHeight, Qt::black, ratio);
    const Noise rays(1601, 40, 1, 2, true);
    const Noise flicker(1602, 9, 6, 2);
    eachPixel(image, [&](float x, float y, QRgb &pixel) {
        const float dx = x - 37.0f;
        const float dy = y - 49.5f;
        const float r = std::sqrt(dx * dx + dy * dy);
        // a is the angle turned into 0 .. 1 around the centre, and the rays noise is sampled along
        // it alone, so each ray runs straight out from the centre.
        const float a = std::atan2(dy, dx) / (2.0f * std::numbers::pi_v<float>) + 0.5f;
        const float ray = smoothstep(0.3f, 0.8f, rays.at(a, 0.0f));
        const float haze = 0.85f + 0.3f * flicker.at(x / W, y / H);
        // Three falloffs: a hot core, the rays fading over about 40 units, and a faint wide glow.
        // At r = 7 with no ray, light is 1.4 e^-1 + 0.12 e^-0.12, about 0.62, which lands in the
        // second band.
        const float light = 1.4f * std::exp(-r / 7.0f) + ray * std::exp(-r / 40.0f) * haze
                            + 0.12f * std::exp(-r / 60.0f);
        QRgb colour;
        // A ramp with stops at 0, 0.35, 0.7, 1.0 and 1.4, running from near black through red to
        // near white.
        if (light < 0.35f)
            colour = mix(qRgb(16, 0, 4), qRgb(120, 0, 22), light / 0.35f);
        else if (light < 0.7f)
            colour = mix(qRgb(120, 0, 22), qRgb(214, 16, 44), (light - 0.35f) / 0.35f);
        else if (light < 1.0f)
            colour = mix(qRgb(214, 16, 44), qRgb(255, 110, 120), (light - 0.7f) / 0.3f);
        else
            colour = mix(qRgb(255, 110, 120), qRgb(255, 240, 236), (light - 1.0f) / 0.4f);
        pixel = colour;
    });
    frame(image);
    return image;
}

QImage lavaLamp(qreal ratio)
{
    QImage image = canvas(CardWidth, CardHeight, QColor(168, 214, 250), ratio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(196, 230, 255));
    // A wallpaper of dots 12 units apart, 7 by 9, with odd rows shifted 6 units.
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 7; ++col)
            painter.drawEllipse(QPointF(col * 12 + (row % 2) * 6 + 2, row * 12 + 4), 2.0, 2.0);
    }
    // A warm glow fading to clear behind the lamp, then a translucent shadow ellipse at its foot.
    QRadialGradient halo(37.5, 52, 34);
    halo.setColorAt(0, QColor(255, 220, 140, 150));
    halo.setColorAt(1, QColor(255, 220, 140, 0));
    painter.setBrush(halo);
    painter.drawEllipse(QPointF(37.5, 52), 34, 34);
    painter.setBrush(QColor(90, 140, 200, 120));
    painter.drawEllipse(QPointF(37.5, 92), 27, 3.5);

    const QPen outline(Qt::black, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // A horizontal chrome gradient stretched between the given left and right edges, so the cap
    // and the base each get the full shine across their own width.
    auto metal = [](double left, double right) {
        QLinearGradient shine(left, 0, right, 0);
        shine.setColorAt(0.0, QColor(110, 110, 130));
        shine.setColorAt(0.35, QColor(245, 245, 250));
        shine.setColorAt(1.0, QColor(90, 90, 110));
        return shine;
    };

    QPainterPath glass;
    glass.moveTo(29, 22);
    glass.lineTo(46, 22);
    glass.cubicTo(49, 34, 55, 48, 55, 58);
    glass.cubicTo(55, 65, 52, 69, 50, 72);
    glass.lineTo(25, 72);
    glass.cubicTo(23, 69, 20, 65, 20, 58);
    glass.cubicTo(20, 48, 26, 34, 29, 22);
    glass.closeSubpath();
    QLinearGradient liquid(0, 22, 0, 72);
    liquid.setColorAt(0, QColor(120, 30, 170));
    liquid.setColorAt(1, QColor(200, 40, 140));
    painter.setBrush(liquid);
    painter.drawPath(glass);

    // The wax is clipped to the glass, since the pool centred at y 74 reaches below the glass's
    // foot at 72. restore() drops the clip and the wax pen before the outline is drawn.
    painter.save();
    painter.setClipPath(glass);
    QRadialGradient wax(37.5, 50, 28);
    wax.setColorAt(0, QColor(255, 236, 80));
    wax.setColorAt(1, QColor(255, 120, 20));
    painter.setBrush(wax);
    painter.setPen(QPen(QColor(170, 50, 0), 1.0));
    painter.drawEllipse(QPointF(37.5, 74), 17, 8);
    QPainterPath rising;
    rising.moveTo(33, 46);
    rising.cubicTo(40, 44, 41, 52, 38, 56);
    rising.cubicTo(35, 60, 27, 60, 27, 54);
    rising.cubicTo(27, 50, 30, 47, 33, 46);
    painter.drawPath(rising);
    painter.drawEllipse(QPointF(44, 36), 4, 5);
    painter.drawEllipse(QPointF(32, 29), 2.5, 3);
    painter.drawEllipse(QPointF(46, 58), 3, 2.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 110));
    painter.drawRoundedRect(QRectF(24, 38, 3, 26), 1.5, 1.5);
    painter.restore();
    // Drawn after restore() and unclipped, so the outline covers the wax edges; this pen also
    // stays on for the cap, the base and the line across the base.
    painter.setPen(outline);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(glass);

    QPainterPath cap;
    cap.moveTo(31, 9);
    cap.quadTo(37.5, 6, 44, 9);
    cap.lineTo(47, 22);
    cap.lineTo(28, 22);
    cap.closeSubpath();
    painter.setBrush(metal(28, 47));
    painter.drawPath(cap);

    QPainterPath base;
    base.moveTo(25, 72);
    base.lineTo(50, 72);
    base.lineTo(58, 91);
    base.quadTo(37.5, 94, 17, 91);
    base.closeSubpath();
    painter.setBrush(metal(17, 58));
    painter.drawPath(base);
    painter.drawLine(QPointF(21.5, 82), QPointF(53.5, 82));
    painter.end();
    frame(image);
    return image;
}

QImage sailingShip(qreal ratio)
{
    QImage image = canvas(CardWidth, CardHeight, Qt::black, ratio);
    const std::array<QRgb, 6> sea = {qRgb(0, 60, 170), qRgb(0, 150, 190), qRgb(60, 90, 210),
                                     qRgb(0, 180, 150), qRgb(20, 40, 130), qRgb(120, 60, 180)};
    eachPixel(image, [&](float x, float y, QRgb &pixel) {
        // The steps lie halfway between whole units, on the edges of the pixels at a ratio of 1.
        if (y < 59.5f) {
            // The sky in a few flat steps, warm at the horizon.
            const float v = std::floor((y + 0.5f) / 8) / 7.0f;
            // Steps change at y 7.5, 15.5 and then every 8 units, with v in sevenths from 0 to 1.
            // Squaring v keeps the warmth near the horizon: y 30 gives v = 3/7 and a mix of about
            // 0.18.
            pixel = mix(qRgb(40, 80, 200), qRgb(255, 200, 120), v * v);
        } else {
            // The wave bends the band edges by up to 1.6 units, sloping with both x and y.
            const float wave = 1.6f * std::sin(x * 0.35f + y * 0.9f);
            const int band = int((y - 60 + wave) / 4.5f);
            // Bands 4.5 units deep cycle through the six sea colours: at y 70 with no wave, band
            // is 2, which picks the third colour.
            pixel = sea[std::size_t(std::clamp(band, 0, 20)) % sea.size()];
        }
    });

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 240, 170));
    painter.drawEllipse(QPointF(60, 50), 6, 6);

    QPainterPath hull;
    hull.moveTo(8, 54);
    hull.lineTo(16, 57);
    hull.lineTo(62, 57);
    hull.lineTo(68, 53);
    hull.cubicTo(64, 62, 58, 67, 52, 67);
    hull.lineTo(22, 67);
    hull.cubicTo(16, 67, 12, 62, 8, 54);
    hull.closeSubpath();
    painter.setBrush(QColor(110, 50, 20));
    painter.setPen(QPen(QColor(40, 15, 5), 1.0));
    painter.drawPath(hull);
    painter.setPen(QPen(QColor(240, 190, 40), 1.5));
    painter.drawLine(QPointF(14, 60.5), QPointF(63, 60.5));

    struct Mast
    {
        double x, top, width;
    };
    // Each mast's x, the top of its pole, and its sails' width.
    constexpr Mast Masts[] = {{24, 16, 15}, {38, 8, 19}, {52, 18, 13}};
    painter.setPen(QPen(QColor(70, 30, 10), 1.4));
    for (const Mast &mast : Masts)
        painter.drawLine(QPointF(mast.x, mast.top), QPointF(mast.x, 57));
    // Reflect spread every 10 units gives the canvas soft vertical stripes.
    QLinearGradient canvasShade(0, 0, 10, 0);
    canvasShade.setSpread(QGradient::ReflectSpread);
    canvasShade.setColorAt(0, QColor(255, 250, 230));
    canvasShade.setColorAt(1, QColor(210, 195, 160));
    painter.setPen(QPen(QColor(120, 100, 70), 0.8));
    painter.setBrush(canvasShade);
    for (const Mast &mast : Masts) {
        const double half = mast.width / 2.0;
        // Two sails share each pole from 4 below its top down to 54; for the middle mast, with its
        // top at 8, they run 12 .. 31 and 33 .. 52.
        const double span = 54 - mast.top - 4;
        for (int sail = 0; sail < 2; ++sail) {
            const double top = mast.top + 4 + sail * span / 2.0;
            const double bottom = top + span / 2.0 - 2;
            // Only the upper sail narrows, by 2 on each side, at its head.
            const double inset = (1 - sail) * 2.0;
            QPainterPath cloth;
            cloth.moveTo(mast.x - half + inset, top);
            cloth.lineTo(mast.x + half - inset, top);
            cloth.quadTo(mast.x + half + 1, (top + bottom) / 2, mast.x + half, bottom);
            cloth.lineTo(mast.x - half, bottom);
            cloth.quadTo(mast.x - half + 2, (top + bottom) / 2, mast.x - half + inset, top);
            cloth.closeSubpath();
            painter.drawPath(cloth);
        }
    }
    QPainterPath jib;
    jib.moveTo(52, 20);
    jib.lineTo(70, 52);
    jib.lineTo(56, 52);
    jib.closeSubpath();
    painter.drawPath(jib);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(220, 20, 20));
    // A red pennant at each mast head, 3 units tall and pointing 6 units right.
    for (const Mast &mast : Masts) {
        painter.drawPolygon(QPolygonF({QPointF(mast.x, mast.top - 4), QPointF(mast.x + 6,
                                                                                mast.top - 2.5),
                                       QPointF(mast.x, mast.top - 1)}));
    }
    painter.setBrush(QColor(20, 20, 60, 140));
    painter.drawRect(QRectF(18, 68, 38, 1.5));
    painter.drawRect(QRectF(24, 71, 28, 1.5));
    painter.end();
    // Posterised before frame(), as in apples.
    posterise(image, 5);
    frame(image);
    return image;
}

QImage starfield(qreal ratio)
{
    // A star is a unit square, bright or faintly mixed into the nebula.
    struct Star
    {
        QRgb hue;
        float strength;
    };
    Dice dice(1902);
    // One star slot per unit, filled before any pixel is painted, so the stars sit on the same
    // units at any ratio.
    std::vector<Star> stars(std::size_t(CardWidth * CardHeight));
    for (Star &star : stars) {
        const float chance = dice.unit();
        const float tint = dice.unit();
        star.hue = tint < 0.4f   ? qRgb(150, 255, 230)
                   : tint < 0.7f ? qRgb(150, 210, 255)
                                 : qRgb(255, 255, 255);
        // 0.6 percent of units get a full star, 6.4 percent a faint one of strength 0.2 .. 0.6,
        // and the rest none; only faint stars take the extra draw.
        star.strength = chance < 0.006f ? 1.0f
                        : chance < 0.07f ? 0.2f + 0.4f * dice.unit()
                                         : 0.0f;
    }
    QImage image = canvas(CardWidth, CardHeight, Qt::black, ratio);
    const Noise nebula(1901, 3, 4, 4);
    eachPixel(image, [&](float x, float y, QRgb &pixel) {
        const float n = nebula.at(x / W, y / H);
        const QRgb colour = mix(qRgb(0, 10, 18), qRgb(0, 62, 66), smoothstep(0.3f, 0.8f, n));
        // Clamped so that a sample at the far edge still reads a slot inside the table.
        const int col = std::clamp(unitOf(x), 0, CardWidth - 1);
        const int row = std::clamp(unitOf(y), 0, CardHeight - 1);
        const Star &star = stars[std::size_t(row * CardWidth + col)];
        pixel = star.strength > 0.0f ? mix(colour, star.hue, star.strength) : colour;
    });
    // A few bright stars with short rays.
    QPainter painter(&image);
    // Seven crosses, using the same Dice after the star table, each placed 4 units in from the
    // left and top edges plus a random offset.
    for (int i = 0; i < 7; ++i) {
        const int x = 4 + dice.below(CardWidth - 8);
        const int y = 4 + dice.below(CardHeight - 8);
        // Each cross is painted twice: a cyan one reaching 2 units, then a white one reaching 1
        // over it, leaving a white core with cyan tips.
        for (const auto &[reach, colour] : {std::pair(2, QColor(120, 230, 220)),
                                            std::pair(1, QColor(Qt::white))}) {
            painter.fillRect(QRect(x - reach, y, 2 * reach + 1, 1), colour);
            painter.fillRect(QRect(x, y - reach, 1, 2 * reach + 1), colour);
        }
    }
    painter.end();
    frame(image);
    return image;
}

QPainterPath skullOutline()
{
    QPainterPath skull;
    skull.addEllipse(QPointF(37.5, 40), 24, 25);
    QPainterPath jaw;
    jaw.moveTo(15.5, 44);
    jaw.cubicTo(15, 57, 19, 63, 23, 65);
    jaw.lineTo(25, 77);
    jaw.cubicTo(26, 83, 31, 85, 37.5, 85);
    jaw.cubicTo(44, 85, 49, 83, 50, 77);
    jaw.lineTo(52, 65);
    jaw.cubicTo(56, 63, 60, 57, 59.5, 44);
    jaw.closeSubpath();
    // United into one path so the cranium and jaw fill and outline as a single shape, with no seam
    // where they meet.
    return skull.united(jaw);
}

} // namespace

namespace Artwork {

// Leaves antialiasing on, and the pen and brush changed, on the caller's painter.
void paintSkull(QPainter &painter)
{
    // Built on the first call and kept for later ones.
    static const QPainterPath skull = skullOutline();
    painter.setRenderHint(QPainter::Antialiasing);

    // The electric glow around the skull, and sparks leaping off it.
    painter.save();
    // The glow is an ellipse 72 wide and 90 tall about (37.5, 48), made by stretching a circle of
    // radius 36 by 1.25 vertically; save and restore undo the stretch.
    painter.translate(37.5, 48);
    painter.scale(1.0, 1.25);
    QRadialGradient glow(0, 0, 36);
    glow.setColorAt(0.55, QColor(40, 170, 255, 230));
    glow.setColorAt(0.75, QColor(0, 90, 230, 110));
    glow.setColorAt(1.0, QColor(0, 40, 160, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(QPointF(0, 0), 36, 36);
    painter.restore();
    Dice dice(1401);
    for (int spark = 0; spark < 7; ++spark) {
        // Seven sparks spaced a seventh of a turn apart, each nudged by 0.3 plus up to 0.4
        // radians.
        const double angle = spark * 2.0 * std::numbers::pi / 7.0 + 0.3 + dice.unit() * 0.4;
        const QPointF out(std::cos(angle), std::sin(angle));
        const QPointF across(-out.y(), out.x());
        // Each spark starts on an ellipse 25 across and 32 up and down about the glow's centre. It
        // then zigzags outward in four steps of 2.5 .. 4 units, swinging 1.5 .. 3 units to
        // alternate sides.
        QPointF point(37.5 + out.x() * 25, 48 + out.y() * 32);
        QPainterPath bolt(point);
        for (int step = 0; step < 4; ++step) {
            const double swing = (step % 2 ? -1.0 : 1.0) * (1.5 + dice.unit() * 1.5);
            point += out * (2.5 + dice.unit() * 1.5) + across * swing;
            bolt.lineTo(point);
        }
        painter.setBrush(Qt::NoBrush);
        // A wide translucent blue stroke under a thin near-white one gives each bolt a bright
        // core.
        painter.setPen(QPen(QColor(60, 160, 255, 110), 2.4, Qt::SolidLine, Qt::RoundCap,
                            Qt::RoundJoin));
        painter.drawPath(bolt);
        painter.setPen(QPen(QColor(210, 250, 255), 0.8, Qt::SolidLine, Qt::RoundCap,
                            Qt::RoundJoin));
        painter.drawPath(bolt);
    }

    // Banded chrome over y 15 .. 85: light, then grey, a bright line at 0.46, and a sudden dark
    // step at 0.52.
    QLinearGradient chrome(0, 15, 0, 85);
    chrome.setColorAt(0.00, QColor(236, 242, 252));
    chrome.setColorAt(0.30, QColor(160, 172, 192));
    chrome.setColorAt(0.46, QColor(246, 250, 255));
    chrome.setColorAt(0.52, QColor(96, 108, 128));
    chrome.setColorAt(0.78, QColor(170, 182, 200));
    chrome.setColorAt(1.00, QColor(70, 78, 96));
    painter.setPen(QPen(QColor(16, 30, 60), 1.0));
    painter.setBrush(chrome);
    painter.drawPath(skull);
    // The same outline filled again with a radial overlay, faintly highlighted at the upper left
    // and darkening towards the rim.
    QRadialGradient round(32, 30, 42);
    round.setColorAt(0.0, QColor(255, 255, 255, 60));
    round.setColorAt(0.6, QColor(0, 0, 0, 0));
    round.setColorAt(1.0, QColor(0, 10, 40, 150));
    painter.setPen(Qt::NoPen);
    painter.setBrush(round);
    painter.drawPath(skull);

    for (const double x : {28.0, 47.0}) {
        QRadialGradient socket(x, 49, 8);
        socket.setColorAt(0.0, QColor(190, 250, 255));
        socket.setColorAt(0.25, QColor(0, 160, 255));
        socket.setColorAt(0.6, QColor(0, 20, 60));
        socket.setColorAt(1.0, QColor(0, 0, 0));
        painter.setBrush(socket);
        painter.setPen(QPen(QColor(30, 40, 60), 0.8));
        painter.drawEllipse(QPointF(x, 48), 7.5, 7);
    }
    QPainterPath nose;
    nose.moveTo(37.5, 56);
    nose.cubicTo(35, 58, 33, 63, 34, 65);
    nose.lineTo(37.5, 63.5);
    nose.lineTo(41, 65);
    nose.cubicTo(42, 63, 40, 58, 37.5, 56);
    painter.setBrush(QColor(6, 10, 20));
    painter.drawPath(nose);

    QLinearGradient enamel(0, 68, 0, 82);
    enamel.setColorAt(0, QColor(250, 252, 255));
    enamel.setColorAt(1, QColor(150, 160, 176));
    painter.setBrush(enamel);
    painter.setPen(QPen(QColor(30, 36, 50), 0.8));
    painter.drawRoundedRect(QRectF(27.5, 68.5, 20, 12), 2, 2);
    painter.setPen(QPen(QColor(30, 36, 50), 0.8));
    painter.drawLine(QPointF(27.5, 74.5), QPointF(47.5, 74.5));
    // Vertical lines every 3 units from 30.5, six in all, split each row into seven teeth.
    for (double x = 30.5; x < 47; x += 3)
        painter.drawLine(QPointF(x, 68.5), QPointF(x, 80.5));

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 170));
    painter.save();
    // A tilted highlight on the crown, turned 30 degrees anticlockwise about (28, 26).
    painter.translate(28, 26);
    painter.rotate(-30);
    painter.drawEllipse(QPointF(0, 0), 7, 3);
    painter.restore();
}

QImage skullPicture(qreal ratio)
{
    // Left without a frame; cardBack adds one for back 4.
    QImage image = canvas(CardWidth, CardHeight, Qt::black, ratio);
    QPainter painter(&image);
    paintSkull(painter);
    painter.end();
    return image;
}

QImage cardBack(int index, qreal ratio)
{
    switch (index) {
    case 0:
        return gameDesign(ratio);
    case 1:
        return eveningSky(ratio);
    case 2:
        return tapestry(ratio);
    case 3:
        return apples(ratio);
    case 4: {
        // skullPicture is unframed, so this back frames its own copy.
        QImage skull = skullPicture(ratio);
        frame(skull);
        return skull;
    }
    case 5:
        return granite(ratio);
    case 6:
        return starburst(ratio);
    case 7:
        return lavaLamp(ratio);
    case 8:
        return sailingShip(ratio);
    // Index 9, and any index outside 0 .. 8 including negatives, gives the starfield.
    default:
        return starfield(ratio);
    }
}

} // namespace Artwork
