/*
 * Checks the card, toolbar and icon pictures that the stores hand out. A few pixel helpers
 * classify colours, find light border pixels, count red pixels and hash images. everyPicture
 * builds one table of every picture, with its recorded fingerprint and a painter that takes a
 * device pixel ratio. The data-driven tests turn the rows of that table into test rows, so a
 * picture added to the table is covered by all of them. The other tests check sizes, frames, suit
 * colours, the face layout, caching by address, the out-of-range fallback to the blank card, and
 * that denser pictures are painted again rather than scaled up.
 */
#include "images/artwork.h"
#include "images/pictures.h"
#include "pixelmeasures.h"
#include "runtime/forms.h"

#include <QCryptographicHash>
#include <QSet>
#include <QTest>

#include <array>
#include <functional>
#include <vector>

namespace {

// Alpha is ignored, and the brightest channel decides: qRgb(40, 10, 0) counts as nearly black, but
// qRgb(41, 0, 0) does not.
bool nearlyBlack(QRgb pixel)
{
    return qMax(qRed(pixel), qMax(qGreen(pixel), qBlue(pixel))) <= 40;
}

// White ground, at 255 in every channel, fails the green and blue limits, so only strongly red
// pixels are counted.
bool red(QRgb pixel)
{
    return qRed(pixel) > 150 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}

// The first pixel of the outermost rows and columns that is not nearly black, or (-1, -1).
QPoint lightEdgePixel(const QImage &image)
{
    // The whole image is walked, but only border pixels are tested, and the top row is reached
    // first in row-major order.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool edge = x == 0 || y == 0 || x == image.width() - 1
                              || y == image.height() - 1;
            if (edge && !nearlyBlack(image.pixel(x, y)))
                return {x, y};
        }
    }
    // This result means the whole border is nearly black, which is what the frame tests expect.
    return {-1, -1};
}

int redPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += red(image.pixel(x, y)) ? 1 : 0;
    }
    return count;
}

// Converting to ARGB32 first makes the hash depend only on the pixel values and size, not on the
// pixmap's native format. The device pixel ratio is not part of the hash.
QByteArray fingerprint(const QPixmap &pixmap)
{
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    return QCryptographicHash::hash(
        QByteArrayView(image.constBits(), image.sizeInBytes()), QCryptographicHash::Sha1);
}

