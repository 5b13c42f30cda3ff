#include "loopbackserver.h"

#include "runtime/qtruntime.h"
#include "web/site.h"
#include "web/webenginebrowser.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <functional>
#include <memory>

#include <signal.h>
#include <unistd.h>

// The real engine, on pages served here; each wait is bounded.
class tst_WebEngineBrowser : public QObject
{
    Q_OBJECT
private slots:
    void refusedCommands();
    void loadsAndHistory();
    void movesWithinAPage();
    void carriedPages();
    void unknownCarriedPage_data();
    void unknownCarriedPage();
    void localPageReadsNoFile();
    void stoppedLoad();
    void boxesInARow();
    void boxInTheGamesWait();
    void boxAnswers_data();
    void boxAnswers();
    void longQuestionFits_data();
    void longQuestionFits();
    void closingAnswersTheBox_data();
    void closingAnswersTheBox();
    void leavingAPageThatAsks();
    void hungPage_data();
    void hungPage();
    void closingAHungPage();
    void endedPage_data();
    void endedPage();
    void otherWindows_data();
    void otherWindows();
    void downloadRefused();
    void permissionsDenied_data();
    void permissionsDenied();
    void contextMenu_data();
    void contextMenu();
    void noResourceForAPage();
};

namespace {

constexpr int LoadTimeout = 15000;
const QString Home = QString::fromLatin1(Site::HomeAddress);
const QString Search = QString::fromLatin1(Site::SearchAddress);

// Notes every request of the engine and lets only the program's own pages through, so that a
// page loads here as it would with no network.
class OwnPagesOnly : public QWebEngineUrlRequestInterceptor
{
public:
    OwnPagesOnly() { QWebEngineProfile::defaultProfile()->setUrlRequestInterceptor(this); }
    ~OwnPagesOnly() override
    {
        QWebEngineProfile::defaultProfile()->setUrlRequestInterceptor(nullptr);
    }

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        requests << info.requestUrl().toString();
        info.block(info.requestUrl().scheme() != QLatin1String(Site::Scheme));
    }

    QStringList requests;
};

// The view is the engine's own, inside the control.
QWebEnginePage *pageOf(const WebEngineBrowser &browser)
{
    return browser.findChild<QWebEngineView *>()->page();
}

// Waits in short steps, as QTRY_ does: one long wait holds the engine's work back.
bool waitFor(const std::function<bool()> &done)
{
    for (int waited = 0; !done() && waited < LoadTimeout; waited += 50)
        QTest::qWait(50);
    return done();
}

// A browser shown on its own, noting each page it reaches.
struct Shown
{
    explicit Shown(const QString &home = Home)
        : browser(home, Search)
    {
        browser.resize(400, 300);
        browser.show();
        QObject::connect(&browser, &BrowserControl::NavigateComplete2, &browser,
                         [this] { reached << browser.LocationName(); });
    }

    // Loads the page and waits until it is reached.
    bool open(const QString &address)
    {
        const qsizetype before = reached.size();
        return browser.Navigate(address)
               && waitFor([&] { return reached.size() > before && !browser.Busy(); });
    }

    WebEngineBrowser browser;
    QStringList reached; // the name of each page reached
};

// A browser shown as a window of its own, which goes as it closes, as the web page window does.
QPointer<WebEngineBrowser> closableBrowser()
{
    auto *browser = new WebEngineBrowser(Home, Search);
    browser->setAttribute(Qt::WA_DeleteOnClose);
    browser->resize(400, 300);
    browser->show();
    return browser;
}

// The boxes standing over the windows.
QList<QDialog *> standingBoxes()
{
    QList<QDialog *> boxes;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QDialog *>(widget); box && box->isVisible())
            boxes << box;
    }
    return boxes;
}

QString boxText(const QDialog *box)
{
    if (const auto *message = qobject_cast<const QMessageBox *>(box))
        return message->text();
    return qobject_cast<const QInputDialog *>(box)->labelText();
}

// Answers each box as it comes up, as the player does a moment later.
class Player : public QObject
{
public:
    explicit Player(std::function<void(QDialog *)> answer) : m_answer(std::move(answer))
    {
        m_look.callOnTimeout(this, [this] {
            const QList<QDialog *> boxes = standingBoxes();
            if (boxes.isEmpty()) {
                m_standing.invalidate();
                return;
            }
            if (!m_standing.isValid())
                m_standing.start();
            // A box left standing would hold the test in the box's loop for ever.
            if (m_standing.elapsed() > 5000) {
                stuck = true;
                for (QDialog *box : boxes)
                    box->reject();
                return;
            }
            for (QDialog *box : boxes) {
                seen << box->windowTitle() + QLatin1String(": ") + boxText(box);
                m_answer(box);
            }
        });
        m_look.start(20);
    }

    QStringList seen; // each box's title and text
    bool stuck = false; // a box stood until the player gave up on it

private:
    std::function<void(QDialog *)> m_answer;
    QTimer m_look;
    QElapsedTimer m_standing;
};

