#pragma once

#include <QHash>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

// Serves small pages titled "Page <path>" on 127.0.0.1, or what a test has set for a path, so
// that no test needs the internet.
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

    // Serves this body at the path, with these header lines ("Name: value\r\n" each) added.
    void serve(const QString &path, const QByteArray &body, const QByteArray &headers = {})
    {
        m_served.insert(path.toLatin1(), {body, headers, false});
    }

    // Sends this body at the path but never ends it, as a server that stalls.
    void stall(const QString &path, const QByteArray &body)
    {
        m_served.insert(path.toLatin1(), {body, {}, true});
    }

private:
    struct Reply
    {
        QByteArray body;
        QByteArray headers;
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
        const Reply reply = m_served.value(
            path, {"<html><head><title>" + title(QString::fromLatin1(path)).toLatin1()
                       + "</title></head><body>" + path + "</body></html>",
                   {}, false});
        if (reply.unfinished) {
            socket->write("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n" + reply.body);
            return;
        }
        socket->write("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: "
                      + QByteArray::number(reply.body.size()) + "\r\n" + reply.headers
                      + "Connection: close\r\n\r\n" + reply.body);
        socket->disconnectFromHost();
    }

    QHash<QByteArray, Reply> m_served;
};
