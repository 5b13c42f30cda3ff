#include "loopbackserver.h"

#include "app/webmodule.h"
#include "app/windows.h"
#include "runtime/qtruntime.h"
#include "runtime/scriptedruntime.h"
#include "screens/frmmenu.h"
#include "table/frmvorlina.h"
#include "testsupport.h"
#include "web/site.h"
#include "web/webwindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <cstdio>

#include <unistd.h>

// The program's road to the web page window: the module loaded from the build folder by the
// program's loader, showing a page served here. The module holds its own copy of the window's
// code, so the window is found by what it shows, not by its type. Run as root, the engine's
// sandbox switch is taken away first: the loader must set it, or the engine ends the process.
class tst_WebPlugin : public QObject
{
    Q_OBJECT
private slots:
    void engineMissingAPart_data();
    void engineMissingAPart();
    void homePage();
    void showsPageFromModule();
    void opensBesideTheMenu();
    void placedByItsOwnFrame();
    void typingWhilePageMoves();
    void quietOpening();
    void pageBoxesLeaveTheGameFree();
    void engineHelperCannotStart();
};

namespace {

constexpr int LoadTimeout = 15000;

QWidget *shownWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->findChild<QComboBox *>())
            return widget;
    }
    return nullptr;
}

frmMenu *shownMenu()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *menu = qobject_cast<frmMenu *>(widget); menu && menu->isVisible())
            return menu;
    }
    return nullptr;
}

QStringList entries(const QWidget *window)
{
    const auto *box = window->findChild<QComboBox *>();
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

// No window to keep clear of: the window opens where it fits on the screen.
Beside anywhere()
{
    return {QRect(), QMargins(), QApplication::primaryScreen()->availableGeometry()};
}

void clickButton(QWidget *window, const QString &key)
{
    const QList<QAction *> actions = window->findChild<QToolBar *>()->actions();
    for (QAction *action : actions) {
        if (action->text() == key)
            action->trigger();
    }
}

// Types the address into the window's box and presses Enter, as the player does.
void typeAddress(QWidget *window, const QString &address)
{
    auto *box = window->findChild<QComboBox *>();
    box->setEditText(address);
    window->activateWindow();
    box->setFocus();
    QTest::qWaitForWindowActive(window);
    QTest::keyClick(window->windowHandle(), Qt::Key_Return);
}

// Waits in short steps, as QTRY_ does: one long wait holds the engine's work back.
bool waitFor(const std::function<bool()> &done)
{
    for (int waited = 0; !done() && waited < LoadTimeout; waited += 50)
        QTest::qWait(50);
    return done();
}

// What a playing program reports, one "key: value" line each.
void report(const QString &key, const QString &value)
{
    std::printf("%s: %s\n", qPrintable(key), qPrintable(value));
    std::fflush(stdout);
}

QString yesNo(bool yes)
{
    return yes ? QStringLiteral("yes") : QStringLiteral("no");
}

// The game on the real runtime with the web page window open beside the table: after Deal,
// the window's page raises box after box. The first box notes whether it holds the table and
// takes a stock click behind it; the third is still up when Exit is clicked.
int playBoxes()
{
    LoopbackServer server;
    server.serve(QStringLiteral("alerts"), "<html><body><script>"
                                           "for (var i = 1; i <= 40; ++i) alert('Alert ' + i);"
                                           "</script></body></html>");
    QtRuntime rt;
    Windows windows(rt, {QStringLiteral(VORLINA_BUILD_DIR)});
    frmVorlina table(rt, &windows);
    windows.setTable(&table);
    table.show();
    table.cmdMenu_Click();
    shownMenu()->cmdWeb_Click();
    QWidget *web = shownWindow();
    waitFor([&] { return web->windowTitle() == QLatin1String("Vorlina Home"); });
    shownMenu()->cmdClose_Click();
    table.cmdDeal_Click();

    QSet<QDialog *> seen;
    QTimer watch;
    watch.callOnTimeout([&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            if (!box || !box->isVisible() || seen.contains(box))
                continue;
            seen.insert(box);
            if (seen.size() == 1) {
                report(QStringLiteral("modal"), yesNo(QApplication::activeModalWidget()));
                const qint16 before = table.StockPos;
                QTest::mouseClick(table.imgSpot[StockSpot], Qt::LeftButton);
                report(QStringLiteral("stock taken"), yesNo(table.StockPos == before + 1));
            } else if (seen.size() == 3) {
                QTest::mouseClick(table.cmdExit, Qt::LeftButton);
                report(QStringLiteral("exit"), QStringLiteral("refused"));
                rt.End(2);
            }
            box->accept();
        }
    });
    watch.start(50);
    typeAddress(web, server.url(QStringLiteral("alerts")));
    waitFor([] { return false; });
    report(QStringLiteral("boxes"), QString::number(seen.size()));
    return 3;
}

