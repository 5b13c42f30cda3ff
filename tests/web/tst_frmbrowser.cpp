/*
 * Checks frmBrowser, the address-and-page window, against a ScriptedBrowser whose calls list
 * records every command the window sends and whose refused list names commands it refuses. Each
 * test builds the window through load, which gives the browser to the window, keeps a raw pointer
 * to it, sets StartingAddress and only then calls Form_Load, which reads it and shows the window.
 * Tests then report pages through reach or by setting the browser's url and name. They compare the
 * caption, the address box, its history list, the poll timer and the recorded calls. Tests that
 * press keys first wait for the window to become active, because keys go to the focused widget.
 */
#include "scriptedbrowser.h"

#include "runtime/forms.h"
#include "web/frmbrowser.h"
#include "web/site.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <memory>

namespace {

// The box shows this address after a load with no starting address, and the list stays empty; its
// value is not relied on here.
const QString Home = QString::fromUtf8(Site::HomeAddress);
// Used twice: as the caption right after a load with no navigation, and as Label1's text.
const QString SiteName = QString::fromUtf8(Site::Name);
// The client size the window takes at load; both numbers pass through the same conversion as every
// control's layout.
const QSize DesignSize(fromTwips(10830), fromTwips(8565));

// Every expected geometry is in twips and goes through fromTwips, as the window's does.
QRect twips(int left, int top, int width, int height)
{
    return fromTwips(TwipsRect{left, top, width, height});
}

// browser points into the window's own browser, so it is valid only while window lives; closeKey
// releases window and never uses browser afterwards.
struct Loaded
{
    ScriptedBrowser *browser = nullptr;
    std::unique_ptr<frmBrowser> window;
};

// An empty startingAddress, the default, means Form_Load navigates nowhere and starts no poll,
// which emptyStartingAddress checks.
Loaded load(const QString &startingAddress = {})
{
    Loaded loaded;
    auto browser = std::make_unique<ScriptedBrowser>();
    loaded.browser = browser.get();
    loaded.window = std::make_unique<frmBrowser>(std::move(browser));
    loaded.window->StartingAddress = startingAddress;
    loaded.window->Form_Load();
    return loaded;
}

// Tests reach this address with "#1" or "#2" appended, so that the same page changes its address.
const QString PageA = QStringLiteral("http://h/a");

// Page A is shown, and the player clicks into the box and selects its text, ready to type
// over it.
bool showPageAndEnterBox(const Loaded &l)
{
    // Selecting the whole text makes the next typed keys replace page A's address, so the box then
    // holds exactly what the test typed. False comes back if the window never became active or
    // focus landed elsewhere, and the caller's QVERIFY reports it.
    l.browser->reach(PageA, QStringLiteral("A"));
    frmBrowser &w = *l.window;
    w.activateWindow();
    w.cboAddress->setFocus();
    w.cboAddress->lineEdit()->selectAll();
    return QTest::qWaitForWindowActive(&w) && QApplication::focusWidget() == w.cboAddress;
}

// Entries come back in the box's order, top first; the history tests expect the latest page at
// index 0.
QStringList entries(const QComboBox *box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

} // namespace

// Each private slot runs as one test; a slot ending in _data supplies rows to the slot with the
// same name less that suffix.
class tst_frmBrowser : public QObject
{
    Q_OBJECT
private slots:
    void layoutAfterLoad();
    void resize_data();
    void resize();
    void emptyStartingAddress();
    void startingAddress_data();
    void startingAddress();
    void history_data();
    void history();
    void downloadAlone();
    void keyInBox_data();
    void keyInBox();
    void leavingTheBox_data();
    void leavingTheBox();
    void pageMovesWhileTyping_data();
    void pageMovesWhileTyping();
    void escapeGivesUpTyping();
    void pageMovesNotTyping_data();
    void pageMovesNotTyping();
    void chooseFromList_data();
    void chooseFromList();
    void toolbar_data();
    void toolbar();
    void stopEndsThePoll();
    void closeKey_data();
    void closeKey();
};

void tst_frmBrowser::layoutAfterLoad()
{
    Loaded l = load();
    frmBrowser &w = *l.window;
    QVERIFY(w.isVisible());
    QCOMPARE(w.size(), DesignSize);
    QVERIFY(w.windowFlags() & Qt::WindowMinMaxButtonsHint);
    QVERIFY(!w.windowIcon().isNull());

    QCOMPARE(w.tbToolBar->geometry(), twips(0, 0, 10830, 540));
    QCOMPARE(w.picAddress->geometry(), twips(0, 540, 10830, 675));
    QCOMPARE(w.lblAddress->geometry(), twips(45, 60, 3075, 255));
    QCOMPARE(w.cboAddress->geometry(), twips(50, 330, 10730, 315));
    QCOMPARE(w.Label1->geometry(), twips(240, 1320, 5775, 615));
    QCOMPARE(w.brwWebBrowser->geometry(), twips(120, 2175, 10730, 6290));

    QCOMPARE(w.lblAddress->text(), QStringLiteral("&Address:"));
    QCOMPARE(w.lblAddress->buddy(), w.cboAddress);
    QVERIFY(w.cboAddress->isEditable());
    QCOMPARE(w.cboAddress->insertPolicy(), QComboBox::NoInsert);
    QCOMPARE(w.Label1->text(), SiteName);
    QCOMPARE(w.Label1->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(w.Label1->palette().color(QPalette::WindowText), fromBgr(Bgr::Green));
    QCOMPARE(w.Label1->palette().color(QPalette::Window), fromBgr(Bgr::Black));
    QCOMPARE(w.Label1->font(), formsFont(Face::FuturaMdBT, 24, true));
    QCOMPARE(w.timTimer->interval(), 5);

    // The order is checked as well as the names; stopEndsThePoll relies on Stop being the action
    // at index 2.
    const QStringList keys = {"Back", "Forward", "Stop", "Refresh", "Home", "Search"};
    const QList<QAction *> actions = w.tbToolBar->actions();
    QCOMPARE(actions.size(), keys.size());
    for (int i = 0; i < keys.size(); ++i) {
        QCOMPARE(actions[i]->text(), keys[i]);
        QCOMPARE(actions[i]->toolTip(), keys[i]);
        QVERIFY(!actions[i]->icon().isNull());
    }
}

// Box width is the window width less 100 twips, and browser height is the window height less 2275
// twips. With DesignSize that gives 10830 − 100 = 10730 and 8565 − 2275 = 6290; 800 by 600 pixels
// expects 11900 and 6725 twips.
void tst_frmBrowser::resize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("boxWidth");
    QTest::addColumn<QSize>("browserSize");

    const int designWidth = fromTwips(10730);
    const int designHeight = fromTwips(6290);
    QTest::newRow("design") << DesignSize << designWidth << QSize(designWidth, designHeight);
    QTest::newRow("larger") << QSize(800, 600) << fromTwips(11900)
                            << QSize(fromTwips(11900), fromTwips(6725));
    // Each negative size leaves its control as it was; the others are still applied.
    QTest::newRow("minimised") << QSize(0, 0) << designWidth << QSize(designWidth, designHeight);
    // A width of 6 pixels makes both widths negative, so box and browser keep their design widths,
    // while the 400-pixel height still sets the browser height.
    QTest::newRow("narrower than 100 twips") << QSize(6, 400) << designWidth
                                             << QSize(designWidth, fromTwips(3725));
    QTest::newRow("lower than the browser") << QSize(500, 151) << fromTwips(7400)
                                            << QSize(fromTwips(7400), designHeight);
    // 7 by 152 pixels is just past both limits, so the formulas are applied and their small
    // results come out as 0 pixels.
    QTest::newRow("just room") << QSize(7, 152) << 0 << QSize(0, 0);
}

void tst_frmBrowser::resize()
{
    QFETCH(QSize, size);
    QFETCH(int, boxWidth);
    QFETCH(QSize, browserSize);

    Loaded l = load();
    frmBrowser &w = *l.window;
    w.resize(size);
    QCOMPARE(w.size(), size);
    QCOMPARE(w.cboAddress->geometry(), QRect(fromTwips(50), fromTwips(330), boxWidth, fromTwips(315)));
    QCOMPARE(w.brwWebBrowser->geometry(),
             QRect(QPoint(fromTwips(120), fromTwips(2175)), browserSize));
    // Toolbar and address strip always span the full window width, whatever the other controls
    // did.
    QCOMPARE(w.tbToolBar->geometry(), QRect(0, 0, size.width(), fromTwips(540)));
    QCOMPARE(w.picAddress->geometry(), QRect(0, fromTwips(540), size.width(), fromTwips(675)));
    // Label1 is never moved or sized by a resize.
    QCOMPARE(w.Label1->geometry(), twips(240, 1320, 5775, 615));

    // Restoring brings every size back to the formulas.
    w.resize(DesignSize);
    // Coming back from a size that left controls untouched must still recompute them, so no
    // earlier size is kept.
    QCOMPARE(w.cboAddress->width(), fromTwips(10730));
    QCOMPARE(w.brwWebBrowser->size(), QSize(fromTwips(10730), fromTwips(6290)));
}

void tst_frmBrowser::emptyStartingAddress()
{
    Loaded l = load();
    QCOMPARE(l.window->cboAddress->currentText(), Home);
    QCOMPARE(l.window->cboAddress->count(), 0);
    QVERIFY(!l.window->timTimer->isActive());
    QCOMPARE(l.browser->calls, QStringList());
    QCOMPARE(l.window->windowTitle(), SiteName);
}

void tst_frmBrowser::startingAddress_data()
{
    QTest::addColumn<bool>("refuse");
    QTest::newRow("taken") << false;
    QTest::newRow("refused") << true;
}

// Whether Navigate is refused or taken, the window still shows and lists the starting address and
// starts polling; a refusal does not stop the load.
void tst_frmBrowser::startingAddress()
{
    QFETCH(bool, refuse);
    auto browser = std::make_unique<ScriptedBrowser>();
    ScriptedBrowser &b = *browser;
    // Refusal matches the command name alone, without its address.
    if (refuse)
        b.refused << QStringLiteral("Navigate");
    frmBrowser w(std::move(browser));
    w.StartingAddress = QStringLiteral("http://start.example/");
    w.Form_Load();

    QVERIFY(w.isVisible());
    QCOMPARE(w.cboAddress->currentText(), w.StartingAddress);
    QCOMPARE(entries(w.cboAddress), QStringList{w.StartingAddress});
    QVERIFY(w.timTimer->isActive());
    QCOMPARE(b.calls, QStringList{QStringLiteral("Navigate http://start.example/")});
    QCOMPARE(w.cboAddress->geometry(), twips(50, 330, 10730, 315));
}

void tst_frmBrowser::history_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("reached");
    QTest::addColumn<QStringList>("list");

