#include "draw/RegistroSorteio.h"

#include "app/FileErrors.h"
#include "app/Services.h"
#include "draw/PedraMaior.h"

#include <QCryptographicHash>
#include <QDir>
#include <QMessageAuthenticationCode>
#include <QtEndian>
#include <cerrno>
#include <optional>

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
    t.replace(QLatin1Char('\t'), QLatin1Char(' '));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

// The ball number that starts the text after prefix ("07 (sorteio eletrônico)" gives 7).
int pedraApos(const QString& texto, const QString& prefixo)
{
    bool ok = false;
    const int b = texto.mid(prefixo.size()).section(QLatin1Char(' '), 0, 0).toInt(&ok);
    return ok && b >= 1 && b <= 75 ? b : 0;
}

} // namespace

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
    return sha256Hex(m_semente);
}

std::uint32_t GeradorJusto::proximo32()
{
    char contador[8];
    qToBigEndian<quint64>(m_contador++, contador);
    const QByteArray bloco =
        QMessageAuthenticationCode::hash(QByteArray(contador, 8), m_semente, QCryptographicHash::Sha256);
    return qFromBigEndian<quint32>(bloco.constData());
}

int GeradorJusto::uniforme(int n)
{
    const std::uint64_t faixa = std::uint64_t(1) << 32;
    const std::uint64_t limite = faixa - faixa % std::uint64_t(n);
    for (;;) {
        const std::uint64_t x = proximo32();
        if (x < limite) return int(x % std::uint64_t(n));
    }
}

int GeradorJusto::proximaPedra(const bool sorteada[76])
{
    int restantes = 0;
    for (int b = 1; b <= 75; ++b)
        restantes += sorteada[b] ? 0 : 1;
    if (restantes == 0) return 0;
    int k = uniforme(restantes);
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
    return sha256Hex((anterior + tempo + QLatin1Char('\t') + texto).toUtf8());
}

bool RegistroSorteio::abre(const QString& folder, const QDateTime& agora, QString* erro)
{
    fecha();
    const QString base = QStringLiteral("Registro-") + agora.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString path = QDir(folder).filePath(base + QStringLiteral(".txt"));
    // Two draws started in the same second keep both records.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(folder).filePath(base + QStringLiteral("-%1.txt").arg(n));
    m_arquivo.setFileName(path);
    // Unbuffered: a write that fails leaves nothing waiting to go out with the next one.
    errno = 0;
    if (!m_arquivo.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        *erro = app::fileErrorReason(errno, m_arquivo.errorString());
        return false;
    }
    m_tamanho = m_arquivo.size();
    return true;
}

bool RegistroSorteio::anota(const QString& texto, const QDateTime& agora, QString* erro)
{
    return anota(QStringList{texto}, agora, erro);
}

bool RegistroSorteio::anota(const QStringList& textos, const QDateTime& agora, QString* erro)
{
    if (!m_arquivo.isOpen()) return true;
    const QString tempo = agora.toString(Qt::ISODateWithMs);
    QString hash = m_hash;
    QByteArray linhas;
    for (const QString& texto : textos) {
        const QString t = umaLinha(texto);
        hash = hashDaLinha(hash, tempo, t);
        linhas += (tempo + QLatin1Char('\t') + t + QLatin1Char('\t') + hash + QLatin1Char('\n')).toUtf8();
    }
    errno = 0;
    if (m_arquivo.write(linhas) != linhas.size() || !m_arquivo.flush()) {
        *erro = app::fileErrorReason(errno, m_arquivo.errorString());
        m_arquivo.resize(m_tamanho);
        return false;
    }
    m_tamanho += linhas.size();
    m_hash = hash;
    m_eventos += int(textos.size());
    return true;
}

void RegistroSorteio::fecha()
{
    if (m_arquivo.isOpen()) m_arquivo.close();
    m_tamanho = 0;
    m_hash.clear();
    m_eventos = 0;
}

RegistroSorteio::Verificacao RegistroSorteio::verifica(const QString& path)
{
    Verificacao v;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        v.motivo = f.errorString();
        return v;
    }
    const QByteArray dados = f.readAll();
    QList<QByteArray> brutas = dados.split('\n');
    if (!brutas.isEmpty() && brutas.last().isEmpty()) brutas.removeLast();
    auto falha = [&](int linha, const QString& motivo) {
        v.ok = false;
        v.linha = linha;
        v.motivo = motivo;
        return v;
    };
    QStringList textos;
    QString hash;
    for (int i = 0; i < brutas.size(); ++i) {
        QByteArray b = brutas[i];
        if (b.endsWith('\r')) b.chop(1);
        const QString linha = QString::fromUtf8(b);
        if (linha.toUtf8() != b) return falha(i + 1, QStringLiteral("texto que não é UTF-8"));
        const QStringList campos = linha.split(QLatin1Char('\t'));
        if (campos.size() != 3) return falha(i + 1, QStringLiteral("linha incompleta ou malformada"));
        if (hashDaLinha(hash, campos[0], campos[1]) != campos[2])
            return falha(i + 1, QStringLiteral("o hash não confere com a linha e a anterior"));
        hash = campos[2];
        textos << campos[1];
    }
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
    bool sorteada[76] = {};
    int trocada = 0;                  // the ball the priority rule put in place of the one drawn
    int pool = 0;                     // the numbers of the current tie-break, 1 to pool
    std::vector<bool> dadosDesempate; // the numbers it gave
    for (int i = 0; i < textos.size(); ++i) {
        const QString& t = textos[i];
        auto esperada = [&](int b) -> std::optional<Verificacao> {
            const int calculada = gerador->proximaPedra(sorteada);
            if (b != calculada)
                return falha(
                    i + 1, QStringLiteral("a pedra %1 não é a que a semente dá (%2)").arg(b).arg(calculada));
            return std::nullopt;
        };
        if (t.startsWith(evento::DesempateNumero)) {
            bool ok = false;
            const int n = t.mid(evento::DesempateNumero.size()).section(QLatin1Char(' '), 0, 0).toInt(&ok);
            if (!ok || n < 1 || n > pool || dadosDesempate[std::size_t(n)])
                return falha(i + 1,
                             QStringLiteral("número de pedra maior repetido ou fora de 1 a %1").arg(pool));
            if (gerador) {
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
            pool = t.section(QStringLiteral(" números de 1 a "), 1).toInt(&ok);
            if (!ok || pool < 1 || pool > pedramaior::MaiorPool)
                return falha(i + 1, QStringLiteral("pedra maior sem a faixa dos números"));
            dadosDesempate.assign(std::size_t(pool) + 1, false);
        } else if (!gerador) {
            continue; // a draw by hand: the chain is all there is to check
        } else if (t.startsWith(evento::Marcada)) {
            const int b = pedraApos(t, evento::Marcada);
            if (t.endsWith(evento::PorEletronico)) {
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
            sorteada[pedraApos(t, evento::Retirada)] = false;
        } else if (t.startsWith(evento::Devolvida)) {
            if (auto e = esperada(pedraApos(t, evento::Devolvida))) return *e;
        } else if (t.startsWith(evento::Trocada)) {
            if (auto e = esperada(pedraApos(t, evento::Trocada))) return *e;
            trocada = t.section(QStringLiteral(" pela "), 1).section(QLatin1Char(' '), 0, 0).toInt();
        }
    }
    v.ok = true;
    v.eventos = int(textos.size());
    v.ultimoHash = hash;
    return v;
}

} // namespace draw