// The engine's helper processes started for this test.
QList<pid_t> engineHelpers()
{
    QList<pid_t> helpers;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (entry.toInt() <= 0 || !stat.open(QIODevice::ReadOnly))
            continue;
        // pid (name) state parent ...
        const QByteArray line = stat.readAll();
        const QList<QByteArray> after = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (line.contains("(QtWebEngineProc") && after.value(1).toInt() == ::getpid())
            helpers << entry.toInt();
    }
    return helpers;
}

QString pageText(const WebEngineBrowser &browser)
{
    QString text;
    bool done = false;
    pageOf(browser)->toPlainText([&](const QString &t) {
        text = t;
        done = true;
    });
    return QTest::qWaitFor([&] { return done; }, LoadTimeout) ? text : QString();
}

} // namespace

void tst_WebEngineBrowser::refusedCommands()
{
    WebEngineBrowser browser(QStringLiteral("http://127.0.0.1:1/"), QString());
    QVERIFY(!browser.GoBack());
    QVERIFY(!browser.GoForward());
    QVERIFY(!browser.Refresh());
    QVERIFY(!browser.Navigate(QString()));
    QVERIFY(!browser.Navigate(QStringLiteral("  ")));
    QVERIFY(!browser.Busy());
    // With no page shown yet, the window keeps the site's name.
    QCOMPARE(browser.LocationName(), QString::fromUtf8(Site::Name));
}

void tst_WebEngineBrowser::loadsAndHistory()
{
    LoopbackServer server;
    QVERIFY(server.isListening());
    // A port nothing listens on: the engine shows its error page, and no command hangs.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
    const QString unreachable = QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort());
    closed.close();

    WebEngineBrowser browser(server.url(QStringLiteral("home")), server.url(QStringLiteral("find")));
    browser.resize(400, 300);
    browser.show();
    QStringList reached;
    connect(&browser, &BrowserControl::NavigateComplete2, this, [&] {
        reached << browser.LocationName() + QLatin1Char(' ') + browser.LocationURL();
    });
    QSignalSpy downloads(&browser, &BrowserControl::DownloadComplete);
    const auto page = [&](const QString &path) {
        return LoopbackServer::title(path) + QLatin1Char(' ') + server.url(path);
    };

    QVERIFY(browser.Navigate(server.url(QStringLiteral("a"))));
    QVERIFY(browser.Busy());
    QTRY_COMPARE_WITH_TIMEOUT(reached.size(), 1, LoadTimeout);
    QCOMPARE(reached.last(), page(QStringLiteral("a")));
    QCOMPARE(downloads.count(), 1);
    QVERIFY(!browser.Busy());

    QVERIFY(browser.GoHome());
    QTRY_COMPARE_WITH_TIMEOUT(reached.size(), 2, LoadTimeout);
    QCOMPARE(reached.last(), page(QStringLiteral("home")));
    QVERIFY(!browser.GoForward());

    QVERIFY(browser.GoBack());
    QTRY_COMPARE_WITH_TIMEOUT(reached.size(), 3, LoadTimeout);
    QCOMPARE(reached.last(), page(QStringLiteral("a")));
    QVERIFY(!browser.GoBack());

    QVERIFY(browser.Navigate(unreachable));
    QTRY_COMPARE_WITH_TIMEOUT(reached.size(), 4, LoadTimeout);
    QVERIFY(reached.last().endsWith(unreachable));
    QTRY_VERIFY_WITH_TIMEOUT(!browser.Busy(), LoadTimeout);
    QCOMPARE(downloads.count(), 4);
    // Each load reached its page once.
    QCOMPARE(reached.size(), 4);
}

// A move to another part of the page loads nothing, yet it reaches a new address.
void tst_WebEngineBrowser::movesWithinAPage()
{
    LoopbackServer server;
    QVERIFY(server.isListening());
    WebEngineBrowser browser(server.url(QStringLiteral("home")), QString());
    browser.resize(400, 300);
    browser.show();
    QStringList reached;
    connect(&browser, &BrowserControl::NavigateComplete2, this,
            [&] { reached << browser.LocationURL(); });
    QSignalSpy downloads(&browser, &BrowserControl::DownloadComplete);

    const QString page = server.url(QStringLiteral("a"));
    QVERIFY(browser.Navigate(page));
    QTRY_COMPARE_WITH_TIMEOUT(reached, QStringList{page}, LoadTimeout);

    QVERIFY(browser.Navigate(page + QStringLiteral("#part")));
    QTRY_COMPARE_WITH_TIMEOUT(reached.size(), 2, LoadTimeout);
    QCOMPARE(reached.last(), page + QStringLiteral("#part"));
    QCOMPARE(browser.LocationName(), LoopbackServer::title(QStringLiteral("a")));
    QVERIFY(!browser.Busy());

    QVERIFY(browser.GoBack());
    QTRY_COMPARE_WITH_TIMEOUT(reached.size(), 3, LoadTimeout);
    QCOMPARE(reached.last(), page);
    QVERIFY(!browser.Busy());
    QCOMPARE(downloads.count(), 1);
}

