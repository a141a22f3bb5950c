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

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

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

class RegistroSorteio
{
public:
    // Starts a new record in the folder, named by the time; false with the reason when not.
    bool abre(const QString& folder, const QDateTime& agora, QString* erro);
    bool aberto() const { return m_arquivo.isOpen(); }
    QString caminho() const { return m_arquivo.fileName(); }
    // One event, written and flushed; false with the reason when not.
    bool anota(const QString& texto, const QDateTime& agora, QString* erro);
    // Several events of one moment in one write: all of them or none. A write that fails leaves
    // nothing of itself in the file (the bytes it got out are cut away), so every line in the
    // file keeps checking and the next event follows the last one written whole.
    bool anota(const QStringList& textos, const QDateTime& agora, QString* erro);
    // The hash of the last line written (hex), empty before the first.
    const QString& ultimoHash() const { return m_hash; }
    int eventos() const { return m_eventos; }
    void fecha();

    // The hash of a line after the previous one's.
    static QString hashDaLinha(const QString& anterior, const QString& tempo, const QString& texto);

    struct Verificacao {
        bool ok = false;
        int eventos = 0;
        int linha = 0; // the first line that fails (1-based), 0 when the file itself cannot be read
        QString motivo;
        QString ultimoHash;
    };
    // Checks a record: the chain of hashes, and for an electronic draw the seed against its
    // commitment and every electronic ball and tie-break number recomputed.
    static Verificacao verifica(const QString& path);

private:
    QFile m_arquivo;
    qint64 m_tamanho = 0; // the file's length after the last event written whole
    QString m_hash;
    int m_eventos = 0;
};

} // namespace draw