// The fingerprints of the pictures as they were first made, at a ratio of 1.
constexpr const char *FaceSha1[FaceCount] = {
    "48f8a6770f9b466b28b4ceef81624b2dcdea6cbd", "2706b6fb33666cb4265d71e5cb3ecbbd6a6d7b41",
    "d241e341492d8f29efe619e8d0bb2f19fd3b260c", "d6711072c0462a42dfdafcbcdb35c8ba02426b70",
    "aaa15d24b5edb78138aefc835206e786849de94c", "2990ab7dba98fc4da2795819b3dcaacf9ec221ac",
    "be2d055c9ac88b4fc473aa763f0802772969f04b", "7f398abdcacea14da2dcb9699949224784070ee9",
    "5497b2cf0a01ff19bae000a552df6ac1ca0a8b7f", "2737169fa69a111be490323c92ab65d2cd597ad7",
    "1aee6c60d1f7bbc67f0c79f9e98a20a7c574a2f0", "f9b57eb04fa08d0b9c8451b81317eab2804b802e",
    "83fad5d96ab046e3881e68dd5f1824f09afdcf7f", "60bf5cd1c2583658b309124b5e8a09386d6190ad",
    "e277c59a545b11378b224ff09c86169519a2ff06", "8612b0b6b73901aa70f17b284ea7b20881fec0e4",
    "914c4af6a67693086653a054f44e70edae00c0f7", "7f65bebd962add38842cc69518f63918ab21f244",
    "e6e4b56ab04839a5aee4d138f2d0410f0b458d30", "50b288dfdd4bfbee114ef597000c9a4cd78ee083",
    "0c71d130ea2af7be900f92aae77d837f04e6bd14", "a47bc421773e625b488e0312ab9411b5b49d4b34",
    "d1d5aeaa673018ebc61d2c64cd41b60cbb9af20f", "4612f81866a1a1ff5c1e50cd51de4944067e4775",
    "7aa03a74f12a2c0a0d3f0ccd706e84c169df18a6", "4cb1a8ffc338c13795a29d342f5f54025e87c733",
    "99023d01adf52d462af7ddebdb682cadfbd95ebd", "f6d27067c70a52e398d3f23b7559f5352afc81d1",
    "14f060f00458b762c92a67ef0e91015a178e9c4c", "5a7b1ed62c45899dc1bead9b2eb04115b9142852",
    "10ea901112e4a6f2c3731f97f5f5142eb232a3e2", "c93bafca2bb7e65758b425b875c99759f742d37a",
    "f1d3745fcfa59c106748feae79fe1244e3ff2047", "47cc32c3b91ce4bb284d44c419c3ac1508f99379",
    "22ceb9fed2e4c8fa534b886d95fe7c0901f20f5f", "1961b9b9f1f2d60d281a69ba24bdab6f2addbef2",
    "5ed01e3cad424afc90c2a4d10395d5dc0823b6be", "e1e2d56b655e501d77b2aa2bacb57a6d33c9494c",
    "48088d90609f8544c7b33a61129d80bb3e7a218c", "f417eaf49c981dc322342ce3f6a6d68f012f86e5",
    "860484867d693e09d1efe8655d3e8d91243d506a", "eaf48295de8342a72e609d4af1ec5cb46d2a4f9b",
    "8894a9a91f403704ba178e5913e89383767a11d8", "ccfedaf664e8a9c04b37ea9f84d9870262cec727",
    "885703a52fc9204991a4e2435c675eadb5e50dc1", "2d84119102046b4ec89afa27b6d258e9186d7fa8",
    "bd388328935da03730eb643dd740f5b8c60c5edc", "1d3b23e4b6716fb0ae4aed0a60e5643b605a5db3",
    "f59267d61e3a0d8ae953f394a2c6af70398384a8", "330f91f08abf55262e01b469befcaef53e7fcded",
    "51373e919e4a1fd130f8616c5bae30e5ebbe0beb", "e5de7ce8fc75667d7a22b43344bf34b34ebb8520",
};
// Indexed by the same number passed to cardBack. More initializers than BackCount would not
// compile.
constexpr const char *BackSha1[BackCount] = {
    "68c277650611cea7c65cc5f3c0fd02a03fc57ece", "76cc1f7a57f064710a19c77bab45b09b8f5282a4",
    "4a2ec0b8440310f24504d480c61e7afae5bd4ac3", "ed5c6d5bf32cabbd146d288a48ffa2e0d2657308",
    "9fb0c1b3f58c45e222f090c78cd061ac54172bd8", "84edcd1a6d8b3e997138d483a9804eca8f782597",
    "f5586a9ad0179c384b3bc92ceddc113ea79884dc", "eb4c0470e0a268cfbe250e0302b13eb95c4a06e6",
    "c076680a94b7262cc256fd5486c28f8648c37ee6", "caa3a4e8baf22254fdac6ba041c89b937282973d",
};

// One row of the table that the data-driven tests walk.
struct Picture
{
    // Also used as the test row's tag, so a failure names the picture.
    QByteArray name;
    // Hex text compared with the toHex of the ratio-1 fingerprint, so it must be lowercase.
    const char *sha1;
    // For a device pixel ratio.
    std::function<QPixmap(qreal)> paint;
    // The small icons are set pixel by pixel, each size a design of its own.
    bool ownDesignPerSize = false;
};

