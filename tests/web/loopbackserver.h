#pragma once

#include <QHash>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

// Serves small pages titled "Page <path>" on 127.0.0.1, so that no test needs the internet. A
// test may serve pages of its own at given paths.
class LoopbackServer : public QTcpServer
{
public:
    LoopbackServer()
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
            }
        });
    }

    QString url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(serverPort()).arg(path);
    }

    static QString title(const QString &path) { return QStringLiteral("Page ") + path; }

    // The page at the path is this html. Unfinished, it is sent but never ends, as from a
    // server that stalls.
    void serve(const QString &path, const QByteArray &html, bool unfinished = false)
    {
        m_pages.insert(path.toLatin1(), {html, unfinished});
    }

private:
    struct Page
    {
        QByteArray html;
        bool unfinished = false;
    };

    void answer(QTcpSocket *socket) const
    {
        // Answer once the whole request head is in.
        QByteArray request = socket->property("request").toByteArray() + socket->readAll();
        socket->setProperty("request", request);
        if (!request.contains("\r\n\r\n") || socket->property("answered").toBool())
            return;
        socket->setProperty("answered", true);
        const QByteArray path = request.split(' ').value(1).mid(1);
        const Page page = m_pages.value(
            path, {"<html><head><title>" + title(QString::fromLatin1(path)).toLatin1()
                       + "</title></head><body>" + path + "</body></html>"});
        if (page.unfinished) {
            socket->write("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n" + page.html);
            return;
        }
        socket->write("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: "
                      + QByteArray::number(page.html.size()) + "\r\nConnection: close\r\n\r\n"
                      + page.html);
        socket->disconnectFromHost();
    }

    QHash<QByteArray, Page> m_pages;
};
