// An SMS provider of our own on 127.0.0.1 for tests: records each request and answers as the
// test says.
#pragma once

#include <QHash>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <functional>

namespace testing_support {

// Runs in the test's own event loop, so requests arrive and answers leave only while that loop
// turns. Each connection's bytes are gathered until a whole request is there; it is then recorded
// in `requests` and answered as `answer` decides, which a test may replace before sending.
class FakeProvider : public QObject {
public:
    enum class Answer { Ok, Error500, Silent, Drop, Refused30 };  // Refused30: HTTP 200 with NetGSM's code 30
    struct Request {
        QByteArray path, contentType, body;
    };

    FakeProvider()
    {
        // Port 0 lets the system pick a free port; url() reads the chosen one back, so test
        // programs running side by side do not collide.
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection())
                connect(s, &QTcpSocket::readyRead, this, [this, s] { readFrom(s); });
        });
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort())); }

    // By the destination number's last two digits, so that a request the client repeats gets the
    // same answer.
    std::function<Answer(int number)> answer = [](int) { return Answer::Ok; };
    QList<Request> requests;

private:
    void readFrom(QTcpSocket *s)
    {
        // readyRead may deliver any part of a request, so the bytes are kept per socket and parsed
        // again from the start on each call.
        QByteArray &buffer = m_buffers[s];
        buffer += s->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = buffer.left(end);
        qsizetype length = 0;
        QByteArray type;
        for (const QByteArray &line : head.split('\n')) {
            const QByteArray l = line.trimmed();
            if (l.toLower().startsWith("content-length:"))
                length = l.mid(15).trimmed().toLongLong();
            if (l.toLower().startsWith("content-type:"))
                type = l.mid(13).trimmed();
        }
        // The 4 is the blank line's CR LF CR LF. Until the announced body length has arrived, the
        // method returns and waits for more.
        if (buffer.size() < end + 4 + length)
            return;
        const QByteArray path = head.split(' ').value(1);
        // Recorded before the answer is chosen, so Silent and Drop leave a request to count as
        // well.
        requests << Request{path, type, buffer.mid(end + 4, length)};
        buffer.clear();
        const QByteArray doc = QByteArray::fromPercentEncoding(requests.last().body);
        // A missing tag gives -1, so max() finds whichever of the two is present. A number ending
        // in 33 before its closing tag calls answer(33); with no tag it is answer(-1).
        const qsizetype close = std::max(doc.indexOf("</no>"), doc.indexOf("</Number>"));
        switch (answer(close > 2 ? doc.mid(close - 2, 2).toInt() : -1)) {
        case Answer::Ok:
            s->write("HTTP/1.1 200 OK\r\nContent-Length: 6\r\nConnection: close\r\n\r\n00 123");
            s->disconnectFromHost();
            break;
        case Answer::Refused30:
            s->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\n30");
            s->disconnectFromHost();
            break;
        case Answer::Error500:
            s->write("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            s->disconnectFromHost();
            break;
        // Nothing is written and the socket stays open, which leaves the client to its own
        // timeout.
        case Answer::Silent:
            break;
        case Answer::Drop:
            s->abort();
            break;
        }
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

}  // namespace testing_support
