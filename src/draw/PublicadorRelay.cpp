/*
 * Sends board states to a relay by POST, one at a time. publica keeps only the newest JSON and
 * marks it pending; envia starts a POST when none is in flight and no pause runs; terminou either
 * sends a state that arrived meanwhile or marks the state pending again and starts a pause that
 * doubles from pausaMinimaMs up to pausaMaximaMs, whose timeout calls envia. muda reports
 * reachability only when it changes, and aguardaEntrega runs the event loop until nothing is
 * pending or in flight.
 */
#include "draw/PublicadorRelay.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <algorithm>

namespace draw
{

PublicadorRelay::PublicadorRelay(QObject* parent) : QObject(parent)
{
    m_rede = new QNetworkAccessManager(this);
    m_pausa = new QTimer(this);
    m_pausa->setSingleShot(true);
    connect(m_pausa, &QTimer::timeout, this, &PublicadorRelay::envia);
}

PublicadorRelay::~PublicadorRelay()
{
    // Disconnecting before abort keeps the reply's finished signal from reaching terminou on an
    // object being destroyed.
    if (m_emCurso) {
        m_emCurso->disconnect(this);
        m_emCurso->abort();
        m_emCurso->deleteLater();
    }
}

bool PublicadorRelay::define(const QString& base, const QString& segredo, QString* erro)
{
    QUrl url(base.trimmed(), QUrl::StrictMode);
    const bool ok = url.isValid() &&
                    (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
                    !url.host().isEmpty() && (url.path().isEmpty() || url.path() == QLatin1String("/")) &&
                    !url.hasQuery() && !url.hasFragment() && url.userInfo().isEmpty();
    if (!ok) {
        if (erro)
            *erro = QStringLiteral("Endereço do servidor inválido: %1 (use http://ENDERECO:PORTA)")
                        .arg(base.trimmed());
        return false;
    }
    url.setPath(QLatin1String(Caminho));
    m_destino = url;
    m_segredo = segredo.toUtf8();
    // A new address starts unreached and its first failure waits only the minimum pause.
    m_alcancado = false;
    m_situacao.clear();
    m_pausaMs = 0;
    return true;
}

void PublicadorRelay::publica(const QByteArray& json)
{
    if (m_pendente && json == m_estado) return;
    // An unreached relay is sent the same state again.
    if (!m_pendente && !m_emCurso && json == m_estado && m_alcancado) return; // taken already
    m_estado = json;
    m_pendente = true;
    // While a POST is on its way or the pause after a failure runs, the newest state just waits.
    if (!m_emCurso && !m_pausa->isActive()) envia();
}

void PublicadorRelay::envia()
{
    // Until define succeeds, states stay pending and nothing is sent.
    if (m_emCurso || !m_pendente || !m_destino.isValid()) return;
    QNetworkRequest pedido(m_destino);
    pedido.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    pedido.setRawHeader(CabecalhoSegredo, m_segredo);
    pedido.setTransferTimeout(m_prazos.envioMs);
    // A 3xx answer is not followed and, falling outside 200..299, counts as a failure.
    pedido.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Cleared before the POST, so a publica during it sets the flag again and terminou sends that
    // newer state.
    m_pendente = false;
    m_emCurso = m_rede->post(pedido, m_estado);
    QNetworkReply* r = m_emCurso;
    connect(r, &QNetworkReply::finished, this, [this, r] { terminou(r); });
}

void PublicadorRelay::terminou(QNetworkReply* r)
{
    // Freed even when stale, before the check below.
    r->deleteLater();
    if (r != m_emCurso) return;
    m_emCurso = nullptr;
    const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool ok = r->error() == QNetworkReply::NoError && status >= 200 && status < 300;
    if (ok) {
        m_pausaMs = 0;
        muda(true, QStringLiteral("servidor alcançado"));
        envia(); // a newer state that came meanwhile
        return;
    }
    // Not taken: the state goes again after the pause, unless a newer one replaced it.
    m_pendente = true;
    muda(false, motivo(r));
    // Pauses run 500, 1000, 2000, 4000, then 5000 each time; a success resets them to the minimum.
    m_pausaMs = m_pausaMs == 0 ? m_prazos.pausaMinimaMs : std::min(m_pausaMs * 2, m_prazos.pausaMaximaMs);
    m_pausa->start(m_pausaMs);
}

void PublicadorRelay::muda(bool alcancado, const QString& texto)
{
    const bool mudou = alcancado != m_alcancado || texto != m_situacao;
    m_alcancado = alcancado;
    m_situacao = texto;
    if (mudou) emit situacaoMudou(alcancado, texto);
}

bool PublicadorRelay::aguardaEntrega(int ms)
{
    QDeadlineTimer prazo(ms);
    // Sleeps for events in slices of 1 to 50 ms, so the pause timer and reply still fire and the
    // deadline is checked often.
    while (!entregue() && !prazo.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents,
                                        int(std::clamp<qint64>(prazo.remainingTime(), 1, 50)));
    // Being delivered is not enough: the last POST must also have been taken.
    return entregue() && m_alcancado;
}

QString PublicadorRelay::motivo(QNetworkReply* r)
{
    const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // HTTP answers are checked first, since 403 and 404 also set an error code that would
    // otherwise fall to the generic text.
    if (status == 403) return QStringLiteral("o servidor não aceitou o segredo");
    if (status == 404) return QStringLiteral("o endereço não é o de um servidor do painel");
    switch (r->error()) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("o servidor recusou a conexão");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("o servidor não foi encontrado");
    case QNetworkReply::TimeoutError:
    // A transfer timeout makes Qt abort the reply with OperationCanceledError.
    case QNetworkReply::OperationCanceledError:
        return QStringLiteral("o servidor não respondeu a tempo");
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("o servidor fechou a conexão");
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
        return QStringLiteral("a rede não está disponível");
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("a conexão segura com o servidor falhou");
    default:
        break;
    }
    // Any other answer is shown by its status, such as "o servidor respondeu 500".
    if (status > 0) return QStringLiteral("o servidor respondeu %1").arg(status);
    return QStringLiteral("falha de rede");
}

} // namespace draw
