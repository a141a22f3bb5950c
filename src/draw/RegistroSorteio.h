#pragma once

// The draw's event record, "Registro-AAAAMMDD-HHMMSS.txt" in the program folder: plain UTF-8
// text, one event a line, written and flushed before the screen shows the event. A line is
//
//     time <TAB> text <TAB> hash
//
// where hash is the SHA-256 (hex) of the previous line's hash followed by "time<TAB>text" (the
// first line starts from nothing), so changing, removing or reordering a line breaks every hash
// from it on. verifica() walks such a file.
//
// The electronic draw takes its balls from GeradorJusto: a 256-bit seed fixed at the start (its
// SHA-256, the commitment, is the first event), HMAC-SHA-256 over a counter, each ball picked
// uniformly among those left; the tie-break numbers of that draw come from the same stream. The
// seed is written at the end, so anyone can recompute every ball and every tie-break number.
//
// The record is the draw's write-ahead log: each event's line is on the disk (written and
// synced) before any working file changes with it and before any screen shows it. Until the seed
// is revealed it waits, synced, in a file of its own beside the record that only the owner may
// read (arquivoSemente), so that a draw cut short (a crash, a power cut) is revealed, closed and
// checkable at the next start (RecuperaSorteio.h).

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

namespace draw
{

// The texts of the record's events the verification reads back.
namespace evento
{
inline const QString Compromisso = QStringLiteral("Compromisso SHA-256 da semente: ");
inline const QString Semente = QStringLiteral("Semente revelada: ");
inline const QString Marcada = QStringLiteral("Pedra marcada: ");
inline const QString Retirada = QStringLiteral("Pedra retirada: ");
inline const QString Devolvida = QStringLiteral("Prioridade: pedra devolvida: ");
inline const QString Trocada = QStringLiteral("Prioridade: pedra trocada: ");
inline const QString Fim = QStringLiteral("Fim do sorteio");
// The closing line a draw cut short gets at the next start: "Sorteio interrompido com N pedras".
inline const QString Interrompido = QStringLiteral("Sorteio interrompido");
// The patterns in play changed since the last line that said them (the start or this line).
inline const QString Padroes = QStringLiteral("Padrões em jogo: ");
// A draw that took up the balls of the last one names that draw's record; one that did not
// lists the balls it let go.
inline const QString Retomada = QStringLiteral("Pedras retomadas do registro ");
inline const QString Descartadas = QStringLiteral("Pedras do último sorteio descartadas: ");
inline const QString ComoEletronico = QStringLiteral("sorteio eletrônico");
inline const QString PorEletronico = QStringLiteral(" (") + ComoEletronico + QStringLiteral(")");
// The tie-break ("Sortear pedra maior"): its start, then each number as it is drawn.
inline const QString DesempateInicio = QStringLiteral("Pedra maior: ");
inline const QString DesempateNumero = QStringLiteral("Pedra maior: número ");
inline QString desempateInicio(int participantes, int pool)
{
    return DesempateInicio +
           QStringLiteral("%1 cartelas concorrendo, números de 1 a %2").arg(participantes).arg(pool);
}
inline QString desempateNumero(int n, int numero, const QString& tipo)
{
    return DesempateNumero + QStringLiteral("%1 para a cartela %2, %3").arg(n).arg(numero).arg(tipo);
}
} // namespace evento

// The short form of a record's hash that the result report and the draw screen show: its first
// 16 hex digits in capitals, in groups of four ("3F2A 91C0 5B7E 0D14"); empty for no hash.
QString codigoCurto(const QString& hash);

class GeradorJusto
{
public:
    GeradorJusto() = default;
    explicit GeradorJusto(QByteArray semente) : m_semente(std::move(semente)) {}
    bool ativo() const { return !m_semente.isEmpty(); }
    const QByteArray& semente() const { return m_semente; }
    // The seed's SHA-256, hex.
    QString compromisso() const;
    // A number uniform in 0..n-1 (n >= 1): the next 32-bit blocks of the stream, those at or
    // above the largest multiple of n refused.
    int uniforme(int n);
    // The k-th (0-based) of the balls 1..75 not drawn, by the next number of the stream.
    int proximaPedra(const bool sorteada[76]);