    // The list keeps newest first and compares addresses exactly: reaching A again moves it to the
    // top rather than adding it twice, giving a, b.
    QTest::newRow("A, B, A") << QString() << QStringList{"http://h/a", "http://h/b", "http://h/a"}
                             << QStringList{"http://h/a", "http://h/b"};
    QTest::newRow("letter case differs") << QString() << QStringList{"http://h/a", "http://h/A"}
                                         << QStringList{"http://h/A", "http://h/a"};
    // The starting address is listed at load as spelt; reaching Home adds Home above it, because
    // the two strings differ.
    QTest::newRow("start spelt otherwise")
        << QStringLiteral("Vorlina:home") << QStringList{Home}
        << QStringList{Home, QStringLiteral("Vorlina:home")};
    // Starting at Home lists it once; then b goes on top, and reaching Home again moves it back
    // above b.
    QTest::newRow("start reached") << Home << QStringList{Home, "http://h/b", Home}
                                   << QStringList{Home, "http://h/b"};
}

void tst_frmBrowser::history()
{
    QFETCH(QString, start);
    QFETCH(QStringList, reached);
    QFETCH(QStringList, list);

    Loaded l = load(start);
    frmBrowser &w = *l.window;
    const QStringList loadCalls = l.browser->calls;
    for (const QString &address : reached) {
        // The box does not have focus here, so text set in it is not typing and each page reached
        // replaces it.
        w.cboAddress->setEditText(QStringLiteral("typed meanwhile"));
        l.browser->reach(address, QStringLiteral("Name of ") + address);
        QCOMPARE(w.windowTitle(), QStringLiteral("Name of ") + address);
        QCOMPARE(w.cboAddress->currentText(), address);
    }
    QCOMPARE(entries(w.cboAddress), list);
    QCOMPARE(w.cboAddress->currentIndex(), 0);
    // Rebuilding the list selects an entry from code, which must not navigate.
    QCOMPARE(l.browser->calls, loadCalls);
}

