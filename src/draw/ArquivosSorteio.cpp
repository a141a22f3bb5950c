#include "draw/ArquivosSorteio.h"

#include "app/Messages.h"
#include "app/ProgramFolder.h"
#include "app/Services.h"
#include "app/Startup.h"
#include "cards/CardTable.h"
#include "draw/Avaliacao.h"
#include "draw/Opcoes.h"
#include "store/Schemas.h"
#include "store/WorkFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace draw
{

QString arquivoNaPasta(const QString& folder, const QString& name)
{
    return app::findInFolder(folder, name);
}

namespace
{

QString simNao(bool b)
{
    return b ? QStringLiteral("Sim") : QStringLiteral("Não");
}

QString nome(const char* n)
{
    return QString::fromLatin1(n);
}

// Opens a per-draw file of the folder for writing, making it when it is missing or does not
// open (these files hold nothing but the last pass's results).
std::unique_ptr<store::WorkFile> abreParaGravar(const QString& path, const store::Schema& schema,
                                                QString* error)
{
    if (QFileInfo::exists(path))
        if (auto f = store::WorkFile::open(path)) return f;
    return store::WorkFile::create(path, schema, error);
}

QVariant opt(const std::optional<int>& v)
{
    return v ? QVariant(*v) : QVariant();
}

} // namespace

ArquivosSorteio::ArquivosSorteio() = default;
ArquivosSorteio::~ArquivosSorteio() = default;

void ArquivosSorteio::defineFolder(const QString& folder)
{
    if (folder == m_folder) return;
    m_folder = folder;
    m_pedras.reset();
    m_registro.reset();
    fechaArquivosDoPasso();
}

void ArquivosSorteio::fechaArquivosDoPasso()
{
    m_sorteadasGravadas.clear();
    m_menosGravadas.clear();
    m_arqGanhadoras.reset();
    m_arqSorteadas.reset();
    m_arqParcial.reset();
    m_arqMenos.reset();
}

std::vector<Cartela> ArquivosSorteio::leConcorrentes(const cards::CardTable& table) const
{
    std::vector<Cartela> list;
    const QString path = caminho(nome(store::schemas::Validadas));
    std::unique_ptr<store::WorkFile> f = QFileInfo::exists(path) ? store::WorkFile::open(path) : nullptr;
    if (f && f->hasField(QStringLiteral("Numero"))) {
        const QString num = f->quotedField(QStringLiteral("Numero"));
        const QString lote =
            f->hasField(QStringLiteral("Lote")) ? f->quotedField(QStringLiteral("Lote")) : "NULL";
        const QString lan =
            f->hasField(QStringLiteral("Lan")) ? f->quotedField(QStringLiteral("Lan")) : "NULL";
        store::Statement st(
            *f, QStringLiteral("SELECT %1, %2, %3 FROM registros ORDER BY %1, rowid").arg(num, lote, lan));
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
    return list;
}

// ---------------------------------------------------------------------------------------------
// Messages

void ArquivosSorteio::avisa(const QString& texto, const QString& titulo, app::Icon icone, bool falha)
{
    m_houveFalha = m_houveFalha || falha;
    if (falha) m_avisos.ok = false;
    // A file that fails once usually fails at every write of the same operation: one message.
    for (const app::Message& m : m_avisos.messages)
        if (m.text == texto) return;
    m_avisos.messages.push_back({texto, titulo, icone});
}

void ArquivosSorteio::falhaGravacao(const QString& path, const QString& reason)
{
    avisa(app::fileCreateErrorMessage(QFileInfo(path).fileName(), reason), app::errorCaption(),
          app::Icon::Error, true);
}

app::Outcome ArquivosSorteio::tomaAvisos()
{
    app::Outcome out;
    std::swap(out, m_avisos);
    return out;
}

bool ArquivosSorteio::apaga(const QString& path)
{
    if (!QFileInfo::exists(path)) return true;
    QFile::remove(path + QLatin1String("-journal"));
    return QFile::remove(path);
}

// ---------------------------------------------------------------------------------------------
// "Sorteio.cds"

store::WorkFile* ArquivosSorteio::registro()
{
    if (m_folder.isEmpty()) return nullptr;
    if (!m_registro) {
        const QString path = caminho(nome(store::schemas::Sorteio));
        if (QFileInfo::exists(path)) m_registro = store::WorkFile::open(path);
        if (!m_registro)
            recriaRegistro(m_letras);
        else if (m_registro->count() == 0 && !m_registro->insertNamed({}))
            falhaGravacao(path, m_registro->lastError());
    }
    return m_registro.get();
}

void ArquivosSorteio::recriaRegistro(const QStringList& letras)
{
    m_registro.reset();
    if (m_folder.isEmpty()) return;
    const QString path = caminho(nome(store::schemas::Sorteio));
    apaga(path);
    QString error;
    m_registro = store::WorkFile::create(path, store::schemas::sorteio(), &error);
    if (!m_registro) {
        falhaGravacao(path, error);
        return;
    }
    QVariantMap v;
    const char* f[5] = {"lb", "li", "ln", "lg", "lo"};
    for (int i = 0; i < 5; ++i)
        v.insert(QLatin1String(f[i]), letras.value(i));
    v.insert(QStringLiteral("Ultima"), QString());
    for (int n = 1; n <= 75; ++n)
        v.insert(QStringLiteral("P%1").arg(n), false);
    store::Transaction t(*m_registro);
    if (!t.ok() || !m_registro->insertNamed(v) || !t.commit()) falhaGravacao(path, m_registro->lastError());
}

void ArquivosSorteio::gravaNoRegistro(const QVariantMap& values)
{
    if (store::WorkFile* f = registro())
        if (!f->updateAll(values)) falhaGravacao(f->path(), f->lastError());
}

void ArquivosSorteio::gravaOpcoes(const Opcoes& o)
{
    if (m_folder.isEmpty()) return;
    gravaNoRegistro({{QStringLiteral("Cantos"), simNao(o.cantos)},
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
                     {QStringLiteral("DuasLCD"), simNao(o.duasLCD)}});
}

void ArquivosSorteio::iniciaRegistro(const QStringList& letras)
{
    m_letras = letras;
    if (m_folder.isEmpty()) return;
    QVariantMap v;
    const char* names[5] = {"lb", "li", "ln", "lg", "lo"};
    for (int i = 0; i < 5; ++i)
        v.insert(QLatin1String(names[i]), letras.at(i));
    for (int n = 1; n <= 75; ++n)
        v.insert(QStringLiteral("P%1").arg(n), false);
    gravaNoRegistro(v);
}

void ArquivosSorteio::gravaPedraNoRegistro(int b, bool on, const std::optional<QString>& ultima)
{
    if (m_folder.isEmpty()) return;
    QVariantMap v{{QStringLiteral("P%1").arg(b), on}};
    if (ultima) v.insert(QStringLiteral("Ultima"), *ultima);
    gravaNoRegistro(v);
}

// ---------------------------------------------------------------------------------------------
// "Pedras.cds"

std::vector<int> ArquivosSorteio::pedrasAnteriores(bool* alcancavel)
{
    std::vector<int> balls;
    *alcancavel = false;
    m_pedras.reset();
    if (m_folder.isEmpty()) return balls;
    const QString path = caminho(nome(store::schemas::Pedras));
    if (QFileInfo::exists(path)) {
        // The balls of a draw in progress: a file that does not read whole is moved aside, never
        // deleted, and the draw starts without them.
        const app::StartupResult check =
            app::Startup::checkOne(m_folder, QFileInfo(path).fileName(), QStringLiteral("Pedra"));
        for (const app::StartupMessage& m : check.messages)
            avisa(m.text, m.caption, m.icon, !check.ok);
        if (!check.ok) return balls; // the file could not be reached: every ball will say so
    }
    *alcancavel = true;
    if (QFileInfo::exists(path)) {
        m_pedras = store::WorkFile::open(path);
        if (m_pedras && m_pedras->hasField(QStringLiteral("Pedra"))) {
            const QString order =
                m_pedras->hasField(QStringLiteral("Ordem"))
                    ? m_pedras->quotedField(QStringLiteral("Ordem")) + QStringLiteral(", rowid")
                    : QStringLiteral("rowid");
            const int col = m_pedras->fieldIndex(QStringLiteral("Pedra"));
            for (const store::Record& row : m_pedras->readAll(order))
                balls.push_back(row.at(col).toInt());
        }
    }
    return balls;
}

void ArquivosSorteio::descartaPedras()
{
    m_pedras.reset();
    const QString path = caminho(nome(store::schemas::Pedras));
    if (!apaga(path)) falhaGravacao(path, QStringLiteral("O arquivo não pôde ser apagado."));
}

bool ArquivosSorteio::abrePedras()
{
    if (m_pedras) return true;
    if (m_folder.isEmpty()) return false;
    const QString path = caminho(nome(store::schemas::Pedras));
    QString error;
    if (QFileInfo::exists(path))
        m_pedras = store::WorkFile::open(path, &error); // a file that does not open is never replaced here
    else
        m_pedras = store::WorkFile::create(path, store::schemas::pedras(), &error);
    if (!m_pedras) falhaGravacao(path, error);
    return m_pedras != nullptr;
}

bool ArquivosSorteio::registraPedra(int b, const QString& como, const QStringList& antes)
{
    if (m_folder.isEmpty()) return true; // a draw without a folder (tests, benchmarks)
    if (!abrePedras()) return false;
    store::WorkFile& f = *m_pedras;
    qint64 rowid = -1;
    {
        store::Transaction t(f);
        const bool inserida =
            t.ok() && f.insert({b, app::clock().now().toString(QStringLiteral("yyyyMMddhhmmsszzz"))});
        if (inserida) rowid = f.lastInsertedRow();
        if (!inserida || !t.commit()) {
            falhaGravacao(f.path(), f.lastError());
            return false;
        }
    }
    // The ball is stored; its events follow it. When they cannot be written the ball goes out
    // of the file again, so that the file, the record and the board keep telling the same draw.
    QStringList linhas = antes;
    linhas << evento::Marcada + QString::number(b + 100).mid(1) + QStringLiteral(" (") + como +
                  QLatin1Char(')');
    if (anotaEventos(linhas)) return true;
    store::Statement st(f, QStringLiteral("DELETE FROM registros WHERE rowid = ?"));
    st.bind(1, QVariant(rowid));
    if (!st.exec()) falhaGravacao(f.path(), f.lastError());
    return false;
}

bool ArquivosSorteio::retiraPedra(int b)
{
    if (m_folder.isEmpty()) return true;
    if (!abrePedras()) return false;
    store::WorkFile& f = *m_pedras;
    const QString pedra = f.quotedField(QStringLiteral("Pedra"));
    const QString ordem = f.quotedField(QStringLiteral("Ordem"));
    // The ball's first row, kept to be put back as it was when the event cannot be written.
    qint64 rowid = -1;
    QVariant quando;
    {
        store::Statement st(f,
                            QStringLiteral("SELECT rowid, %2 FROM registros WHERE %1 = ? ORDER BY %2, rowid "
                                           "LIMIT 1")
                                .arg(pedra, ordem));
        st.bindInt(1, b);
        if (st.ok() && st.step()) {
            rowid = st.int64Value(0);
            quando = st.value(1);
        }
    }
    store::Statement apaga(f, QStringLiteral("DELETE FROM registros WHERE rowid = ?"));
    apaga.bind(1, QVariant(rowid));
    if (!apaga.exec()) {
        falhaGravacao(f.path(), f.lastError());
        return false;
    }
    if (anotaEvento(evento::Retirada + QString::number(b + 100).mid(1))) return true;
    if (rowid >= 0) {
        store::Statement volta(
            f, QStringLiteral("INSERT INTO registros (rowid, %1, %2) VALUES (?, ?, ?)").arg(pedra, ordem));
        volta.bind(1, QVariant(rowid));
        volta.bindInt(2, b);
        volta.bind(3, quando);
        if (!volta.exec()) falhaGravacao(f.path(), f.lastError());
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Winners and the pass's tables

void ArquivosSorteio::novaListaGanhadores()
{
    m_ganhadoresGravados = 0;
    m_ganhadoresRefazer = false;
    fechaArquivosDoPasso();
    if (m_folder.isEmpty()) return;
    const QString path = caminho(nome(store::schemas::Ganhadoras));
    apaga(path);
    QString error;
    m_arqGanhadoras = store::WorkFile::create(path, store::schemas::ganhadoras(), &error);
    if (!m_arqGanhadoras) falhaGravacao(path, error);
}

void ArquivosSorteio::gravaPas(const std::vector<int>& premios)
{
    if (m_folder.isEmpty()) return;
    const QString path = caminho(nome(store::schemas::Pas));
    apaga(path);
    QString error;
    std::unique_ptr<store::WorkFile> pas = store::WorkFile::create(path, store::schemas::pas(), &error);
    if (!pas) {
        falhaGravacao(path, error);
        return;
    }
    store::Transaction t(*pas);
    bool ok = t.ok();
    for (int v : premios)
        ok = ok && pas->insert({v});
    if (!ok || !t.commit()) falhaGravacao(pas->path(), pas->lastError());
}

bool ArquivosSorteio::gravaGanhadores(const std::vector<Ganhador>& lista)
{
    if (m_folder.isEmpty()) return true;
    if (m_ganhadoresRefazer || m_ganhadoresGravados != lista.size()) {
        const QString path = caminho(nome(store::schemas::Ganhadoras));
        QString error;
        if (!m_arqGanhadoras) m_arqGanhadoras = abreParaGravar(path, store::schemas::ganhadoras(), &error);
        if (!m_arqGanhadoras) {
            falhaGravacao(path, error);
            return false;
        }
        store::WorkFile& f = *m_arqGanhadoras;
        // New rows are appended; a removed or changed row writes the list again. Either way in one
        // transaction, so the file always holds the list as some pass left it.
        const std::size_t from = m_ganhadoresRefazer ? 0 : m_ganhadoresGravados;
        store::Transaction t(f);
        bool ok = t.ok() && (from > 0 || f.clear());
        for (std::size_t i = from; ok && i < lista.size(); ++i) {
            const Ganhador& g = lista[i];
            ok = f.insert({g.numero, g.tipo, g.pedras, opt(g.pedra), opt(g.pedraDec), g.lote, g.lan});
        }
        if (!ok || !t.commit()) {
            falhaGravacao(path, f.lastError());
            return false;
        }
        m_ganhadoresGravados = lista.size();
        m_ganhadoresRefazer = false;
    } else if (!m_ganhadorSemNota) {
        return true;
    }
    // Each winner once in the record; one whose line failed is noted at the next write.
    bool ok = true;
    for (std::size_t i = 0; ok && i < lista.size(); ++i) {
        const Ganhador& g = lista[i];
        const QString chave = QString::number(g.numero) + QLatin1Char('/') + g.tipo;
        if (m_ganhadoresAnotados.contains(chave)) continue;
        ok = anotaEvento(QStringLiteral("Ganhador: cartela %1, %2, com %3 pedras")
                             .arg(g.numero)
                             .arg(g.tipo)
                             .arg(g.pedras));
        if (ok) m_ganhadoresAnotados.insert(chave);
    }
    m_ganhadorSemNota = !ok;
    return ok;
}

bool ArquivosSorteio::gravaDesempate(const std::vector<Ganhador>& lista, int maior, int numero,
                                     const QString& tipo, std::optional<int> pedra,
                                     std::optional<int> pedraDec)
{
    if (maior < 0) return true;                                     // no such row
    const bool written = std::size_t(maior) < m_ganhadoresGravados; // the rows are in the file as they were
    if (!written || m_ganhadoresRefazer || !m_arqGanhadoras) {
        m_ganhadoresRefazer = true;
        return gravaGanhadores(lista);
    }
    // One row changes: one statement, one transaction.
    store::WorkFile& f = *m_arqGanhadoras;
    store::Statement st(
        f, QStringLiteral("UPDATE registros SET %1 = ?, %2 = ? WHERE %3 = ? AND %4 = ?")
               .arg(f.quotedField(QStringLiteral("Pedra")), f.quotedField(QStringLiteral("PedraDec")),
                    f.quotedField(QStringLiteral("Numero")), f.quotedField(QStringLiteral("Tipo"))));
    st.bind(1, opt(pedra));
    st.bind(2, opt(pedraDec));
    st.bindInt(3, numero);
    st.bindText(4, tipo);
    if (st.exec()) return true;
    falhaGravacao(f.path(), f.lastError());
    m_ganhadoresRefazer = true; // the next write tries the whole list again
    return false;
}

qint64 ArquivosSorteio::parcialPendente(const Avaliacao& a) const
{
    return a.geracaoTabelas() != m_parGravado ? qint64(a.linhasPar()) : 0;
}

bool ArquivosSorteio::gravaTabelas(const Avaliacao& a, const std::vector<Ganhador>& lista, bool todas,
                                   const std::function<void(qint64, qint64)>& progresso)
{
    if (m_folder.isEmpty()) return true;
    bool ok = gravaGanhadores(lista);
    // Every row of the table replaced in one transaction: a crash keeps the previous contents.
    auto write = [&](std::unique_ptr<store::WorkFile>& file, const char* name, const store::Schema& schema,
                     const std::function<bool(store::WorkFile&)>& fill) {
        const QString path = caminho(nome(name));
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
    if (a.geracaoTabelas() != m_tabelasGravadas) {
        std::vector<store::Record> rows;
        for (const LinhaSorteio& l : a.tabelaSorteio())
            rows.push_back({l.cartela, l.pedras, l.decres, l.lote, l.lan,
                            l.faltaPedra.isEmpty() ? QVariant() : QVariant(l.faltaPedra)});
        if (writeRows(m_arqSorteadas, store::schemas::Sorteadas, store::schemas::sorteadas(), std::move(rows),
                      m_sorteadasGravadas))
            m_tabelasGravadas = a.geracaoTabelas();
    }
    if (a.geracaoTabelas() != m_parGravado && (todas || a.relatorioMarcado())) {
        if (write(m_arqParcial, store::schemas::Parcial, store::schemas::parcial(), [&](store::WorkFile& f) {
                const std::vector<LinhaPar> rows = a.tabelaPar();
                const qint64 total = qint64(rows.size());
                qint64 done = 0;
                for (const LinhaPar& l : rows) {
                    if (!f.insert({l.tipo, l.cartela, l.lote, l.lan, l.pedras, l.acertos, l.falta, l.decres}))
                        return false;
                    if (progresso && (++done % 4096 == 0 || done == total)) progresso(done, total);
                }
                return true;
            }))
            m_parGravado = a.geracaoTabelas();
    }
    if (a.geracaoMenos() != m_menosGravado) {
        std::vector<store::Record> rows;
        for (const LinhaMenos& l : a.tabelaMenos())
            rows.push_back({l.ordem, l.numero, opt(l.lote), opt(l.lan)});
        if (writeRows(m_arqMenos, store::schemas::Menos, store::schemas::menos(), std::move(rows),
                      m_menosGravadas))
            m_menosGravado = a.geracaoMenos();
    }
    return ok;
}

// ---------------------------------------------------------------------------------------------
// The event record

bool ArquivosSorteio::iniciaEventos(const QString& inicio, bool eletronico)
{
    fechaEventos();
    m_hashFinal.clear();
    m_gerador = GeradorJusto();
    m_ganhadoresAnotados.clear();
    m_ganhadorSemNota = false;
    if (m_folder.isEmpty()) return true;
    QString erro;
    if (!m_eventos.abre(m_folder, app::clock().now(), &erro)) {
        falhaGravacao(m_eventos.caminho(), erro);
        return false;
    }
    if (eletronico) {
        m_gerador = GeradorJusto(GeradorJusto::novaSemente());
        if (m_gerador.ativo() && !anotaEvento(evento::Compromisso + m_gerador.compromisso())) return false;
    }
    return anotaEvento(inicio);
}

bool ArquivosSorteio::anotaEvento(const QString& texto)
{
    return anotaEventos({texto});
}

bool ArquivosSorteio::anotaEventos(const QStringList& textos)
{
    if (!m_eventos.aberto() || textos.isEmpty()) return true;
    QString erro;
    if (m_eventos.anota(textos, app::clock().now(), &erro)) return true;
    falhaGravacao(m_eventos.caminho(), erro);
    return false;
}

void ArquivosSorteio::fechaEventos()
{
    if (!m_eventos.aberto()) return;
    if (m_gerador.ativo()) anotaEvento(evento::Semente + QString::fromLatin1(m_gerador.semente().toHex()));
    anotaEvento(QStringLiteral("Fim do sorteio"));
    m_hashFinal = m_eventos.ultimoHash();
    m_eventos.fecha();
    m_gerador = GeradorJusto();
}

// ---------------------------------------------------------------------------------------------
// The end of a draw

void ArquivosSorteio::encerra()
{
    fechaEventos();
    m_pedras.reset(); // "Pedras.cds" stays for the next draw
    fechaArquivosDoPasso();
    m_ganhadoresGravados = 0;
    m_ganhadoresRefazer = false;
    if (!m_folder.isEmpty()) {
        const QString path = caminho(nome(store::schemas::Sorteadas));
        if (!apaga(path)) falhaGravacao(path, QStringLiteral("O arquivo não pôde ser apagado."));
    }
    recriaRegistro(m_letras);
}

} // namespace draw