// The web page window when the engine's helper cannot start: shown, after Home, and opened
// again, it says why.
int playWithoutHelper()
{
    WebModule module({QStringLiteral(VORLINA_BUILD_DIR)});
    QString why;
    WebWindowFactory *factory = module.factory(why);
    if (!factory) {
        report(QStringLiteral("no factory"), why);
        return 1;
    }
    const QString home = QString::fromLatin1(Site::HomeAddress);
    const auto says = [](const QString &key, QWidget *window) {
        // The caption settles once the engine has given up.
        waitFor([&] { return window->windowTitle().startsWith(QLatin1String("The web")); });
        QTest::qWait(300);
        QString page;
        for (const QLabel *label : window->findChildren<QLabel *>()) {
            if (label->isVisible() && label->text().startsWith(QLatin1String("The web")))
                page = label->text();
        }
        report(key + QStringLiteral(" caption"), window->windowTitle());
        report(key + QStringLiteral(" page"), page);
    };
    factory->showBrowser(home, anywhere());
    QPointer<QWidget> window = shownWindow();
    says(QStringLiteral("shown"), window);
    clickButton(window, QStringLiteral("Home"));
    says(QStringLiteral("home"), window);
    window->close();
    waitFor([&] { return window.isNull(); });
    factory->showBrowser(home, anywhere());
    says(QStringLiteral("again"), shownWindow());
    // The pages go before the engine does.
    delete dynamic_cast<QObject *>(factory);
    return 0;
}

// Runs this test again as a program of its own, and gathers what it reports.
QMap<QString, QString> play(const QString &scenario, const QProcessEnvironment &environment,
                            int &status)
{
    WorkingDirectory wd;
    QProcess game;
    game.setProgram(QCoreApplication::applicationFilePath());
    game.setArguments({QStringLiteral("--play"), scenario});
    game.setProcessEnvironment(environment);
    game.setWorkingDirectory(wd.path());
    game.start();
    status = game.waitForFinished(60000) && game.exitStatus() == QProcess::NormalExit
                 ? game.exitCode()
                 : -1;
    QMap<QString, QString> reports;
    const QStringList lines = QString::fromLocal8Bit(game.readAllStandardOutput())
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines)
        reports.insert(line.section(QStringLiteral(": "), 0, 0),
                       line.section(QStringLiteral(": "), 1));
    return reports;
}

} // namespace

// Asked before any page is made, so the engine never starts without its parts.
void tst_WebPlugin::engineMissingAPart_data()
{
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QString>("why");
    QTest::newRow("helper program")
        << QByteArray("QTWEBENGINEPROCESS_PATH")
        << QStringLiteral("the browser engine's helper program QtWebEngineProcess is missing");
    QTest::newRow("resources") << QByteArray("QTWEBENGINE_RESOURCES_PATH")
                               << QStringLiteral("the browser engine's resources are missing");
}

void tst_WebPlugin::engineMissingAPart()
{
    QFETCH(QByteArray, variable);
    QFETCH(QString, why);
    WebModule module({QStringLiteral(VORLINA_BUILD_DIR)});
    qputenv(variable.constData(), "/nonexistent");
    QString reason;
    QCOMPARE(module.factory(reason), nullptr);
    qunsetenv(variable.constData());
    QCOMPARE(reason, why);
    QVERIFY(module.factory(reason));
    QCOMPARE(reason, QString());
}

