#pragma once

#include <QImage>
#include <QPixmap>

// Measures that tell a picture painted at a size from one scaled to it.

inline QImage pixels(const QPixmap &picture)
{
    return picture.toImage().convertToFormat(QImage::Format_ARGB32);
}

// The sum of the squared differences of neighbouring pixels: it doubles when the same sharp
// edges are drawn twice as long, and drops when they are blurred.
inline double edgeEnergy(const QImage &image)
{
    auto difference = [](QRgb a, QRgb b) {
        const int channels[] = {qRed(a) - qRed(b), qGreen(a) - qGreen(b), qBlue(a) - qBlue(b),
                                qAlpha(a) - qAlpha(b)};
        double sum = 0;
        for (const int c : channels)
            sum += double(c) * c;
        return sum;
    };
    double energy = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (x + 1 < image.width())
                energy += difference(image.pixel(x, y), image.pixel(x + 1, y));
            if (y + 1 < image.height())
                energy += difference(image.pixel(x, y), image.pixel(x, y + 1));
        }
    }
    return energy;
}

// The share of the 2 x 2 blocks of pixels that are not of one colour: none in a picture
// enlarged by doubling its pixels.
inline double unevenBlocks(const QImage &image)
{
    int uneven = 0;
    int blocks = 0;
    for (int y = 0; y + 1 < image.height(); y += 2) {
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb first = image.pixel(x, y);
            ++blocks;
            if (image.pixel(x + 1, y) != first || image.pixel(x, y + 1) != first
                || image.pixel(x + 1, y + 1) != first)
                ++uneven;
        }
    }
    return double(uneven) / blocks;
}

// The mean difference per colour channel of two images of one size.
inline double meanDifference(const QImage &a, const QImage &b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q))
                   + std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * a.width() * a.height());
}
