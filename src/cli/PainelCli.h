#pragma once

#include "draw/EstadoSalao.h"

#include "cli/Verbs.h"

#include <QHostAddress>
#include <QString>
#include <memory>

namespace draw
{
class PainelRede;
class PublicadorRelay;
class Sorteio;
} // namespace draw

namespace cli
{

// "--painel ENDERECO:PORTA [--espera S]" of the draw verb: the phone board served during the
// command's draw and for S seconds after its last ball, so the board can be tried without
// windows. "--relay URL --segredo S": each state of the board published to a relay as well (the
// program's "Publicar o painel num servidor"); whether the relay is reached goes to standard
// error as it changes, and the draw never waits for it (only its end waits a few seconds for
// the last state to be taken).
class PainelCli
{
public:
    PainelCli();
    ~PainelCli();

    // Reads the options; false when they are wrong (the message is written, the status is 2).
    bool le(Context& ctx);
    bool ativo() const { return m_ativo || m_relay; }
    // Starts listening (after the folder is prepared); false when it cannot (told, status 1).
    bool liga(Context& ctx);
    // The draw as it is now, for the pages.
    void publica(const draw::Sorteio& s);
    // Serves on for the seconds asked, then stops; false when the relay did not take the last
    // state (told).
    bool espera(Context& ctx);

private:
    static constexpr int EsperaRelayMs = 5000;
    bool m_ativo = false;
    QHostAddress m_endereco;
    quint16 m_porta = 0;
    int m_espera = 0;
    draw::EstadoSalao m_estado; // the picture last published, for the feed of announcements
    QString m_titulo;
    std::unique_ptr<draw::PainelRede> m_painel;
    std::unique_ptr<draw::PublicadorRelay> m_relay;
};

} // namespace cli
