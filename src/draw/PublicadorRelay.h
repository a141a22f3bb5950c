#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace draw
{

// "Publicar o painel num servidor": hands each new state of the board (the JSON of GET /estado)
// to a relay (nginx with its nchan module, scripts/relay.sh) that fans it out to every phone.
// Publishing never holds the draw up: publica() returns at once; one POST at most is on its way,
// bounded in time; a state that comes meanwhile replaces the one waiting, and a relay that does
// not answer is tried again, with the newest state only, after a pause that grows up to a few
// seconds. Whether the relay was reached is told as it changes.
class PublicadorRelay : public QObject
{
    Q_OBJECT
public:
    // Where the relay takes the states, below its base address, and the header of the secret.
    static constexpr const char* Caminho = "/painel/publica";
    static constexpr const char* CabecalhoSegredo = "X-Segredo";

    struct Prazos {
        int envioMs = 3000;       // one POST, from its start to its answer
        int pausaMinimaMs = 500;  // the first pause after a failure
        int pausaMaximaMs = 5000; // the pause grows to this
    };

    explicit PublicadorRelay(QObject* parent = nullptr);
    ~PublicadorRelay() override;

    // The relay's base address ("http://HOST:PORTA") and the organiser's secret; false with the
    // reason in Portuguese when the address is not one.
    bool define(const QString& base, const QString& segredo, QString* erro = nullptr);
    void definePrazos(const Prazos& p) { m_prazos = p; }
    QUrl destino() const { return m_destino; }

    // The newest state of the board, to be sent as soon as the relay takes it.
    void publica(const QByteArray& json);

    // The last POST reached the relay and it took the state.
    bool alcancado() const { return m_alcancado; }
    // Every state handed over has been taken by the relay.
    bool entregue() const { return !m_pendente && !m_emCurso; }
    // "servidor alcançado", or why it was not.
    QString situacao() const { return m_situacao; }

    // Handles events until the newest state is taken or the time is up; true when it was taken.
    bool aguardaEntrega(int ms);

    // The reason of a failed POST, in Portuguese.
    static QString motivo(QNetworkReply* r);

signals:
    // The relay became reachable or stopped being so (texto: situacao()).
    void situacaoMudou(bool alcancado, const QString& texto);

private:
    void envia();
    void terminou(QNetworkReply* r);
    void muda(bool alcancado, const QString& texto);

    QNetworkAccessManager* m_rede = nullptr;
    QTimer* m_pausa = nullptr;
    QNetworkReply* m_emCurso = nullptr;
    QUrl m_destino;
    QByteArray m_segredo;
    QByteArray m_estado;     // the newest state handed over
    bool m_pendente = false; // m_estado has not been taken yet
    bool m_alcancado = false;
    QString m_situacao;
    int m_pausaMs = 0;
    Prazos m_prazos;
};

} // namespace draw
