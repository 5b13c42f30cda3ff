#include "web/webenginebrowser.h"

#include "web/pagedialogs.h"
#include "web/site.h"
#include "web/sitepages.h"
#include "web/webwindow.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QPointer>
#include <QStackedLayout>
#include <QUrl>
#include <QWebEngineDownloadRequest>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <algorithm>

#include <signal.h>

namespace {
// A command the engine has not answered by then was dropped (say, a history entry it skips).
constexpr int SilenceMs = 1000;
// A page's process that has not answered a command by then is taken to hang.
constexpr int HangMs = 1500;

const QString EndedName = QStringLiteral("The page has ended");
const QString EndedText = QStringLiteral(
    "The page has ended: its process stopped. Refresh shows it again; Home, Search or an "
    "address shows another page.");
const QString HelperCannotStart = QStringLiteral("the browser engine's helper program cannot start");

// What the page's context menu leaves out: saving, inspecting and other windows, none of
// which this window has.
constexpr QWebEnginePage::WebAction Unavailable[] = {
    QWebEnginePage::OpenLinkInNewWindow, QWebEnginePage::OpenLinkInNewTab,
    QWebEnginePage::OpenLinkInNewBackgroundTab, QWebEnginePage::DownloadLinkToDisk,
    QWebEnginePage::DownloadImageToDisk, QWebEnginePage::DownloadMediaToDisk,
    QWebEnginePage::SavePage, QWebEnginePage::ViewSource, QWebEnginePage::InspectElement,
};

// Where the engine looks for one of its parts: the path its variable names, or else its usual
// places. True when the part is there and, for a program, can run.
bool enginePart(const char *variable, const QStringList &usual, const QString &name, bool program)
{
    const QStringList places = qEnvironmentVariableIsSet(variable)
                                   ? QStringList{qEnvironmentVariable(variable)}
                                   : usual;
    return std::any_of(places.cbegin(), places.cend(), [&](const QString &place) {
        // The helper program's variable names the program itself, the others a folder.
        const QFileInfo file(program ? place : QDir(place).filePath(name));
        return file.isFile() && (!program || file.isExecutable());
    });
}

// Heard only before the engine starts. The engine forks its helpers from one zygote process
// that it starts once: killed, it is never replaced, and no page would load again until the
// game restarts. Without the sandbox, which needs the zygote, each helper starts on its own.
void startHelpersAlone()
{
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        return;
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--no-zygote"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags + " --no-zygote");
}

// The page's own boxes stand over its window only.
class EnginePage : public QWebEnginePage
{
public:
    EnginePage(PageDialogs &dialogs, QObject *parent) : QWebEnginePage(parent), m_dialogs(dialogs)
    {
    }

protected:
    void javaScriptAlert(const QUrl &origin, const QString &message) override
    {
        m_dialogs.alert(origin, message);
    }
    bool javaScriptConfirm(const QUrl &origin, const QString &message) override
    {
        return m_dialogs.confirm(origin, message);
    }
    bool javaScriptPrompt(const QUrl &origin, const QString &message, const QString &defaultText,
                          QString *answer) override
    {
        return m_dialogs.prompt(origin, message, defaultText, answer);
    }

private:
    PageDialogs &m_dialogs;
};

class EngineView : public QWebEngineView
{
public:
    using QWebEngineView::QWebEngineView;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override
    {
        QMenu *menu = createStandardContextMenu();
        for (QWebEnginePage::WebAction unavailable : Unavailable)
            menu->removeAction(page()->action(unavailable));
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
    }
};

// The program's resources are no pages: only our own scheme serves what it carries.
class NoResources : public QWebEngineUrlRequestInterceptor
{
public:
    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        info.block(info.requestUrl().scheme() == QLatin1String("qrc"));
    }
};

} // namespace

QString WebEngineBrowser::cannotStart()
{
    const QString here = QCoreApplication::applicationDirPath();
    const QString helper = QStringLiteral("QtWebEngineProcess");
    const QString programs = QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath);
    if (!enginePart("QTWEBENGINEPROCESS_PATH",
                    {QDir(programs).filePath(helper), QDir(here).filePath(helper)}, helper, true))
        return QStringLiteral("the browser engine's helper program %1 is missing").arg(helper);

    const QString data = QLibraryInfo::path(QLibraryInfo::DataPath);
    if (!enginePart("QTWEBENGINE_RESOURCES_PATH",
                    {QDir(data).filePath(QStringLiteral("resources")), data, here},
                    QStringLiteral("qtwebengine_resources.pak"), false))
        return QStringLiteral("the browser engine's resources are missing");
    return {};
}

