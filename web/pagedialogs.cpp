#include "web/pagedialogs.h"

#include "runtime/qtruntime.h"
#include "web/site.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QShortcut>
#include <QTextDocument>
#include <QUrl>
#include <QWidget>

#include <utility>

namespace {

// A box raised this soon after the last one was answered follows it in a row.
constexpr int InARowMs = 3000;
constexpr int BoxesInARow = 3;

// The engine asks whether to leave a page that wants to keep the player through a confirm box
// in its own words.
bool isLeaveQuestion(const QString &message)
{
    return message
           == QCoreApplication::translate("QWebEnginePage",
                                          "Are you sure you want to leave this page? Changes "
                                          "that you made may not be saved.");
}

} // namespace

PageDialogs::PageDialogs(QWidget *pageView) : QObject(pageView), m_pageView(pageView)
{
}

void PageDialogs::alert(const QUrl &origin, const QString &message)
{
    if (answeredAlone())
        return;
    ask(messageBox(QMessageBox::NoIcon, origin, message, QMessageBox::Ok));
}

bool PageDialogs::confirm(const QUrl &origin, const QString &message)
{
    // Unasked, a page is left but nothing else is agreed to.
    if (answeredAlone())
        return isLeaveQuestion(message);
    return ask(messageBox(QMessageBox::Question, origin, message,
                          QMessageBox::Ok | QMessageBox::Cancel));
}

bool PageDialogs::prompt(const QUrl &origin, const QString &message, const QString &defaultText,
                         QString *answer)
{
    if (answeredAlone())
        return false;
    auto *box = new QInputDialog(m_pageView->window());
    box->setWindowTitle(asker(origin));
    // Shown as the page wrote it: no markup of the page's reaches the label.
    // Wrapped, as a message box's text is: a page's long line would take the box, and its
    // buttons, past the screen's edge.
    box->setLabelText(Qt::convertFromPlainText(message, Qt::WhiteSpaceNormal));
    box->findChild<QLabel *>()->setWordWrap(true);
    box->setTextValue(defaultText);
    if (!ask(box))
        return false;
    *answer = box->textValue();
    return true;
}

void PageDialogs::tell(const QString &text)
{
    if (!m_notice) {
        m_notice = new QMessageBox(QMessageBox::Information, QString::fromUtf8(Site::Name),
                                   QString(), QMessageBox::Ok, m_pageView->window());
        m_notice->setTextFormat(Qt::PlainText);
        m_notice->setWindowModality(Qt::NonModal);
        m_notice->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_notice->setText(text);
    m_notice->show();
}

void PageDialogs::newPage()
{
    m_inARow = 0;
    m_sinceLastBox.invalidate();
}

bool PageDialogs::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close && !m_boxes.isEmpty()) {
        // The boxes answer Cancel; the window, and the page with it, may go only once the
        // page's calls have returned.
        auto *window = static_cast<QWidget *>(watched);
        if (window->testAttribute(Qt::WA_DeleteOnClose)) {
            window->setAttribute(Qt::WA_DeleteOnClose, false);
            m_closeAfterwards = true;
        }
        for (const QPointer<QDialog> &box : std::as_const(m_boxes)) {
            if (box)
                box->reject();
        }
    }
    return QObject::eventFilter(watched, event);
}

bool PageDialogs::ask(QDialog *box)
{
    emit asking();
    const QPointer<QWidget> window = m_pageView->window();
    // Not modal: that would stop the window's close box. The window's contents wait instead.
    box->setWindowModality(Qt::NonModal);
    QList<QPointer<QWidget>> waiting;
    for (QWidget *child : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow() && child->isEnabled()) {
            child->setEnabled(false);
            waiting << child;
        }
    }
    // The window closes from its box too, as from the window itself.
    connect(new QShortcut(QKeySequence::Close, box), &QShortcut::activated, window,
            &QWidget::close);
    if (m_boxes.isEmpty())
        window->installEventFilter(this);
    m_boxes << box;

    QEventLoop loop;
    connect(box, &QDialog::finished, &loop, &QEventLoop::quit);
    box->show();
    loop.exec();

    m_boxes.removeLast();
    const bool accepted = box->result() == QDialog::Accepted;
    box->deleteLater();
    for (const QPointer<QWidget> &child : std::as_const(waiting)) {
        if (child)
            child->setEnabled(true);
    }
    m_sinceLastBox.start();
    if (m_boxes.isEmpty() && window) {
        window->removeEventFilter(this);
        if (std::exchange(m_closeAfterwards, false)) {
            if (window->isVisible())
                window->setAttribute(Qt::WA_DeleteOnClose);
            else
                window->deleteLater();
        }
    }
    return accepted;
}

bool PageDialogs::answeredAlone()
{
    // Standing inside one of the game's own waits, a box's loop would hold the game until the
    // player answered it.
    if (qApp->property(QtRuntime::GameWaiting).toBool())
        return true;
    const bool follows = m_sinceLastBox.isValid() && m_sinceLastBox.elapsed() < InARowMs;
    if (m_inARow > BoxesInARow)
        return true;
    m_inARow = follows ? m_inARow + 1 : 1;
    return m_inARow > BoxesInARow;
}

QMessageBox *PageDialogs::messageBox(QMessageBox::Icon icon, const QUrl &origin,
                                     const QString &message, QMessageBox::StandardButtons buttons)
{
    auto *box = new QMessageBox(icon, asker(origin), message, buttons, m_pageView->window());
    box->setTextFormat(Qt::PlainText);
    // Wide enough for its title, which names the page's site.
    box->setStyleSheet(QStringLiteral("QLabel#qt_msgbox_label { min-width: 16em; }"));
    return box;
}

QString PageDialogs::asker(const QUrl &origin) const
{
    return origin.host().isEmpty() ? QStringLiteral("The page says")
                                   : QStringLiteral("%1 says").arg(origin.host());
}
