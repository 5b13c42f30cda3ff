// Writes the program icon for the desktop at each size asked for, as FOLDER/NxN/apps/vorlina.png.
#include "images/pictures.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdlib>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QIcon icon = programIcon();
    for (int i = 2; i < argc; ++i) {
        const QSize size(std::atoi(argv[i]), std::atoi(argv[i]));
        // A size the icon is not painted at would come out scaled, blurred or blocky.
        if (!icon.availableSizes().contains(size))
            return 1;
        const QString apps = QStringLiteral("%1x%1/apps").arg(size.width());
        if (!folder.mkpath(apps)
            || !icon.pixmap(size, 1.0).save(folder.filePath(apps + QStringLiteral("/vorlina.png"))))
            return 1;
    }
    return 0;
}
