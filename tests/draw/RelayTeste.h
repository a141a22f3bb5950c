#pragma once

#include "draw/HttpCliente.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <csignal>

// scripts/relay.sh started for a test: nginx with its nchan module on a free loopback port, in
// a folder of its own, stopped (with its nginx) when the object goes.
namespace salao_teste
{

inline QString fonte()
{
    return QDir::cleanPath(QStringLiteral(TOMBOLARIA_FIXTURES "/../.."));
}

inline quint16 portaLivre()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

// Why the relay cannot start on this machine (nginx or its nchan module missing), or "".
inline QString semNginx()
{
    if (QStandardPaths::findExecutable(QStringLiteral("nginx"),
                                       {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")})
            .isEmpty())
        return QStringLiteral("nginx is not installed (scripts/setup.sh installs nginx-light)");
    if (!QFile::exists(QStringLiteral("/usr/lib/nginx/modules/ngx_nchan_module.so")) &&
        !QFile::exists(QStringLiteral("/usr/share/nginx/modules/ngx_nchan_module.so")))
        return QStringLiteral(
            "nginx's nchan module is not installed (scripts/setup.sh installs libnginx-mod-nchan)");
    return {};
}

class RelayTeste
{
public:
    // False with the reason (nginx or its module missing, a configuration refused) in *erro.
    bool inicia(const QString& segredo, QString* erro, const QStringList& mais = {})
    {
        porta = portaLivre();
        m_proc.setProcessChannelMode(QProcess::MergedChannels);
        m_proc.start(QStringLiteral("bash"),
                     QStringList{fonte() + "/scripts/relay.sh", "--porta", QString::number(porta),
                                 "--segredo", segredo, "--endereco", "127.0.0.1", "--pasta", m_pasta.path()} +
                         mais);
        const bool ok = QTest::qWaitFor(
            [&] { return m_proc.state() == QProcess::NotRunning || get(porta, "/").status == 200; }, 20000);
        if (!ok || m_proc.state() == QProcess::NotRunning) {
            *erro = QString::fromUtf8(m_proc.readAll());
            return false;
        }
        return true;
    }
    ~RelayTeste()
    {
        if (m_proc.state() == QProcess::NotRunning) return;
        m_proc.terminate();
        if (!m_proc.waitForFinished(10000)) {
            // The script did not stop its nginx: the test stops the one it started.
            QFile pid(m_pasta.filePath(QStringLiteral("nginx.pid")));
            if (pid.open(QIODevice::ReadOnly)) ::kill(pid_t(pid.readAll().trimmed().toInt()), SIGTERM);
            m_proc.kill();
            m_proc.waitForFinished(5000);
        }
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(porta); }

    // A POST of a state to the publisher, with the secret header when one is given.
    Resposta publica(const QByteArray& json, const QByteArray& segredo) const
    {
        QByteArray pedido = "POST /painel/publica HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                            "Connection: close\r\nContent-Length: " +
                            QByteArray::number(json.size()) + "\r\n";
        if (!segredo.isNull()) pedido += "X-Segredo: " + segredo + "\r\n";
        return pede(porta, pedido + "\r\n" + json);
    }

    quint16 porta = 0;

private:
    QTemporaryDir m_pasta;
    QProcess m_proc;
};

} // namespace salao_teste
