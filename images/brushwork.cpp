/*
 * Shared painting helpers: octave value noise, canvases sized for a device pixel ratio, colour
 * blending and scaling, smoothstep, posterising and a black frame. Noise builds all its grids once
 * in the constructor from one Dice stream, and at sums each layer's eased bilinear sample by
 * weight. Both canvas makers go through sizedCanvas, so the image carries its ratio, which the
 * one-argument frame reads back to size its border.
 */
#include "images/brushwork.h"

#include <algorithm>
#include <cmath>

namespace Brushwork {

Noise::Noise(std::uint32_t seed, int cellsX, int cellsY, int octaves, bool wrapX)
    : m_wrapX(wrapX)
{
    Dice dice(seed);
    float weight = 1.0f;
    float total = 0.0f;
    // Each octave has twice the cells of the last in each direction and half its weight. The
    // weights are then divided by their sum: with three octaves, 1, 0.5 and 0.25 over 1.75 become
    // about 0.571, 0.286 and 0.143, so the result stays in [0, 1).
    for (int i = 0; i < octaves; ++i) {
        Layer layer{cellsX, cellsY, weight, {}};
        // One value per grid corner, so a cell at x0 can always read x0 + 1 and the row below.
        layer.values.resize(std::size_t(cellsX + 1) * std::size_t(cellsY + 1));
        for (float &value : layer.values)
            value = dice.unit();
        m_layers.push_back(std::move(layer));
        total += weight;
        weight *= 0.5f;
        cellsX *= 2;
        cellsY *= 2;
    }
    for (Layer &layer : m_layers)
        layer.weight /= total;
}

float Noise::sample(const Layer &layer, float u, float v) const
{
    const float fx = std::clamp(u, 0.0f, 1.0f) * float(layer.cellsX);
    const float fy = std::clamp(v, 0.0f, 1.0f) * float(layer.cellsY);
    // At u = 1, fx equals cellsX, so x0 is held on the last cell and tx becomes 1 instead of
    // reading past the grid.
    const int x0 = std::min(int(fx), layer.cellsX - 1);
    const int y0 = std::min(int(fy), layer.cellsY - 1);
    // With wrap the last cell blends towards column 0, so the right edge matches the left: with 4
    // cells, u = 0.9 gives fx 3.6, x0 3 and x1 0. Rows never wrap.
    const int x1 = m_wrapX && x0 + 1 == layer.cellsX ? 0 : x0 + 1;
    const float tx = smoothstep(0.0f, 1.0f, fx - float(x0));
    const float ty = smoothstep(0.0f, 1.0f, fy - float(y0));
    const int stride = layer.cellsX + 1;
    auto value = [&](int x, int y) { return layer.values[std::size_t(y * stride + x)]; };
    const float top = value(x0, y0) + (value(x1, y0) - value(x0, y0)) * tx;
    const float bottom = value(x0, y0 + 1) + (value(x1, y0 + 1) - value(x0, y0 + 1)) * tx;
    return top + (bottom - top) * ty;
}

float Noise::at(float u, float v) const
{
    // Keeps only the fraction, so 1.25 samples as 0.25 and -0.25 as 0.75.
    if (m_wrapX)
        u -= std::floor(u);
    float sum = 0.0f;
    for (const Layer &layer : m_layers)
        sum += layer.weight * sample(layer, u, v);
    return sum;
}

namespace {

QImage sizedCanvas(int width, int height, qreal ratio, QImage::Format format)
{
    ratio = std::max(ratio, 1.0);
    QImage image(qRound(width * ratio), qRound(height * ratio), format);
    image.setDevicePixelRatio(ratio);
    return image;
}

} // namespace

QImage canvas(int width, int height, QColor fill, qreal ratio)
{
    QImage image = sizedCanvas(width, height, ratio, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

QImage clearCanvas(int width, int height, qreal ratio)
{
    QImage image = sizedCanvas(width, height, ratio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QRgb mix(QRgb a, QRgb b, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    auto channel = [t](int from, int to) { return int(float(from) + float(to - from) * t + 0.5f); };
    return qRgb(channel(qRed(a), qRed(b)), channel(qGreen(a), qGreen(b)),
                channel(qBlue(a), qBlue(b)));
}

QRgb scaled(QRgb colour, float factor)
{
    // Clamped because a factor above 1 can push a channel past 255: 200 times 1.5 gives 300, held
    // at 255.
    auto channel = [factor](int c) { return std::clamp(int(float(c) * factor + 0.5f), 0, 255); };
    return qRgb(channel(qRed(colour)), channel(qGreen(colour)), channel(qBlue(colour)));
}

float smoothstep(float edge0, float edge1, float x)
{
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

void posterise(QImage &image, int levels)
{
    // With 4 levels the step is 85, so a channel of 100 becomes (100 + 42) / 85 * 85 = 85 and 250
    // becomes 255. The min catches cases such as 128 levels, where 255 would round up to 256.
    const int step = 255 / (levels - 1);
    auto channel = [step](int c) { return std::min(255, (c + step / 2) / step * step); };
    eachPixel(image, [&](float, float, QRgb &pixel) {
        pixel = qRgb(channel(qRed(pixel)), channel(qGreen(pixel)), channel(qBlue(pixel)));
    });
}

void frame(QImage &image, int width)
{
    for (int y = 0; y < image.height(); ++y) {
        const bool edgeRow = y < width || y >= image.height() - width;
        for (int x = 0; x < image.width(); ++x) {
            if (edgeRow || x < width || x >= image.width() - width)
                image.setPixel(x, y, qRgb(0, 0, 0));
        }
    }
}

void frame(QImage &image)
{
    // qRound turns a ratio of 1.5 into a 2-pixel frame.
    frame(image, std::max(1, qRound(image.devicePixelRatio())));
}

} // namespace Brushwork
