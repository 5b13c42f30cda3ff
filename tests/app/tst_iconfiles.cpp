/*
 * Checks the icon files that installation puts on the desktop. initTestCase runs a CMake install
 * of the build into a temporary DESTDIR. Each data row, one for every entry of ProgramIconSizes,
 * finds that size's PNG in the hicolor theme and requires it to match programIcon() painted at
 * that size, pixel for pixel. Above 32 pixels, it also compares the file with blocky and smooth
 * enlargements of the 32-pixel file, which it must differ from.
 */
#include "images/pictures.h"
#include "pixelmeasures.h"

#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The program icon as it is installed for the desktop.
class tst_IconFiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void iconAtEverySize_data();
    void iconAtEverySize();

private:
    QImage installed(int size) const;

    QTemporaryDir m_stage;
};

void tst_IconFiles::initTestCase()
{
    QVERIFY(m_stage.isValid());
    QProcess install;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // DESTDIR diverts the install under the stage, whatever prefix the build was configured with.
    environment.insert(QStringLiteral("DESTDIR"), m_stage.path());
    install.setProcessEnvironment(environment);
    install.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    install.setStandardOutputFile(QProcess::nullDevice());
    install.start(QStringLiteral(VORLINA_CMAKE),
                  {QStringLiteral("--install"), QStringLiteral(VORLINA_BUILD_DIR)});
    // Allows two minutes for the install before failing.
    QVERIFY(install.waitForFinished(120000));
    QCOMPARE(install.exitCode(), 0);
}

// The icon of one size in the icon theme, under whatever prefix the build installs to.
QImage tst_IconFiles::installed(int size) const
{
    const QString theme = QStringLiteral("/icons/hicolor/%1x%1/apps/vorlina.png").arg(size);
    // Searches every subdirectory, because the prefix under the stage is not known here.
    QDirIterator files(m_stage.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (path.endsWith(theme))
            return QImage(path).convertToFormat(QImage::Format_ARGB32);
    }
    // A missing file gives a null image, whose size then fails the comparison in iconAtEverySize.
    return {};
}

void tst_IconFiles::iconAtEverySize_data()
{
    QTest::addColumn<int>("size");
    for (const int size : ProgramIconSizes)
        QTest::newRow(QByteArray::number(size)) << size;
}

void tst_IconFiles::iconAtEverySize()
{
    QFETCH(int, size);
    const QImage icon = installed(size);
    QCOMPARE(icon.size(), QSize(size, size));
    // The program's own painting at this size ...
    QCOMPARE(icon, pixels(programIcon().pixmap(QSize(size, size), 1.0)));
    if (size <= 32)
        return;
    // ... not the 32-pixel icon enlarged: neither blocky nor blurred.
    const QImage small = installed(32);
    const QImage blocky =
        small.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QImage blurred =
        small.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QVERIFY(icon != blocky);
    // Requires more than a token difference from the nearest-neighbour enlargement, and prints the
    // measured value on failure.
    QVERIFY2(meanDifference(icon, blocky) > 5,
             qPrintable(QString::number(meanDifference(icon, blocky))));
    // Requires more than twice the edge energy of the smooth enlargement, and prints the ratio on
    // failure.
    QVERIFY2(edgeEnergy(icon) > 2 * edgeEnergy(blurred),
             qPrintable(QString::number(edgeEnergy(icon) / edgeEnergy(blurred))));
}

QTEST_MAIN(tst_IconFiles)
#include "tst_iconfiles.moc"