// The home and search pages travel with the program: they load with no network, and a search
// goes to a search engine on the Web.
void tst_WebEngineBrowser::carriedPages()
{
    WebEngineBrowser browser(Home, Search);
    OwnPagesOnly network;
    browser.resize(715, 420);
    browser.show();
    QStringList reached;
    connect(&browser, &BrowserControl::NavigateComplete2, this, [&] {
        reached << browser.LocationName() + QLatin1Char(' ') + browser.LocationURL();
    });

    QVERIFY(browser.GoHome());
    QTRY_COMPARE_WITH_TIMEOUT(reached.size(), 1, LoadTimeout);
    // Reached at the address the menu passes, so that the history holds it once.
    QCOMPARE(reached.last(), QStringLiteral("Vorlina Home vorlina:home"));
    const QString text = pageText(browser);
    QVERIFY2(text.contains(QStringLiteral("Version " VORLINA_VERSION)), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Orrin Tavish")), qPrintable(text));

    QVERIFY(browser.GoSearch());
    QTRY_COMPARE_WITH_TIMEOUT(reached.size(), 2, LoadTimeout);
    QCOMPARE(reached.last(), QStringLiteral("Search the Web vorlina:search"));
    QTRY_VERIFY_WITH_TIMEOUT(!browser.Busy(), LoadTimeout);
    QCOMPARE(network.requests, (QStringList{Home, Search}));

    pageOf(browser)->runJavaScript(QStringLiteral(
        "document.forms[0].q.value = 'two peaks'; document.forms[0].submit();"));
    QTRY_COMPARE_WITH_TIMEOUT(network.requests.size(), 3, LoadTimeout);
    QCOMPARE(network.requests.last(),
             QStringLiteral("https://html.duckduckgo.com/html/?q=two+peaks"));
    QTRY_VERIFY_WITH_TIMEOUT(!browser.Busy(), LoadTimeout);
}

// Any other address of the scheme is no page: the load fails and ends like any failed load.
void tst_WebEngineBrowser::unknownCarriedPage_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("no such page") << QStringLiteral("vorlina:nowhere");
    QTest::newRow("letter case differs") << QStringLiteral("vorlina:Home");
    QTest::newRow("a resource of the program") << QStringLiteral("vorlina::/web/pages/home.html");
    QTest::newRow("a file") << QStringLiteral("vorlina:/etc/hostname");
    // Only the program's own scheme reaches what it carries.
    QTest::newRow("the resource itself") << QStringLiteral("qrc:/web/pages/home.html");
    QTest::newRow("the resource, with a host part") << QStringLiteral("qrc:///web/pages/home.html");
}

void tst_WebEngineBrowser::unknownCarriedPage()
{
    QFETCH(QString, address);
    WebEngineBrowser browser(Home, Search);
    browser.resize(400, 300);
    browser.show();
    QStringList reached;
    connect(&browser, &BrowserControl::NavigateComplete2, this,
            [&] { reached << browser.LocationURL(); });
    QSignalSpy downloads(&browser, &BrowserControl::DownloadComplete);

    QVERIFY(browser.Navigate(address));
    QTRY_COMPARE_WITH_TIMEOUT(downloads.count(), 1, LoadTimeout);
    QCOMPARE(reached, QStringList{address});
    QVERIFY(!browser.Busy());
    const QString text = pageText(browser);
    QVERIFY(!text.contains(QStringLiteral("Version " VORLINA_VERSION)));
    QVERIFY2(!text.contains(QStringLiteral("Orrin Tavish")), qPrintable(text));

    // The window's pages are still there.
    QVERIFY(browser.GoHome());
    QTRY_COMPARE_WITH_TIMEOUT(reached.size(), 2, LoadTimeout);
    QCOMPARE(browser.LocationName(), QStringLiteral("Vorlina Home"));
}

// A page opened from disk reads no other file, even one beside it.
void tst_WebEngineBrowser::localPageReadsNoFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile secret(dir.filePath(QStringLiteral("secret.txt")));
    QVERIFY(secret.open(QIODevice::WriteOnly));
    secret.write("hidden words");
    secret.close();
    QFile page(dir.filePath(QStringLiteral("page.html")));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<html><head><title>waiting</title></head><body><script>"
               "var request = new XMLHttpRequest();"
               "request.onload = function () { document.title = 'read ' + request.responseText; };"
               "request.onerror = function () { document.title = 'refused'; };"
               "try { request.open('GET', 'secret.txt'); request.send(); }"
               "catch (e) { document.title = 'refused'; }"
               "</script></body></html>");
    page.close();

    WebEngineBrowser browser(Home, Search);
    browser.resize(400, 300);
    browser.show();
    QVERIFY(browser.Navigate(QUrl::fromLocalFile(page.fileName()).toString()));
    QTRY_VERIFY_WITH_TIMEOUT(browser.LocationName() == QLatin1String("refused")
                                 || browser.LocationName().startsWith(QLatin1String("read")),
                             LoadTimeout);
    QCOMPARE(browser.LocationName(), QStringLiteral("refused"));
}

