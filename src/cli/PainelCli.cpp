/*
 * Implements the panel options of the draw verb. le() reads --relay/--segredo and
 * --painel/--espera, liga() then reads the event title and opens the listening panel, publica() is
 * called after each change of the draw, and espera() ends it, so the calls go in that order.
 * m_estado is shared by both outputs: each publication builds the next state from the previous one
 * and the current draw, and that same state goes to the local panel and, as JSON, to the relay.
 */
#include "cli/PainelCli.h"

#include "app/Messages.h"
#include "app/Services.h"
#include "cards/CardTable.h"
#include "draw/EstadoSalao.h"
#include "draw/PainelRede.h"
#include "draw/PublicadorRelay.h"
#include "draw/Sorteio.h"

namespace cli
{

PainelCli::PainelCli() = default;
PainelCli::~PainelCli() = default;

bool PainelCli::le(Context& ctx)
{
    // Either option alone triggers the check that both carry values, so a lone --relay or
    // --segredo is a usage error.
    if (ctx.args.contains(QStringLiteral("--relay")) || ctx.args.contains(QStringLiteral("--segredo"))) {
        const QString url = optionValue(ctx.args, QStringLiteral("--relay"));
        const QString segredo = optionValue(ctx.args, QStringLiteral("--segredo"));
        if (url.isEmpty() || segredo.isEmpty()) {
            ctx.err << "Use --relay http://ENDERECO:PORTA com --segredo SEGREDO (o do servidor do painel).\n";
            return false;
        }
        m_relay = std::make_unique<draw::PublicadorRelay>();
        QString erro;
        if (!m_relay->define(url, segredo, &erro)) {
            ctx.err << erro << "\n";
            return false;
        }
        QTextStream* err = &ctx.err;
        // The lambda captures the stream pointer and a copy of the URL, and the connection's
        // context object is the relay itself, so the handler goes away with the relay.
        const QString base = url;
        QObject::connect(m_relay.get(), &draw::PublicadorRelay::situacaoMudou, m_relay.get(),
                         [err, base](bool alcancado, const QString& texto) {
                             if (alcancado)
                                 *err << "Servidor do painel alcançado: " << base << "\n";
                             else
                                 *err << "Servidor do painel não alcançado (" << base << "): " << texto
                                      << "; o estado mais novo será enviado de novo.\n";
                             err->flush();
                         });
    }
    const int i = ctx.args.indexOf(QStringLiteral("--painel"));
    if (i < 0) return true;
    m_ativo = true;
    // A missing value after --painel gives an empty string, which fails the checks below.
    const QString valor = ctx.args.value(i + 1);
    // ENDERECO:PORTA; the address may be an IPv6 one in brackets ("[::1]:8080").
    const int dois = int(valor.lastIndexOf(QLatin1Char(':')));
    QString endereco = valor.left(dois);
    if (endereco.startsWith(QLatin1Char('[')) && endereco.endsWith(QLatin1Char(']')))
        endereco = endereco.mid(1, endereco.size() - 2);
    int porta = 0;
    // dois <= 0 rejects both a missing colon and an empty address; the port must lie in 1 to
    // 65535.
    if (dois <= 0 || !m_endereco.setAddress(endereco) || !app::parseInteger(valor.mid(dois + 1), &porta) ||
        porta < 1 || porta > 65535) {
        ctx.err << "Endereço do painel inválido: " << valor
                << " (use ENDERECO:PORTA, por exemplo 0.0.0.0:8080)\n";
        return false;
    }
    m_porta = quint16(porta);
    if (ctx.args.contains(QStringLiteral("--espera"))) {
        const QString s = optionValue(ctx.args, QStringLiteral("--espera"));
        // --espera is whole seconds, zero or more; espera() multiplies it by 1000, and without the
        // option it stays 0.
        if (!app::parseInteger(s, &m_espera) || m_espera < 0) {
            ctx.err << app::invalidIntegerMessage(s) << "\n";
            return false;
        }
    }
    return true;
}

bool PainelCli::liga(Context& ctx)
{
    // A relay needs the title for its publications even when no local panel is served.
    if (m_relay) m_titulo = draw::tituloDoEvento(ctx.folder);
    if (!m_ativo) return true;
    m_titulo = draw::tituloDoEvento(ctx.folder);
    m_painel = std::make_unique<draw::PainelRede>(ctx.session.cards());
    QString erro;
    if (!m_painel->liga(m_endereco, m_porta, &erro)) {
        ctx.err << "Não foi possível abrir o painel na rede na porta " << m_porta << ": " << erro << "\n";
        return false;
    }
    ctx.err << "Painel na rede: " << m_painel->endereco() << "\n";
    ctx.err.flush();
    return true;
}

void PainelCli::publica(const draw::Sorteio& s)
{
    if (!m_painel && !m_relay) return;
    // seguinte combines the state last published with the draw's current picture, so each
    // publication builds on the one before it.
    m_estado = draw::seguinte(m_estado, draw::estadoSalao(s, m_titulo));
    if (m_painel) m_painel->publica(m_estado);
    if (m_relay) m_relay->publica(draw::estadoJson(m_estado));
    app::Aguarda(0); // the pages hear of it now
}

bool PainelCli::espera(Context& ctx)
{
    // The relay gets a few seconds to take the last state; one that never took it is a lost
    // publication, told and ending the command with status 1.
    bool entregue = true;
    // The relay is checked first and given EsperaRelayMs (5000 ms), so its wait comes before the
    // panel's own wait.
    if (m_relay && !m_relay->aguardaEntrega(EsperaRelayMs)) {
        ctx.err << "O último estado do painel não chegou ao servidor (" << m_relay->destino().toString()
                << "): "
                << (m_relay->situacao().isEmpty() ? QStringLiteral("sem resposta") : m_relay->situacao())
                << ".\n";
        entregue = false;
    }
    if (!m_painel) return entregue;
    // The panel keeps serving for m_espera seconds after the last ball, then is shut down.
    app::Aguarda(m_espera * 1000);
    m_painel->desliga();
    return entregue;
}

} // namespace cli
