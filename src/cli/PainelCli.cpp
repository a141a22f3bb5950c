#include "cli/PainelCli.h"

#include "app/Messages.h"
#include "app/Services.h"
#include "cards/CardTable.h"
#include "draw/EstadoSalao.h"
#include "draw/PainelRede.h"
#include "draw/Sorteio.h"

namespace cli
{

PainelCli::PainelCli() = default;
PainelCli::~PainelCli() = default;

bool PainelCli::le(Context& ctx)
{
    const int i = ctx.args.indexOf(QStringLiteral("--painel"));
    if (i < 0) return true;
    m_ativo = true;
    const QString valor = ctx.args.value(i + 1);
    // ENDERECO:PORTA; the address may be an IPv6 one in brackets ("[::1]:8080").
    const int dois = int(valor.lastIndexOf(QLatin1Char(':')));
    QString endereco = valor.left(dois);
    if (endereco.startsWith(QLatin1Char('[')) && endereco.endsWith(QLatin1Char(']')))
        endereco = endereco.mid(1, endereco.size() - 2);
    int porta = 0;
    if (dois <= 0 || !m_endereco.setAddress(endereco) || !app::parseInteger(valor.mid(dois + 1), &porta) ||
        porta < 1 || porta > 65535) {
        ctx.err << "Endereço do painel inválido: " << valor
                << " (use ENDERECO:PORTA, por exemplo 0.0.0.0:8080)\n";
        return false;
    }
    m_porta = quint16(porta);
    if (ctx.args.contains(QStringLiteral("--espera"))) {
        const QString s = optionValue(ctx.args, QStringLiteral("--espera"));
        if (!app::parseInteger(s, &m_espera) || m_espera < 0) {
            ctx.err << app::invalidIntegerMessage(s) << "\n";
            return false;
        }
    }
    return true;
}

bool PainelCli::liga(Context& ctx)
{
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
    if (!m_painel) return;
    m_painel->publica(draw::estadoSalao(s, m_titulo));
    app::Aguarda(0); // the pages hear of it now
}

void PainelCli::espera()
{
    if (!m_painel) return;
    app::Aguarda(m_espera * 1000);
    m_painel->desliga();
}

} // namespace cli