// A stopped load ends a download without reaching a page: the caption follows, the list does not.
void tst_frmBrowser::downloadAlone()
{
    Loaded l = load();
    frmBrowser &w = *l.window;
    l.browser->reach(QStringLiteral("http://h/a"), QStringLiteral("Page A"));
    // Setting url and name directly, then emitting DownloadComplete, gives the window a finished
    // download with no page reached.
    l.browser->url = QStringLiteral("http://h/b");
    l.browser->name = QStringLiteral("Page B so far");
    emit l.browser->DownloadComplete();
    QCOMPARE(w.windowTitle(), QStringLiteral("Page B so far"));
    QCOMPARE(entries(w.cboAddress), QStringList{QStringLiteral("http://h/a")});
    QCOMPARE(w.cboAddress->currentText(), QStringLiteral("http://h/a"));
}

void tst_frmBrowser::keyInBox_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("textAfter");

    const QString typed = QStringLiteral("http://h/typed");
    // Enter sends exactly the box's text to Navigate and starts the poll; the text is left as
    // typed.
    QTest::newRow("Enter") << typed << int(Qt::Key_Return) << false
                           << QStringList{"Navigate http://h/typed"} << typed;
    QTest::newRow("keypad Enter") << typed << int(Qt::Key_Enter) << false
                                  << QStringList{"Navigate http://h/typed"} << typed;
    // The box's own Enter handling must not choose the matching entry a second time.
    QTest::newRow("Enter on an entry") << "http://h/b" << int(Qt::Key_Return) << false
                                       << QStringList{"Navigate http://h/b"} << "http://h/b";
    // An empty box still sends Navigate with an empty address, recorded as "Navigate " with its
    // trailing space; a refusal leaves the window open and the box empty.
    QTest::newRow("Enter in an empty box, refused") << "" << int(Qt::Key_Return) << true
                                                    << QStringList{"Navigate "} << "";
    // Other keys start nothing and reach the box as typed.
    QTest::newRow("letter") << typed << int(Qt::Key_X) << false << QStringList() << typed + "x";
    QTest::newRow("Escape") << typed << int(Qt::Key_Escape) << false << QStringList() << typed;
}