WebEngineBrowser::WebEngineBrowser(const QString &home, const QString &search, QWidget *parent)
    : BrowserControl(parent), m_layout(new QStackedLayout(this)), m_endedText(new QLabel(this)),
      m_dialogs(new PageDialogs(this)), m_noResources(std::make_unique<NoResources>()),
      m_home(home), m_search(search)
{
    SitePages::registerScheme();
    startHelpersAlone();
    m_view = new EngineView(this);
    auto *page = new EnginePage(*m_dialogs, m_view);
    m_view->setPage(page);
    QWebEngineProfile *profile = page->profile();
    SitePages::install(profile);
    page->setUrlRequestInterceptor(m_noResources.get());
    // A page the player opens from disk must not read other files by script.
    page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);

    m_endedText->setAlignment(Qt::AlignCenter);
    m_endedText->setWordWrap(true);
    m_endedText->setMargin(20);
    m_layout->addWidget(m_view);
    m_layout->addWidget(m_endedText);
    setFocusProxy(m_view);

    m_silence.setSingleShot(true);
    m_silence.setInterval(SilenceMs);
    connect(&m_silence, &QTimer::timeout, this, [this] { m_requested = false; });
    m_hang.setSingleShot(true);
    m_hang.setInterval(HangMs);
    connect(&m_hang, &QTimer::timeout, this, [this, page] {
        // Ended, its site loads again in a new process. The command waits for the end as long
        // again at most.
        const qint64 process = page->renderProcessPid();
        if (!m_ending && process > 0 && ::kill(pid_t(process), SIGKILL) == 0) {
            m_ending = true;
            m_hang.start();
            return;
        }
        m_ending = false;
        carryOutWaiting();
    });
    // A page that asks the player is alive.
    connect(m_dialogs, &PageDialogs::asking, &m_hang, &QTimer::stop);

    // A move within the page (to an anchor, or back to one) loads nothing: its new address is
    // the only answer, and it reaches the page there and then.
    connect(page, &QWebEnginePage::urlChanged, this, [this, page](const QUrl &url) {
        engineAnswered();
        if (!page->isLoading() && !url.isEmpty())
            emit NavigateComplete2();
    });
    connect(page, &QWebEnginePage::loadingChanged, this,
            [this, page](const QWebEngineLoadingInfo &info) {
                switch (info.status()) {
                case QWebEngineLoadingInfo::LoadStartedStatus:
                    engineAnswered();
                    m_dialogs->newPage();
                    m_ended.clear();
                    m_layout->setCurrentWidget(m_view);
                    break;
                case QWebEngineLoadingInfo::LoadSucceededStatus:
                    m_shownAPage = true;
                    [[fallthrough]];
                case QWebEngineLoadingInfo::LoadFailedStatus:
                    // A failed load shows the engine's error page, which is reached like any.
                    emit NavigateComplete2();
                    emit DownloadComplete();
                    break;
                case QWebEngineLoadingInfo::LoadStoppedStatus:
                    // Stopped once its page came, the load has reached that page all the same.
                    if (info.url() == page->url())
                        emit NavigateComplete2();
                    emit DownloadComplete();
                    break;
                }
            });
    // Told from inside the engine, which must not be reentered there.
    connect(page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status) {
                QTimer::singleShot(0, this, [this, status] { pageEnded(status); });
            });

    // This is the game's one browser window: a page opens what it would open in another window
    // here, provided it is on the Web. Whatever else it names is no page of its to open.
    connect(page, &QWebEnginePage::newWindowRequested, this,
            [this](QWebEngineNewWindowRequest &request) {
                const QUrl url = request.requestedUrl();
                if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
                    QTimer::singleShot(0, m_view, [this, url] { m_view->load(url); });
            });
    connect(page, &QWebEnginePage::featurePermissionRequested, page,
            [page](const QUrl &origin, QWebEnginePage::Feature feature) {
                page->setFeaturePermission(origin, feature, QWebEnginePage::PermissionDeniedByUser);
            });
    connect(profile, &QWebEngineProfile::downloadRequested, this,
            [this, page](QWebEngineDownloadRequest *download) {
                if (download->page() == page)
                    refuse(download);
            });
}

WebEngineBrowser::~WebEngineBrowser()
{
    // The page goes first: it still uses what the members hold as it ends.
    delete m_view;
}