// Every picture of the stores, the icons at each of their sizes.
const std::vector<Picture> &everyPicture()
{
    // The local static is built once, on the first call. The _data slots and the test slots get
    // the same vector, so a row index stored in the data still names the same picture when the
    // test runs.
    static const std::vector<Picture> pictures = [] {
        std::vector<Picture> list;
        // Faces come first, then backs, toolbar images and the rest, and this order fixes each
        // row's index.
        for (int k = 0; k < FaceCount; ++k) {
            list.push_back({"face " + QByteArray::number(k), FaceSha1[k],
                            [k](qreal ratio) { return cardFace(k, ratio); }});
        }
        for (int i = 0; i < BackCount; ++i) {
            list.push_back({"back " + QByteArray::number(i), BackSha1[i],
                            [i](qreal ratio) { return cardBack(i, ratio); }});
        }
        // Indexed by the ToolbarImage value 0 to 5, in the order of the loop below.
        const std::array<const char *, 6> toolbar = {
            "26a36e429068954ec9559116870af078f3d4e8f2", "7e8af28c4e468e4804d7f7a6e32e795f1015d0f0",
            "addeda0f3583459ff00511fdcafde26c5af0fb56", "7e05b9274713ba9dbac9266e27aeba93a64a2fb3",
            "4a6195ad91ac6ea1ac178e266646099f7cf04141", "95b0bbfd6c9974256a8287958460bc8e1a39aff0"};
        for (int t = 0; t < 6; ++t) {
            list.push_back({"toolbar " + QByteArray::number(t), toolbar[std::size_t(t)],
                            [t](qreal ratio) { return toolbarImage(ToolbarImage(t), ratio); }});
        }
        // Wraps an icon store and a logical size. At ratio 2.0, the row named 16 asks the icon for
        // 16×16 logical pixels, which is 32×32 device pixels.
        auto icon = [](QIcon (*store)(), int size) {
            return [store, size](qreal ratio) { return store().pixmap(QSize(size, size), ratio); };
        };
        // The program and skull icon rows pass true for ownDesignPerSize. The heart rows keep
        // false, so the shrink comparison in denserPicturesAreRepainted applies to them.
        list.insert(list.end(), {
            {"blank card", "24f482127554e5436abf3184a170aa8725924428",
             [](qreal ratio) { return blankCard(ratio); }},
            {"skull", "99e24ccf97f39d33c3bf59a17a158c57a5deb876",
             [](qreal ratio) { return skullPicture(ratio); }},
            {"photo", "599845736016eb4d1ab1b279029fcea246d6833a",
             [](qreal ratio) { return teamPhoto(ratio); }},
            {"program icon 16", "a1514c4ff9c58de99a06ce1d90d2cc5c2639c495",
             icon(programIcon, 16), true},
            {"program icon 32", "77b913495e627dc3dc3c94049b3620ddb508aa3d",
             icon(programIcon, 32), true},
            {"skull icon 16", "23a392c3d7218506d36d77c2bf4b9eca2ebf70a0", icon(skullIcon, 16),
             true},
            {"heart 16", "995fa4ad31caa2f3f8f02a823cd122ce4dd54a69", icon(heartIcon, 16)},
            {"heart 32", "c2063f9ecc4224d53110e76072994ba45fe921a9", icon(heartIcon, 32)},
        });
        return list;
    }();
    return pictures;
}

} // namespace

// Each private slot is a test, and a slot ending in _data supplies the rows for the slot of the
// same name.
class tst_Pictures : public QObject
{
    Q_OBJECT

private slots:
    void sizes();
    void iconSizes();
    void cardsAreFramed();
    void faceColourFollowsSuit();
    void faceOrder_data();
    void faceOrder();
    void wordOnTopSymbolBelow();
    void picturesAreDistinct();
    void outOfRangeGivesBlankCard_data();
    void outOfRangeGivesBlankCard();
    void picturesAreCached();
    void texturesRepeat();
    void toolbarGroundIsMaskGrey();
    void picturesKeepTheirPixels_data();
    void picturesKeepTheirPixels();
    void denserPicturesAreRepainted_data();
    void denserPicturesAreRepainted();
    void framesStayEven_data();
    void framesStayEven();
    void picturesSuitTheScreen();
};

// The stores are called here without a ratio, and each picture must have its logical size.
void tst_Pictures::sizes()
{
    const QSize card(CardWidth, CardHeight);
    for (int k = 0; k < FaceCount; ++k)
        QCOMPARE(cardFace(k).size(), card);
    for (int i = 0; i < BackCount; ++i)
        QCOMPARE(cardBack(i).size(), card);
    QCOMPARE(blankCard().size(), card);
    QCOMPARE(skullPicture().size(), card);
    QCOMPARE(teamPhoto().size(), QSize(300, 208));
    for (int t = 0; t < 6; ++t)
        QCOMPARE(toolbarImage(ToolbarImage(t)).size(), QSize(24, 24));
}

void tst_Pictures::iconSizes()
{
    // QCOMPARE on lists is order-sensitive, so availableSizes must list the sizes in the order of
    // ProgramIconSizes.
    QList<QSize> programSizes;
    for (const int size : ProgramIconSizes)
        programSizes.append(QSize(size, size));
    QCOMPARE(programIcon().availableSizes(), programSizes);
    QVERIFY(programIcon().availableSizes().contains(QSize(32, 32)));
    // A request for 32×32 must give exactly 32×32, not a neighbouring size.
    QCOMPARE(programIcon().pixmap(32, 32).size(), QSize(32, 32));
    QVERIFY(skullIcon().availableSizes().contains(QSize(16, 16)));
    const QList<QSize> heart = heartIcon().availableSizes();
    QVERIFY(heart.contains(QSize(32, 32)));
    QVERIFY(heart.contains(QSize(16, 16)));
}

