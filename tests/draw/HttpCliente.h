#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTest>

// A bare HTTP client for the board's tests: sends bytes exactly as given and reads the answer
// (status, headers, body) until it is whole or the server closes.
namespace salao_teste
{

struct Resposta {
    int status = 0;
    QByteArray cabecalho;
    QByteArray corpo;
    bool fechou = false; // the server closed the connection
};

inline Resposta leResposta(QTcpSocket& s, int prazoMs = 5000)
{
    Resposta r;
    QByteArray buf;
    qsizetype fimCabecalho = -1;
    qsizetype tamanho = -1;
    auto completa = [&] {
        buf += s.readAll();
        if (fimCabecalho < 0) {
            fimCabecalho = buf.indexOf("\r\n\r\n");
            if (fimCabecalho >= 0) {
                r.cabecalho = buf.left(fimCabecalho);
                const QList<QByteArray> l = r.cabecalho.split('\n');
                r.status = l.value(0).split(' ').value(1).toInt();
                for (const QByteArray& h : l)
                    if (h.toLower().startsWith("content-length:")) tamanho = h.mid(15).trimmed().toLongLong();
            }
        }
        if (fimCabecalho >= 0 && tamanho >= 0 && buf.size() - fimCabecalho - 4 >= tamanho) return true;
        if (s.state() != QAbstractSocket::ConnectedState) {
            buf += s.readAll();
            r.fechou = true;
            return true;
        }
        return false;
    };
    (void)QTest::qWaitFor(completa, prazoMs); // what arrived is judged below, timed out or not
    if (fimCabecalho >= 0) r.corpo = buf.mid(fimCabecalho + 4);
    return r;
}

// Sends a raw request on a new connection and reads its answer; from the loopback address
// origem when one is given (127.0.0.2, 127.0.0.3, ...: every 127.x.y.z is this machine).
inline Resposta pede(quint16 porta, const QByteArray& bruto, const QHostAddress& origem = {})
{
    QTcpSocket s;
    if (!origem.isNull()) s.bind(origem);
    s.connectToHost(QHostAddress::LocalHost, porta);
    if (!QTest::qWaitFor([&] { return s.state() == QAbstractSocket::ConnectedState; }, 5000)) return {};
    s.write(bruto);
    return leResposta(s);
}

inline Resposta get(quint16 porta, const QByteArray& caminho, const QHostAddress& origem = {})
{
    return pede(porta, "GET " + caminho + " HTTP/1.1\r\nHost: teste\r\n\r\n", origem);
}

} // namespace salao_teste