bool WebEngineBrowser::Navigate(const QString &address)
{
    const QUrl url = QUrl::fromUserInput(address.trimmed());
    if (url.isEmpty() || !url.isValid())
        return false;
    load([this, url] { m_view->load(url); });
    return true;
}

bool WebEngineBrowser::GoBack()
{
    if (!m_view->history()->canGoBack())
        return false;
    load([this] { m_view->back(); });
    return true;
}

bool WebEngineBrowser::GoForward()
{
    if (!m_view->history()->canGoForward())
        return false;
    load([this] { m_view->forward(); });
    return true;
}

bool WebEngineBrowser::GoHome()
{
    return Navigate(m_home);
}

bool WebEngineBrowser::GoSearch()
{
    return Navigate(m_search);
}

bool WebEngineBrowser::Refresh()
{
    if (m_view->url().isEmpty())
        return false;
    load([this] { m_view->reload(); });
    return true;
}

bool WebEngineBrowser::Stop()
{
    engineAnswered();
    whenAlive([this] { m_view->stop(); }, false);
    return true;
}

bool WebEngineBrowser::Busy() const
{
    return m_requested || m_waitingLoads || m_view->page()->isLoading();
}

QString WebEngineBrowser::LocationName() const
{
    if (!m_ended.isEmpty())
        return m_ended;
    // Never empty: the platform would name the window after the program, as the table is.
    const QString title = m_view->title();
    if (!title.isEmpty())
        return title;
    const QString address = LocationURL();
    return address.isEmpty() ? QString::fromUtf8(Site::Name) : address;
}

QString WebEngineBrowser::LocationURL() const
{
    return m_view->url().toString();
}

void WebEngineBrowser::load(const std::function<void()> &start)
{
    whenAlive(
        [this, start] {
            expectLoad();
            start();
        },
        true);
}

// A page whose script never returns holds its process, and every page of its site would wait
// for that process: a command is carried out once the page has answered, or once its process
// has been ended for not answering in time. The latest command waiting is the one carried out.
void WebEngineBrowser::whenAlive(std::function<void()> command, bool loads)
{
    QWebEnginePage *page = m_view->page();
    // With no page shown yet, there is no script to wait for.
    if (page->url().isEmpty() || page->renderProcessPid() <= 0) {
        command();
        return;
    }
    m_waiting = std::move(command);
    m_waitingLoads = loads;
    if (m_hang.isActive())
        return;
    m_hang.start();
    page->runJavaScript(QStringLiteral("0"), QWebEngineScript::ApplicationWorld,
                        [guard = QPointer<WebEngineBrowser>(this)](const QVariant &) {
                            if (guard && !guard->m_ending)
                                guard->carryOutWaiting();
                        });
}

void WebEngineBrowser::carryOutWaiting()
{
    m_hang.stop();
    m_waitingLoads = false;
    if (const std::function<void()> command = std::exchange(m_waiting, {}))
        command();
}

void WebEngineBrowser::pageEnded(int status)
{
    if (std::exchange(m_ending, false)) {
        // Ended for the command that waits: it goes on, and a new page hides the old one.
        const bool loads = m_waitingLoads;
        carryOutWaiting();
        if (loads)
            return;
    }
    m_hang.stop();
    engineAnswered();
    // The engine has a status of its own, outside its list, for a process it could not start.
    // A helper started without the zygote may fail only as it runs: before the window has
    // shown any page, that is taken as the same.
    const bool started = m_shownAPage && status >= QWebEnginePage::NormalTerminationStatus
                         && status <= QWebEnginePage::KilledTerminationStatus;
    m_ended = started ? EndedName
                      : QString::fromUtf8(CannotShowMessage).arg(HelperCannotStart);
    m_endedText->setText(started ? EndedText : m_ended);
    m_layout->setCurrentWidget(m_endedText);
    emit DownloadComplete();
}

void WebEngineBrowser::refuse(QWebEngineDownloadRequest *download)
{
    // Nothing is written: the game keeps no files but its own.
    download->cancel();
    m_dialogs->tell(QStringLiteral("%1 is not downloaded: this window shows pages and saves no "
                                   "files.")
                        .arg(download->suggestedFileName()));
}

void WebEngineBrowser::expectLoad()
{
    m_requested = true;
    m_silence.start();
}

void WebEngineBrowser::engineAnswered()
{
    m_requested = false;
    m_silence.stop();
}