void tst_frmBrowser::keyInBox()
{
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(bool, refuse);
    QFETCH(QStringList, calls);
    QFETCH(QString, textAfter);

    Loaded l = load();
    frmBrowser &w = *l.window;
    l.browser->reach(QStringLiteral("http://h/b"), QStringLiteral("B"));
    l.browser->reach(QStringLiteral("http://h/a"), QStringLiteral("A"));
    if (refuse)
        l.browser->refused << QStringLiteral("Navigate");
    w.cboAddress->setEditText(text);
    w.activateWindow();
    w.cboAddress->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(QApplication::focusWidget(), w.cboAddress);
    // The key goes to the window, not the box, so it travels the application's normal path to the
    // focus widget and past any window shortcuts, as a real key would.
    QTest::keyClick(w.windowHandle(), Qt::Key(key));

    QCOMPARE(l.browser->calls, calls);
    // The poll runs exactly when a command was sent, refused or not.
    QCOMPARE(w.timTimer->isActive(), !calls.isEmpty());
    QCOMPARE(w.cboAddress->currentText(), textAfter);
    QVERIFY(w.isVisible());

    // Called directly with 13, the carriage-return code, the handler must hand the code back
    // unchanged rather than clearing it.
    qint16 keyAscii = 13;
    w.cboAddress_KeyPress(keyAscii);
    QCOMPARE(keyAscii, qint16(13));
}

