#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>

class QDialog;
class QUrl;
class QWidget;

// The boxes a page raises (alert, confirm, prompt and the engine's question whether to leave
// it) and the notices the window gives about a page. The page's script waits for each answer,
// so a box stands in an event loop of its own; it holds only the contents of the page's
// window, and the game goes on behind it. Closing the window answers the box with Cancel. A
// page that asks again and again is answered without asking after a few boxes in a row, until
// another page loads; so is a page that asks while the game waits in a loop of its own.
class PageDialogs : public QObject
{
    Q_OBJECT
public:
    // Boxes stand over the window of the widget that shows the page.
    explicit PageDialogs(QWidget *pageView);

    void alert(const QUrl &origin, const QString &message);
    bool confirm(const QUrl &origin, const QString &message);
    bool prompt(const QUrl &origin, const QString &message, const QString &defaultText,
                QString *answer);
    // Tells the player something without waiting: one notice at a time, the latest one shown.
    void tell(const QString &text);

    // Another page is loading: it may ask again.
    void newPage();

signals:
    // A box is about to stand: the page is alive, and waits for the player.
    void asking();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool ask(QDialog *box);
    bool answeredAlone();
    QMessageBox *messageBox(QMessageBox::Icon icon, const QUrl &origin, const QString &message,
                            QMessageBox::StandardButtons buttons);
    QString asker(const QUrl &origin) const;

    QWidget *m_pageView;
    QList<QPointer<QDialog>> m_boxes; // standing, innermost last
    QPointer<QMessageBox> m_notice;
    bool m_closeAfterwards = false; // the window was closed under a box
    int m_inARow = 0;
    QElapsedTimer m_sinceLastBox;
};
