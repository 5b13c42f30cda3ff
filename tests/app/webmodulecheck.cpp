// Put beside a program installed under PREFIX, loads the web page module from where that
// program looks for it, which must lie inside its own installation (an install elsewhere
// must not stand in for it); says why and ends with status 1 when it cannot.
// Usage: webmodulecheck PREFIX
#include "app/webmodule.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    const QString prefix = QDir::cleanPath(args.value(1)) + QLatin1Char('/');
    const QStringList places = WebModule::programPlaces();
    for (const QString &place : places) {
        if (!QDir::cleanPath(place).startsWith(prefix)) {
            std::fprintf(stderr, "it looks in %s\n", qPrintable(place));
            return 1;
        }
    }
    WebModule module(places);
    QString why;
    if (module.factory(why))
        return 0;
    std::fprintf(stderr, "%s\n", qPrintable(why));
    return 1;
}
