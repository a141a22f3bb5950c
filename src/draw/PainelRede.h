#pragma once

#include "draw/EstadoSalao.h"

#include <QByteArray>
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
// answer while the server goes on. It listens only between liga() and desliga().
class PainelRede : public QObject
{
    Q_OBJECT
public:
    struct Limites {
        int conexoes = 1000;         // open connections at once (pages included)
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

    // Pages connected to the live channel, and all open connections.
    int paginas() const { return int(m_paginas.size()); }
    int conexoes() const { return m_conexoes; }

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
};

} // namespace draw