namespace {
// Ways of leaving the box; only OpenAndCloseList leaves focus in it.
enum class Leave { Tab, Backtab, ClickIntoPage, OtherWindow, OpenAndCloseList };
} // namespace

// With page B shown and page A in the list, typing A's address and leaving the box is no
// choice: the box must not load A by itself.
void tst_frmBrowser::leavingTheBox_data()
{
    QTest::addColumn<Leave>("leave");
    QTest::newRow("Tab") << Leave::Tab;
    QTest::newRow("Shift+Tab") << Leave::Backtab;
    QTest::newRow("click into the page") << Leave::ClickIntoPage;
    QTest::newRow("another window activated") << Leave::OtherWindow;
    QTest::newRow("list opened and closed") << Leave::OpenAndCloseList;
}

void tst_frmBrowser::leavingTheBox()
{
    QFETCH(Leave, leave);
    Loaded l = load();
    frmBrowser &w = *l.window;
    const QString a = QStringLiteral("http://h/a");
    l.browser->reach(a, QStringLiteral("A"));
    l.browser->reach(QStringLiteral("http://h/b"), QStringLiteral("B"));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.cboAddress->setFocus();
    QCOMPARE(QApplication::focusWidget(), w.cboAddress);
    w.cboAddress->lineEdit()->selectAll();
    // The whole text is selected, so typing replaces B's address with A's.
    QTest::keyClicks(w.cboAddress, a);
    QCOMPARE(w.cboAddress->currentText(), a);

    // Declared outside the switch so that the activated window outlives the checks; declared
    // inside a case it would be destroyed at the break, and focus could return.
    QWidget other;
    switch (leave) {
    case Leave::Tab:
        QTest::keyClick(w.windowHandle(), Qt::Key_Tab);
        break;
    case Leave::Backtab:
        QTest::keyClick(w.windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
        break;
    case Leave::ClickIntoPage:
        QTest::mouseClick(l.browser, Qt::LeftButton);
        break;
    case Leave::OtherWindow:
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        break;
    case Leave::OpenAndCloseList:
        w.cboAddress->showPopup();
        QVERIFY(w.cboAddress->view()->isVisible());
        QTest::keyClick(w.cboAddress->view(), Qt::Key_Escape);
        QVERIFY(!w.cboAddress->view()->isVisible());
        break;
    }
    // Closing the list with Escape hands focus back to the box, so that row expects focus still
    // there.
    if (leave == Leave::OpenAndCloseList)
        QCOMPARE(QApplication::focusWidget(), w.cboAddress);
    else
        QVERIFY(QApplication::focusWidget() != w.cboAddress);
    QCOMPARE(l.browser->calls, QStringList());
    QVERIFY(!w.timTimer->isActive());
    QCOMPARE(w.cboAddress->currentText(), a);
}

// A page that changes its own address (an anchor, a script, a redirect) while the player types
// in the box: the list gains each address, but the typed text, its cursor and its selection
// stay, so that Enter loads what was typed.
void tst_frmBrowser::pageMovesWhileTyping_data()
{
    QTest::addColumn<Qt::KeyboardModifier>("modifier");
    QTest::addColumn<int>("left"); // presses of the left arrow key after typing
    QTest::addColumn<QString>("sent");

    QTest::newRow("cursor at the end") << Qt::NoModifier << 0 << "http://h/typedx";
    QTest::newRow("cursor inside") << Qt::NoModifier << 3 << "http://h/tyxped";
    QTest::newRow("part selected") << Qt::ShiftModifier << 3 << "http://h/tyx";
}

void tst_frmBrowser::pageMovesWhileTyping()
{
    QFETCH(Qt::KeyboardModifier, modifier);
    QFETCH(int, left);
    QFETCH(QString, sent);

    Loaded l = load();
    QVERIFY(showPageAndEnterBox(l));
    frmBrowser &w = *l.window;
    const QString typed = QStringLiteral("http://h/typed");
    QTest::keyClicks(w.cboAddress, typed);
    for (int i = 0; i < left; ++i)
        QTest::keyClick(w.cboAddress, Qt::Key_Left, modifier);
    QLineEdit *edit = w.cboAddress->lineEdit();
    const QString selected = edit->selectedText();

    // Reaching #1, #2, #1 after A leaves #1 on top once, then #2, then the plain address the
    // helper reached.
    for (const QString &hash : {QStringLiteral("#1"), QStringLiteral("#2"), QStringLiteral("#1")})
        l.browser->reach(PageA + hash, QStringLiteral("A"));
    QCOMPARE(entries(w.cboAddress), (QStringList{PageA + "#1", PageA + "#2", PageA}));
    QCOMPARE(w.cboAddress->currentText(), typed);
    // The cursor stays where the Left presses put it: 14 − 0 or 14 − 3.
    QCOMPARE(edit->cursorPosition(), typed.size() - left);
    QCOMPARE(edit->selectedText(), selected);
    QCOMPARE(QApplication::focusWidget(), w.cboAddress);

    QTest::keyClick(w.cboAddress, Qt::Key_X);
    QTest::keyClick(w.cboAddress, Qt::Key_Return);
    QCOMPARE(l.browser->calls, QStringList{QStringLiteral("Navigate ") + sent});
    // Sent, the text gives way to the page it loads.
    l.browser->reach(QStringLiteral("http://h/b"), QStringLiteral("B"));
    QCOMPARE(w.cboAddress->currentText(), QStringLiteral("http://h/b"));
}

// Esc gives up the typing for the address of the page reached last; from then on the box
// follows the page again.
void tst_frmBrowser::escapeGivesUpTyping()
{
    Loaded l = load();
    QVERIFY(showPageAndEnterBox(l));
    frmBrowser &w = *l.window;
    QTest::keyClicks(w.cboAddress, QStringLiteral("http://h/typed"));
    l.browser->reach(PageA + "#1", QStringLiteral("A"));

    QTest::keyClick(w.cboAddress, Qt::Key_Escape);
    QCOMPARE(w.cboAddress->currentText(), PageA + "#1");
    // The restored address is selected whole, so typing replaces it.
    QCOMPARE(w.cboAddress->lineEdit()->selectedText(), PageA + "#1");
    QCOMPARE(QApplication::focusWidget(), w.cboAddress);
    l.browser->reach(PageA + "#2", QStringLiteral("A"));
    QCOMPARE(w.cboAddress->currentText(), PageA + "#2");
    // Escape never navigates; it only changes what the box shows.
    QCOMPARE(l.browser->calls, QStringList());
    QVERIFY(w.isVisible());
}

// Outside the box, or in it with nothing typed, the box shows the page's new address; a
// selection of the whole address stays whole, ready to be typed over.
void tst_frmBrowser::pageMovesNotTyping_data()
{
    QTest::addColumn<bool>("type");
    QTest::addColumn<bool>("leave");
    QTest::addColumn<QString>("selected");

    // After Tab the box no longer has focus, so the new address shows with nothing selected.
    QTest::newRow("typed, then left the box") << true << true << QString();
    // The helper's whole-address selection is carried over to the new address.
    QTest::newRow("in the box, nothing typed") << false << false << PageA + "#1";
}

void tst_frmBrowser::pageMovesNotTyping()
{
    QFETCH(bool, type);
    QFETCH(bool, leave);
    QFETCH(QString, selected);

    Loaded l = load();
    QVERIFY(showPageAndEnterBox(l));
    frmBrowser &w = *l.window;
    if (type)
        QTest::keyClicks(w.cboAddress, QStringLiteral("http://h/typed"));
    if (leave) {
        QTest::keyClick(w.windowHandle(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != w.cboAddress);
    }

    l.browser->reach(PageA + "#1", QStringLiteral("A"));
    QCOMPARE(w.cboAddress->currentText(), PageA + "#1");
    QCOMPARE(w.cboAddress->lineEdit()->selectedText(), selected);
    // The list gains #1 above A, the same as when the player was typing.
    QCOMPARE(entries(w.cboAddress), (QStringList{PageA + "#1", PageA}));
    QCOMPARE(l.browser->calls, QStringList());
}

void tst_frmBrowser::chooseFromList_data()
{
    QTest::addColumn<bool>("popup");
    QTest::addColumn<bool>("mouse");
    QTest::newRow("arrow key on the closed box") << false << false;
    QTest::newRow("list, keyboard") << true << false;
    QTest::newRow("list, mouse") << true << true;
}

void tst_frmBrowser::chooseFromList()
{
    QFETCH(bool, popup);
    QFETCH(bool, mouse);
    Loaded l = load();
    frmBrowser &w = *l.window;
    // Reaching b then a leaves a at index 0 and b at index 1, so one step down in either list
    // chooses b.
    l.browser->reach(QStringLiteral("http://h/b"), QStringLiteral("B"));
    l.browser->reach(QStringLiteral("http://h/a"), QStringLiteral("A"));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.cboAddress->setFocus();
    if (!popup) {
        QTest::keyClick(w.cboAddress, Qt::Key_Down);
    } else {
        w.cboAddress->showPopup();
        QAbstractItemView *list = w.cboAddress->view();
        QVERIFY(list->isVisible());
        if (mouse) {
            // The mouse moves over the entry first, so the list has it under the pointer before
            // the click chooses it.
            const QPoint entry = list->visualRect(list->model()->index(1, 0)).center();
            QTest::mouseMove(list->viewport(), entry);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry);
        } else {
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Return);
        }
        QVERIFY(!list->isVisible());
    }
    // A choice made by the player navigates once, unlike the selection that history rebuilding
    // makes from code.
    QCOMPARE(l.browser->calls, QStringList{QStringLiteral("Navigate http://h/b")});
    QVERIFY(w.timTimer->isActive());
    QCOMPARE(w.cboAddress->currentText(), QStringLiteral("http://h/b"));
}

