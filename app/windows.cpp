/*
 * Owns the menu and high-score windows, building each on first use from the runtime and the table.
 * It routes the menu's link callback to showBrowser, which asks the web module for a factory only
 * when a page is wanted and reports the module's reason when none comes.
 */
#include "app/windows.h"

#include "runtime/forms.h"
#include "runtime/runtime.h"
#include "scores/frmhiscores.h"
#include "scores/names.h"
#include "screens/frmmenu.h"
#include "table/frmvorlina.h"
#include "web/webwindow.h"

#include <QScreen>

Windows::Windows(Runtime &rt, QStringList webPlaces)
    : m_rt(rt), m_web(std::move(webPlaces))
{
}

Windows::~Windows() = default;

void Windows::LoadNames()
{
    Names::LoadNames();
}

void Windows::showMenu()
{
    menu().show();
}

void Windows::showScores()
{
    scores().show();
    scores().GetScores();
}

void Windows::HighScores(qint32 &score, qint32 &highScore)
{
    scores().HighScores(score, highScore);
}

frmHiScores &Windows::scores()
{
    // m_table must already point at the table, since it is dereferenced on first build.
    if (!m_scores)
        m_scores = std::make_unique<frmHiScores>(m_rt, *m_table);
    return *m_scores;
}

frmMenu &Windows::menu()
{
    if (!m_menu) {
        m_menu = std::make_unique<frmMenu>(m_rt, *m_table,
                                           [this](const QString &address) { showBrowser(address); });
    }
    return *m_menu;
}

void Windows::showBrowser(const QString &address)
{
    QString why;
    WebWindowFactory *factory = m_web.factory(why);
    if (!factory) {
        // why now holds the web module's reason; m_menu.get() is null if the menu was never built.
        m_rt.MsgBox(m_menu.get(), QString::fromUtf8(CannotShowMessage).arg(why));
        return;
    }
    // A window it loads opens beside the menu, framed as the table is until the window
    // manager has framed it.
    factory->showBrowser(address, {menu().frameGeometry(), frameMargins(*m_table),
                                   menu().screen()->availableGeometry()});
}