// A load stopped once its page has come has reached that page, shown so far; a load stopped
// before any page came leaves the page shown as it was.
void tst_WebEngineBrowser::stoppedLoad()
{
    LoopbackServer server;
    QVERIFY(server.isListening());
    const QString slow = server.url(QStringLiteral("slow"));
    server.stall(QStringLiteral("slow"),
                 "<html><head><title>Slow so far</title></head><body>The first part");
    // Takes the connection but never answers.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost, 0));

    WebEngineBrowser browser(Home, Search);
    browser.resize(400, 300);
    browser.show();
    QSignalSpy reached(&browser, &BrowserControl::NavigateComplete2);
    QSignalSpy downloads(&browser, &BrowserControl::DownloadComplete);

    QVERIFY(browser.Navigate(slow));
    QTRY_COMPARE_WITH_TIMEOUT(browser.LocationName(), QStringLiteral("Slow so far"), LoadTimeout);
    QVERIFY(browser.Busy());
    QCOMPARE(reached.count(), 0);
    QVERIFY(browser.Stop());
    QTRY_COMPARE_WITH_TIMEOUT(downloads.count(), 1, LoadTimeout);
    QCOMPARE(reached.count(), 1);
    QCOMPARE(browser.LocationURL(), slow);
    QCOMPARE(browser.LocationName(), QStringLiteral("Slow so far"));
    QVERIFY(!browser.Busy());

    QVERIFY(browser.Navigate(QStringLiteral("http://127.0.0.1:%1/").arg(silent.serverPort())));
    QTRY_VERIFY_WITH_TIMEOUT(silent.hasPendingConnections(), LoadTimeout);
    QVERIFY(browser.Stop());
    QTRY_COMPARE_WITH_TIMEOUT(downloads.count(), 2, LoadTimeout);
    QCOMPARE(reached.count(), 1);
    QCOMPARE(browser.LocationURL(), slow);
    QVERIFY(!browser.Busy());
}

// A page that asks again and again gets three boxes in a row; the rest are answered without
// the player, and the page goes on. Each box holds only the page's window.
void tst_WebEngineBrowser::boxesInARow()
{
    LoopbackServer server;
    server.serve(QStringLiteral("alerts"),
                 "<html><head><title>asking</title></head><body><script>"
                 "for (var i = 1; i <= 10; ++i) alert('Alert ' + i);"
                 "document.title = 'went on';</script></body></html>");
    Shown shown;
    auto *view = shown.browser.findChild<QWebEngineView *>();
    bool heldOnlyThePage = true;
    Player player([&](QDialog *box) {
        heldOnlyThePage = heldOnlyThePage && box->windowModality() == Qt::NonModal
                          && !QApplication::activeModalWidget() && !view->isEnabled()
                          && box->parentWidget() == shown.browser.window();
        box->accept();
    });
    QVERIFY(shown.browser.Navigate(server.url(QStringLiteral("alerts"))));
    QTRY_COMPARE_WITH_TIMEOUT(shown.browser.LocationName(), QStringLiteral("went on"), LoadTimeout);
    const QString asker = QStringLiteral("127.0.0.1 says: ");
    QCOMPARE(player.seen, (QStringList{asker + "Alert 1", asker + "Alert 2", asker + "Alert 3"}));
    QVERIFY(heldOnlyThePage);
    QVERIFY(view->isEnabled());

    // Another page may ask again.
    QVERIFY(shown.open(server.url(QStringLiteral("alerts"))));
    QTRY_COMPARE_WITH_TIMEOUT(shown.browser.LocationName(), QStringLiteral("went on"), LoadTimeout);
    QCOMPARE(player.seen.size(), 6);
}

