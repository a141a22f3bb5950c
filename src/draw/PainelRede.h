#pragma once

#include "draw/EstadoSalao.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <memory>

class QTimer;
class QWebSocket;

namespace cards
{
class CardTable;
}

namespace draw
{

// "Painel na rede": the live board served to the players' phones and TVs on the hall's own
// network. It serves only GET: the page with its script and style (from the program's
// resources), GET /estado (the whole picture as JSON), GET /cartela/N (one card with its drawn
// numbers) and the live channel /ao-vivo (a WebSocket that receives the whole picture at once
// and again on every change). It never changes the draw and never reads a file. Requests are
// checked before they are read: a request line, a header block, the connections, the requests
// per connection and the messages per page are bounded, and whatever breaks a rule gets a 4xx
// (or 503) answer while the server goes on. It listens only between liga() and desliga().
//
// Page loads and JSON requests on one side and live pages on the other have limits of their own,
// so a full hall of live pages never stops the next phone from loading the page; and each has a
// limit per address (an IPv6 network of 64 bits counts as one address), so that one machine can
// never take the room of the others.
class PainelRede : public QObject
{
    Q_OBJECT
public:
    struct Limites {
        // Connections for the page, its script and style, /estado and /cartela/N: short ones. A
        // phone loading the page opens at most 6 at once (a browser's own limit per server).
        int conexoes = 512;           // at once, from everyone
        int conexoesPorEndereco = 16; // from one address: a phone, with room for a reload
        // Live pages: one per open board. 2000 keep a ball under about 100 ms on a hall's PC;
        // a bigger crowd is for the relay.
        int paginas = 2000;
        int paginasPorEndereco = 8;  // a phone or TV with a few tabs, while an old one closes
        int linha = 2048;            // bytes of a request line
        int cabecalho = 8192;        // bytes of a request line and its headers
        int pedidosPorConexao = 200; // requests on one kept-alive connection
        int mensagensPorPagina = 16; // messages a page may send on the live channel
        int prazoMs = 15000;         // a request must arrive whole within this time
        int pingMs = 30000;          // pages are pinged this often; one that did not answer goes
    };

    explicit PainelRede(const cards::CardTable& table, QObject* parent = nullptr);
    ~PainelRede() override;

    void defineLimites(const Limites& l) { m_limites = l; }
    const Limites& limites() const { return m_limites; }

    // Starts listening on the address and port (0: any free port); false with the reason in
    // *erro (a port in use, say).
    bool liga(const QHostAddress& endereco, quint16 porta, QString* erro = nullptr);
    // Stops listening and closes every connection.
    void desliga();
    bool ligado() const;
    quint16 porta() const;

    // The picture to serve; every open page receives it when it changed.
    void publica(const EstadoSalao& e);
    const EstadoSalao& estado() const { return m_estado; }

    // Pages connected to the live channel, and the other open connections (page loads and
    // JSON requests).
    int paginas() const { return int(m_paginas.size()); }
    int conexoes() const { return m_conexoes; }
    // The same, of one address.
    int conexoesDe(const QHostAddress& a) const { return m_porEndereco.value(chave(a)).conexoes; }
    int paginasDe(const QHostAddress& a) const { return m_porEndereco.value(chave(a)).paginas; }

    // The address a phone on the hall's network types: "http://192.168.0.10:8080/" (the first
    // address of this machine on a local network; the loopback address when there is none, or
    // the address listened on when it is a particular one).
    QString endereco() const;
    static QHostAddress enderecoNaRede();

signals:
    // A page connected to or left the live channel.
    void paginasMudaram(int paginas);

private:
    class Servidor;
    class Portao;
    class Vigia;
    friend class Servidor;
    friend class Portao;
    friend class Vigia;

    struct Conta {
        int conexoes = 0;
        int paginas = 0;
    };
    // One address's key: the 4 bytes of an IPv4 address, the first 8 of an IPv6 one.
    static QByteArray chave(const QHostAddress& a);
    Conta& conta(const QByteArray& k) { return m_porEndereco[k]; }
    void solta(const QByteArray& k);

    void novaPagina();
    void paginaSaiu(QWebSocket* ws);
    void pinga();

    const cards::CardTable& m_table;
    Limites m_limites;
    EstadoSalao m_estado;
    QByteArray m_json;
    std::unique_ptr<Servidor> m_servidor;
    QHostAddress m_endereco;
    QList<QWebSocket*> m_paginas;
    QSet<QWebSocket*> m_calados; // pinged and not answered yet
    QTimer* m_ping = nullptr;
    int m_conexoes = 0;
    int m_vivas = 0;     // connections handed to the live channel and not closed yet
    int m_recusando = 0; // refused connections still being answered
    QHash<QByteArray, Conta> m_porEndereco;
};

} // namespace draw
