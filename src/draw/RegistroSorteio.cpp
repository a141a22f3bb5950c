/*
 * Writes, reads back and checks the hash-chained record of a draw, and draws balls from a keyed
 * stream. GeradorJusto turns a seed and a counter into HMAC-SHA-256 blocks, then into uniform
 * numbers and balls. verifica replays that stream from the revealed seed and checks each
 * electronic ball and tie-break number the record names. RegistroSorteio appends lines through
 * anota, which chains each hash on m_hash and keeps the state from before the write so
 * desfazUltima can cut it back out; reabre rebuilds that state from what le reads of an existing
 * file. The seed's file is written under a temporary name, synced and renamed.
 */
#include "draw/RegistroSorteio.h"

#include "app/FileErrors.h"
#include "app/Services.h"
#include "draw/PedraMaior.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace draw
{

namespace
{

QString sha256Hex(const QByteArray& data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

// A text fit for one field of a line: no tabs, no line breaks.
QString umaLinha(QString t)
{
    // Each of these characters would split one event into extra fields or lines when le reads the
    // file back, since le splits on '\n' and '\t'.
    t.replace(QLatin1Char('\t'), QLatin1Char(' '));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

// The ball number that starts the text after prefix ("07 (sorteio eletrônico)" gives 7).
int pedraApos(const QString& texto, const QString& prefixo)
{
    bool ok = false;
    // Takes the first space-separated word after the prefix. A word that is not a number, or a
    // number outside 1..75, gives 0, so a caller indexing sorteada[76] lands on index 0, which the
    // ball loops never read.
    const int b = texto.mid(prefixo.size()).section(QLatin1Char(' '), 0, 0).toInt(&ok);
    return ok && b >= 1 && b <= 75 ? b : 0;
}

// Puts what was written to the file on the disk; false (errno set) when the disk refuses.
bool sincroniza(int fd)
{
    // A handle of -1 counts as failure without calling fdatasync. fdatasync syncs the data and
    // only the metadata needed to read it back.
    return fd >= 0 && ::fdatasync(fd) == 0;
}

// Puts a folder's list of files on the disk, so that a file made or renamed in it stays after a
// power cut. Best effort: some file systems do not sync folders.
void sincronizaPasta(const QString& folder)
{
    // O_DIRECTORY makes open fail on anything that is not a folder; an open that fails is skipped
    // silently.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

// Only the first 16 characters are grouped, so a longer hash is cut short. A 6-character "abcdef"
// gives "ABCD EF", and an empty hash joins no groups into an empty string.
QString codigoCurto(const QString& hash)
{
    QStringList grupos;
    for (int i = 0; i < 16 && i < hash.size(); i += 4)
        grupos << hash.mid(i, 4).toUpper();
    return grupos.join(QLatin1Char(' '));
}

// ---------------------------------------------------------------------------------------------
// The generator

QString GeradorJusto::compromisso() const
{
    // The commitment depends only on the seed and never on the counter, so it stays the same
    // however many numbers have been drawn.
    return sha256Hex(m_semente);
}

std::uint32_t GeradorJusto::proximo32()
{
    char contador[8];
    // The counter goes in as 8 big-endian bytes and the seed is the key. The post-increment makes
    // the first block use counter 0, so the same seed always replays the same sequence, which
    // verifica relies on.
    qToBigEndian<quint64>(m_contador++, contador);
    const QByteArray bloco =
        QMessageAuthenticationCode::hash(QByteArray(contador, 8), m_semente, QCryptographicHash::Sha256);
    // Keeps the first 4 of the tag's 32 bytes, read big-endian.
    return qFromBigEndian<quint32>(bloco.constData());
}

int GeradorJusto::uniforme(int n)
{
    const std::uint64_t faixa = std::uint64_t(1) << 32;
    // limite is the largest multiple of n not above 2^32, and n must be at least 1 for the modulo.
    // For n = 3, 2^32 % 3 = 1, so limite = 4294967295 and only that one value is drawn again; the
    // rest give each remainder equally often.
    const std::uint64_t limite = faixa - faixa % std::uint64_t(n);
    for (;;) {
        const std::uint64_t x = proximo32();
        if (x < limite) return int(x % std::uint64_t(n));
    }
}

int GeradorJusto::proximaPedra(const bool sorteada[76])
{
    // Counts the balls still out so the stream picks among them only. With none left it returns 0
    // without touching the stream, so the counter does not advance.
    int restantes = 0;
    for (int b = 1; b <= 75; ++b)
        restantes += sorteada[b] ? 0 : 1;
    if (restantes == 0) return 0;
    int k = uniforme(restantes);
    // Walks 1..75 in order and counts only undrawn balls until the k-th. With 3 and 5 drawn and k
    // = 3, the undrawn balls run 1, 2, 4, 6, so 6 comes back.
    for (int b = 1; b <= 75; ++b)
        if (!sorteada[b] && k-- == 0) return b;
    return 0;
}

QByteArray GeradorJusto::novaSemente()
{
    return app::random().semente();
}

// ---------------------------------------------------------------------------------------------
// The record

QString RegistroSorteio::hashDaLinha(const QString& anterior, const QString& tempo, const QString& texto)
{
    // The previous hash is joined to the time with no separator. The first line passes an empty
    // anterior, so its hash covers only its own time and text.
    return sha256Hex((anterior + tempo + QLatin1Char('\t') + texto).toUtf8());
}

bool RegistroSorteio::abre(const QString& folder, const QDateTime& agora, QString* erro)
{
    // Closing first clears the chain, so the new record's first line starts from an empty hash.
    fecha();
    const QString base = QStringLiteral("Registro-") + agora.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // The time gives a name of the form Registro-yyyyMMdd-HHmmss.txt. A second record in the same
    // second becomes -2.txt and a third -3.txt.
    QString path = QDir(folder).filePath(base + QStringLiteral(".txt"));
    // Two draws started in the same second keep both records.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(folder).filePath(base + QStringLiteral("-%1.txt").arg(n));
    m_arquivo.setFileName(path);
    // Unbuffered: a write that fails leaves nothing waiting to go out with the next one.
    errno = 0;
    // errno was cleared just before, so fileErrorReason gets the open's own errno and not a stale
    // one.
    if (!m_arquivo.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        *erro = app::fileErrorReason(errno, m_arquivo.errorString());
        return false;
    }
    // Syncs the folder so the new file's name survives a power cut along with the lines synced
    // into it later.
    sincronizaPasta(folder);
    m_tamanho = m_arquivo.size();
    // Equal sizes mean desfazUltima has nothing to take back before the first anota.
    m_tamanhoAntes = m_tamanho;
    return true;
}

bool RegistroSorteio::reabre(const QString& path, QString* erro)
{
    fecha();
    // Reads the file first to learn its lines and where the last whole one ends. An unreadable
    // file is refused before it is opened for writing.
    const LeituraRegistro l = le(path);
    if (!l.legivel) {
        *erro = l.erro;
        return false;
    }
    m_arquivo.setFileName(path);
    errno = 0;
    if (!m_arquivo.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        *erro = app::fileErrorReason(errno, m_arquivo.errorString());
        return false;
    }
    // A last line without its newline is cut off at bytesInteiros and synced, so the next line
    // follows the last whole one.
    if (l.cortada && (!m_arquivo.resize(l.bytesInteiros) || !sincroniza(m_arquivo.handle()))) {
        *erro = app::fileErrorReason(errno, m_arquivo.errorString());
        m_arquivo.close();
        return false;
    }
    m_arquivo.seek(m_arquivo.size());
    m_tamanho = m_arquivo.size();
    // Equal sizes here keep desfazUltima from cutting into lines that were already in the file.
    m_tamanhoAntes = m_tamanho;
    m_eventos = int(l.linhas.size());
    // The count and the last hash come from the whole lines read back, so anota chains on from the
    // file's last line.
    m_hash = l.linhas.empty() ? QString() : l.linhas.back().hash;
    return true;
}

bool RegistroSorteio::anota(const QString& texto, const QDateTime& agora, QString* erro)
{
    return anota(QStringList{texto}, agora, erro);
}

bool RegistroSorteio::anota(const QStringList& textos, const QDateTime& agora, QString* erro)
{
    // With no record open, events are accepted without being written, and true comes back.
    if (!m_arquivo.isOpen()) return true;
    // Every line of one call shares this time.
    const QString tempo = agora.toString(Qt::ISODateWithMs);
    QString hash = m_hash;
    QByteArray linhas;
    for (const QString& texto : textos) {
        const QString t = umaLinha(texto);
        // Each line's hash takes the one before it in this batch, so the batch chains exactly as
        // if its lines were written one by one.
        hash = hashDaLinha(hash, tempo, t);
        linhas += (tempo + QLatin1Char('\t') + t + QLatin1Char('\t') + hash + QLatin1Char('\n')).toUtf8();
    }
    // The state changes only after the write succeeded. A failure leaves m_hash, m_tamanho and
    // m_eventos as they were, so the next event chains on the last line written whole.
    if (!gravaLinhas(linhas, erro)) return false;
    // The state from before this write is kept so desfazUltima can undo this whole batch, however
    // many lines it held. Only the latest write can be undone.
    m_tamanhoAntes = m_tamanho;
    m_hashAntes = m_hash;
    m_eventosAntes = m_eventos;
    m_tamanho += linhas.size();
    m_hash = hash;
    m_eventos += int(textos.size());
    return true;
}

bool RegistroSorteio::gravaLinhas(const QByteArray& linhas, QString* erro)
{
    // The lines are on the disk before anything follows them: one sync of the file's data.
    errno = 0;
    // A short write, a failed flush or a failed sync all count as failure.
    if (m_arquivo.write(linhas) == linhas.size() && m_arquivo.flush() && sincroniza(m_arquivo.handle()))
        return true;
    *erro = app::fileErrorReason(errno, m_arquivo.errorString());
    // Cuts the file back to its length after the last whole write and moves the position there, so
    // no partial bytes stay in front of the next write.
    m_arquivo.resize(m_tamanho);
    m_arquivo.seek(m_tamanho);
    return false;
}

bool RegistroSorteio::desfazUltima(QString* erro)
{
    // The sizes are equal after abre, after reabre and after an earlier undo, so a second undo in
    // a row does nothing.
    if (!m_arquivo.isOpen() || m_tamanhoAntes == m_tamanho) return true;
    errno = 0;
    // The cut is synced before the state goes back. On failure the state still describes the
    // longer file.
    if (!m_arquivo.resize(m_tamanhoAntes) || !sincroniza(m_arquivo.handle())) {
        *erro = app::fileErrorReason(errno, m_arquivo.errorString());
        return false;
    }
    m_arquivo.seek(m_tamanhoAntes);
    m_tamanho = m_tamanhoAntes;
    m_hash = m_hashAntes;
    m_eventos = m_eventosAntes;
    return true;
}

void RegistroSorteio::fecha()
{
    // Clearing every field keeps a closed record's hash and counts out of the next abre or reabre.
    if (m_arquivo.isOpen()) m_arquivo.close();
    m_tamanho = 0;
    m_hash.clear();
    m_eventos = 0;
    m_tamanhoAntes = 0;
    m_hashAntes.clear();
    m_eventosAntes = 0;
}

LeituraRegistro RegistroSorteio::le(const QString& path, qint64 limiteBytes)
{
    LeituraRegistro r;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        r.erro = f.errorString();
        return r;
    }
    // A file above the limit is refused before readAll, so it is never loaded, and legivel stays
    // false.
    if (f.size() > limiteBytes) {
        r.erro = QStringLiteral("arquivo grande demais para um registro de sorteio");
        return r;
    }
    const QByteArray dados = f.readAll();
    r.legivel = true;
    qint64 inicio = 0;
    int n = 0;
    // Lines are taken one by one up to each newline. Reading stops at the first line that is bad
    // or has no newline, so linhas holds only the lines before it.
    while (inicio < dados.size()) {
        ++n;
        const qint64 fim = dados.indexOf('\n', inicio);
        QByteArray b = dados.mid(inicio, (fim < 0 ? dados.size() : fim) - inicio);
        // Drops a trailing carriage return so a file with CRLF endings still reads; bytesInteiros
        // still counts the dropped byte.
        if (b.endsWith('\r')) b.chop(1);
        const QString linha = QString::fromUtf8(b);
        const QStringList campos = linha.split(QLatin1Char('\t'));
        QString motivo;
        // Decoding and encoding again gives back the same bytes only when they are valid UTF-8.
        if (linha.toUtf8() != b)
            motivo = QStringLiteral("texto que não é UTF-8");
        else if (campos.size() != 3)
            motivo = QStringLiteral("linha incompleta ou malformada");
        // A last line without its newline stops reading even when its fields look whole. cortada
        // is set only in that case, even when the line also fails a check.
        if (fim < 0 || !motivo.isEmpty()) {
            r.linhaMalformada = n;
            r.motivo = motivo.isEmpty() ? QStringLiteral("linha incompleta ou malformada") : motivo;
            r.cortada = fim < 0;
            return r;
        }
        r.linhas.push_back({campos[0], campos[1], campos[2]});
        inicio = fim + 1;
        // Counts each whole line with its newline: lines of 60, 70 and 80 bytes give 210.
        r.bytesInteiros = inicio;
    }
    return r;
}

QString RegistroSorteio::ultimoDaPasta(const QString& folder, const QString& exceto)
{
    // "Registro-AAAAMMDD-HHMMSS.txt", and "-N" before ".txt" for the N-th record of one second.
    static const QRegularExpression nome(QStringLiteral("^Registro-(\\d{8}-\\d{6})(?:-(\\d+))?\\.txt$"));
    QString melhor;
    std::pair<QString, int> chaveMelhor;
    // Only the file name is compared, so exceto may be a full path.
    const QString excetoNome = exceto.isEmpty() ? QString() : QFileInfo(exceto).fileName();
    for (const QString& arquivo :
         QDir(folder).entryList({QStringLiteral("Registro-*.txt")}, QDir::Files | QDir::Hidden)) {
        if (arquivo == excetoNome) continue;
        const QRegularExpressionMatch m = nome.match(arquivo);
        if (!m.hasMatch()) continue;
        // A name without -N counts as 1, so the first record of a second sorts before its -2. The
        // time parts are all digits in one layout, so comparing them as text orders them by time.
        const std::pair<QString, int> chave{m.captured(1),
                                            m.captured(2).isEmpty() ? 1 : m.captured(2).toInt()};
        if (melhor.isEmpty() || chave > chaveMelhor) {
            melhor = arquivo;
            chaveMelhor = chave;
        }
    }
    return melhor.isEmpty() ? QString() : QDir(folder).filePath(melhor);
}

QString RegistroSorteio::arquivoSemente(const QString& registro)
{
    const QFileInfo i(registro);
    // For Registro-X.txt this gives .Registro-X.semente in the same folder; the leading dot hides
    // the file on Unix.
    return i.dir().filePath(QLatin1Char('.') + i.completeBaseName() + QStringLiteral(".semente"));
}

bool RegistroSorteio::gravaSemente(const QString& registro, const QByteArray& semente, QString* erro)
{
    const QString path = arquivoSemente(registro);
    const QByteArray temp = QFile::encodeName(path + QStringLiteral(".tmp"));
    const QByteArray texto = semente.toHex() + '\n';
    // Made for its owner alone, synced before it takes its name, and the folder after: the
    // commitment that follows in the record never goes out without the seed that answers it.
    errno = 0;
    // The 0600 mode applies only when open creates the file. The fchmod below also sets it on a
    // temporary file left over from an earlier try, which O_TRUNC reuses.
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool ok = fd >= 0 && ::fchmod(fd, 0600) == 0 &&
              ::write(fd, texto.constData(), size_t(texto.size())) == ssize_t(texto.size());
    ok = ok && sincroniza(fd);
    // errno is saved before close can overwrite it, so a failed write or sync still gives its own
    // reason.
    const int errnoGravacao = errno;
    if (fd >= 0) ok = ::close(fd) == 0 && ok;
    // rename replaces any seed file under the name in one step, so a reader sees the old file or
    // the whole new one.
    ok = ok && ::rename(temp.constData(), QFile::encodeName(path).constData()) == 0;
    if (!ok) {
        *erro = app::fileErrorReason(errno ? errno : errnoGravacao,
                                     QStringLiteral("O arquivo da semente não pôde ser gravado."));
        ::unlink(temp.constData());
        return false;
    }
    // Syncs the folder so the rename itself survives a power cut.
    sincronizaPasta(QFileInfo(path).absolutePath());
    return true;
}

QByteArray RegistroSorteio::leSemente(const QString& registro)
{
    QFile f(arquivoSemente(registro));
    if (!f.open(QIODevice::ReadOnly)) return {};
    // Reads at most 200 bytes. Anything that does not decode to exactly 32 bytes counts as no
    // seed.
    const QByteArray semente = QByteArray::fromHex(f.read(200).trimmed());
    return semente.size() == 32 ? semente : QByteArray();
}

void RegistroSorteio::apagaSemente(const QString& registro)
{
    QFile::remove(arquivoSemente(registro));
}

RegistroSorteio::Verificacao RegistroSorteio::verifica(const QString& path)
{
    Verificacao v;
    const LeituraRegistro lido = le(path);
    // An unreadable file leaves linha and integroAte at 0, so textoVerificacao shows only the
    // reason.
    if (!lido.legivel) {
        v.motivo = lido.erro;
        return v;
    }
    auto falha = [&](int linha, const QString& motivo) {
        v.ok = false;
        v.linha = linha;
        v.motivo = motivo;
        return v;
    };
    QStringList textos;
    QString hash;
    for (std::size_t i = 0; i < lido.linhas.size(); ++i) {
        const LinhaRegistro& l = lido.linhas[i];
        // Rebuilds each hash from the one before, starting from empty, and fails at the first
        // whole line whose stored hash differs (1-based).
        if (hashDaLinha(hash, l.tempo, l.texto) != l.hash)
            return falha(int(i) + 1, QStringLiteral("o hash não confere com a linha e a anterior"));
        hash = l.hash;
        textos << l.texto;
    }
    // A bad line in the middle fails here. A last line that was only cut short does not fail, and
    // is reported as cortado.
    if (lido.linhaMalformada && !lido.cortada) return falha(lido.linhaMalformada, lido.motivo);
    v.cortado = lido.cortada;
    if (textos.isEmpty()) return falha(1, QStringLiteral("registro vazio"));

    // The electronic draw: the commitment first, the seed revealed later, every ball recomputed.
    std::optional<GeradorJusto> gerador;
    int linhaSemente = 0;
    for (int i = 0; i < textos.size(); ++i)
        if (textos[i].startsWith(evento::Semente)) {
            linhaSemente = i + 1;
            const QByteArray semente = QByteArray::fromHex(textos[i].mid(evento::Semente.size()).toLatin1());
            if (!textos[0].startsWith(evento::Compromisso))
                return falha(1, QStringLiteral("semente revelada sem compromisso no primeiro evento"));
            if (semente.size() != 32 ||
                GeradorJusto(semente).compromisso() != textos[0].mid(evento::Compromisso.size()))
                return falha(linhaSemente, QStringLiteral("a semente não confere com o compromisso"));
            gerador.emplace(semente);
        }
    // A draw with a commitment but no seed line stays electronic with no generator. Its electronic
    // lines fall into the branch that counts what could not be checked.
    const bool eletronico = textos[0].startsWith(evento::Compromisso);
    // Indexed by ball, 1..75; index 0 takes the 0 that pedraApos gives for a ball it cannot read.
    bool sorteada[76] = {};
    int trocada = 0;                  // the ball the priority rule put in place of the one drawn
    int pool = 0;                     // the numbers of the current tie-break, 1 to pool
    std::vector<bool> dadosDesempate; // the numbers it gave
    for (int i = 0; i < textos.size(); ++i) {
        const QString& t = textos[i];
        auto esperada = [&](int b) -> std::optional<Verificacao> {
            // Each call takes the next pick from the stream, so the lines must be replayed in
            // record order. It is only reached once the generator exists.
            const int calculada = gerador->proximaPedra(sorteada);
            if (b != calculada)
                return falha(
                    i + 1, QStringLiteral("a pedra %1 não é a que a semente dá (%2)").arg(b).arg(calculada));
            return std::nullopt;
        };
        // Tested before DesempateInicio because the number's prefix begins with the start's
        // prefix.
        if (t.startsWith(evento::DesempateNumero)) {
            bool ok = false;
            const int n = t.mid(evento::DesempateNumero.size()).section(QLatin1Char(' '), 0, 0).toInt(&ok);
            // pool is 0 until a tie-break start is read, so a number line with no start before it
            // fails here before dadosDesempate is indexed.
            if (!ok || n < 1 || n > pool || dadosDesempate[std::size_t(n)])
                return falha(i + 1,
                             QStringLiteral("número de pedra maior repetido ou fora de 1 a %1").arg(pool));
            if (eletronico && !gerador) ++v.desempatesNaoConferidos;
            if (gerador) {
                // sorteiaNumero gets a copy of the numbers already given, so the check does not
                // change dadosDesempate. Its numbers come from the same stream as the balls, as 1
                // + uniforme(p).
                std::vector<bool> antes = dadosDesempate;
                const int calculado =
                    pedramaior::sorteiaNumero(antes, pool, [&](int p) { return 1 + gerador->uniforme(p); });
                if (n != calculado)
                    return falha(i + 1,
                                 QStringLiteral("o número de pedra maior %1 não é o que a semente dá (%2)")
                                     .arg(n)
                                     .arg(calculado));
            }
            dadosDesempate[std::size_t(n)] = true;
        } else if (t.startsWith(evento::DesempateInicio)) {
            bool ok = false;
            // Reads the number after " números de 1 a ", as desempateInicio writes it. For
            // example, "números de 1 a 40" gives a pool of 40.
            pool = t.section(QStringLiteral(" números de 1 a "), 1).toInt(&ok);
            if (!ok || pool < 1 || pool > pedramaior::MaiorPool)
                return falha(i + 1, QStringLiteral("pedra maior sem a faixa dos números"));
            // Index 0 is never used. Each tie-break start clears the numbers already given.
            dadosDesempate.assign(std::size_t(pool) + 1, false);
        } else if (!gerador) {
            // A draw by hand: the chain is all there is to check. An electronic draw whose seed
            // was never revealed: its balls cannot be checked, and are counted.
            if (eletronico && ((t.startsWith(evento::Marcada) && t.endsWith(evento::PorEletronico)) ||
                               t.startsWith(evento::Devolvida) || t.startsWith(evento::Trocada)))
                ++v.pedrasNaoConferidas;
            continue;
        } else if (t.startsWith(evento::Marcada)) {
            const int b = pedraApos(t, evento::Marcada);
            // Only balls marked by the electronic draw are recomputed. A ball marked by hand is
            // simply set as drawn.
            if (t.endsWith(evento::PorEletronico)) {
                // After a priority swap, the next electronic mark must be the replacing ball, and
                // it takes no pick from the stream.
                if (trocada) {
                    if (b != trocada)
                        return falha(i + 1, QStringLiteral("a pedra não é a que a prioridade pôs no lugar"));
                    trocada = 0;
                } else if (auto e = esperada(b)) {
                    return *e;
                }
            }
            sorteada[b] = true;
        } else if (t.startsWith(evento::Retirada)) {
            // A ball taken back is free again, so the stream can pick it later.
            sorteada[pedraApos(t, evento::Retirada)] = false;
        } else if (t.startsWith(evento::Devolvida)) {
            // A returned ball still used one pick of the stream, so it is checked and the stream
            // moves on, but the ball is not set as drawn.
            if (auto e = esperada(pedraApos(t, evento::Devolvida))) return *e;
        } else if (t.startsWith(evento::Trocada)) {
            if (auto e = esperada(pedraApos(t, evento::Trocada))) return *e;
            // The ball after " pela " becomes the one the next electronic mark must show.
            trocada = t.section(QStringLiteral(" pela "), 1).section(QLatin1Char(' '), 0, 0).toInt();
        }
    }
    v.eventos = int(textos.size());
    // Reached only when every line passed, so the chain holds through all of them.
    v.integroAte = v.eventos;
    v.ultimoHash = hash;
    v.encerrado = textos.last() == evento::Fim || textos.last().startsWith(evento::Interrompido);
    // ok needs a whole record with every electronic value recomputed. A cut record, or one with
    // unchecked values, keeps integroAte so the text can say how far the record holds.
    v.ok = !v.cortado && v.pedrasNaoConferidas == 0 && v.desempatesNaoConferidos == 0;
    return v;
}

QString RegistroSorteio::textoVerificacao(const Verificacao& v)
{
    if (v.ok) {
        QString t = QStringLiteral("Registro íntegro: %1 eventos").arg(v.eventos);
        if (!v.encerrado) t += QStringLiteral(" (sem a linha de encerramento do sorteio)");
        return t;
    }
    // integroAte is 0 when a check failed, since falha never sets it, or when the file could not
    // be read; linha 0 marks the second case.
    if (v.integroAte == 0) {
        if (v.linha == 0) return v.motivo;
        return QStringLiteral("Linha %1: %2").arg(v.linha).arg(v.motivo);
    }
    QStringList partes;
    if (v.cortado)
        partes << QStringLiteral("Registro cortado: íntegro até a linha %1; a linha %2 ficou incompleta.")
                      .arg(v.integroAte)
                      .arg(v.integroAte + 1);
    // With 3 balls and 1 tie-break number unchecked, this builds "3 pedras eletrônicas e 1 número
    // de pedra maior" with "puderam" and "conferidos".
    if (v.pedrasNaoConferidas || v.desempatesNaoConferidos) {
        QString quais;
        if (v.pedrasNaoConferidas)
            quais = v.pedrasNaoConferidas == 1
                        ? QStringLiteral("1 pedra eletrônica")
                        : QStringLiteral("%1 pedras eletrônicas").arg(v.pedrasNaoConferidas);
        if (v.desempatesNaoConferidos) {
            if (!quais.isEmpty()) quais += QStringLiteral(" e ");
            quais += v.desempatesNaoConferidos == 1
                         ? QStringLiteral("1 número de pedra maior")
                         : QStringLiteral("%1 números de pedra maior").arg(v.desempatesNaoConferidos);
        }
        // A single item takes the singular verb. The participle agrees with pedra (feminine) or
        // número (masculine), and a list that holds any número takes the masculine plural.
        const bool um = v.pedrasNaoConferidas + v.desempatesNaoConferidos == 1;
        partes << QStringLiteral(
                      "Registro íntegro até a linha %1, mas %2 não %3 ser %4: semente não revelada.")
                      .arg(v.integroAte)
                      .arg(quais, um ? QStringLiteral("pôde") : QStringLiteral("puderam"),
                           um && v.pedrasNaoConferidas ? QStringLiteral("conferida")
                           : um                        ? QStringLiteral("conferido")
                           : v.desempatesNaoConferidos ? QStringLiteral("conferidos")
                                                       : QStringLiteral("conferidas"));
    }
    // When both sentences apply, the cut-record sentence comes first.
    return partes.join(QLatin1Char(' '));
}

} // namespace draw