// The home page the menu opens travels with the module. Reached at the very address the menu
// passes, it holds one entry of the history like any page; an address of its own kind that is
// no page fails like any failed load.
void tst_WebPlugin::homePage()
{
    WebModule module({QStringLiteral(VORLINA_BUILD_DIR)});
    QString why;
    WebWindowFactory *factory = module.factory(why);
    QVERIFY2(factory, qPrintable(why));
    const QString home = QString::fromLatin1(Site::HomeAddress);
    const QString search = QString::fromLatin1(Site::SearchAddress);
    const QString nowhere = QStringLiteral("vorlina:nowhere");

    factory->showBrowser(home, anywhere());
    QPointer<QWidget> window = shownWindow();
    QVERIFY(window);
    QTRY_COMPARE_WITH_TIMEOUT(window->windowTitle(), QStringLiteral("Vorlina Home"), LoadTimeout);
    QCOMPARE(entries(window), QStringList{home});

    clickButton(window, QStringLiteral("Search"));
    QTRY_COMPARE_WITH_TIMEOUT(window->windowTitle(), QStringLiteral("Search the Web"), LoadTimeout);
    QCOMPARE(entries(window), (QStringList{search, home}));
    clickButton(window, QStringLiteral("Home"));
    QTRY_COMPARE_WITH_TIMEOUT(window->windowTitle(), QStringLiteral("Vorlina Home"), LoadTimeout);
    QCOMPARE(entries(window), (QStringList{home, search}));

    auto *box = window->findChild<QComboBox *>();
    box->setEditText(nowhere);
    window->activateWindow();
    box->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window->windowHandle(), Qt::Key_Return);
    // The engine names the page it could not reach by its address.
    QTRY_COMPARE_WITH_TIMEOUT(window->windowTitle(), nowhere, LoadTimeout);
    QCOMPARE(entries(window), (QStringList{nowhere, home, search}));

    clickButton(window, QStringLiteral("Back"));
    QTRY_COMPARE_WITH_TIMEOUT(window->windowTitle(), QStringLiteral("Vorlina Home"), LoadTimeout);
    QCOMPARE(entries(window), (QStringList{home, nowhere, search}));
    window->close();
    QTRY_VERIFY(window.isNull());
}

void tst_WebPlugin::showsPageFromModule()
{
    LoopbackServer server;
    QVERIFY(server.isListening());
    WebModule module({QStringLiteral("/nonexistent"), QStringLiteral(VORLINA_BUILD_DIR)});
    QString why;
    WebWindowFactory *factory = module.factory(why);
    QVERIFY2(factory, qPrintable(why));
    if (::geteuid() == 0)
        QVERIFY(qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"));

    const QString a = server.url(QStringLiteral("a"));
    factory->showBrowser(a, anywhere());
    QPointer<QWidget> window = shownWindow();
    QVERIFY(window);
    QTRY_COMPARE_WITH_TIMEOUT(window->windowTitle(), LoopbackServer::title("a"), LoadTimeout);
    QCOMPARE(entries(window), QStringList{a});

    // Closed, it is unloaded; shown again, it is a new window with a fresh history.
    window->close();
    QTRY_VERIFY(window.isNull());
    const QString b = server.url(QStringLiteral("b"));
    factory->showBrowser(b, anywhere());
    window = shownWindow();
    QVERIFY(window);
    QTRY_COMPARE_WITH_TIMEOUT(window->windowTitle(), LoopbackServer::title("b"), LoadTimeout);
    QCOMPARE(entries(window), QStringList{b});

    // The pages go before the engine does.
    delete dynamic_cast<QObject *>(factory);
    QVERIFY(window.isNull());
}

// Where no window manager lets the player move windows, a window over the menu would bury its
// Close, and with it the only way back to the table.
void tst_WebPlugin::opensBesideTheMenu()
{
    WorkingDirectory wd;
    ScriptedRuntime rt;
    Windows windows(rt, {QStringLiteral(VORLINA_BUILD_DIR)});
    frmVorlina table(rt, &windows);
    windows.setTable(&table);
    table.show();
    QTest::mouseClick(table.cmdMenu, Qt::LeftButton);
    frmMenu *menu = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *shown = qobject_cast<frmMenu *>(widget); shown && shown->isVisible())
            menu = shown;
    }
    QVERIFY(menu);

    QTest::mouseClick(menu->cmdWeb, Qt::LeftButton);
    QCOMPARE(rt.messages, QStringList());
    QPointer<QWidget> window = shownWindow();
    QVERIFY(window);
    QVERIFY(!window->frameGeometry().intersects(menu->frameGeometry()));
    QVERIFY(menu->screen()->availableGeometry().contains(window->frameGeometry()));

    // Shown again, it stays where the player has put it.
    const QRect moved = window->geometry().translated(-5, 5);
    window->setGeometry(moved);
    QTest::mouseClick(menu->cmdWeb, Qt::LeftButton);
    QCOMPARE(window->geometry(), moved);
    window->close();
    QTRY_VERIFY(window.isNull());
}