// A page that asks while the game waits in a loop of its own (a pause) is answered without the
// player: its box's loop would hold the wait until answered. The page goes on.
void tst_WebEngineBrowser::boxInTheGamesWait()
{
    Shown shown;
    LoopbackServer server;
    QVERIFY(shown.open(server.url(QStringLiteral("page"))));
    Player player([](QDialog *) {}); // never answers: a box stands until the player gives up
    pageOf(shown.browser)->runJavaScript(QStringLiteral(
        "setTimeout(function () { alert('Now'); document.title = 'went on'; }, 200);"));
    QtRuntime rt;
    QElapsedTimer waited;
    waited.start();
    constexpr qint64 Wait = 1500;
    while (waited.elapsed() < Wait)
        rt.DoEvents(double(Wait - waited.elapsed()) / 1000.0);
    QVERIFY2(waited.elapsed() < Wait + 500, qPrintable(QString::number(waited.elapsed())));
    QVERIFY(!player.stuck);
    QVERIFY(player.seen.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(shown.browser.LocationName(), QStringLiteral("went on"), LoadTimeout);
}

void tst_WebEngineBrowser::boxAnswers_data()
{
    QTest::addColumn<QByteArray>("question");
    QTest::addColumn<QString>("typed"); // a null text types nothing
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("answer");
    QTest::newRow("confirm, OK") << QByteArray("confirm('Sure?')") << QString() << true
                                 << QStringLiteral("true");
    QTest::newRow("confirm, Cancel") << QByteArray("confirm('Sure?')") << QString() << false
                                     << QStringLiteral("false");
    QTest::newRow("prompt, typed") << QByteArray("prompt('Sure?', 'nobody')")
                                   << QStringLiteral("Ivo") << true << QStringLiteral("Ivo");
    QTest::newRow("prompt, as offered") << QByteArray("prompt('Sure?', 'nobody')") << QString()
                                        << true << QStringLiteral("nobody");
    QTest::newRow("prompt, Cancel") << QByteArray("prompt('Sure?', 'nobody')")
                                    << QStringLiteral("Ivo") << false << QStringLiteral("null");
    QTest::newRow("prompt, markup") << QByteArray("prompt('<b>Sure?</b>', 'x')") << QString()
                                    << true << QStringLiteral("x");
}

void tst_WebEngineBrowser::boxAnswers()
{
    QFETCH(QByteArray, question);
    QFETCH(QString, typed);
    QFETCH(bool, accept);
    QFETCH(QString, answer);
    LoopbackServer server;
    server.serve(QStringLiteral("ask"), "<html><body><script>document.title = 'answer ' + "
                                            + question + ";</script></body></html>");
    Shown shown;
    QString shownText;
    Player player([&](QDialog *box) {
        shownText = boxText(box);
        if (auto *prompt = qobject_cast<QInputDialog *>(box); prompt && !typed.isNull())
            prompt->setTextValue(typed);
        box->done(accept ? QDialog::Accepted : QDialog::Rejected);
    });
    QVERIFY(shown.browser.Navigate(server.url(QStringLiteral("ask"))));
    QTRY_VERIFY_WITH_TIMEOUT(shown.browser.LocationName().startsWith(QLatin1String("answer ")),
                             LoadTimeout);
    QCOMPARE(shown.browser.LocationName(), QStringLiteral("answer ") + answer);
    // The page's words as it wrote them.
    QVERIFY2(shownText.contains(question.contains('<') ? QStringLiteral("&lt;b&gt;Sure?")
                                                       : QStringLiteral("Sure?")),
             qPrintable(shownText));
}

// A page's long question on one line wraps: the box stays within the screen, its buttons in
// reach.
void tst_WebEngineBrowser::longQuestionFits_data()
{
    QTest::addColumn<QByteArray>("question");
    QTest::newRow("alert") << QByteArray("alert");
    QTest::newRow("confirm") << QByteArray("confirm");
    QTest::newRow("prompt") << QByteArray("prompt");
}

void tst_WebEngineBrowser::longQuestionFits()
{
    QFETCH(QByteArray, question);
    LoopbackServer server;
    server.serve(QStringLiteral("ask"), "<html><body><script>" + question
                                            + "('Sure? '.repeat(300)); document.title = 'asked';"
                                              "</script></body></html>");
    Shown shown;
    int width = 0;
    Player player([&](QDialog *box) {
        width = box->frameGeometry().width();
        box->reject();
    });
    QVERIFY(shown.browser.Navigate(server.url(QStringLiteral("ask"))));
    QTRY_COMPARE_WITH_TIMEOUT(shown.browser.LocationName(), QStringLiteral("asked"), LoadTimeout);
    QVERIFY(width > 0);
    QVERIFY2(width <= shown.browser.screen()->availableGeometry().width(),
             qPrintable(QString::number(width)));
}

// Closing the window answers the box, from the box too, and even from inside a wait of the
// game's own; the window goes once the page has its answer.
void tst_WebEngineBrowser::closingAnswersTheBox_data()
{
    QTest::addColumn<bool>("fromTheBox");
    QTest::newRow("the window, in a pause of the game") << false;
    QTest::newRow("Ctrl+W in the box") << true;
}

void tst_WebEngineBrowser::closingAnswersTheBox()
{
    QFETCH(bool, fromTheBox);
    LoopbackServer server;
    server.serve(QStringLiteral("ask"),
                 "<html><body><script>document.title = 'answer ' + confirm('Stay?');"
                 "</script></body></html>");
    const QPointer<WebEngineBrowser> browser = closableBrowser();
    bool closed = false;
    Player player([&](QDialog *box) {
        if (fromTheBox) {
            // Pressed again while the box stands: it takes keys once it is the active window.
            closed = true;
            box->activateWindow();
            QTest::keyClick(box, Qt::Key_W, Qt::ControlModifier);
            return;
        }
        if (std::exchange(closed, true))
            return;
        // The player closes the window while the game pauses, letting events through.
        QMetaObject::invokeMethod(browser, &QWidget::close, Qt::QueuedConnection);
        QElapsedTimer pause;
        pause.start();
        while (pause.elapsed() < 100)
            QCoreApplication::processEvents();
    });
    QVERIFY(browser->Navigate(server.url(QStringLiteral("ask"))));
    QTRY_VERIFY_WITH_TIMEOUT(browser.isNull(), LoadTimeout);
    QVERIFY(closed);
    QVERIFY(!player.stuck);
    QCOMPARE(standingBoxes(), QList<QDialog *>());
}

// A page that wants to keep the player asks as it is left, but not as its window closes.
void tst_WebEngineBrowser::leavingAPageThatAsks()
{
    LoopbackServer server;
    server.serve(QStringLiteral("keep"),
                 "<html><head><title>keep</title></head><body style='height:100%'><script>"
                 "addEventListener('beforeunload', function (e) {"
                 "e.preventDefault(); e.returnValue = 'unsaved'; });</script></body></html>");
    const QPointer<WebEngineBrowser> browser = closableBrowser();
    bool leave = false;
    Player player([&](QDialog *box) { box->done(leave ? QDialog::Accepted : QDialog::Rejected); });
    // Clicked until the page knows it has been used: only then may it ask.
    const auto use = [&] {
        const auto used = std::make_shared<bool>(false);
        return waitFor([&] {
            QTest::mouseClick(browser->findChild<QWebEngineView *>()->focusProxy(),
                              Qt::LeftButton, {}, QPoint(50, 50));
            pageOf(*browser)->runJavaScript(
                QStringLiteral("navigator.userActivation.hasBeenActive"),
                [used](const QVariant &active) { *used = *used || active.toBool(); });
            return *used;
        });
    };
    const auto openKeep = [&] {
        return browser->Navigate(server.url(QStringLiteral("keep")))
               && waitFor([&] { return browser->LocationName() == QLatin1String("keep"); });
    };
    QVERIFY(openKeep());
    QVERIFY(use());

    QVERIFY(browser->Navigate(server.url(QStringLiteral("b"))));
    QVERIFY(waitFor([&] { return player.seen.size() == 1 && !browser->Busy(); }));
    QCOMPARE(browser->LocationName(), QStringLiteral("keep"));
    leave = true;
    QVERIFY(browser->Navigate(server.url(QStringLiteral("b"))));
    QVERIFY(waitFor([&] { return browser->LocationName() == QLatin1String("Page b"); }));
    QCOMPARE(player.seen.size(), 2);

    QVERIFY(openKeep());
    QVERIFY(use());
    browser->close();
    QTRY_VERIFY_WITH_TIMEOUT(browser.isNull(), LoadTimeout);
    QTest::qWait(200);
    QCOMPARE(player.seen.size(), 2);
}

// A page in an endless loop holds its process; every command that leaves it, and Stop, still
// works within a few seconds, and its site loads again.
void tst_WebEngineBrowser::hungPage_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("shown");
    QTest::newRow("another page of the site") << QStringLiteral("Navigate")
                                              << LoopbackServer::title(QStringLiteral("b"));
    QTest::newRow("refresh") << QStringLiteral("Refresh") << LoopbackServer::title(QStringLiteral("a"));
    QTest::newRow("back") << QStringLiteral("GoBack") << LoopbackServer::title(QStringLiteral("x"));
    QTest::newRow("stop") << QStringLiteral("Stop") << QStringLiteral("The page has ended");
}

