#pragma once

// The draw's working files: "Pedras.cds" (the balls of the draw in progress, kept for a restart),
// "Sorteio.cds" (the options record: pattern fields, letters, balls), the winners list
// ("ganhadoras.cds"), the tables each pass rebuilds ("sorteadas.cds", "parcial.cds", "Menos.cds")
// and the prizes of a draw by rounds ("pas.cds"). Each change is one transaction and every write
// is checked: a failure is kept as a message for the operator (file name and reason) until the
// caller takes them with entregaAvisos(), and houveFalha() stays true. Without a folder nothing is
// written (tests, benchmarks).
//
// The changes of the draw itself reach the files through a few calls only: a ball drawn
// (registraPedra), a ball taken back (retiraPedra), the winners noted (gravaGanhadores and the
// tie-break calls) and the end of the draw (encerra). The draw's event record
// (RegistroSorteio) is its write-ahead log: each event's line is written and synced before the
// working files change with it and before the screen shows it. Only the record (and the seed
// that waits beside it) costs a disk sync a ball; "Pedras.cds" and the files the draw works
// out again from its balls are written without waiting for the disk.

#include "app/Outcome.h"
#include "draw/Ganhadores.h"
#include "draw/RegistroSorteio.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace store
{
class WorkFile;
}

namespace cards
{
class CardTable;
}

namespace draw
{

class Avaliacao;
struct Cartela;
struct Opcoes;

// A file of the folder by its name, without regard to letter case (the plain path when none).
QString arquivoNaPasta(const QString& folder, const QString& name);

class ArquivosSorteio
{
public:
    ArquivosSorteio();
    ~ArquivosSorteio();
    ArquivosSorteio(const ArquivosSorteio&) = delete;
    ArquivosSorteio& operator=(const ArquivosSorteio&) = delete;

    // The program folder; another folder closes every file.
    void defineFolder(const QString& folder);
    const QString& folder() const { return m_folder; }
    // A file of the folder by its name (letter case ignored).
    QString caminho(const QString& name) const { return arquivoNaPasta(m_folder, name); }

    // The competing cards: "Validadas.cds" of the folder in card-number order, each card's
    // numbers taken from the card table. Cards whose slot holds no 24 balls are left out.
    std::vector<Cartela> leConcorrentes(const cards::CardTable& table) const;

    // ---- Messages ------------------------------------------------------------------------
    // The messages gathered since the last call, oldest first; not ok when a write failed.
    app::Outcome entregaAvisos();
    // A write failed since the files were made.
    bool houveFalha() const { return m_houveFalha; }

    // ---- "Sorteio.cds" -------------------------------------------------------------------
    // The pattern fields of the options.
    void gravaOpcoes(const Opcoes& o);
    // A draw starts: the letters, and no ball drawn.
    void iniciaRegistro(const QStringList& letras);
    // Ball b's flag, and the last-ball text when given.
    void gravaPedraNoRegistro(int b, bool on, const std::optional<QString>& ultima = std::nullopt);

    // ---- "Pedras.cds" --------------------------------------------------------------------
    // The balls left by the last draw, in their order, for a draw that starts. A file that does
    // not read whole is moved aside (told) and the draw starts without it. alcancavel is false
    // when there is no folder or the file could not be reached.
    std::vector<int> pedrasAnteriores(bool* alcancavel);
    // The balls of the last draw are not taken up: the record says so, then the file goes.
    void descartaPedras(const std::vector<int>& pedras);
    // Opens (or makes) the file for the balls to come; false when it cannot (told).
    bool abrePedras();
    // A ball drawn: recorded (the events antes that led to it, then the ball and how it came in,
    // como), then committed to "Pedras.cds", before the board shows it; false when it is not both
    // recorded and stored (told), and then neither the record nor the file holds it.
    bool registraPedra(int b, const QString& como, const QStringList& antes = {});
    // A ball taken back: the record says so, then its first row goes; when the row cannot go the
    // line is taken back out of the record (false, told). Without a record no ball moves.
    bool retiraPedra(int b, const QStringList& antes = {});

