#pragma once

#include "web/browsercontrol.h"

#include <QTimer>

#include <functional>
#include <memory>

class PageDialogs;
class QLabel;
class QStackedLayout;
class QWebEngineDownloadRequest;
class QWebEngineUrlRequestInterceptor;
class QWebEngineView;

// The browser control on Qt WebEngine.
class WebEngineBrowser : public BrowserControl
{
    Q_OBJECT
public:
    WebEngineBrowser(const QString &home, const QString &search, QWidget *parent = nullptr);
    ~WebEngineBrowser() override;

    // Why the engine cannot start here, or an empty text. Asked before the first browser is
    // made: the engine ends the whole process when it misses a part.
    static QString cannotStart();

    bool Navigate(const QString &address) override;
    bool GoBack() override;
    bool GoForward() override;
    bool GoHome() override;
    bool GoSearch() override;
    bool Refresh() override;
    bool Stop() override;

    bool Busy() const override;
    QString LocationName() const override;
    QString LocationURL() const override;

private:
    void load(const std::function<void()> &start);
    void whenAlive(std::function<void()> command, bool loads);
    void carryOutWaiting();
    void pageEnded(int status);
    void refuse(QWebEngineDownloadRequest *download);
    void expectLoad();
    void engineAnswered();

    QWebEngineView *m_view = nullptr;
    QStackedLayout *m_layout = nullptr;
    QLabel *m_endedText = nullptr; // shown instead of a page whose process has ended
    QString m_ended;               // the page's name while that text is shown
    bool m_shownAPage = false;     // a page has loaded: the engine's helpers can start
    PageDialogs *m_dialogs = nullptr;
    std::unique_ptr<QWebEngineUrlRequestInterceptor> m_noResources;
    QString m_home;
    QString m_search;
    // The engine starts a load a moment after the command; until then the command counts as
    // loading. It drops some commands without a sign, so that wait has an end.
    bool m_requested = false;
    QTimer m_silence;
    // A command waits until the page's process has answered, or has been ended for not
    // answering in time.
    std::function<void()> m_waiting;
    bool m_waitingLoads = false;
    QTimer m_hang;
    bool m_ending = false; // the page's process is being ended for the waiting command
};