void tst_WebEngineBrowser::hungPage()
{
    QFETCH(QString, command);
    QFETCH(QString, shown);
    LoopbackServer server;
    Shown s;
    QVERIFY(s.open(server.url(QStringLiteral("x"))));
    QVERIFY(s.open(server.url(QStringLiteral("a"))));
    pageOf(s.browser)->runJavaScript(QStringLiteral("for (;;) {}"));
    QTest::qWait(200);

    QElapsedTimer clock;
    clock.start();
    const qsizetype before = s.reached.size();
    if (command == QLatin1String("Navigate"))
        QVERIFY(s.browser.Navigate(server.url(QStringLiteral("b"))));
    else if (command == QLatin1String("Refresh"))
        QVERIFY(s.browser.Refresh());
    else if (command == QLatin1String("GoBack"))
        QVERIFY(s.browser.GoBack());
    else
        QVERIFY(s.browser.Stop());
    const bool loads = command != QLatin1String("Stop");
    QTRY_VERIFY_WITH_TIMEOUT((!loads || s.reached.size() > before) && !s.browser.Busy()
                                 && s.browser.LocationName() == shown,
                             LoadTimeout);
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));

    QVERIFY(s.open(server.url(QStringLiteral("c"))));
    QCOMPARE(s.browser.LocationName(), LoopbackServer::title(QStringLiteral("c")));
}