    // A new 256-bit seed (app::random(): the system's secure source; tests put their own).
    static QByteArray novaSemente();

private:
    std::uint32_t proximo32();
    QByteArray m_semente;
    std::uint64_t m_contador = 0;
};

// One line of a record as read back.
struct LinhaRegistro {
    QString tempo, texto, hash;
};

// A record read back: its whole lines, and where reading stopped.
struct LeituraRegistro {
    bool legivel = false; // the file could be read
    QString erro;         // why not
    std::vector<LinhaRegistro> linhas;
    // The line that does not read as one (1-based), 0 when every line does; cortada when it is
    // the last one and has no end of line (a write cut short).
    int linhaMalformada = 0;
    QString motivo;
    bool cortada = false;
    qint64 bytesInteiros = 0; // the length of the lines that read whole, in order
};

class RegistroSorteio
{
public:
    // Starts a new record in the folder, named by the time; false with the reason when not.
    bool abre(const QString& folder, const QDateTime& agora, QString* erro);
    // Opens an existing record to go on with it: the chain continues from its last whole line,
    // and a last line cut short (no end of line: it never reached the disk whole, so nobody saw
    // it) is taken away first.
    bool reabre(const QString& path, QString* erro);
    bool aberto() const { return m_arquivo.isOpen(); }
    QString caminho() const { return m_arquivo.fileName(); }
    // One event, written and flushed; false with the reason when not.
    bool anota(const QString& texto, const QDateTime& agora, QString* erro);
    // Several events of one moment in one write: all of them or none. A write that fails leaves
    // nothing of itself in the file (the bytes it got out are cut away), so every line in the
    // file keeps checking and the next event follows the last one written whole.
    bool anota(const QStringList& textos, const QDateTime& agora, QString* erro);
    // Takes the last write back out of the file (an event whose working file could not follow
    // it): the file, the chain and the count are as before it. False when the file cannot be cut.
    bool desfazUltima(QString* erro);
    // The hash of the last line written (hex), empty before the first.
    const QString& ultimoHash() const { return m_hash; }
    int eventos() const { return m_eventos; }
    void fecha();

    // Reads a record's lines (with no check of the chain); bounded to limiteBytes.
    static LeituraRegistro le(const QString& path, qint64 limiteBytes = 64 * 1024 * 1024);
    // The newest record of the folder (by the time in its name), other than exceto; empty when none.
    static QString ultimoDaPasta(const QString& folder, const QString& exceto = QString());

    // The file that keeps the seed of an electronic draw until it is revealed: beside the record,
    // hidden, readable by its owner only.
    static QString arquivoSemente(const QString& registro);
    // Writes it whole and synced (under a temporary name, then renamed); false with the reason.
    static bool gravaSemente(const QString& registro, const QByteArray& semente, QString* erro);
    // The seed kept for the record (empty when there is none or it does not read as one).
    static QByteArray leSemente(const QString& registro);
    static void apagaSemente(const QString& registro);

    // The hash of a line after the previous one's.
    static QString hashDaLinha(const QString& anterior, const QString& tempo, const QString& texto);

    struct Verificacao {
        // The chain holds and every value that comes from the seed was recomputed and agrees.
        bool ok = false;
        int eventos = 0;
        int linha = 0; // the first line that fails (1-based), 0 when the file itself cannot be read
        QString motivo;
        QString ultimoHash;
        // The chain holds up to here (lines), but ok is false: what could not be checked.
        int integroAte = 0;
        int pedrasNaoConferidas = 0;     // electronic balls (and priority lines) not recomputed
        int desempatesNaoConferidos = 0; // tie-break numbers of an electronic draw not recomputed
        bool cortado = false;            // the last line was cut short
        bool encerrado = false;          // the record has its closing line (end or interrupted)
    };
    // Checks a record: the chain of hashes, and for an electronic draw the seed against its
    // commitment and every electronic ball and tie-break number recomputed.
    static Verificacao verifica(const QString& path);
    // The verdict for the operator, one line: "Registro íntegro: N eventos" when ok.
    static QString textoVerificacao(const Verificacao& v);

private:
    bool gravaLinhas(const QByteArray& linhas, QString* erro);

    QFile m_arquivo;
    qint64 m_tamanho = 0; // the file's length after the last event written whole
    QString m_hash;
    int m_eventos = 0;
    // As they were before the last write (desfazUltima).
    qint64 m_tamanhoAntes = 0;
    QString m_hashAntes;
    int m_eventosAntes = 0;
};

} // namespace draw
