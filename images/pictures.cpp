#include "images/pictures.h"
#include "images/artwork.h"

#include <QGuiApplication>

#include <map>
#include <span>

// Start-up needs only one back, so every picture is painted the first time it is asked for.

namespace {

// One set of pictures per ratio; a map keeps each picture in place while sets for other
// ratios join it.
template<std::size_t Count>
using Store = std::map<qreal, std::array<QPixmap, Count>>;

template<typename Paint>
const QPixmap &paintOnce(QPixmap &picture, Paint paint)
{
    if (picture.isNull())
        picture = QPixmap::fromImage(paint());
    return picture;
}

QIcon iconOf(std::span<const int> sizes, QImage (*paint)(int size))
{
    QIcon icon;
    for (const int size : sizes)
        icon.addPixmap(QPixmap::fromImage(paint(size)));
    return icon;
}

} // namespace

qreal screenRatio()
{
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

const QPixmap &cardFace(int index, qreal ratio)
{
    static Store<FaceCount> faces;
    // The game takes card numbers from its spots' texts; a bad one shows a blank card.
    if (index < 0 || index >= FaceCount)
        return blankCard(ratio);
    return paintOnce(faces[ratio][std::size_t(index)],
                     [&] { return Artwork::cardFace(index / 13, index % 13 + 1, ratio); });
}

const QPixmap &cardBack(int index, qreal ratio)
{
    static Store<BackCount> backs;
    // A damaged back file can hold any index.
    if (index < 0 || index >= BackCount)
        return blankCard(ratio);
    return paintOnce(backs[ratio][std::size_t(index)],
                     [&] { return Artwork::cardBack(index, ratio); });
}

const QPixmap &blankCard(qreal ratio)
{
    static Store<1> blank;
    return paintOnce(blank[ratio][0], [&] { return Artwork::blankCard(ratio); });
}

// The window icons come at one and a half and twice their sizes too, for denser screens.

QIcon programIcon()
{
    static const QIcon icon = iconOf(ProgramIconSizes, Artwork::programIcon);
    return icon;
}

QIcon skullIcon()
{
    static const QIcon icon = iconOf(std::array{16, 24, 32}, Artwork::skullIcon);
    return icon;
}

QIcon heartIcon()
{
    static const QIcon icon = iconOf(std::array{16, 24, 32, 48, 64}, Artwork::heart);
    return icon;
}

const QPixmap &skullPicture(qreal ratio)
{
    static Store<1> skull;
    return paintOnce(skull[ratio][0], [&] { return Artwork::skullPicture(ratio); });
}

const QPixmap &teamPhoto(qreal ratio)
{
    static Store<1> photo;
    return paintOnce(photo[ratio][0], [&] { return Artwork::teamPhoto(ratio); });
}

const QPixmap &toolbarImage(ToolbarImage which, qreal ratio)
{
    static Store<6> images;
    return paintOnce(images[ratio][std::size_t(which)],
                     [&] { return Artwork::toolbarImage(which, ratio); });
}