void tst_Pictures::cardsAreFramed()
{
    // The border of every face, back and blank card must be nearly black all round.
    for (int k = 0; k < FaceCount; ++k) {
        const QImage face = cardFace(k).toImage();
        QCOMPARE(lightEdgePixel(face), QPoint(-1, -1));
        // Below the word and beside the symbol the card is plain white.
        QCOMPARE(face.pixel(4, 95), qRgb(255, 255, 255));
        QCOMPARE(face.pixel(70, 30), qRgb(255, 255, 255));
    }
    for (int i = 0; i < BackCount; ++i)
        QCOMPARE(lightEdgePixel(cardBack(i).toImage()), QPoint(-1, -1));
    QCOMPARE(lightEdgePixel(blankCard().toImage()), QPoint(-1, -1));
}

void tst_Pictures::faceColourFollowsSuit()
{
    for (int k = 0; k < FaceCount; ++k) {
        // Faces run 13 to a suit: k = 20 gives suit 1, which needs more than 500 red pixels. Suits
        // 0 and 2 must have none.
        const int suit = k / 13;
        const int count = redPixels(cardFace(k).toImage());
        if (suit == 1 || suit == 3)
            QVERIFY2(count > 500, qPrintable(QString::number(k)));
        else
            QVERIFY2(count == 0, qPrintable(QString::number(k)));
    }
    // The symbol of a black suit is there all the same: its middle is black.
    QVERIFY(nearlyBlack(cardFace(0).toImage().pixel(37, 58)));
    // Index 26 is the first card of suit 2, the ace of clubs in faceOrder_data.
    QVERIFY(nearlyBlack(cardFace(26).toImage().pixel(37, 58)));
}

// Each index equals suit * 13 + rank - 1; for the king of clubs, 2 * 13 + 13 - 1 = 38.
void tst_Pictures::faceOrder_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("suit");
    QTest::addColumn<int>("rank");
    QTest::newRow("ace of spades") << 0 << 0 << 1;
    QTest::newRow("king of spades") << 12 << 0 << 13;
    QTest::newRow("ace of hearts") << 13 << 1 << 1;
    QTest::newRow("ace of clubs") << 26 << 2 << 1;
    QTest::newRow("king of clubs") << 38 << 2 << 13;
    QTest::newRow("ace of diamonds") << 39 << 3 << 1;
    QTest::newRow("king of diamonds") << 51 << 3 << 13;
}

void tst_Pictures::faceOrder()
{
    QFETCH(int, index);
    QFETCH(int, suit);
    QFETCH(int, rank);
    // The cached pixmap is converted to RGB32 because QImage equality also requires the same
    // format as the freshly painted artwork.
    QCOMPARE(cardFace(index).toImage().convertToFormat(QImage::Format_RGB32),
             Artwork::cardFace(suit, rank));
}

void tst_Pictures::wordOnTopSymbolBelow()
{
    // The rank's word fills the top band and the suit's symbol the rest: cards of one rank
    // share the band, cards of one suit share the rest, and no two ranks share a word.
    const int band = 30;
    // band needs no capture, because a const int with a constant initializer can be read in a
    // lambda without one.
    auto top = [](int k) { return cardFace(k).toImage().copy(0, 0, CardWidth, band); };
    auto rest = [](int k) {
        return cardFace(k).toImage().copy(0, band, CardWidth, CardHeight - band);
    };
    QSet<QByteArray> words;
    for (int k = 0; k < FaceCount; ++k) {
        // For k = 40, the band is compared with card 1, the same rank in suit 0. The rest is
        // compared with card 39, the first card of its suit.
        QCOMPARE(top(k), top(k % 13));
        QCOMPARE(rest(k), rest(k / 13 * 13));
        // Only the first suit's bands are fingerprinted. Thirteen distinct hashes show that all
        // ranks differ, and the comparisons above carry this to the other suits.
        if (k < 13)
            words.insert(fingerprint(QPixmap::fromImage(top(k))));
    }
    QCOMPARE(words.size(), 13);
}