// The engine's page gives the window a new native window as it comes; the window is placed
// all the same by the frame really drawn around it (2 pixels on this platform), whatever
// frame was foreseen.
void tst_WebPlugin::placedByItsOwnFrame()
{
    WebModule module({QStringLiteral(VORLINA_BUILD_DIR)});
    QString why;
    WebWindowFactory *factory = module.factory(why);
    QVERIFY2(factory, qPrintable(why));
    const Beside menu{QRect(371, 320, 293, 107), QMargins(), QRect(0, 0, 1024, 768)};
    factory->showBrowser(QString::fromLatin1(Site::HomeAddress), menu);
    QPointer<QWidget> window = shownWindow();
    QVERIFY(window);
    QTRY_COMPARE_WITH_TIMEOUT(window->windowTitle(), QStringLiteral("Vorlina Home"), LoadTimeout);
    QCOMPARE(frameMargins(*window), QMargins(2, 2, 2, 2));
    const Beside framed{menu.keepClear, frameMargins(*window), menu.screen};
    QTRY_COMPARE(window->geometry(), placeBeside(QSize(722, 571), framed));
    QVERIFY(!window->frameGeometry().intersects(menu.keepClear));
    window->close();
    QTRY_VERIFY(window.isNull());
}

// A page that changes its own address every 100 ms while the player types another: the typed
// address stays and Enter loads it; the list has gained each of the page's addresses once.
void tst_WebPlugin::typingWhilePageMoves()
{
    LoopbackServer server;
    QVERIFY(server.isListening());
    server.serve(QStringLiteral("ticking"),
                 "<html><head><title>Ticking</title></head><body><script>var n = 0;"
                 "setInterval(function () { location.hash = 'tick' + ++n; }, 100);"
                 "</script></body></html>");
    WebModule module({QStringLiteral(VORLINA_BUILD_DIR)});
    QString why;
    WebWindowFactory *factory = module.factory(why);
    QVERIFY2(factory, qPrintable(why));
    factory->showBrowser(server.url(QStringLiteral("ticking")), anywhere());
    QPointer<QWidget> window = shownWindow();
    QVERIFY(window);
    auto *box = window->findChild<QComboBox *>();
    QTRY_VERIFY_WITH_TIMEOUT(entries(window).size() > 2, LoadTimeout);

    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    box->setFocus();
    box->lineEdit()->selectAll();
    const QString typed = server.url(QStringLiteral("b"));
    const int before = int(entries(window).size());
    QTest::keyClicks(box, typed, Qt::NoModifier, 20);
    QTRY_VERIFY_WITH_TIMEOUT(entries(window).size() > before + 2, LoadTimeout);
    QCOMPARE(box->currentText(), typed);

    QTest::keyClick(box, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(window->windowTitle(), LoopbackServer::title("b"), LoadTimeout);
    const QStringList list = entries(window);
    QCOMPARE(list.first(), typed);
    QCOMPARE(box->currentText(), typed);
    QCOMPARE(QSet<QString>(list.cbegin(), list.cend()).size(), list.size());
    for (const QString &entry : list.mid(1))
        QVERIFY2(entry.startsWith(server.url(QStringLiteral("ticking"))), qPrintable(entry));
    window->close();
    QTRY_VERIFY(window.isNull());
}

namespace {

constexpr char OpenWindow[] = "--open-window";

// What the program does when the player opens the web page window from the menu and then
// goes to each address given, typed into the box. It runs in a process of its own, so that
// the test sees what the player's terminal would.
int openWindow(int argc, char *argv[])
{
    QApplication app(argc, argv);
    WebModule module({QStringLiteral(VORLINA_BUILD_DIR)});
    QString why;
    WebWindowFactory *factory = module.factory(why);
    if (!factory)
        return 2;
    const QString home = QString::fromLatin1(Site::HomeAddress);
    factory->showBrowser(home, anywhere());
    QWidget *window = shownWindow();
    auto *box = window->findChild<QComboBox *>();
    const auto reached = [&](const QString &address) {
        return QTest::qWaitFor([&] {
            return box->itemText(0) == address && window->windowTitle() != "Working...";
        }, LoadTimeout);
    };
    if (!reached(home))
        return 3;
    for (const QString &address : app.arguments().mid(2)) {
        box->setEditText(address);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        if (!reached(address))
            return 4;
        // What the page says to its console comes a moment later.
        QTest::qWait(500);
    }
    window->close();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}

} // namespace

// Opening the window and using it prints nothing on the terminal and leaves no cache of the
// program's own in the home folder: on a real X server, where the engine draws with OpenGL.
void tst_WebPlugin::quietOpening()
{
    LoopbackServer server;
    QVERIFY(server.isListening());
    server.serve(QStringLiteral("noisy"),
                 "<html><head><title>Noisy</title></head><body><script>console.log('log');"
                 "console.warn('warn'); console.error('error'); noSuchFunction();"
                 "</script></body></html>");
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
    const QString unreachable = QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort());
    closed.close();

    // An X server of its own, on a display that it finds free.
    QProcess xServer;
    xServer.start(QStringLiteral("Xvfb"),
                  {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                   QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                   QStringLiteral("tcp")});
    QVERIFY2(xServer.waitForStarted(), qPrintable(xServer.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(xServer.canReadLine(), LoadTimeout);
    const QString display = QLatin1Char(':') + QString::fromLatin1(xServer.readLine().trimmed());

    // A player's session, but for a home folder of its own.
    QTemporaryDir home;
    QTemporaryDir runtime;
    QVERIFY(home.isValid() && runtime.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    for (const char *name : {"XDG_CACHE_HOME", "QT_LOGGING_RULES", "QTWEBENGINE_DISABLE_SANDBOX",
                             "QTWEBENGINE_CHROMIUM_FLAGS", "QT_DISABLE_SHADER_DISK_CACHE"})
        environment.remove(QString::fromLatin1(name));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QCoreApplication::applicationFilePath(),
                  {QString::fromLatin1(OpenWindow), server.url(QStringLiteral("noisy")),
                   unreachable});
    QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(program.state() == QProcess::NotRunning, 4 * LoadTimeout);
    xServer.terminate();
    xServer.waitForFinished();
    const QByteArray terminal = program.readAllStandardOutput() + program.readAllStandardError();
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QVERIFY2(terminal.isEmpty(), terminal.constData());
    QStringList written;
    QDirIterator files(home.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (files.hasNext())
        written << QDir(home.path()).relativeFilePath(files.next());
    QVERIFY2(written.filter(QStringLiteral("qtshadercache")).isEmpty(),
             qPrintable(written.join(QLatin1Char(' '))));
}

// A page's boxes hold its own window at most: behind them the table takes a stock click, and
// Exit ends the game.
void tst_WebPlugin::pageBoxesLeaveTheGameFree()
{
    int status = 0;
    const QMap<QString, QString> reports = play(QStringLiteral("boxes"),
                                                QProcessEnvironment::systemEnvironment(), status);
    QCOMPARE(reports.value(QStringLiteral("modal")), QStringLiteral("no"));
    QCOMPARE(reports.value(QStringLiteral("stock taken")), QStringLiteral("yes"));
    QCOMPARE(reports.value(QStringLiteral("exit")), QString());
    QCOMPARE(status, 0);
}

// An engine whose helper program cannot start shows the window's message, never a blank
// window named after the game.
void tst_WebPlugin::engineHelperCannotStart()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QTWEBENGINEPROCESS_PATH"), QStringLiteral("/bin/false"));
    int status = -1;
    const QMap<QString, QString> reports = play(QStringLiteral("no helper"), environment, status);
    QCOMPARE(status, 0);
    const QString message = QStringLiteral(
        "The web page cannot be shown: the browser engine's helper program cannot start");
    for (const QString key : {"shown", "home", "again"}) {
        QCOMPARE(reports.value(key + QStringLiteral(" caption")), message);
        QCOMPARE(reports.value(key + QStringLiteral(" page")), message);
    }
}

int main(int argc, char *argv[])
{
    if (::geteuid() == 0)
        qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    if (argc > 1 && qstrcmp(argv[1], OpenWindow) == 0)
        return openWindow(argc, argv);
    QApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--play") == 0)
        return QLatin1String(argv[2]) == QLatin1String("boxes") ? playBoxes() : playWithoutHelper();
    tst_WebPlugin test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_webplugin.moc"
