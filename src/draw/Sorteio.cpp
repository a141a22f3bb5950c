#include "draw/Sorteio.h"

#include "app/Messages.h"
#include "app/ProgramFolder.h"
#include "app/Services.h"
#include "app/SettingsRecord.h"
#include "app/Startup.h"
#include "cards/CardTable.h"
#include "store/Schemas.h"
#include "store/WorkFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <bit>
#include <charconv>
#include <numeric>
#include <unordered_map>

namespace draw
{

namespace
{

constexpr std::uint8_t SemIndice = 255;
// The custom pattern's rows and counters use the Personalizado group; its label is its name.
constexpr int GrupoPer = static_cast<int>(Grupo::Personalizado);

// A file of the folder by its name, without regard to letter case.
QString arquivoNaPasta(const QString& folder, const char* name)
{
    return app::findInFolder(folder, QString::fromLatin1(name));
}

void acrescentaNumero(std::string& s, long v)
{
    char buf[24];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    s.append(buf, p);
}

// Decimal text of v + base without its first character: fixed width with leading zeros.
QString comZeros(int v, int base)
{
    return QString::number(v + base).mid(1);
}
void acrescentaComZeros(std::string& s, int v, int base)
{
    char buf[24];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v + base);
    s.append(buf + 1, p);
}

QString doisDigitos(int b)
{
    return comZeros(b, 100);
}

QString simNao(bool b)
{
    return b ? QStringLiteral("Sim") : QStringLiteral("Não");
}

bool apagaArquivo(const QString& path)
{
    if (!QFileInfo::exists(path)) return true;
    QFile::remove(path + QLatin1String("-journal"));
    return QFile::remove(path);
}

// The winner types of the catalogue, then the others the pass notes.
const QStringList& tiposFixos()
{
    static const QStringList t = [] {
        QStringList l;
        for (int i = 0; i < QtdPadroes; ++i) {
            const QString tipo = QString::fromUtf8(padrao(i).tipo.data(), int(padrao(i).tipo.size()));
            if (!l.contains(tipo)) l << tipo;
        }
        l << QStringLiteral("Pedras") << QStringLiteral("2 Li/Co/Di") << QStringLiteral("Cheia");
        return l;
    }();
    return t;
}

int idFixo(const char* tipo)
{
    return int(tiposFixos().indexOf(QString::fromUtf8(tipo)));
}
const int TipoPedras = idFixo("Pedras");
const int TipoDuasLCD = idFixo("2 Li/Co/Di");
const int TipoCheia = idFixo("Cheia");

// The missing count of a set of cells when it is 0, 1 or 2; 3 for anything above.
inline int faltaAteDois(Mascara x)
{
    const Mascara y = x & (x - 1);
    if (y & (y - 1)) return 3;
    return (x != 0) + (y != 0);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Cartela

QByteArray Cartela::entrada() const
{
    QByteArray e;
    e.reserve(60);
    for (std::uint8_t n : numeros) {
        e.append(char('0' + n / 10));
        e.append(char('0' + n % 10));
    }
    e += comZeros(numero, 100000).toLatin1();
    e += comZeros(lote, 10000).toLatin1();
    e += comZeros(lan, 1000).toLatin1();
    return e;
}

bool Cartela::deEntrada(const QByteArray& entry, Cartela* out)
{
    if (entry.size() < 60) return false;
    Cartela c;
    for (int k = 0; k < 24; ++k) {
        const char a = entry[2 * k], b = entry[2 * k + 1];
        if (a < '0' || a > '9' || b < '0' || b > '9') return false;
        const int v = (a - '0') * 10 + (b - '0');
        if (v < 1 || v > 75) return false;
        c.numeros[k] = std::uint8_t(v);
    }
    bool ok1 = false, ok2 = false, ok3 = false;
    c.numero = entry.mid(48, 5).toInt(&ok1);
    c.lote = entry.mid(53, 4).toInt(&ok2);
    c.lan = entry.mid(57, 3).toInt(&ok3);
    if (!ok1 || !ok2 || !ok3) return false;
    *out = c;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Opening, options

Sorteio::Sorteio()
{
    m_aparencia.fill(Aparencia::NaoSorteada);
    m_textoOrdem = QStringLiteral("Ordem do sorteio:");
    m_tipos = tiposFixos();
    m_letras = {QStringLiteral("B"), QStringLiteral("I"), QStringLiteral("N"), QStringLiteral("G"),
                QStringLiteral("O")};
}

Sorteio::~Sorteio() = default;

Sorteio& sorteio()
{
    static Sorteio s;
    return s;
}

void Sorteio::defineFolder(const QString& folder)
{
    if (folder == m_folder) return;
    m_folder = folder;
    m_pedras.reset();
    m_sorteioRegistro.reset();
    fechaArquivosDoPasso();
}

void Sorteio::fechaArquivosDoPasso()
{
    m_sorteadasGravadas.clear();
    m_menosGravadas.clear();
    m_arqGanhadoras.reset();
    m_arqSorteadas.reset();
    m_arqParcial.reset();
    m_arqMenos.reset();
}

void Sorteio::avisa(const QString& texto, const QString& titulo, app::Icon icone, bool falha)
{
    m_houveFalha = m_houveFalha || falha;
    // A file that fails once usually fails at every write of the same operation: one message.
    for (const Aviso& a : m_avisos)
        if (a.texto == texto) return;
    m_avisos.push_back(Aviso{texto, titulo, icone, falha});
}

void Sorteio::falhaGravacao(const QString& path, const QString& reason)
{
    avisa(app::fileCreateErrorMessage(QFileInfo(path).fileName(), reason), app::errorCaption(),
          app::Icon::Error, true);
}

std::vector<Aviso> Sorteio::tomaAvisos()
{
    std::vector<Aviso> out;
    out.swap(m_avisos);
    return out;
}

void Sorteio::carregaConcorrentes()
{
    std::vector<Cartela> list;
    const QString path = arquivoNaPasta(m_folder, store::schemas::Validadas);
    std::unique_ptr<store::WorkFile> f = QFileInfo::exists(path) ? store::WorkFile::open(path) : nullptr;
    if (f && f->hasField(QStringLiteral("Numero"))) {
        const QString num = f->quotedField(QStringLiteral("Numero"));
        const QString lote =
            f->hasField(QStringLiteral("Lote")) ? f->quotedField(QStringLiteral("Lote")) : "NULL";
        const QString lan =
            f->hasField(QStringLiteral("Lan")) ? f->quotedField(QStringLiteral("Lan")) : "NULL";
        store::Statement st(
            *f, QStringLiteral("SELECT %1, %2, %3 FROM registros ORDER BY %1, rowid").arg(num, lote, lan));
        const cards::CardTable& table = cards::cardTable();
        int previous = -1;
        while (st.ok() && st.step()) {
            if (st.isNull(0)) continue;
            Cartela c;
            c.numero = st.intValue(0);
            if (c.numero == previous || c.numero < 1 || c.numero > cards::MaxCardNumber) continue;
            c.lote = st.isNull(1) ? 0 : st.intValue(1);
            c.lan = st.isNull(2) ? 0 : st.intValue(2);
            const QByteArray rec = table.record(c.numero);
            bool ok = rec.size() >= 48;
            for (int k = 0; ok && k < 24; ++k) {
                const int v = cards::numberValue(rec, k + 1);
                ok = v >= 1 && v <= 75;
                c.numeros[k] = std::uint8_t(v);
            }
            if (!ok) continue; // no numbers in the card table: the card cannot be checked
            previous = c.numero;
            list.push_back(c);
        }
    }
    defineConcorrentes(std::move(list));
}

void Sorteio::defineConcorrentes(std::vector<Cartela> list)
{
    m_cartelas = std::move(list);
    for (auto& v : m_porPedra)
        v.clear();
    m_cobertas.assign(m_cartelas.size(), 0);
    m_acertos.assign(m_cartelas.size(), 0);
    m_ganhou.assign(m_cartelas.size(), 0u);
    for (std::uint32_t i = 0; i < m_cartelas.size(); ++i)
        for (std::uint32_t k = 0; k < 24; ++k) {
            const int b = m_cartelas[i].numeros[k];
            m_porPedra[b].push_back((i << 5) | k);
            if (m_sorteada[b]) {
                m_cobertas[i] |= Mascara(1) << k;
                ++m_acertos[i];
            }
        }
}

bool Sorteio::abre(const QString& folder)
{
    defineFolder(folder);
    m_pula = 0;
    m_modoRelatorio = false;
    carregaConcorrentes();
    const bool yes = app::dialogs().ask(
        QStringLiteral("Cartelas concorrendo ao sorteio = %1. Confere?").arg(m_cartelas.size()),
        QStringLiteral("Cartelas validadas"), app::Answer::No);
    if (!yes) return false;
    m_opcoes.desmarcaPadroes();
    m_modo = Modo::Parado;
    gravaOpcoesSorteio();
    return true;
}

store::WorkFile* Sorteio::registroSorteio()
{
    if (m_folder.isEmpty()) return nullptr;
    if (!m_sorteioRegistro) {
        const QString path = arquivoNaPasta(m_folder, store::schemas::Sorteio);
        if (QFileInfo::exists(path)) m_sorteioRegistro = store::WorkFile::open(path);
        if (!m_sorteioRegistro)
            recriaRegistroSorteio();
        else if (m_sorteioRegistro->count() == 0 && !m_sorteioRegistro->insertNamed({}))
            falhaGravacao(path, m_sorteioRegistro->lastError());
    }
    return m_sorteioRegistro.get();
}

void Sorteio::recriaRegistroSorteio()
{
    m_sorteioRegistro.reset();
    if (m_folder.isEmpty()) return;
    const QString path = arquivoNaPasta(m_folder, store::schemas::Sorteio);
    apagaArquivo(path);
    QString error;
    m_sorteioRegistro = store::WorkFile::create(path, store::schemas::sorteio(), &error);
    if (!m_sorteioRegistro) {
        falhaGravacao(path, error);
        return;
    }
    QVariantMap v;
    const char* f[5] = {"lb", "li", "ln", "lg", "lo"};
    for (int i = 0; i < 5; ++i)
        v.insert(QLatin1String(f[i]), m_letras.value(i));
    v.insert(QStringLiteral("Ultima"), QString());
    for (int n = 1; n <= 75; ++n)
        v.insert(QStringLiteral("P%1").arg(n), false);
    store::Transaction t(*m_sorteioRegistro);
    if (!t.ok() || !m_sorteioRegistro->insertNamed(v) || !t.commit())
        falhaGravacao(path, m_sorteioRegistro->lastError());
}

void Sorteio::gravaNoRegistro(const QVariantMap& values)
{
    if (store::WorkFile* f = registroSorteio())
        if (!f->updateAll(values)) falhaGravacao(f->path(), f->lastError());
}

void Sorteio::gravaOpcoesSorteio()
{
    if (!m_folder.isEmpty()) {
        const Opcoes& o = m_opcoes;
        QVariantMap v{{QStringLiteral("Cantos"), simNao(o.cantos)},
                      {QStringLiteral("Janelinha"), simNao(o.janelinha)},
                      {QStringLiteral("Porta"), simNao(o.porta)},
                      {QStringLiteral("Bin"), simNao(o.bin)},
                      {QStringLiteral("Xis"), simNao(o.xis)},
                      {QStringLiteral("Dia"), simNao(o.diagonal)},
                      {QStringLiteral("Aranha"), simNao(o.aranha)},
                      {QStringLiteral("Cheia"), QStringLiteral("Sim")},
                      {QStringLiteral("Linha"), simNao(o.linha)},
                      {QStringLiteral("Pedras"), simNao(o.nBateCom > 0)},
                      {QStringLiteral("Coluna"), simNao(o.coluna)},
                      {QStringLiteral("Te"), simNao(o.te)},
                      {QStringLiteral("Janelao"), simNao(o.janelao)},
                      {QStringLiteral("Cruz"), simNao(o.cruz)},
                      {QStringLiteral("U"), simNao(o.u)},
                      {QStringLiteral("Ele"), simNao(o.ele)},
                      {QStringLiteral("DuasLCD"), simNao(o.duasLCD)}};
        gravaNoRegistro(v);
    }
    m_qtd = int(std::count(m_sorteada.begin() + 1, m_sorteada.end(), true));
}

// ---------------------------------------------------------------------------------------------
// Starting and ending a draw

Sorteio::ResultadoInicio Sorteio::inicia(const Inicio& in)
{
    ResultadoInicio r;
    m_pula = 0;
    if (in.rodadas) {
        int k = 0;
        if (!app::parseInteger(in.cartelasPorFolha, &k)) k = 0;
        if (k < 2 || k > 12) {
            r.recusa = Recusa{QStringLiteral("O número de cartelas distintas agrupadas deve ser de 2 a 12"),
                              QStringLiteral("Número de cartelas distintas inválido")};
            app::dialogs().inform(r.recusa->texto, r.recusa->titulo, app::Icon::Information);
            return r;
        }
        m_novoGanhador = false;
        std::unique_ptr<store::WorkFile> pas;
        if (!m_folder.isEmpty()) {
            const QString path = arquivoNaPasta(m_folder, store::schemas::Pas);
            apagaArquivo(path);
            QString error;
            pas = store::WorkFile::create(path, store::schemas::pas(), &error);
            if (!pas) falhaGravacao(path, error);
        }
        std::array<bool, 13> premios{};
        QString texto;
        for (const QString& item : in.premios.left(30).split(QLatin1Char(','))) {
            int v = 0;
            if (!app::parseInteger(item.trimmed(), &v) || v <= 0) continue;
            if (v > k) {
                r.recusa = Recusa{QStringLiteral("Número de prêmio maior que o total de prêmios não pode."),
                                  QStringLiteral("Número do prêmio inválido")};
                app::dialogs().inform(r.recusa->texto, r.recusa->titulo, app::Icon::Information);
                return r;
            }
            if (pas && !pas->insert({v})) falhaGravacao(pas->path(), pas->lastError());
            premios[v] = true;
            texto += QString::number(v) + QStringLiteral("ª ");
        }
        m_rodadas = true;
        m_cartelasPorFolha = k;
        m_premios = premios;
        r.legendaCAF = QStringLiteral("Cartelas por folha: ") + QString::number(k);
        r.legendaPAS = QStringLiteral("Participando do sorteio: ") + texto;
    } else {
        m_rodadas = false;
    }

    // Winners list, created empty.
    m_ganhadores.clear();
    m_chaves.clear();
    std::fill(m_ganhou.begin(), m_ganhou.end(), 0u);
    m_tipos = tiposFixos();
    m_ganhadoresGravados = 0;
    m_ganhadoresRefazer = false;
    fechaArquivosDoPasso();
    if (!m_folder.isEmpty()) {
        const QString path = arquivoNaPasta(m_folder, store::schemas::Ganhadoras);
        apagaArquivo(path);
        QString error;
        m_arqGanhadoras = store::WorkFile::create(path, store::schemas::ganhadoras(), &error);
        if (!m_arqGanhadoras) falhaGravacao(path, error);
    }

    m_houveCheia = false;
    m_novoGanhador = false;
    m_modoRelatorio = false;
    m_faltandoUma = 0;
    m_armadasPorPedra.fill(0);
    m_contagemCheia.fill(0);
    for (auto& g : m_contagemTipo)
        g.fill(0);
    for (auto& v : m_sorteio)
        v.clear();
    m_par.clear();
    for (auto& v : m_parUm)
        v.clear();
    m_peFrio.clear();
    m_menos.clear();
    m_memo.clear();
    m_memoLinhas = 0;
    m_continuaVisivel = false;
    m_textoOrdem = QStringLiteral("Ordem do sorteio:");

    const QStringList set = app::SettingsRecord::instance().letters();
    const char* defaults[5] = {"B", "I", "N", "G", "O"};
    m_letras.clear();
    for (int i = 0; i < 5; ++i) {
        const QString l = set.value(i);
        m_letras << (l.isEmpty() ? QString::fromLatin1(defaults[i]) : l);
    }
    limpaPedras();
    if (!m_folder.isEmpty()) {
        QVariantMap v;
        const char* names[5] = {"lb", "li", "ln", "lg", "lo"};
        for (int i = 0; i < 5; ++i)
            v.insert(QLatin1String(names[i]), m_letras.at(i));
        for (int n = 1; n <= 75; ++n)
            v.insert(QStringLiteral("P%1").arg(n), false);
        gravaNoRegistro(v);
    }
    m_soUmVisivel = false;
    m_modo = in.tipo == Tipo::Manual ? Modo::Manual : Modo::Escolhendo;

    preparaPedras(r);

    if (in.tipo == Tipo::Eletronico) {
        m_legendaSoUm = QStringLiteral("Priorizar somente um ganhador com cartela cheia");
        m_soUmVisivel = true;
    }
    return r;
}

void Sorteio::limpaPedras()
{
    m_sorteada.fill(false);
    m_aparencia.fill(Aparencia::NaoSorteada);
    std::fill(m_cobertas.begin(), m_cobertas.end(), 0);
    std::fill(m_acertos.begin(), m_acertos.end(), 0);
    m_qtd = 0;
    m_ultima = 0;
}

bool Sorteio::abrePedras()
{
    if (m_pedras) return true;
    if (m_folder.isEmpty()) return false;
    const QString path = arquivoNaPasta(m_folder, store::schemas::Pedras);
    QString error;
    if (QFileInfo::exists(path))
        m_pedras = store::WorkFile::open(path, &error); // a file that does not open is never replaced here
    else
        m_pedras = store::WorkFile::create(path, store::schemas::pedras(), &error);
    if (!m_pedras) falhaGravacao(path, error);
    return m_pedras != nullptr;
}

void Sorteio::preparaPedras(ResultadoInicio& r)
{
    m_pedras.reset();
    if (m_folder.isEmpty()) return;
    const QString path = arquivoNaPasta(m_folder, store::schemas::Pedras);
    if (QFileInfo::exists(path)) {
        // The balls of a draw in progress: a file that does not read whole is moved aside, never
        // deleted, and the draw starts without them.
        const app::StartupResult check =
            app::Startup::checkOne(m_folder, QFileInfo(path).fileName(), QStringLiteral("Pedra"));
        for (const app::StartupMessage& m : check.messages)
            avisa(m.text, m.caption, m.icon, !check.ok);
        if (!check.ok) return; // the file could not be reached: every ball will say so
    }
    if (QFileInfo::exists(path)) {
        m_pedras = store::WorkFile::open(path);
        std::vector<int> balls;
        if (m_pedras && m_pedras->hasField(QStringLiteral("Pedra"))) {
            const QString order =
                m_pedras->hasField(QStringLiteral("Ordem"))
                    ? m_pedras->quotedField(QStringLiteral("Ordem")) + QStringLiteral(", rowid")
                    : QStringLiteral("rowid");
            const int col = m_pedras->fieldIndex(QStringLiteral("Pedra"));
            for (const store::Record& row : m_pedras->readAll(order))
                balls.push_back(row.at(col).toInt());
        }
        if (!balls.empty()) {
            const bool yes =
                app::dialogs().ask(QStringLiteral("Insere as pedras do último sorteio?"),
                                   QStringLiteral("Inserção das pedras do último sorteio"), app::Answer::No);
            if (yes) {
                int last = 0;
                for (int b : balls) {
                    if (b < 1 || b > 75 || m_sorteada[b]) continue; // a ball is drawn once
                    marca(b);
                    m_aparencia[b] = Aparencia::Anterior;
                    m_textoOrdem += QString::number(b) + QLatin1Char(' ');
                    last = b;
                }
                if (last) {
                    m_aparencia[last] = Aparencia::Ultima;
                    m_ultima = last;
                    r.passo = confere();
                }
            } else {
                m_pedras.reset();
                if (!apagaArquivo(path))
                    falhaGravacao(path, QStringLiteral("O arquivo não pôde ser apagado."));
            }
        }
    }
    if (!m_pedras) abrePedras();
}

bool Sorteio::encerra(const std::function<void(qint64, qint64)>& progresso)
{
    if (!app::dialogs().ask(QStringLiteral("Encerra mesmo o sorteio?"),
                            QStringLiteral("Encerramento do sorteio"), app::Answer::No))
        return false;
    encerraSemPerguntar(progresso);
    return true;
}

void Sorteio::encerraSemPerguntar(const std::function<void(qint64, qint64)>& progresso)
{
    m_modo = Modo::Parado;
    m_continuaVisivel = false;
    m_soUmVisivel = false;
    gravaTabelas(true, progresso);
    m_pedras.reset(); // "Pedras.cds" stays for the next draw
    fechaArquivosDoPasso();
    m_ganhadores.clear();
    m_chaves.clear();
    std::fill(m_ganhou.begin(), m_ganhou.end(), 0u);
    m_ganhadoresGravados = 0;
    m_ganhadoresRefazer = false;
    if (!m_folder.isEmpty()) apagaArquivo(arquivoNaPasta(m_folder, store::schemas::Sorteadas));
    for (auto& v : m_sorteio)
        v.clear();
    recriaRegistroSorteio();
    limpaPedras();
    m_textoOrdem = QStringLiteral("Ordem do sorteio:");
}

// ---------------------------------------------------------------------------------------------
// Electronic modes

void Sorteio::escolhePedraAPedra()
{
    m_modo = Modo::PedraAPedra;
}
void Sorteio::escolheAutomatico()
{
    m_modo = Modo::Automatico;
}

std::optional<Recusa> Sorteio::confirmaIntervalo(const QString& text)
{
    int v = 0;
    if (!app::parseInteger(text, &v)) v = 4;
    if (v < 2) {
        Recusa r{QStringLiteral("Coloque o intervalo a partir de 2 segundos."),
                 QStringLiteral("Intervalo inválido")};
        app::dialogs().inform(r.texto, r.titulo, app::Icon::Information);
        return r;
    }
    // The balls already drawn (taken up from the last draw or marked before the mode was chosen)
    // stay drawn: the automatic draw goes on from them.
    m_intervalo = v * 1000;
    m_continuaVisivel = false;
    return std::nullopt;
}

void Sorteio::pausa()
{
    m_continuaVisivel = true;
}
void Sorteio::continua()
{
    m_continuaVisivel = false;
}

// ---------------------------------------------------------------------------------------------
// Balls

void Sorteio::marca(int b)
{
    if (m_sorteada[b]) return;
    m_sorteada[b] = true;
    ++m_qtd;
    for (std::uint32_t e : m_porPedra[b]) {
        m_cobertas[e >> 5] |= Mascara(1) << (e & 31);
        ++m_acertos[e >> 5];
    }
}

void Sorteio::desmarca(int b)
{
    if (!m_sorteada[b]) return;
    m_sorteada[b] = false;
    --m_qtd;
    for (std::uint32_t e : m_porPedra[b]) {
        m_cobertas[e >> 5] &= ~(Mascara(1) << (e & 31));
        --m_acertos[e >> 5];
    }
}

QString Sorteio::letraDaPedra(int b) const
{
    return m_letras.value((b - 1) / 15);
}

QString Sorteio::textoUltima() const
{
    return m_ultima ? letraDaPedra(m_ultima) + doisDigitos(m_ultima) : QString();
}

QString Sorteio::somDaPedra(int b) const
{
    const QString own =
        arquivoNaPasta(m_folder, QStringLiteral("sp%1.wav").arg(doisDigitos(b)).toLatin1().constData());
    if (QFileInfo::exists(own)) return own;
    return arquivoNaPasta(m_folder, "sompedra.wav");
}

bool Sorteio::acrescentaPedra(int b)
{
    if (m_folder.isEmpty()) return true; // a draw without a folder (tests, benchmarks)
    if (!abrePedras()) return false;
    store::Transaction t(*m_pedras);
    if (t.ok() && m_pedras->insert({b, app::clock().now().toString(QStringLiteral("yyyyMMddhhmmsszzz"))}) &&
        t.commit())
        return true;
    falhaGravacao(m_pedras->path(), m_pedras->lastError());
    return false;
}

bool Sorteio::retiraPedraDoArquivo(int b)
{
    if (m_folder.isEmpty()) return true;
    if (!abrePedras()) return false;
    const QString pedra = m_pedras->quotedField(QStringLiteral("Pedra"));
    const QString ordem = m_pedras->quotedField(QStringLiteral("Ordem"));
    store::Statement st(*m_pedras,
                        QStringLiteral("DELETE FROM registros WHERE rowid = (SELECT rowid FROM registros "
                                       "WHERE %1 = ? ORDER BY %2, rowid LIMIT 1)")
                            .arg(pedra, ordem));
    st.bindInt(1, b);
    if (st.exec()) return true;
    falhaGravacao(m_pedras->path(), m_pedras->lastError());
    return false;
}

void Sorteio::gravaPedraNoRegistro(int b, bool on)
{
    if (!m_folder.isEmpty()) gravaNoRegistro({{QStringLiteral("P%1").arg(b), on}});
}

Sorteio::ResultadoClique Sorteio::clicaPedra(int n)
{
    ResultadoClique r;
    if (n < 1 || n > 75) return r;
    if (m_sorteada[n] && m_aparencia[n] == Aparencia::Anterior) return r;
    const int anterior = m_ultima;
    if (m_ultima) m_aparencia[m_ultima] = Aparencia::Anterior;
    if (sortearVisivel() || sorteioAutomatico()) return r;

    // "Pedras.cds" first: the board shows a ball drawn (or taken back) only once the file says so.
    const bool wasDrawn = m_sorteada[n];
    if (!(wasDrawn ? retiraPedraDoArquivo(n) : acrescentaPedra(n))) {
        if (anterior) m_aparencia[anterior] = Aparencia::Ultima;
        return r;
    }
    r.ignorado = false;
    QString mark;
    if (m_aparencia[n] == Aparencia::NaoSorteada) {
        m_aparencia[n] = Aparencia::Ultima;
        r.marcada = true;
    } else {
        m_aparencia[n] = Aparencia::NaoSorteada;
        mark = QStringLiteral("-");
        r.retirada = true;
        const int before = int(m_ganhadores.size());
        std::erase_if(m_ganhadores, [&](const Ganhador& g) { return g.pedras == m_qtd; });
        if (int(m_ganhadores.size()) != before) {
            m_chaves.clear();
            for (const Ganhador& g : m_ganhadores)
                m_chaves.insert((std::uint64_t(g.numero) << 16) | tipoId(g.tipo));
            std::fill(m_ganhou.begin(), m_ganhou.end(), 0u); // bits are noted again from the keys
            m_ganhadoresRefazer = true;
        }
    }
    if (wasDrawn)
        desmarca(n);
    else
        marca(n);
    m_ultima = m_sorteada[n] ? n : 0;
    if (!m_folder.isEmpty())
        gravaNoRegistro(
            {{QStringLiteral("P%1").arg(n), m_sorteada[n]}, {QStringLiteral("Ultima"), textoUltima()}});
    m_textoOrdem += mark + doisDigitos(n) + QLatin1Char(' ');
    r.passo = confere();
    return r;
}

int Sorteio::escolhePedra()
{
    const bool ativo = m_soUmVisivel && m_opcoes.priorizarUm;
    for (;;) {
        const int restantes = 75 - m_qtd;
        if (restantes <= 0) return 0;
        int r = app::random().uniform(1, restantes);
        int b = 0;
        for (int i = 1; i <= 75; ++i)
            if (!m_sorteada[i] && --r == 0) {
                b = i;
                break;
            }
        if (!b) return 0;
        if (ativo && m_armadasPorPedra[b] >= 2 && m_faltandoUma <= 5 && restantes > 9) continue;
        if (ativo && m_armadasPorPedra[b] != 1 && m_faltandoUma > 5) {
            m_legendaSoUm = QStringLiteral("Prioridade foi aplicada");
            int menor = 80;
            for (int i = 1; i <= 75; ++i)
                if (m_armadasPorPedra[i] > 0 && m_armadasPorPedra[i] < menor) {
                    menor = m_armadasPorPedra[i];
                    b = i;
                }
        }
        return b;
    }
}

std::optional<int> Sorteio::sorteiaPedra()
{
    gravaOpcoesSorteio();
    if (m_qtd >= 75) return std::nullopt;
    const int b = escolhePedra();
    if (b < 1 || m_sorteada[b]) return std::nullopt;
    // The ball is drawn only once "Pedras.cds" holds it; otherwise it stays in the bag (told).
    if (!acrescentaPedra(b)) return std::nullopt;
    marca(b);
    gravaPedraNoRegistro(b, true);
    if (m_ultima) m_aparencia[m_ultima] = Aparencia::Anterior;
    m_ultima = b;
    m_textoOrdem += doisDigitos(b) + QLatin1Char(' ');
    m_aparencia[b] = Aparencia::Ultima;
    return b;
}

// ---------------------------------------------------------------------------------------------
// The evaluation pass

int Sorteio::tipoId(const QString& tipo)
{
    const int i = int(m_tipos.indexOf(tipo));
    if (i >= 0) return i;
    m_tipos << tipo;
    return int(m_tipos.size()) - 1;
}

bool Sorteio::anotaGanhador(int numero, int lote, int lan, const QString& tipo)
{
    return anotaGanhador(numero, lote, lan, tipoId(tipo));
}

bool Sorteio::anotaCartela(std::uint32_t idx, int tipo)
{
    // The fixed winner types of each card are kept as bits: the pass asks about a card's wins
    // far more often than it finds a new one.
    const bool bit = tipo < 32;
    if (bit && (m_ganhou[idx] & (1u << tipo))) return false;
    const Cartela& c = m_cartelas[idx];
    const bool novo = anotaGanhador(c.numero, c.lote, c.lan, tipo);
    if (bit) m_ganhou[idx] |= 1u << tipo;
    return novo;
}

bool Sorteio::anotaGanhador(int numero, int lote, int lan, int tipo)
{
    const std::uint64_t key = (std::uint64_t(numero) << 16) | std::uint64_t(tipo);
    if (!m_chaves.insert(key).second) return false;
    m_novoGanhador = true;
    if (sorteioAutomatico()) m_continuaVisivel = true;
    Ganhador g;
    g.numero = numero;
    g.tipo = m_tipos.at(tipo);
    g.pedras = m_qtd;
    g.lote = lote;
    g.lan = lan;
    m_ganhadores.push_back(std::move(g));
    return true;
}

void Sorteio::linhaMemo(std::string_view s)
{
    m_memo.append(s);
    m_memo.push_back('\n');
    ++m_memoLinhas;
}

// Ends a memo line: the lot and its sequence when the card was sold in a lot.
void Sorteio::fechaLinha(const Cartela& c)
{
    if (c.lote > 0) {
        m_memo.append(" Lote:");
        acrescentaNumero(m_memo, c.lote);
        m_memo.append(" Seq:");
        acrescentaNumero(m_memo, c.lan);
    }
    m_memo.push_back('\n');
    ++m_memoLinhas;
}

void Sorteio::linhaGanho(const Cartela& c, std::string_view memo)
{
    m_memo.append("CARTELA ");
    acrescentaNumero(m_memo, c.numero);
    m_memo.append(memo);
    fechaLinha(c);
}

ResultadoPasso Sorteio::confere()
{
    ResultadoPasso r;
    m_parBateu = false;
    const bool sortearVisivel = this->sortearVisivel();
    m_faltandoUma = 0;
    m_armadasPorPedra.fill(0);
    m_memo.clear();
    m_memoLinhas = 0;
    if (!m_folder.isEmpty()) m_opcoes.padrao.le(m_folder); // the custom pattern may change between balls

    const bool avalia = (m_qtd >= 22 && m_pula <= 0) || m_modoRelatorio || m_opcoes.algumPadrao();
    m_pula -= 1;
    if (avalia) {
        conferePasso();
        if (m_opcoes.desmarca) desmarcaAposSorteado(r);
        if (m_houveCheia) montaMenos();
        m_faltandoUma = m_contagemCheia[1];
        apresentaArmadas();
        r.avaliou = true;
        r.mostrarGerarRelatorio = m_houveCheia;
    }
    if (m_novoGanhador && m_opcoes.apresentarGanhadoras) {
        r.iniciarSomFimJogo = m_opcoes.somDasPedras && !m_folder.isEmpty() &&
                              QFileInfo::exists(arquivoNaPasta(m_folder, "fimjogo.wav"));
        m_novoGanhador = false;
        r.mostrarGanhadoras = true;
    }
    r.reiniciarTimer = sorteioAutomatico() && !m_continuaVisivel;
    if (sortearVisivel) {
        r.pausaMs = 2000;
        r.reabilitarSortear = true;
    } else if (m_cartelas.size() < 5000 && m_intervalo < 4000) {
        r.pausaMs = 2000;
    }
    // The lasting record of who won what on which ball, and the tables the reports read, are on
    // disk when the pass ends.
    gravaTabelas();
    return r;
}

void Sorteio::conferePasso()
{
    m_contagemCheia.fill(0);
    for (auto& g : m_contagemTipo)
        g.fill(0);
    m_contagemDuasLCD = 0;
    for (auto& v : m_sorteio)
        v.clear();
    m_par.clear();
    for (auto& v : m_parUm)
        v.clear();
    m_tabelasRefeitas = true;
    m_parRefeito = true;

    // The patterns in play, in the order of the checks.
    const Opcoes& o = m_opcoes;
    m_emJogo.clear();
    auto joga = [&](int i) {
        const Padrao& p = padrao(i);
        m_emJogo.push_back(
            EmJogo{p.mascara, std::uint8_t(p.grupo), std::uint8_t(i), std::uint8_t(p.quantidade),
                   tipoId(QString::fromUtf8(p.tipo.data(), qsizetype(p.tipo.size()))), p.memo});
    };
    for (int c = 0; c < 5; ++c)
        if (o.colunaEmJogo(c)) joga(int(Indice::ColunaB) + c);
    for (int l = 1; l <= 5; ++l)
        if (o.linhaEmJogo(l)) joga(int(Indice::Linha1) + l - 1);
    const std::pair<bool, Indice> shapes[] = {{o.te, Indice::Te},
                                              {o.cruz, Indice::Cruz},
                                              {o.xis, Indice::Xis},
                                              {o.janelao, Indice::Janelao},
                                              {o.aranha, Indice::Aranha},
                                              {o.diagonal, Indice::Diagonal1},
                                              {o.diagonal, Indice::Diagonal2},
                                              {o.janelinha, Indice::Janelinha},
                                              {o.bin, Indice::Bin},
                                              {o.u, Indice::U},
                                              {o.porta, Indice::Porta},
                                              {o.ele, Indice::Ele},
                                              {o.cantos, Indice::Cantos}};
    for (const auto& [on, i] : shapes)
        if (on) joga(int(i));
    m_bateComEmJogo = o.bateComEmJogo() && m_qtd + 1 >= o.nBateCom;
    // A custom pattern of fewer than 4 cells cannot be ticked on the screen; it is not played.
    m_personalizadoEmJogo = o.personalizado && o.padrao.marcadas() >= 4;
    m_mascaraPer = 0;
    m_qtdCelulasPer = 0;
    for (int k = 1; k <= 24; ++k)
        if (o.padrao.celulas[k - 1]) {
            m_mascaraPer |= Mascara(1) << (k - 1);
            m_celulasPer[m_qtdCelulasPer++] = std::uint8_t(k);
        }
    m_nomeTipoPer = o.padrao.tipo();
    m_tipoPer = tipoId(m_nomeTipoPer);
    m_memoPer = " BATEU " + m_nomeTipoPer.toUpper().toStdString();
    m_rotuloPer = "*** " + m_nomeTipoPer.toStdString();
    m_duasLCDEmJogo = o.duasLCD;
    m_parEmJogo = m_modoRelatorio || o.armadas;

    const bool cheia = m_qtd >= 4 || m_modoRelatorio;
    bool contou = false;
    bool duasFaltando = false;
    bool peFrioNestePasso = false;
    int maior = 0;
    const int n = int(m_cartelas.size());
    for (int idx = 0; idx < n; ++idx) {
        const Cartela& c = m_cartelas[idx];
        if (m_rodadas) {
            int p = c.numero % m_cartelasPorFolha;
            if (p == 0) p = m_cartelasPorFolha;
            if (!m_premios[p]) continue;
        }
        if (cheia) {
            contou = true;
            const Mascara m = m_cobertas[idx];
            const int falta = 24 - m_acertos[idx];
            if (m_peFrioAtivo) {
                if (!peFrioNestePasso) {
                    // The list holds this pass's cards only.
                    peFrioNestePasso = true;
                    m_peFrio.clear();
                }
                if (falta > maior) {
                    maior = falta;
                    m_peFrio.clear();
                }
                // Further cards tying once the list is full are left out (the result list reads 1000).
                if (falta == maior && m_peFrio.size() < 1000)
                    m_peFrio.push_back((std::uint32_t(idx) << 5) | std::uint32_t(24 - maior));
            }
            if (falta <= 5) {
                ++m_contagemCheia[falta];
                ItemSorteio item{std::uint32_t(idx), std::uint8_t(falta), 0};
                if (falta == 1) {
                    const int pos = std::countr_zero(~m & CartelaInteira);
                    item.falta = c.numeros[pos];
                    ++m_armadasPorPedra[item.falta];
                }
                m_sorteio[falta].push_back(item);
            }
            if (falta == 2) duasFaltando = true;
            if (m_modoRelatorio)
                m_par.push_back(ItemPar{std::uint32_t(idx), std::uint8_t(Grupo::Cheia), std::uint8_t(falta),
                                        std::uint8_t(24 - falta), SemIndice, ~m & CartelaInteira});
            if (falta == 0) {
                m_houveCheia = true;
                anotaCartela(idx, TipoCheia);
            }
            if (duasFaltando) m_peFrioAtivo = true;
        }
        confereTipos(std::uint32_t(idx));
    }
    if (contou) {
        const bool perto =
            std::any_of(m_contagemCheia.begin(), m_contagemCheia.end(), [](int v) { return v > 0; });
        m_pula = (perto || m_modoRelatorio) ? 0 : 5;
    }
}

void Sorteio::confereTipos(std::uint32_t idx)
{
    const Cartela& c = m_cartelas[idx];
    const Mascara naoCobertas = ~m_cobertas[idx] & CartelaInteira;
    auto linha = [&](int grupo, int falta, int acertos, std::uint8_t indice, Mascara faltando)
        __attribute__((always_inline))
    {
        if (falta == 1) m_parUm[grupo].push_back(std::uint32_t(m_par.size()));
        m_par.push_back(
            ItemPar{idx, std::uint8_t(grupo), std::uint8_t(falta), std::uint8_t(acertos), indice, faltando});
    };

    if (m_bateComEmJogo) {
        const int falta = std::max(0, m_opcoes.nBateCom - int(m_acertos[idx]));
        if (falta <= 2) {
            ++m_contagemTipo[int(Grupo::Pedras)][falta];
            if (falta == 0) {
                linhaGanho(c, " BATEU PEDRAS");
                anotaCartela(idx, TipoPedras);
            }
        }
    }
    for (const EmJogo& p : m_emJogo) {
        const Mascara faltando = p.mascara & naoCobertas;
        const int falta = faltaAteDois(faltando);
        if (falta > 2) continue;
        ++m_contagemTipo[p.grupo][falta];
        if (falta == 0) {
            linhaGanho(c, p.memo);
            anotaCartela(idx, p.tipo);
        }
        if (m_parEmJogo) linha(p.grupo, falta, p.quantidade - falta, p.indice, faltando);
    }
    if (m_personalizadoEmJogo) {
        const Mascara faltando = m_mascaraPer & naoCobertas;
        const int falta = faltaAteDois(faltando);
        if (falta <= 2) {
            ++m_contagemTipo[GrupoPer][falta];
            if (falta == 0) {
                linhaGanho(c, m_memoPer);
                anotaCartela(idx, m_tipoPer);
            }
            if (m_parEmJogo) linha(GrupoPer, falta, 0, SemIndice, faltando);
        }
    }
    if (m_duasLCDEmJogo) {
        int completas = 0;
        for (Mascara l : linhasDuasLCD())
            if ((l & naoCobertas) == 0 && ++completas == 2) break;
        if (completas >= 2) {
            ++m_contagemDuasLCD;
            linhaGanho(c, " BATEU 2 Li/Co/Di");
            anotaCartela(idx, TipoDuasLCD);
            if (m_parEmJogo) linha(int(Grupo::DuasLCD), 0, 0, SemIndice, 0);
        }
    }
}

void Sorteio::desmarcaAposSorteado(ResultadoPasso& r)
{
    Opcoes& o = m_opcoes;
    const Opcoes before = o;
    const QString per = o.padrao.tipo();
    for (const Ganhador& g : m_ganhadores) {
        if (g.pedras != m_qtd) continue;
        const QString& t = g.tipo;
        if (t == QLatin1String("Pedras")) o.bateCom = false;
        static const char* const colunas[5] = {"Coluna B", "Coluna I", "Coluna N", "Coluna G", "Coluna O"};
        for (int i = 0; i < 5; ++i) {
            if (t == QLatin1String(colunas[i])) o.colunas[i] = false;
            if (t == QStringLiteral("Linha %1").arg(i + 1)) o.linhas[i] = false;
        }
        const std::pair<const char*, bool*> shapes[] = {{"Tê", &o.te},
                                                        {"Cruz", &o.cruz},
                                                        {"Xis", &o.xis},
                                                        {"Janelão", &o.janelao},
                                                        {"Aranha", &o.aranha},
                                                        {"Diagonal", &o.diagonal},
                                                        {"Janelinha", &o.janelinha},
                                                        {"U", &o.u},
                                                        {"Porta", &o.porta},
                                                        {"Ele", &o.ele},
                                                        {"Cantos", &o.cantos},
                                                        {"BIN", &o.bin},
                                                        {"2 Li/Co/Di", &o.duasLCD}};
        for (const auto& [name, box] : shapes)
            if (t == QString::fromUtf8(name)) *box = false;
        if (t == per) o.personalizado = false;

        const bool anyCol = std::any_of(o.colunas.begin(), o.colunas.end(), [](bool b) { return b; });
        const bool allCol = std::all_of(o.colunas.begin(), o.colunas.end(), [](bool b) { return b; });
        if ((!anyCol && o.escolhaColuna == Escolha::Selecionar) ||
            (!allCol && o.escolhaColuna == Escolha::Qualquer))
            o.coluna = false;
        const bool anyLin = std::any_of(o.linhas.begin(), o.linhas.end(), [](bool b) { return b; });
        const bool allLin = std::all_of(o.linhas.begin(), o.linhas.end(), [](bool b) { return b; });
        if ((!anyLin && o.escolhaLinha == Escolha::Selecionar) ||
            (!allLin && o.escolhaLinha == Escolha::Qualquer))
            o.linha = false;
    }
    auto same = [](const Opcoes& a, const Opcoes& b) {
        return a.linha == b.linha && a.coluna == b.coluna && a.linhas == b.linhas && a.colunas == b.colunas &&
               a.te == b.te && a.cruz == b.cruz && a.xis == b.xis && a.janelao == b.janelao &&
               a.janelinha == b.janelinha && a.aranha == b.aranha && a.diagonal == b.diagonal &&
               a.bin == b.bin && a.porta == b.porta && a.ele == b.ele && a.u == b.u && a.cantos == b.cantos &&
               a.duasLCD == b.duasLCD && a.bateCom == b.bateCom && a.personalizado == b.personalizado;
    };
    r.opcoesDesmarcadas = !same(before, o);
}

void Sorteio::montaMenos()
{
    m_menos.clear();
    m_menosRefeito = true;
    m_ordemResultado = m_textoOrdem;
    for (std::uint32_t e : m_peFrio) {
        const Cartela& c = m_cartelas[e >> 5];
        LinhaMenos l;
        l.ordem = (QStringLiteral("  PÉ FRIO. APENAS ") + QString::number(e & 31) +
                   QStringLiteral(" DEZENAS ACERTADAS:"))
                      .leftJustified(40, QLatin1Char(' '), true);
        l.numero = c.numero;
        if (c.lote != 0) {
            l.lote = c.lote;
            l.lan = c.lan;
        }
        m_menos.push_back(l);
    }
    for (const Ganhador& g : ganhadores()) {
        if (g.tipo == QLatin1String("Cheia")) continue;
        LinhaMenos l;
        l.ordem = (QStringLiteral(" Bateu: ") + g.tipo + QStringLiteral(" com ") + QString::number(g.pedras) +
                   QStringLiteral(" pedras"))
                      .left(40);
        l.numero = g.numero;
        if (g.lote > 0) l.lote = g.lote;
        if (g.lan > 0) l.lan = g.lan;
        m_menos.push_back(l);
    }
    for (const ItemSorteio& s : m_sorteio[0]) {
        const Cartela& c = m_cartelas[s.cartela];
        m_memo.append("CARTELA ");
        acrescentaComZeros(m_memo, c.numero, 100000);
        m_memo.append(" BATEU CARTELA CHEIA");
        fechaLinha(c);
    }
    for (int falta = 2; falta >= 0; --falta)
        for (const ItemSorteio& s : m_sorteio[falta]) {
            const Cartela& c = m_cartelas[s.cartela];
            LinhaMenos l;
            l.ordem = falta == 0   ? QStringLiteral("  CARTELAS BATIDAS:")
                      : falta == 1 ? QStringLiteral("CARTELAS FALTANDO 1 PEDRA:")
                                   : QStringLiteral("CARTELAS FALTANDO 2 PEDRAS:");
            l.numero = c.numero;
            if (c.lote > 0) {
                l.lote = c.lote;
                l.lan = c.lan;
            }
            m_menos.push_back(l);
        }
    std::stable_sort(m_menos.begin(), m_menos.end(), [](const LinhaMenos& a, const LinhaMenos& b) {
        const int c = QString::compare(a.ordem, b.ordem, Qt::CaseSensitive);
        return c != 0 ? c < 0 : a.numero < b.numero;
    });
}

std::string_view Sorteio::rotulo(int grupo) const
{
    return grupo == GrupoPer ? std::string_view(m_rotuloPer) : rotuloGrupo(static_cast<Grupo>(grupo));
}

void Sorteio::apresentaArmadas()
{
    std::string line;
    auto count = [&](int n, std::string_view text) {
        line.clear();
        acrescentaNumero(line, n);
        line.append(text);
        linhaMemo(line);
    };
    auto detalhe = [&](int numero, std::string_view falta) {
        line.assign("     ");
        acrescentaComZeros(line, numero, 100000);
        line.append(" Armada na pedra ");
        line.append(falta);
        linhaMemo(line);
    };
    // Detail lines of the TablePar rows missing one ball whose label is that of group g (the
    // custom pattern may share a fixed group's label), in the table's order.
    auto detalhesDoRotulo = [&](int g) {
        const std::string_view label = rotulo(g);
        std::vector<std::uint32_t> rows = m_parUm[g];
        for (int other = 0; other < QtdGrupos; ++other) {
            if (other == g || m_parUm[other].empty() || rotulo(other) != label) continue;
            std::vector<std::uint32_t> merged;
            std::merge(rows.begin(), rows.end(), m_parUm[other].begin(), m_parUm[other].end(),
                       std::back_inserter(merged));
            rows.swap(merged);
        }
        for (std::uint32_t i : rows)
            detalhe(m_cartelas[m_par[i].cartela].numero, textoFalta(m_par[i]).toStdString());
    };

    const bool armadas = m_opcoes.armadas;
    if (m_contagemCheia[0] == 0) {
        if (m_contagemCheia[1] > 0) {
            count(m_contagemCheia[1], " cartela(s) faltando 1 pedra.");
            if (armadas)
                for (const ItemSorteio& s : m_sorteio[1]) {
                    char two[3] = {char('0' + s.falta / 10), char('0' + s.falta % 10), 0};
                    detalhe(m_cartelas[s.cartela].numero, two);
                }
        }
        static const char* const mais[6] = {"",
                                            "",
                                            " cartela(s) faltando 2 pedras.",
                                            " cartela(s) faltando 3 pedras.",
                                            " cartela(s) faltando 4 pedras.",
                                            " cartela(s) faltando 5 pedras."};
        for (int m = 2; m <= 5; ++m)
            if (m_contagemCheia[m] > 0) count(m_contagemCheia[m], mais[m]);
    }

    struct Textos {
        Grupo g;
        const char* um;
        const char* dois;
    };
    static const Textos grupos[] = {
        {Grupo::Coluna, " coluna(s) faltando 1 pedra.", " coluna(s) faltando 2 pedras."},
        {Grupo::Linha, " linha(s) faltando 1 pedra.", " linha(s) faltando 2 pedras."},
        {Grupo::Te, " Te(es) faltando 1 pedra.", " Te(es) faltando 2 pedras."},
        {Grupo::Janelao, " Janelão(ões) faltando 1 pedra.", " Janelão(ões) faltando 2 pedras."},
        {Grupo::Cruz, " Cruz(es) faltando 1 pedra.", " Cruz(es) faltando 2 pedras."},
        {Grupo::Xis, " Xis(es) faltando 1 pedra.", " Xis(es) faltando 2 pedras."},
        {Grupo::Diagonal, " Diagonal(is) faltando 1 pedra.", " Diagonal(is) faltando 2 pedras."},
        {Grupo::Aranha, " Aranha(s) faltando 1 pedra.", " Aranha(s) faltando 2 pedras."},
        {Grupo::Janelinha, " Janelinha(s) faltando 1 pedra.", "  Janelinha(s) faltando 2 pedras."},
        {Grupo::Bin, " Bin(s) faltando 1 pedra.", "  Bin(s) faltando 2 pedras."},
        {Grupo::U, " U(s) faltando 1 pedra.", " U(s) faltando 2 pedras."},
        {Grupo::Porta, " Porta(s) faltando 1 pedra.", " Porta(s) faltando 2 pedras."},
        {Grupo::Ele, " Ele(s) faltando 1 pedra.", " Ele(s) faltando 2 pedras."},
        {Grupo::Cantos, " Cantos(s) faltando 1 pedra.", " Cantos(s) faltando 2 pedras."},
    };
    for (const Textos& t : grupos) {
        const auto& ct = m_contagemTipo[int(t.g)];
        if (ct[0] != 0) continue;
        if (ct[1] > 0) {
            count(ct[1], t.um);
            if (armadas) detalhesDoRotulo(int(t.g));
        }
        if (ct[2] > 0) count(ct[2], t.dois);
    }

    const auto& per = m_contagemTipo[GrupoPer];
    if (per[0] == 0) {
        if (per[1] > 0) {
            count(per[1], " " + m_nomeTipoPer.toStdString() + " faltando 1 pedra.");
            if (armadas) detalhesDoRotulo(GrupoPer);
        }
        if (per[2] > 0) count(per[2], " " + m_opcoes.padrao.nome.toStdString() + " faltando 2 pedras.");
    }

    const auto& pedras = m_contagemTipo[int(Grupo::Pedras)];
    if (pedras[0] == 0) {
        if (pedras[1] > 0)
            count(pedras[1], " cartelas com " + std::to_string(m_opcoes.nBateCom - 1) + " pedras.");
        if (pedras[2] > 0)
            count(pedras[2], " cartelas com " + std::to_string(m_opcoes.nBateCom - 2) + " pedras.");
    }
}

QString Sorteio::textoFalta(const ItemPar& item) const
{
    QString s;
    const Cartela& c = m_cartelas[item.cartela];
    if (item.grupo == std::uint8_t(Grupo::Cheia)) {
        for (int k = 0; k < 24; ++k)
            if (item.faltando & (Mascara(1) << k)) s += QString::number(c.numeros[k]) + QLatin1Char(' ');
    } else if (item.indice != SemIndice) {
        const Padrao& p = padrao(item.indice);
        for (int i = 0; i < p.quantidade; ++i) {
            const int pos = p.celulas[i];
            if (item.faltando & (Mascara(1) << (pos - 1)))
                s += QString::number(c.numeros[pos - 1]) + QStringLiteral("  ");
        }
    } else {
        for (int k = 0; k < 24; ++k)
            if (item.faltando & (Mascara(1) << k)) s += QString::number(c.numeros[k]) + QStringLiteral("  ");
    }
    if (s.isEmpty() && m_parBateu) s = QStringLiteral("* Bateu *");
    return s;
}

std::optional<ResultadoPasso> Sorteio::relatorioParcial()
{
    if (m_qtd == 0) return std::nullopt;
    if (sorteioAutomatico()) m_continuaVisivel = true;
    m_modoRelatorio = true;
    ResultadoPasso r = confere();
    m_modoRelatorio = false;
    m_parBateu = true;
    return r;
}

// ---------------------------------------------------------------------------------------------
// Reading the results

QStringList Sorteio::memo() const
{
    QStringList l = QString::fromUtf8(m_memo.data(), qsizetype(m_memo.size())).split(QLatin1Char('\n'));
    if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    return l;
}

std::vector<Ganhador> Sorteio::ganhadores() const
{
    std::vector<Ganhador> v = m_ganhadores;
    std::stable_sort(v.begin(), v.end(), [](const Ganhador& a, const Ganhador& b) {
        if (a.pedras != b.pedras) return a.pedras < b.pedras;
        const int c = QString::compare(a.tipo, b.tipo, Qt::CaseSensitive);
        if (c != 0) return c < 0;
        return a.numero < b.numero;
    });
    return v;
}

bool Sorteio::defineDesempate(int numero, const QString& tipo, std::optional<int> pedra,
                              std::optional<int> pedraDec)
{
    bool written = true; // the row is in the file as it was until now
    bool found = false;
    for (std::size_t i = 0; i < m_ganhadores.size(); ++i) {
        Ganhador& g = m_ganhadores[i];
        if (g.numero != numero || g.tipo != tipo) continue;
        g.pedra = pedra;
        g.pedraDec = pedraDec;
        found = true;
        written = written && i < m_ganhadoresGravados;
    }
    if (!found) return true;
    if (!written || m_ganhadoresRefazer || !m_arqGanhadoras) {
        m_ganhadoresRefazer = true;
        return gravaGanhadores();
    }
    // One row changes: one statement, one transaction.
    store::WorkFile& f = *m_arqGanhadoras;
    store::Statement st(
        f, QStringLiteral("UPDATE registros SET %1 = ?, %2 = ? WHERE %3 = ? AND %4 = ?")
               .arg(f.quotedField(QStringLiteral("Pedra")), f.quotedField(QStringLiteral("PedraDec")),
                    f.quotedField(QStringLiteral("Numero")), f.quotedField(QStringLiteral("Tipo"))));
    st.bind(1, pedra ? QVariant(*pedra) : QVariant());
    st.bind(2, pedraDec ? QVariant(*pedraDec) : QVariant());
    st.bindInt(3, numero);
    st.bindText(4, tipo);
    if (st.exec()) return true;
    falhaGravacao(f.path(), f.lastError());
    m_ganhadoresRefazer = true; // the next write tries the whole list again
    return false;
}

bool Sorteio::defineDesempates(const std::vector<Ganhador>& rows)
{
    std::unordered_map<std::uint64_t, const Ganhador*> porChave;
    for (const Ganhador& g : rows)
        porChave[(std::uint64_t(g.numero) << 16) | std::uint64_t(tipoId(g.tipo))] = &g;
    for (Ganhador& g : m_ganhadores) {
        const auto it = porChave.find((std::uint64_t(g.numero) << 16) | std::uint64_t(tipoId(g.tipo)));
        if (it == porChave.end()) continue;
        g.pedra = it->second->pedra;
        g.pedraDec = it->second->pedraDec;
    }
    m_ganhadoresRefazer = true;
    return gravaGanhadores();
}

std::vector<LinhaSorteio> Sorteio::tabelaSorteio() const
{
    std::vector<LinhaSorteio> out;
    for (int falta = 5; falta >= 0; --falta)
        for (const ItemSorteio& s : m_sorteio[falta]) {
            const Cartela& c = m_cartelas[s.cartela];
            LinhaSorteio l;
            l.cartela = comZeros(c.numero, 100000);
            l.pedras = falta;
            l.decres = 12 - falta;
            l.lote = c.lote;
            l.lan = c.lan;
            if (falta == 1) l.faltaPedra = doisDigitos(s.falta);
            out.push_back(l);
        }
    return out;
}

std::vector<LinhaPar> Sorteio::tabelaPar() const
{
    std::vector<std::uint32_t> order(m_par.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const ItemPar& x = m_par[a];
        const ItemPar& y = m_par[b];
        if (x.grupo != y.grupo) {
            const std::string_view lx = rotulo(x.grupo), ly = rotulo(y.grupo);
            if (lx != ly) return lx < ly;
        }
        return x.pedras < y.pedras;
    });
    std::vector<LinhaPar> out;
    out.reserve(order.size());
    for (std::uint32_t i : order) {
        const ItemPar& it = m_par[i];
        const Cartela& c = m_cartelas[it.cartela];
        LinhaPar l;
        const std::string_view label = rotulo(it.grupo);
        l.tipo = QString::fromUtf8(label.data(), qsizetype(label.size()));
        l.cartela = comZeros(c.numero, 100000);
        l.lote = c.lote;
        l.lan = c.lan;
        l.pedras = it.pedras;
        l.acertos = it.acertos;
        l.falta = textoFalta(it);
        l.decres = 12 - it.pedras;
        out.push_back(l);
    }
    return out;
}

std::vector<LinhaMenos> Sorteio::tabelaMenos() const
{
    return m_menos;
}

QStringList Sorteio::listaPeFrio() const
{
    QStringList out;
    for (std::uint32_t e : m_peFrio) {
        const Cartela& c = m_cartelas[e >> 5];
        QString s = (QStringLiteral("  PÉ FRIO. APENAS ") + QString::number(e & 31) +
                     QStringLiteral(" DEZENAS ACERTADAS:"))
                        .leftJustified(40, QLatin1Char(' '), true);
        s += comZeros(c.numero, 100000);
        s += c.lote != 0 ? comZeros(c.lote, 10000) + comZeros(c.lan, 1000) : QString(8, QLatin1Char(' '));
        out << s;
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Files

namespace
{

// Opens a per-draw file of the folder for writing, making it when it is missing or does not
// open (these files hold nothing but the last pass's results).
std::unique_ptr<store::WorkFile> abreParaGravar(const QString& path, const store::Schema& schema,
                                                QString* error)
{
    if (QFileInfo::exists(path))
        if (auto f = store::WorkFile::open(path)) return f;
    return store::WorkFile::create(path, schema, error);
}

} // namespace

bool Sorteio::gravaGanhadores()
{
    if (m_folder.isEmpty()) return true;
    if (!m_ganhadoresRefazer && m_ganhadoresGravados == m_ganhadores.size()) return true;
    const QString path = arquivoNaPasta(m_folder, store::schemas::Ganhadoras);
    QString error;
    if (!m_arqGanhadoras) m_arqGanhadoras = abreParaGravar(path, store::schemas::ganhadoras(), &error);
    if (!m_arqGanhadoras) {
        falhaGravacao(path, error);
        return false;
    }
    store::WorkFile& f = *m_arqGanhadoras;
    auto opt = [](const std::optional<int>& v) { return v ? QVariant(*v) : QVariant(); };
    // New rows are appended; a removed or changed row writes the list again. Either way in one
    // transaction, so the file always holds the list as some pass left it.
    const std::size_t from = m_ganhadoresRefazer ? 0 : m_ganhadoresGravados;
    store::Transaction t(f);
    bool ok = t.ok() && (from > 0 || f.clear());
    for (std::size_t i = from; ok && i < m_ganhadores.size(); ++i) {
        const Ganhador& g = m_ganhadores[i];
        ok = f.insert({g.numero, g.tipo, g.pedras, opt(g.pedra), opt(g.pedraDec), g.lote, g.lan});
    }
    ok = ok && t.commit();
    if (!ok) {
        falhaGravacao(path, f.lastError());
        return false;
    }
    m_ganhadoresGravados = m_ganhadores.size();
    m_ganhadoresRefazer = false;
    return true;
}

qint64 Sorteio::parcialPendente() const
{
    return m_parRefeito ? qint64(m_par.size()) : 0;
}

bool Sorteio::gravaTabelas(bool todas, const std::function<void(qint64, qint64)>& progresso)
{
    if (m_folder.isEmpty()) return true;
    bool ok = gravaGanhadores();
    // Every row of the table replaced in one transaction: a crash keeps the previous contents.
    auto write = [&](std::unique_ptr<store::WorkFile>& file, const char* name, const store::Schema& schema,
                     const std::function<bool(store::WorkFile&)>& fill) {
        const QString path = arquivoNaPasta(m_folder, name);
        QString error;
        if (!file) file = abreParaGravar(path, schema, &error);
        if (!file) {
            falhaGravacao(path, error);
            ok = false;
            return false;
        }
        store::Transaction t(*file);
        if (t.ok() && file->clear() && fill(*file) && t.commit()) return true;
        falhaGravacao(path, file->lastError());
        ok = false;
        return false;
    };
    auto opt = [](const std::optional<int>& v) { return v ? QVariant(*v) : QVariant(); };
    // A table the pass rebuilt as it already was on disk is not written again: most balls leave
    // the near-full table and the result list as they were.
    auto writeRows = [&](std::unique_ptr<store::WorkFile>& file, const char* name,
                         const store::Schema& schema, std::vector<store::Record> rows,
                         std::vector<store::Record>& written) {
        if (file && rows == written) return true;
        if (!write(file, name, schema, [&](store::WorkFile& f) {
                for (const store::Record& r : rows)
                    if (!f.insert(r)) return false;
                return true;
            }))
            return false;
        written = std::move(rows);
        return true;
    };
    if (m_tabelasRefeitas) {
        std::vector<store::Record> rows;
        for (const LinhaSorteio& l : tabelaSorteio())
            rows.push_back({l.cartela, l.pedras, l.decres, l.lote, l.lan,
                            l.faltaPedra.isEmpty() ? QVariant() : QVariant(l.faltaPedra)});
        if (writeRows(m_arqSorteadas, store::schemas::Sorteadas, store::schemas::sorteadas(), std::move(rows),
                      m_sorteadasGravadas))
            m_tabelasRefeitas = false;
    }
    if (m_parRefeito && (todas || m_parBateu)) {
        if (write(m_arqParcial, store::schemas::Parcial, store::schemas::parcial(), [&](store::WorkFile& f) {
                const std::vector<LinhaPar> rows = tabelaPar();
                const qint64 total = qint64(rows.size());
                qint64 done = 0;
                for (const LinhaPar& l : rows) {
                    if (!f.insert({l.tipo, l.cartela, l.lote, l.lan, l.pedras, l.acertos, l.falta, l.decres}))
                        return false;
                    if (progresso && (++done % 4096 == 0 || done == total)) progresso(done, total);
                }
                return true;
            }))
            m_parRefeito = false;
    }
    if (m_menosRefeito) {
        std::vector<store::Record> rows;
        for (const LinhaMenos& l : m_menos)
            rows.push_back({l.ordem, l.numero, opt(l.lote), opt(l.lan)});
        if (writeRows(m_arqMenos, store::schemas::Menos, store::schemas::menos(), std::move(rows),
                      m_menosGravadas))
            m_menosRefeito = false;
    }
    return ok;
}

} // namespace draw