// The window of a hung page closes at once, and opened again it shows the site's pages.
void tst_WebEngineBrowser::closingAHungPage()
{
    LoopbackServer server;
    const QPointer<WebEngineBrowser> browser = closableBrowser();
    QVERIFY(browser->Navigate(server.url(QStringLiteral("a"))));
    QVERIFY(waitFor([&] { return browser->LocationName() == QLatin1String("Page a"); }));
    pageOf(*browser)->runJavaScript(QStringLiteral("for (;;) {}"));
    QTest::qWait(200);
    QElapsedTimer clock;
    clock.start();
    browser->close();
    QTRY_VERIFY_WITH_TIMEOUT(browser.isNull(), LoadTimeout);
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));

    Shown again;
    QVERIFY(again.open(server.url(QStringLiteral("b"))));
    QCOMPARE(again.browser.LocationName(), LoopbackServer::title(QStringLiteral("b")));
}

// A page whose process ends says so, in the name and in the page; the next command loads.
void tst_WebEngineBrowser::endedPage_data()
{
    QTest::addColumn<bool>("everyHelper");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("shown");
    const QString a = LoopbackServer::title(QStringLiteral("a"));
    QTest::newRow("page's process, refresh") << false << QStringLiteral("Refresh") << a;
    QTest::newRow("page's process, home") << false << QStringLiteral("GoHome")
                                          << LoopbackServer::title(QStringLiteral("home"));
    QTest::newRow("every helper, refresh") << true << QStringLiteral("Refresh") << a;
    QTest::newRow("every helper, home") << true << QStringLiteral("GoHome")
                                        << LoopbackServer::title(QStringLiteral("home"));
}

