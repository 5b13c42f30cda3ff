#include "scriptedbrowser.h"

#include "web/browserwindows.h"
#include "web/frmbrowser.h"

#include <QComboBox>
#include <QPointer>
#include <QTest>

class tst_BrowserWindows : public QObject
{
    Q_OBJECT
private slots:
    void showAgainAndReload();
    void placedByItsOwnFrame_data();
    void placedByItsOwnFrame();
};

namespace {
// The web page window's client area at its design size.
constexpr QSize Design(722, 571);
} // namespace

void tst_BrowserWindows::showAgainAndReload()
{
    QList<ScriptedBrowser *> browsers;
    BrowserWindows windows([&browsers] {
        auto browser = std::make_unique<ScriptedBrowser>();
        browsers << browser.get();
        return browser;
    });
    WebWindowFactory *factory = qobject_cast<WebWindowFactory *>(&windows);
    QVERIFY(factory);
    const QRect screen(0, 0, 1024, 768);
    const Beside menu{QRect(371, 320, 293, 107), QMargins(), screen};

    // A window that is loaded opens beside the menu, shrunk to stay on the screen.
    factory->showBrowser(QStringLiteral("http://h/home"), menu);
    QPointer<frmBrowser> first = windows.window();
    QVERIFY(first && first->isVisible());
    QCOMPARE(first->geometry(), placeBeside(Design, menu));
    QCOMPARE(first->height(), 341);
    QCOMPARE(browsers.size(), 1);
    browsers[0]->reach(QStringLiteral("http://h/other"), QStringLiteral("Other"));

    // A loaded window is only shown again: it keeps its place, page and history.
    const QRect moved(10, 20, 500, 400);
    first->setGeometry(moved);
    factory->showBrowser(QStringLiteral("http://h/again"), menu);
    QCOMPARE(first->geometry(), moved);
    first->showMinimized();
    factory->showBrowser(QStringLiteral("http://h/again"), menu);
    QCOMPARE(windows.window(), first.data());
    QCOMPARE(first->StartingAddress, QStringLiteral("http://h/again"));
    QVERIFY(first->isVisible() && !first->isMinimized());
    first->showMaximized();
    factory->showBrowser(QStringLiteral("http://h/again"), menu);
    QVERIFY(first->isVisible() && first->isMaximized());
    QCOMPARE(browsers.size(), 1);
    QCOMPARE(browsers[0]->calls, QStringList{QStringLiteral("Navigate http://h/home")});
    QCOMPARE(first->cboAddress->count(), 2);

    // Closing unloads it; the next showing loads a new window with a fresh history, even
    // before the closed one is gone.
    QVERIFY(first->close());
    QCOMPARE(windows.window(), nullptr);
    const Beside menuElsewhere{QRect(100, 50, 293, 107), QMargins(2, 20, 2, 2), screen};
    factory->showBrowser(QStringLiteral("http://h/new"), menuElsewhere);
    frmBrowser *second = windows.window();
    QVERIFY(second && second != first.data() && second->isVisible());
    QCOMPARE(second->geometry(), placeBeside(Design, menuElsewhere));
    QCOMPARE(browsers.size(), 2);
    QCOMPARE(browsers[1]->calls, QStringList{QStringLiteral("Navigate http://h/new")});
    QCOMPARE(second->cboAddress->count(), 1);
    QTRY_VERIFY(first.isNull());
}

// The frame that the window keeps clear of the menu and on the screen is the one the window
// manager really draws around it, known once it is shown, whatever frame was foreseen; this
// platform frames each window with 2 pixels.
void tst_BrowserWindows::placedByItsOwnFrame_data()
{
    QTest::addColumn<QRect>("menu");
    QTest::addColumn<QMargins>("foreseen");

    const QRect middle(371, 320, 293, 107);
    QTest::newRow("no frame foreseen, room below") << middle << QMargins();
    QTest::newRow("a larger frame foreseen, room below") << middle << QMargins(4, 24, 4, 4);
    QTest::newRow("no frame foreseen, room on the right") << QRect(0, 300, 293, 107) << QMargins();
    QTest::newRow("as foreseen") << middle << QMargins(2, 2, 2, 2);
}

void tst_BrowserWindows::placedByItsOwnFrame()
{
    QFETCH(QRect, menu);
    QFETCH(QMargins, foreseen);
    BrowserWindows windows([] { return std::make_unique<ScriptedBrowser>(); });
    const QRect screen(0, 0, 1024, 768);
    windows.showBrowser(QStringLiteral("http://h/home"), {menu, foreseen, screen});
    frmBrowser *window = windows.window();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    const QMargins frame = frameMargins(*window);
    QCOMPARE(frame, QMargins(2, 2, 2, 2));
    QTRY_COMPARE(window->geometry(), placeBeside(Design, {menu, frame, screen}));
    QVERIFY(!window->frameGeometry().intersects(menu));
    QVERIFY(screen.contains(window->frameGeometry()));
}

QTEST_MAIN(tst_BrowserWindows)
#include "tst_browserwindows.moc"