void tst_Pictures::picturesAreDistinct()
{
    // Equal pictures would share a hash, so the set size shows that all faces differ.
    QSet<QByteArray> faces;
    for (int k = 0; k < FaceCount; ++k)
        faces.insert(fingerprint(cardFace(k)));
    QCOMPARE(faces.size(), FaceCount);
    QSet<QByteArray> backs;
    for (int i = 0; i < BackCount; ++i)
        backs.insert(fingerprint(cardBack(i)));
    QCOMPARE(backs.size(), BackCount);
    // The blank card must not double as any back.
    QVERIFY(!backs.contains(fingerprint(blankCard())));
}

void tst_Pictures::outOfRangeGivesBlankCard_data()
{
    QTest::addColumn<bool>("face");
    QTest::addColumn<int>("index");
    // The rows cover -1, one past the end, the largest int and, for backs, -32768.
    QTest::newRow("face -1") << true << -1;
    QTest::newRow("face 52") << true << FaceCount;
    QTest::newRow("face huge") << true << 2147483647;
    QTest::newRow("back -1") << false << -1;
    QTest::newRow("back 10") << false << BackCount;
    QTest::newRow("back -32768") << false << -32768;
}

void tst_Pictures::outOfRangeGivesBlankCard()
{
    QFETCH(bool, face);
    QFETCH(int, index);
    // The stores return references, so an index out of range must give the very blankCard object,
    // which the address comparison checks.
    const QPixmap &picture = face ? cardFace(index) : cardBack(index);
    QCOMPARE(&picture, &blankCard());
    const QImage image = picture.toImage();
    // The corner pixel lies in the black frame, and (37, 50) lies inside the white card.
    QCOMPARE(image.pixel(0, 0), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(37, 50), qRgb(255, 255, 255));
}

void tst_Pictures::picturesAreCached()
{
    // Equal addresses show that the same stored pixmap is returned, and equal cache keys show that
    // its data was not made again.
    QCOMPARE(&cardFace(17), &cardFace(17));
    QCOMPARE(cardFace(17).cacheKey(), cardFace(17).cacheKey());
    QCOMPARE(&cardBack(3), &cardBack(3));
    QCOMPARE(cardBack(3).cacheKey(), cardBack(3).cacheKey());
    QCOMPARE(&skullPicture(), &skullPicture());
    QCOMPARE(&teamPhoto(), &teamPhoto());
    QCOMPARE(&toolbarImage(ToolbarImage::Home), &toolbarImage(ToolbarImage::Home));
    // Different indices must not share one stored pixmap.
    QVERIFY(&cardFace(17) != &cardFace(18));
    QCOMPARE(programIcon().cacheKey(), programIcon().cacheKey());
}

void tst_Pictures::texturesRepeat()
{
    // The textured backs and the photograph come from fixed seeds: a fresh painting matches.
    for (int i = 0; i < BackCount; ++i)
        QCOMPARE(Artwork::cardBack(i), cardBack(i).toImage().convertToFormat(QImage::Format_RGB32));
    // The photograph, too, must equal a fresh painting pixel for pixel.
    QCOMPARE(Artwork::teamPhoto(), teamPhoto().toImage().convertToFormat(QImage::Format_RGB32));
}

void tst_Pictures::toolbarGroundIsMaskGrey()
{
    // Three corners must show the grey ground, and the centre pixel must differ from it.
    const QRgb grey = qRgb(0xC0, 0xC0, 0xC0);
    for (int t = 0; t < 6; ++t) {
        const QImage image = toolbarImage(ToolbarImage(t)).toImage();
        QCOMPARE(image.pixel(0, 0), grey);
        QCOMPARE(image.pixel(23, 0), grey);
        QCOMPARE(image.pixel(0, 23), grey);
        // Something is drawn on it.
        QVERIFY(image.pixel(12, 12) != grey);
    }
}

void tst_Pictures::picturesKeepTheirPixels_data()
{
    QTest::addColumn<int>("row");
    for (std::size_t row = 0; row < everyPicture().size(); ++row)
        QTest::newRow(everyPicture()[row].name.constData()) << int(row);
}

void tst_Pictures::picturesKeepTheirPixels()
{
    QFETCH(int, row);
    const Picture &picture = everyPicture()[std::size_t(row)];
    // Any change to a drawing at ratio 1 changes its hash, and then this row fails until its
    // stored fingerprint matches again.
    QCOMPARE(fingerprint(picture.paint(1.0)).toHex(), QByteArray(picture.sha1));
}

void tst_Pictures::denserPicturesAreRepainted_data()
{
    QTest::addColumn<int>("row");
    for (std::size_t row = 0; row < everyPicture().size(); ++row) {
        // A plain white card in a frame is the same drawn at any density.
        if (everyPicture()[row].name != "blank card")
            QTest::newRow(everyPicture()[row].name.constData()) << int(row);
    }
}