void tst_WebEngineBrowser::endedPage()
{
    QFETCH(bool, everyHelper);
    QFETCH(QString, command);
    QFETCH(QString, shown);
    LoopbackServer server;
    Shown s(server.url(QStringLiteral("home")));
    QVERIFY(s.open(server.url(QStringLiteral("a"))));
    QSignalSpy downloads(&s.browser, &BrowserControl::DownloadComplete);

    const QList<pid_t> helpers = everyHelper ? engineHelpers()
                                             : QList<pid_t>{pid_t(pageOf(s.browser)->renderProcessPid())};
    QVERIFY(!helpers.isEmpty());
    for (pid_t helper : helpers)
        QCOMPARE(::kill(helper, SIGKILL), 0);
    QTRY_COMPARE_WITH_TIMEOUT(s.browser.LocationName(), QStringLiteral("The page has ended"),
                              LoadTimeout);
    QVERIFY(downloads.count() > 0);
    QVERIFY(!s.browser.Busy());
    const auto *said = s.browser.findChild<QLabel *>();
    QVERIFY(said && said->isVisible());
    QVERIFY2(said->text().startsWith(QLatin1String("The page has ended")), qPrintable(said->text()));

    QVERIFY(command == QLatin1String("Refresh") ? s.browser.Refresh() : s.browser.GoHome());
    QTRY_COMPARE_WITH_TIMEOUT(s.browser.LocationName(), shown, LoadTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(!s.browser.Busy(), LoadTimeout);
    QVERIFY(!said->isVisible());
}

// What a page would open in another window opens here, provided it is on the Web; the page it
// leaves stays in the history.
void tst_WebEngineBrowser::otherWindows_data()
{
    QTest::addColumn<QString>("script");
    QTest::newRow("link to a new window") << QStringLiteral("document.getElementById('l').click()");
    QTest::newRow("window.open") << QStringLiteral("window.open('/b')");
    QTest::newRow("window.open, after what is no web address")
        << QStringLiteral("window.open('vorlina:home'); window.open('qrc:/web/pages/home.html');"
                          "window.open('data:text/html,x'); window.open('/b')");
}

void tst_WebEngineBrowser::otherWindows()
{
    QFETCH(QString, script);
    LoopbackServer server;
    server.serve(QStringLiteral("a"), "<html><head><title>Page a</title></head><body>"
                                      "<a id=l href=/b target=_blank>b</a></body></html>");
    Shown s;
    QVERIFY(s.open(server.url(QStringLiteral("a"))));
    pageOf(s.browser)->runJavaScript(script);
    QTRY_COMPARE_WITH_TIMEOUT(s.reached, (QStringList{"Page a", "Page b"}), LoadTimeout);
    QCOMPARE(QApplication::topLevelWidgets().size(), 1);
    QVERIFY(s.browser.GoBack());
    QTRY_COMPARE_WITH_TIMEOUT(s.browser.LocationName(), QStringLiteral("Page a"), LoadTimeout);
}

// A download is refused with a word that names the file, and nothing is written.
void tst_WebEngineBrowser::downloadRefused()
{
    LoopbackServer server;
    server.serve(QStringLiteral("notes"), "private words",
                 "Content-Disposition: attachment; filename=\"notes.txt\"\r\n");
    QTemporaryDir downloads;
    QWebEngineProfile::defaultProfile()->setDownloadPath(downloads.path());
    Shown s;
    QVERIFY(s.open(server.url(QStringLiteral("a"))));
    QVERIFY(s.browser.Navigate(server.url(QStringLiteral("notes"))));
    QMessageBox *notice = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (notice = qobject_cast<QMessageBox *>(standingBoxes().value(0))), LoadTimeout);
    QCOMPARE(notice->text(), QStringLiteral("notes.txt is not downloaded: this window shows "
                                            "pages and saves no files."));
    QCOMPARE(notice->windowModality(), Qt::NonModal);
    QTRY_VERIFY_WITH_TIMEOUT(!s.browser.Busy(), LoadTimeout);
    QCOMPARE(s.browser.LocationName(), QStringLiteral("Page a"));
    QTest::qWait(500);
    QCOMPARE(QDir(downloads.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
    notice->accept();
}

// Every permission a page asks for is denied at once: the page does not wait.
void tst_WebEngineBrowser::permissionsDenied_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("answer");
    QTest::newRow("location") << QStringLiteral(
        "navigator.geolocation.getCurrentPosition(function () { document.title = 'granted'; },"
        "function (e) { document.title = 'denied ' + e.code; })")
                              << QStringLiteral("denied 1");
    QTest::newRow("notifications") << QStringLiteral(
        "Notification.requestPermission().then(function (p) { document.title = p; })")
                                   << QStringLiteral("denied");
}

void tst_WebEngineBrowser::permissionsDenied()
{
    QFETCH(QString, script);
    QFETCH(QString, answer);
    LoopbackServer server;
    Shown s;
    QVERIFY(s.open(server.url(QStringLiteral("a"))));
    pageOf(s.browser)->runJavaScript(script);
    QTRY_COMPARE_WITH_TIMEOUT(s.browser.LocationName(), answer, 3000);
}

// The page's menu offers only what works in this window.
void tst_WebEngineBrowser::contextMenu_data()
{
    QTest::addColumn<QPoint>("where");
    QTest::addColumn<QWebEnginePage::WebAction>("kept");
    QTest::newRow("on the page") << QPoint(300, 200) << QWebEnginePage::Back;
    QTest::newRow("on a link") << QPoint(10, 10) << QWebEnginePage::CopyLinkToClipboard;
}

void tst_WebEngineBrowser::contextMenu()
{
    QFETCH(QPoint, where);
    QFETCH(QWebEnginePage::WebAction, kept);
    LoopbackServer server;
    server.serve(QStringLiteral("a"), "<html><body style='margin:0'><a href=/b "
                                      "style='font-size:40px'>b</a></body></html>");
    Shown s;
    QVERIFY(s.open(server.url(QStringLiteral("x"))));
    QVERIFY(s.open(server.url(QStringLiteral("a"))));
    // Clicked until the page, which takes input a moment after it is drawn, shows its menu.
    QMenu *menu = nullptr;
    QVERIFY(waitFor([&] {
        menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            QTest::mouseClick(s.browser.findChild<QWebEngineView *>()->focusProxy(),
                              Qt::RightButton, {}, where);
        return menu != nullptr;
    }));
    QWebEnginePage *page = pageOf(s.browser);
    const QList<QAction *> offered = menu->actions();
    QVERIFY(offered.contains(page->action(kept)));
    for (QWebEnginePage::WebAction gone :
         {QWebEnginePage::SavePage, QWebEnginePage::ViewSource,
          QWebEnginePage::OpenLinkInNewWindow, QWebEnginePage::OpenLinkInNewTab,
          QWebEnginePage::DownloadLinkToDisk, QWebEnginePage::InspectElement})
        QVERIFY2(!offered.contains(page->action(gone)), qPrintable(page->action(gone)->text()));
    menu->close();
}

// A page reaches none of the program's resources, by address or as a picture.
void tst_WebEngineBrowser::noResourceForAPage()
{
    LoopbackServer server;
    server.serve(QStringLiteral("a"),
                 "<html><body><img src='qrc:/qt-project.org/qmessagebox/images/qtlogo-64.png' "
                 "onload=\"document.title = 'shown'\" onerror=\"document.title = 'refused'\">"
                 "</body></html>");
    Shown s;
    QVERIFY(s.browser.Navigate(server.url(QStringLiteral("a"))));
    QTRY_VERIFY_WITH_TIMEOUT(s.browser.LocationName() == QLatin1String("shown")
                                 || s.browser.LocationName() == QLatin1String("refused"),
                             LoadTimeout);
    QCOMPARE(s.browser.LocationName(), QStringLiteral("refused"));

    const qsizetype before = s.reached.size();
    pageOf(s.browser)->runJavaScript(QStringLiteral("location.href = 'qrc:/web/pages/home.html'"));
    QTRY_VERIFY_WITH_TIMEOUT(s.reached.size() > before && !s.browser.Busy(), LoadTimeout);
    QVERIFY(!pageText(s.browser).contains(QStringLiteral("Orrin Tavish")));
}

QTEST_MAIN(tst_WebEngineBrowser)
#include "tst_webenginebrowser.moc"
