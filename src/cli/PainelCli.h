#pragma once

#include "cli/Verbs.h"

#include <QHostAddress>
#include <QString>
#include <memory>

namespace draw
{
class PainelRede;
class Sorteio;
} // namespace draw

namespace cli
{

// "--painel ENDERECO:PORTA [--espera S]" of the draw verb: the phone board served during the
// command's draw and for S seconds after its last ball, so the board can be tried without
// windows.
class PainelCli
{
public:
    PainelCli();
    ~PainelCli();

    // Reads the options; false when they are wrong (the message is written, the status is 2).
    bool le(Context& ctx);
    bool ativo() const { return m_ativo; }
    // Starts listening (after the folder is prepared); false when it cannot (told, status 1).
    bool liga(Context& ctx);
    // The draw as it is now, for the pages.
    void publica(const draw::Sorteio& s);
    // Serves on for the seconds asked, then stops.
    void espera();

private:
    bool m_ativo = false;
    QHostAddress m_endereco;
    quint16 m_porta = 0;
    int m_espera = 0;
    QString m_titulo;
    std::unique_ptr<draw::PainelRede> m_painel;
};

} // namespace cli