    // ---- Winners and the pass's tables ---------------------------------------------------
    // A draw starts: an empty "ganhadoras.cds" (and "pas.cds" for a draw by rounds).
    void novaListaGanhadores();
    void gravaPas(const std::vector<int>& premios);
    // Rows were taken out of the list: the next write puts the list whole.
    void ganhadoresMudaram() { m_ganhadoresRefazer = true; }
    // The rows of the list not yet written (or all of it after a change), in one transaction.
    bool gravaGanhadores(const std::vector<Ganhador>& lista);
    // The tie-break values of the rows of (numero, tipo), of which the last is at index maior.
    bool gravaDesempate(const std::vector<Ganhador>& lista, int maior, int numero, const QString& tipo,
                        std::optional<int> pedra, std::optional<int> pedraDec);
    // The winners list, then each table the pass rebuilt since its last write. "parcial.cds"
    // only when todas is set or the partial report ran (see Sorteio::gravaTabelas).
    bool gravaTabelas(const Avaliacao& a, const std::vector<Ganhador>& lista, bool todas,
                      const std::function<void(qint64, qint64)>& progresso);
    qint64 parcialPendente(const Avaliacao& a) const;

    // ---- The event record ----------------------------------------------------------------
    // A draw starts: a new record whose first event is inicio; an electronic draw first fixes its
    // seed and records the commitment. False when the record cannot be written (told).
    bool iniciaEventos(const QString& inicio, bool eletronico);
    // One event of the draw; false when not written (told). Nothing without a record.
    bool anotaEvento(const QString& texto);
    // Events of one moment, written together or not at all.
    bool anotaEventos(const QStringList& textos);
    // The end of the record: the seed revealed (electronic draw), the end, the last hash.
    void fechaEventos();
    const QString& hashFinal() const { return m_hashFinal; }
    // Where the open record stands: its file, the events written and the last one's hash.
    QString arquivoEventos() const { return m_eventos.caminho(); }
    int eventosGravados() const { return m_eventos.eventos(); }
    const QString& ultimoHash() const { return m_eventos.ultimoHash(); }
    // The record that was the folder's newest when this draw's began (empty when none).
    const QString& registroAnterior() const { return m_registroAnterior; }
    // The electronic draw's generator (not active outside an electronic draw with a record).
    GeradorJusto& gerador() { return m_gerador; }
    const GeradorJusto& gerador() const { return m_gerador; }

    // ---- A draw cut short (RecuperaSorteio.h) ---------------------------------------------
    // Closes the folder's newest record when it has no closing line, with "Pedras.cds" made to
    // agree with it; the messages go to entregaAvisos(). False when a write failed.
    bool recuperaInterrompido();

    // ---- The end of a draw ---------------------------------------------------------------
    // After the last write of the tables: "Pedras.cds" is kept for the next draw, the near-full
    // table goes and the options record is made again.
    void encerra();

private:
    void avisa(const QString& texto, const QString& titulo, app::Icon icone, bool falha);
    void desfazEvento();
    bool semRegistro();
    bool gravaParcial(const Avaliacao& a, const std::function<void(qint64, qint64)>& progresso);
    void falhaGravacao(const QString& path, const QString& reason);
    bool apaga(const QString& path);
    store::WorkFile* registro();
    void recriaRegistro(const QStringList& letras);
    void gravaNoRegistro(const QVariantMap& values);
    void fechaArquivosDoPasso();

    QString m_folder;
    RegistroSorteio m_eventos;
    GeradorJusto m_gerador;
    QSet<QString> m_ganhadoresAnotados; // "card/type" of the winners in the record
    QString m_registroAnterior;         // the newest record of the folder when this one began
    QString m_hashFinal;
    app::Outcome m_avisos;
    bool m_houveFalha = false;
    QStringList m_letras{QStringLiteral("B"), QStringLiteral("I"), QStringLiteral("N"), QStringLiteral("G"),
                         QStringLiteral("O")};

    // "ganhadoras.cds" holds the first m_ganhadoresGravados rows of the list, in order, unless a
    // row was removed or changed since (then it is written again whole).
    std::size_t m_ganhadoresGravados = 0;
    bool m_ganhadoresRefazer = false;
    // The evaluation's table generations last written.
    std::uint64_t m_tabelasGravadas = 0;
    std::uint64_t m_parGravado = 0;
    std::uint64_t m_menosGravado = 0;

    std::unique_ptr<store::WorkFile> m_pedras;        // "Pedras.cds"
    std::unique_ptr<store::WorkFile> m_registro;      // "Sorteio.cds"
    std::unique_ptr<store::WorkFile> m_arqGanhadoras; // "ganhadoras.cds"
    std::unique_ptr<store::WorkFile> m_arqSorteadas;  // "sorteadas.cds"
    std::unique_ptr<store::WorkFile> m_arqMenos;      // "Menos.cds"
    std::vector<QVariantList> m_sorteadasGravadas;    // the rows on disk of the files above
    std::vector<QVariantList> m_menosGravadas;
};

} // namespace draw