void tst_frmBrowser::toolbar_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<QStringList>("calls");

    // Back and Forward send their command even where no page lies that way; the refused rows check
    // the window still polls and stays open.
    QTest::newRow("Back") << "Back" << false << QStringList{"GoBack"};
    QTest::newRow("Back on the first page") << "Back" << true << QStringList{"GoBack"};
    QTest::newRow("Forward") << "Forward" << false << QStringList{"GoForward"};
    QTest::newRow("Forward on the last page") << "Forward" << true << QStringList{"GoForward"};
    QTest::newRow("Refresh") << "Refresh" << false << QStringList{"Refresh"};
    QTest::newRow("Home") << "Home" << false << QStringList{"GoHome"};
    QTest::newRow("Search") << "Search" << false << QStringList{"GoSearch"};
    // Keys match exactly; any other key only starts the poll, which ends at its next tick.
    QTest::newRow("lower case") << "back" << false << QStringList();
    QTest::newRow("upper case") << "HOME" << false << QStringList();
    QTest::newRow("unknown") << "Print" << false << QStringList();
}

void tst_frmBrowser::toolbar()
{
    QFETCH(QString, key);
    QFETCH(bool, refuse);
    QFETCH(QStringList, calls);

    Loaded l = load();
    frmBrowser &w = *l.window;
    ScriptedBrowser &b = *l.browser;
    b.reach(QStringLiteral("http://h/a"), QStringLiteral("Page A"));
    w.setWindowTitle(QStringLiteral("before"));
    // Only rows with one expected call refuse, so calls.first() always exists here.
    if (refuse)
        b.refused << calls.first();

    QAction *action = nullptr;
    for (QAction *a : w.tbToolBar->actions()) {
        if (a->text() == key)
            action = a;
    }
    // Known keys are clicked on their toolbar button, to go through the real button path; unknown
    // keys can only reach the handler directly.
    if (action)
        QTest::mouseClick(w.tbToolBar->widgetForAction(action), Qt::LeftButton);
    else
        w.tbToolBar_ButtonClick(key);

    QCOMPARE(b.calls, calls);
    QVERIFY(w.timTimer->isActive());
    // The first tick finds the browser either busy, which shows "Working..." and keeps polling, or
    // idle, which ends the poll; if busy, a page is reached and a second tick must end it.
    w.timTimer_Timer();
    if (b.busy) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Working..."));
        QVERIFY(w.timTimer->isActive());
        b.reach(QStringLiteral("http://h/b"), QStringLiteral("Page B"));
        w.timTimer_Timer();
    }
    QVERIFY(!w.timTimer->isActive());
    // Once the poll ends, the caption is the browser's name for the page, replacing "before".
    QCOMPARE(w.windowTitle(), b.name);
    QVERIFY(w.isVisible());
}