void tst_Pictures::denserPicturesAreRepainted()
{
    QFETCH(int, row);
    const Picture &picture = everyPicture()[std::size_t(row)];
    // At ratio 2, a 24×24 toolbar image must become 48×48 device pixels with ratio 2 and still
    // 24×24 logical pixels.
    const QPixmap plain = picture.paint(1.0);
    const QPixmap dense = picture.paint(2.0);
    QCOMPARE(dense.devicePixelRatio(), 2.0);
    QCOMPARE(dense.size(), plain.size() * 2);
    QCOMPARE(dense.deviceIndependentSize(), plain.deviceIndependentSize());

    const QImage plainPixels = pixels(plain);
    const QImage densePixels = pixels(dense);
    // Not the plain picture with its pixels doubled ...
    QVERIFY(densePixels != plainPixels.scaled(dense.size(), Qt::IgnoreAspectRatio,
                                              Qt::FastTransformation));
    QVERIFY2(unevenBlocks(densePixels) > 0.01,
             qPrintable(QString::number(unevenBlocks(densePixels))));
    // ... nor blurred up: its edges are as steep and twice as long.
    QVERIFY2(edgeEnergy(densePixels) > 1.1 * edgeEnergy(plainPixels),
             qPrintable(QString::number(edgeEnergy(densePixels) / edgeEnergy(plainPixels))));
    // The same design in the same place: shrunk, it is the plain picture but for its edges.
    if (!picture.ownDesignPerSize) {
        // This runs only for pictures whose design is the same at every size. The dense picture,
        // smoothly shrunk to plain size, must differ from the plain one by a mean of less than 10.
        const QImage shrunk =
            densePixels.scaled(plain.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QVERIFY2(meanDifference(shrunk, plainPixels) < 10,
                 qPrintable(QString::number(meanDifference(shrunk, plainPixels))));
    }
}

// Expected frame widths in device pixels: 1 at ratios 1 and 1.25, 2 at 1.5 and 2, and 3 at 3. This
// fits the ratio rounded to the nearest whole number, with 1.5 rounding up.
void tst_Pictures::framesStayEven_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("width");
    QTest::newRow("1") << 1.0 << 1;
    QTest::newRow("1.25") << 1.25 << 1;
    QTest::newRow("1.5") << 1.5 << 2;
    QTest::newRow("2") << 2.0 << 2;
    QTest::newRow("3") << 3.0 << 3;
}

void tst_Pictures::framesStayEven()
{
    QFETCH(qreal, ratio);
    QFETCH(int, width);
    const QImage card = pixels(blankCard(ratio));
    // The logical card size is scaled by the ratio and rounded by toSize.
    QCOMPARE(card.size(), (QSizeF(CardWidth, CardHeight) * ratio).toSize());
    // Whole pixels on every side, the same on all four.
    auto depth = [&card](QPoint from, QPoint step) {
        int black = 0;
        for (QPoint p = from; card.valid(p) && card.pixel(p) == qRgb(0, 0, 0); p += step)
            ++black;
        return black;
    };
    const int right = card.width() - 1;
    const int bottom = card.height() - 1;
    // Each side is measured at its middle, moving inward: the left side from (0, bottom / 2)
    // stepping right.
    QCOMPARE(depth({0, bottom / 2}, {1, 0}), width);
    QCOMPARE(depth({right, bottom / 2}, {-1, 0}), width);
    QCOMPARE(depth({right / 2, 0}, {0, 1}), width);
    QCOMPARE(depth({right / 2, bottom}, {0, -1}), width);
}

void tst_Pictures::picturesSuitTheScreen()
{
    // Run on screens of ratio 1.5 and 2 too: the stores paint for the screen and an image
    // control shows their picture pixel for pixel.
    QCOMPARE(qApp->devicePixelRatio(), qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble());
    QCOMPARE(screenRatio(), qApp->devicePixelRatio());
    ImageControl control;
    control.resize(CardWidth, CardHeight);
    control.setPicture(cardFace(10));
    // The control must keep the picture at its own ratio, so the grab equals the card's pixels
    // exactly.
    QCOMPARE(control.picture().devicePixelRatio(), control.devicePixelRatioF());
    QCOMPARE(pixels(control.grab()), pixels(cardFace(10)));
}

QTEST_MAIN(tst_Pictures)
#include "tst_pictures.moc"
