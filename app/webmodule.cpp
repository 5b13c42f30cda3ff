#include "app/webmodule.h"

#include "web/webwindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPluginLoader>

#include <unistd.h>

namespace {
constexpr char ModuleName[] = "vorlina_web";

// The engine talks on the terminal that started the game: how it is set up (and, run as root,
// that its sandbox is off), what each page says to its console, its own errors. None of it is
// for the player; a developer's own logging rules and engine flags still win. Nor does the
// game keep the engine's compiled OpenGL shaders in the home folder.
void quietEngine()
{
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false\n"
                                                    "js=false\n"
                                                    "default.info=false"));
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--log-level=3");
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
}
} // namespace

WebModule::WebModule(QStringList places) : m_places(std::move(places))
{
}

QStringList WebModule::programPlaces()
{
    const QDir program(QCoreApplication::applicationDirPath());
    return {program.path(),
            QDir::cleanPath(program.filePath(QStringLiteral(VORLINA_PLUGIN_FROM_PROGRAM)))};
}

WebWindowFactory *WebModule::factory(QString &why)
{
    if (!m_factory)
        m_factory = load(why);
    if (!m_factory)
        return nullptr;
    why = m_factory->cannotShow();
    return why.isEmpty() ? m_factory : nullptr;
}

WebWindowFactory *WebModule::load(QString &why)
{
    // The engine refuses to start as root with its sandbox on, and ends the whole process
    // when it does. Nobody else needs it off.
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");

    why = QStringLiteral("its module %1 is not installed").arg(QLatin1String(ModuleName));
    for (const QString &place : std::as_const(m_places)) {
        QPluginLoader loader(QDir(place).filePath(QLatin1String(ModuleName)));
        if (!QFileInfo::exists(loader.fileName()))
            continue;
        shareContextForBrowser();
        quietEngine();
        QObject *instance = loader.instance();
        if (auto *factory = qobject_cast<WebWindowFactory *>(instance))
            return factory;
        why = instance ? QStringLiteral("%1 is not the web page module").arg(loader.fileName())
                       : loader.errorString();
    }
    return nullptr;
}