void tst_frmBrowser::stopEndsThePoll()
{
    Loaded l = load(QStringLiteral("http://h/slow"));
    frmBrowser &w = *l.window;
    ScriptedBrowser &b = *l.browser;
    b.name = QStringLiteral("Page so far");
    // The starting load leaves the browser busy, so one tick shows "Working..." rather than the
    // name.
    w.timTimer_Timer();
    QCOMPARE(w.windowTitle(), QStringLiteral("Working..."));

    QAction *stop = w.tbToolBar->actions().at(2);
    QTest::mouseClick(w.tbToolBar->widgetForAction(stop), Qt::LeftButton);
    // Stop ends the poll at once and puts the page's name in the caption, with no further tick
    // needed.
    QCOMPARE(b.calls.last(), QStringLiteral("Stop"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Page so far"));
    QVERIFY(!w.timTimer->isActive());
}

// Where no window manager draws a close box, the keyboard must still close the window.
void tst_frmBrowser::closeKey_data()
{
    QTest::addColumn<QKeyCombination>("key");
    QTest::newRow("Ctrl+W") << QKeyCombination(Qt::ControlModifier, Qt::Key_W);
    QTest::newRow("Ctrl+F4") << QKeyCombination(Qt::ControlModifier, Qt::Key_F4);
}

void tst_frmBrowser::closeKey()
{
    QFETCH(QKeyCombination, key);
    Loaded l = load(QStringLiteral("http://h/a"));
    // The window deletes itself once closed.
    QPointer<frmBrowser> w = l.window.release();
    // Closing must emit unloaded exactly once.
    QSignalSpy unloaded(w.data(), &frmBrowser::unloaded);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->cboAddress->setFocus();
    // The box has focus, so the keys go to the window's handle to reach its shortcuts rather than
    // the line edit alone.
    QTest::keyClick(w->windowHandle(), key.key(), key.keyboardModifiers());
    QCOMPARE(unloaded.count(), 1);
    // Deletion follows the close later, so the test keeps running the event loop until the pointer
    // clears.
    QTRY_VERIFY(w.isNull());
}

// Builds the application object that widgets need, then runs every test slot in order.
QTEST_MAIN(tst_frmBrowser)
#include "tst_frmbrowser.moc"
