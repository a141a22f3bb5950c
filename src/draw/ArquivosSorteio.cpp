/*
 * Keeps the files of a draw in one folder: the one-row record "Sorteio.cds", the drawn balls in
 * "Pedras.cds", the tables each pass rebuilds and an event record held in m_eventos. A ball is
 * written to the event record first and to "Pedras.cds" after; when the file fails, the record's
 * line is taken back. Every failure or notice goes through avisa into m_avisos, which
 * entregaAvisos hands over and resets. File handles are opened on first use and cached until
 * defineFolder, fechaArquivosDoPasso or encerra drops them. With no folder set, most writes do
 * nothing and report success.
 */
#include "draw/ArquivosSorteio.h"
#include "draw/RecuperaSorteio.h"

#include "app/Messages.h"
#include "app/ProgramFolder.h"
#include "app/Services.h"
#include "app/Startup.h"
#include "cards/CardTable.h"
#include "draw/Avaliacao.h"
#include "draw/Opcoes.h"
#include "store/Schemas.h"
#include "store/Sql.h"
#include "store/WorkFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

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

// The files the draw works out again from its balls, written without syncs (see
// store::WorkFile::Durability): the record and "Pedras.cds" are what a restart needs.
constexpr auto Derivado = store::WorkFile::Durability::Derived;
// "Pedras.cds": never torn, and what a power cut takes back the record puts back.
constexpr auto Reconstruivel = store::WorkFile::Durability::Rebuildable;

// Opens a per-draw file of the folder for writing, making it when it is missing or does not
// open (these files hold nothing but the last pass's results).
std::unique_ptr<store::WorkFile> abreParaGravar(const QString& path, const store::Schema& schema,
                                                QString* error)
{
    if (QFileInfo::exists(path))
        if (auto f = store::WorkFile::open(path, nullptr, Derivado)) return f;
    return store::WorkFile::create(path, schema, error, Derivado);
}

QString doisDigitos(int b)
{
    // Two digits by adding 100 and dropping the first character: 7 gives "107" and then "07", 75
    // gives "175" and then "75"; this holds for 0 to 99.
    return QString::number(b + 100).mid(1);
}

QVariant opt(const std::optional<int>& v)
{
    // An empty optional becomes a null QVariant, written as NULL in the column.
    return v ? QVariant(*v) : QVariant();
}

} // namespace

ArquivosSorteio::ArquivosSorteio() = default;
ArquivosSorteio::~ArquivosSorteio() = default;

// Setting the same folder again keeps every open handle. A new folder drops the cached files, so
// each one is opened again under the new path; m_eventos is not touched here.
void ArquivosSorteio::defineFolder(const QString& folder)
{
    if (folder == m_folder) return;
    m_folder = folder;
    m_pedras.reset();
    m_registro.reset();
    fechaArquivosDoPasso();
}

// Clearing the cached rows matters as much as closing the files: with them empty, the next
// gravaTabelas writes each table whole instead of skipping it as unchanged.
void ArquivosSorteio::fechaArquivosDoPasso()
{
    m_sorteadasGravadas.clear();
    m_menosGravadas.clear();
    m_arqGanhadoras.reset();
    m_arqSorteadas.reset();
    m_arqMenos.reset();
}

// Returns the validated cards sorted by number. A missing "Lote" or "Lan" column is read as NULL
// and becomes 0. A row is dropped when its number is null, outside 1 to MaxCardNumber, or equal to
// the last card accepted. It is also dropped when its card-table record is shorter than 48 bytes
// or any of its 24 numbers lies outside 1 to 75.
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
        // Sorting by number and then rowid puts repeated numbers side by side, so comparing with
        // the previous accepted number is enough to keep the first one.
        store::Statement st(*f, store::sql::selectRows({num, lote, lan}, {}, {num, QStringLiteral("rowid")}));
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
            // previous moves only when a card is accepted, so a later row of the same number can
            // still be taken if the earlier one failed the check.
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
    // A failure stays recorded until entregaAvisos hands the messages over; notices passed with
    // falha false leave ok as it was.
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

app::Outcome ArquivosSorteio::entregaAvisos()
{
    app::Outcome out;
    // Swapping with a default Outcome hands the gathered messages over and leaves m_avisos empty
    // for the next operation; m_houveFalha is not reset here.
    std::swap(out, m_avisos);
    return out;
}

bool ArquivosSorteio::apaga(const QString& path)
{
    // A file that is already gone counts as deleted. The files store::companionFiles names beside
    // it go first, and the result tells only whether the main file was removed.
    if (!QFileInfo::exists(path)) return true;
    for (const QString& f : store::companionFiles(path))
        if (f != path) QFile::remove(f);
    return QFile::remove(path);
}

// ---------------------------------------------------------------------------------------------
// "Sorteio.cds"

store::WorkFile* ArquivosSorteio::registro()
{
    // Opened on first use. An existing file that opens is kept; a missing or unopenable one is
    // made again with the letters in m_letras. An open file with no rows gets one empty row,
    // because every later write updates all rows and needs a row to update.
    if (m_folder.isEmpty()) return nullptr;
    if (!m_registro) {
        const QString path = caminho(nome(store::schemas::Sorteio));
        if (QFileInfo::exists(path)) m_registro = store::WorkFile::open(path, nullptr, Derivado);
        if (!m_registro)
            recriaRegistro(m_letras);
        else if (m_registro->count() == 0 && !m_registro->insertNamed({}))
            falhaGravacao(path, m_registro->lastError());
    }
    return m_registro.get();
}

// Replaces the record with one row: the five letters (letras.value gives an empty string for any
// letter missing), an empty "Ultima" and P1 to P75 all false. The single insert is done in a
// transaction.
void ArquivosSorteio::recriaRegistro(const QStringList& letras)
{
    m_registro.reset();
    if (m_folder.isEmpty()) return;
    const QString path = caminho(nome(store::schemas::Sorteio));
    apaga(path);
    QString error;
    m_registro = store::WorkFile::create(path, store::schemas::sorteio(), &error, Derivado);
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
    // updateAll changes every row, which in a record made here is its only row; a record that
    // cannot be opened makes the write a no-op.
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
    // The letters are kept even without a folder, so a later recriaRegistro writes them. letras.at
    // needs at least five entries here. "Ultima" is left as it was.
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
    // "Ultima" changes only when a value is given, so taking a ball back can leave the last-ball
    // text alone.
    if (ultima) v.insert(QStringLiteral("Ultima"), *ultima);
    gravaNoRegistro(v);
}

// ---------------------------------------------------------------------------------------------
// "Pedras.cds"

std::vector<int> ArquivosSorteio::pedrasAnteriores(bool* alcancavel)
{
    // Always drops the cached "Pedras.cds" handle and sets *alcancavel to false before anything
    // can fail. An existing file is first checked by app::Startup::checkOne, and its messages
    // count as failures only when the check fails. A missing file is reachable with no balls. The
    // balls come in "Ordem" order, ties by rowid, or by rowid when there is no "Ordem" column;
    // their values are not range-checked.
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
        for (const app::Message& m : check.messages)
            avisa(m.text, m.caption, m.icon, !check.ok);
        if (!check.ok) return balls; // the file could not be reached: every ball will say so
    }
    *alcancavel = true;
    if (QFileInfo::exists(path)) {
        m_pedras = store::WorkFile::open(path, nullptr, Reconstruivel);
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

void ArquivosSorteio::descartaPedras(const std::vector<int>& pedras)
{
    QStringList lista;
    for (int b : pedras)
        lista << doisDigitos(b);
    // Without its line the file stays (told): the record must say whose balls the file holds.
    if (!anotaEvento(evento::Descartadas + lista.join(QStringLiteral(", ")))) return;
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
        m_pedras = store::WorkFile::open(path, &error, Reconstruivel); // never replaced here
    else
        m_pedras = store::WorkFile::create(path, store::schemas::pedras(), &error, Reconstruivel);
    if (!m_pedras) falhaGravacao(path, error);
    return m_pedras != nullptr;
}

bool ArquivosSorteio::registraPedra(int b, const QString& como, const QStringList& antes)
{
    // Each ball needs an open event record: without one, semRegistro reports a failure and the
    // ball is refused.
    if (m_folder.isEmpty()) return true; // a draw without a folder (tests, benchmarks)
    if (!m_eventos.aberto()) return semRegistro();
    if (!abrePedras()) return false;
    // The record first: the ball's line (with the events that led to it) is on the disk before
    // "Pedras.cds" holds the ball, so a ball in the file is always a ball in the record. When the
    // file cannot take the ball the line is taken back out of the record (nobody saw it).
    QStringList linhas = antes;
    // The line reads as the Marcada prefix, the two-digit ball and the way it came in brackets,
    // for example "07 (…)" for ball 7, after any lines passed in antes.
    linhas << evento::Marcada + doisDigitos(b) + QStringLiteral(" (") + como + QLatin1Char(')');
    if (!anotaEventos(linhas)) return false;
    store::WorkFile& f = *m_pedras;
    store::Transaction t(f);
    // The time string yyyyMMddhhmmsszzz has fixed width and runs from year to millisecond, so
    // sorting it as text sorts by time.
    if (t.ok() && f.insert({b, app::clock().now().toString(QStringLiteral("yyyyMMddhhmmsszzz"))}) &&
        t.commit())
        return true;
    falhaGravacao(f.path(), f.lastError());
    desfazEvento();
    return false;
}

bool ArquivosSorteio::retiraPedra(int b, const QStringList& antes)
{
    if (m_folder.isEmpty()) return true;
    if (!m_eventos.aberto()) return semRegistro();
    if (!abrePedras()) return false;
    if (!anotaEventos(antes + QStringList{evento::Retirada + doisDigitos(b)})) return false;
    store::WorkFile& f = *m_pedras;
    // The ball's first row goes.
    store::Statement apaga(f, store::sql::deleteFirstWhere(f.quotedField(QStringLiteral("Pedra")),
                                                           f.quotedField(QStringLiteral("Ordem"))));
    apaga.bindInt(1, b);
    if (apaga.exec()) return true;
    falhaGravacao(f.path(), f.lastError());
    desfazEvento();
    return false;
}

void ArquivosSorteio::desfazEvento()
{
    QString erro;
    // Takes back the event record's last write through desfazUltima; a failure there is reported
    // against the record's own path.
    if (!m_eventos.desfazUltima(&erro)) falhaGravacao(m_eventos.caminho(), erro);
}

bool ArquivosSorteio::semRegistro()
{
    avisa(QStringLiteral("O sorteio não tem registro de eventos: nenhuma pedra pode ser marcada. Comece o "
                         "sorteio de novo numa pasta em que se possa gravar."),
          app::errorCaption(), app::Icon::Error, true);
    return false;
}

// ---------------------------------------------------------------------------------------------
// Winners and the pass's tables

void ArquivosSorteio::novaListaGanhadores()
{
    // Starts a pass's winner list: counters reset, the pass's files closed and the winners file
    // made again empty.
    m_ganhadoresGravados = 0;
    m_ganhadoresRefazer = false;
    fechaArquivosDoPasso();
    if (m_folder.isEmpty()) return;
    const QString path = caminho(nome(store::schemas::Ganhadoras));
    apaga(path);
    QString error;
    m_arqGanhadoras = store::WorkFile::create(path, store::schemas::ganhadoras(), &error, Derivado);
    if (!m_arqGanhadoras) falhaGravacao(path, error);
}

void ArquivosSorteio::gravaPas(const std::vector<int>& premios)
{
    if (m_folder.isEmpty()) return;
    const QString path = caminho(nome(store::schemas::Pas));
    apaga(path);
    QString error;
    // Made again at each call with one row per prize value, in one transaction; no durability is
    // passed, unlike the other per-draw files.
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
    // Each winner once in the record, before the file holds it; a line that failed is tried again
    // at the next write, and until it is written the file waits for it.
    QStringList novas;
    QStringList chaves;
    // The key is the card number and type, for example "12/Linha". It stays in
    // m_ganhadoresAnotados until iniciaEventos clears it, so a winner is logged once per draw
    // however many passes list it; duplicates within one list are also dropped.
    for (const Ganhador& g : lista) {
        const QString chave = QString::number(g.numero) + QLatin1Char('/') + g.tipo;
        if (m_ganhadoresAnotados.contains(chave) || chaves.contains(chave)) continue;
        chaves << chave;
        novas << QStringLiteral("Ganhador: cartela %1, %2, com %3 pedras")
                     .arg(g.numero)
                     .arg(g.tipo)
                     .arg(g.pedras);
    }
    if (!novas.isEmpty()) {
        // When the record cannot take the lines, the keys are not stored and the file is not
        // touched, so the next call logs them and writes the list again.
        if (!anotaEventos(novas)) return false;
        for (const QString& c : chaves)
            m_ganhadoresAnotados.insert(c);
    }
    // Assumes that between calls the list only grows at its end unless m_ganhadoresRefazer is set.
    // For example, with 3 rows written and a list of 5, only rows 3 and 4 are inserted; with a
    // list of 3 nothing is written.
    if (!m_ganhadoresRefazer && m_ganhadoresGravados == lista.size()) return true;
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
    // A write from row 0 clears the table first; a write from a later row only appends.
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
    return true;
}

bool ArquivosSorteio::gravaDesempate(const std::vector<Ganhador>& lista, int maior, int numero,
                                     const QString& tipo, std::optional<int> pedra,
                                     std::optional<int> pedraDec)
{
    // maior is the index in lista of the row that changed; a negative one means there is nothing
    // to update.
    if (maior < 0) return true;                                     // no such row
    const bool written = std::size_t(maior) < m_ganhadoresGravados; // the rows are in the file as they were
    // The single update is used only when that row is already in the open file as written.
    // Otherwise the whole list is rewritten with m_ganhadoresRefazer set, so the write starts from
    // row 0.
    if (!written || m_ganhadoresRefazer || !m_arqGanhadoras) {
        m_ganhadoresRefazer = true;
        return gravaGanhadores(lista);
    }
    // One row changes: one statement, one transaction.
    store::WorkFile& f = *m_arqGanhadoras;
    store::Statement st(
        f, store::sql::updateWhere(
               {f.quotedField(QStringLiteral("Pedra")), f.quotedField(QStringLiteral("PedraDec"))},
               {f.quotedField(QStringLiteral("Numero")), f.quotedField(QStringLiteral("Tipo"))}));
    // The binding numbers follow updateWhere's placeholders: the two new values first, then the
    // number and type that pick the row.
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
    // Counts every row of the partial table as pending while the evaluation's table generation
    // differs from the one last written to "parcial.cds".
    return a.geracaoTabelas() != m_parGravado ? qint64(a.linhasPar()) : 0;
}

bool ArquivosSorteio::gravaTabelas(const Avaliacao& a, const std::vector<Ganhador>& lista, bool todas,
                                   const std::function<void(qint64, qint64)>& progresso)
{
    if (m_folder.isEmpty()) return true;
    // Each table is written on its own: a failed one turns ok false but does not stop the others,
    // and its generation is not recorded, so the next call tries it again.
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
        // Skipping needs the file to be open: after fechaArquivosDoPasso the handle is null and
        // the cached rows are empty, so the table is written even if the new rows equal the old.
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
    // The partial table is heavy, so it is written only when todas is true or the report is
    // marked; between such calls it can lag behind, as parcialPendente reports.
    if (a.geracaoTabelas() != m_parGravado && (todas || a.relatorioMarcado())) {
        if (gravaParcial(a, progresso))
            m_parGravado = a.geracaoTabelas();
        else
            ok = false;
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

bool ArquivosSorteio::gravaParcial(const Avaliacao& a, const std::function<void(qint64, qint64)>& progresso)
{
    // Up to a million rows, written once whole under a temporary name (no journal, no syncs: the
    // rows can be worked out again) and then put in the place of the last file: whoever reads
    // "parcial.cds" finds the old contents or the new, never a part.
    const QString path = caminho(nome(store::schemas::Parcial));
    const QString temp = path + QStringLiteral(".tmp");
    QString error;
    auto falha = [&](const QString& why) {
        falhaGravacao(path, why);
        apaga(temp);
        return false;
    };
    {
        auto f = store::WorkFile::create(temp, store::schemas::parcial(), &error,
                                         store::WorkFile::Durability::Scratch);
        if (!f) return falha(error);
        store::RowInserter row(*f);
        store::Transaction t(*f);
        if (!t.ok() || !row.ok()) return falha(f->lastError());
        const qint64 total = qint64(a.linhasPar());
        qint64 done = 0;
        // The screen hears of it about a hundred times, whatever the size: each time it repaints.
        const qint64 passo = std::max<qint64>(4096, total / 100);
        const bool inteiro = a.paraCadaLinhaPar([&](const LinhaParBytes& l) {
            row.setUtf8(0, l.tipo);
            row.setUtf8(1, l.cartela);
            row.setInt(2, l.lote);
            row.setInt(3, l.lan);
            row.setInt(4, l.pedras);
            row.setInt(5, l.acertos);
            row.setUtf8(6, l.falta);
            row.setInt(7, l.decres);
            if (!row.insert()) return false;
            if (progresso && (++done % passo == 0 || done == total)) progresso(done, total);
            return true;
        });
        // The block's end destroys the writer and closes the temporary file before it is renamed.
        if (!inteiro || !t.commit()) return falha(f->lastError());
    }
    // What sat beside the old "parcial.cds" is removed, so nothing of the old file stays beside
    // the new one.
    for (const QString& c : store::companionFiles(path))
        if (c != path) QFile::remove(c);
    // On failure the C library's errno text becomes the message, and falha deletes the temporary
    // file.
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) != 0)
        return falha(QString::fromLocal8Bit(std::strerror(errno)));
    return true;
}

// ---------------------------------------------------------------------------------------------
// The event record

bool ArquivosSorteio::iniciaEventos(const QString& inicio, bool eletronico)
{
    // Any record still open is closed first, with its seed and end lines, and the state of the
    // previous draw is cleared. m_registroAnterior is taken before the new record is opened, so it
    // names the earlier record.
    fechaEventos();
    m_hashFinal.clear();
    m_gerador = GeradorJusto();
    m_ganhadoresAnotados.clear();
    m_registroAnterior.clear();
    if (m_folder.isEmpty()) return true;
    m_registroAnterior = RegistroSorteio::ultimoDaPasta(m_folder);
    QString erro;
    if (!m_eventos.abre(m_folder, app::clock().now(), &erro)) {
        falhaGravacao(m_eventos.caminho(), erro);
        return false;
    }
    QStringList linhas;
    if (eletronico) {
        // The seed waits on the disk, beside the record, before its commitment is written: a draw
        // cut short is revealed at the next start.
        const QByteArray semente = GeradorJusto::novaSemente();
        if (!RegistroSorteio::gravaSemente(m_eventos.caminho(), semente, &erro)) {
            falhaGravacao(RegistroSorteio::arquivoSemente(m_eventos.caminho()), erro);
            m_eventos.fecha();
            return false;
        }
        m_gerador = GeradorJusto(semente);
        // The commitment line goes before the start line, so in an electronic draw it is the
        // record's first line, which recuperaInterrompido checks.
        linhas << evento::Compromisso + m_gerador.compromisso();
    }
    linhas << inicio;
    if (anotaEventos(linhas)) return true;
    m_eventos.fecha();
    // On failure the record is closed and the generator reset; no draw continues on a record
    // without its opening lines.
    m_gerador = GeradorJusto();
    return false;
}

bool ArquivosSorteio::anotaEvento(const QString& texto)
{
    return anotaEventos({texto});
}

bool ArquivosSorteio::anotaEventos(const QStringList& textos)
{
    // With no record open, or nothing to write, this succeeds without writing, so writes made
    // before iniciaEventos or after fechaEventos pass through.
    if (!m_eventos.aberto() || textos.isEmpty()) return true;
    QString erro;
    if (m_eventos.anota(textos, app::clock().now(), &erro)) return true;
    falhaGravacao(m_eventos.caminho(), erro);
    return false;
}

void ArquivosSorteio::fechaEventos()
{
    if (!m_eventos.aberto()) return;
    QStringList linhas;
    if (m_gerador.ativo()) linhas << evento::Semente + QString::fromLatin1(m_gerador.semente().toHex());
    linhas << evento::Fim;
    // The seed's own file goes once the record reveals it; when the record cannot take the end,
    // the next start reveals it and closes the record.
    if (anotaEventos(linhas)) RegistroSorteio::apagaSemente(m_eventos.caminho());
    // The last hash is kept after the record closes, until iniciaEventos clears it.
    m_hashFinal = m_eventos.ultimoHash();
    m_eventos.fecha();
    m_gerador = GeradorJusto();
}

// ---------------------------------------------------------------------------------------------
// The end of a draw

void ArquivosSorteio::encerra()
{
    // The order matters: the record is closed first, so its last lines are written before the
    // files change. "Pedras.cds" keeps its balls, "Sorteadas" is deleted, and the record file is
    // made again with the stored letters and no balls.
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

namespace draw
{

namespace
{

// The balls a record says are drawn when it ends, in the order they came, each with the time
// of its line.
struct PedraDoRegistro {
    int pedra = 0;
    QString tempo;
};

std::vector<PedraDoRegistro> pedrasDoRegistro(const std::vector<LinhaRegistro>& linhas)
{
    std::vector<PedraDoRegistro> out;
    // Reads the number after the prefix up to the first blank: "07 (…)" gives 7. Anything that is
    // not a number from 1 to 75 gives 0, which matches no ball.
    auto numero = [](const QString& texto, const QString& prefixo) {
        bool ok = false;
        const int b = texto.mid(prefixo.size()).section(QLatin1Char(' '), 0, 0).toInt(&ok);
        return ok && b >= 1 && b <= 75 ? b : 0;
    };
    for (const LinhaRegistro& l : linhas) {
        if (l.texto.startsWith(evento::Marcada)) {
            const int b = numero(l.texto, evento::Marcada);
            // A ball marked again while already listed keeps its first place and time.
            if (b &&
                std::none_of(out.begin(), out.end(), [&](const PedraDoRegistro& p) { return p.pedra == b; }))
                out.push_back({b, l.tempo});
        } else if (l.texto.startsWith(evento::Retirada)) {
            const int b = numero(l.texto, evento::Retirada);
            // Taking a ball back removes it wherever it stands, and a later mark adds it again at
            // the end.
            out.erase(std::remove_if(out.begin(), out.end(),
                                     [&](const PedraDoRegistro& p) { return p.pedra == b; }),
                      out.end());
        }
    }
    return out;
}

QString listaDePedras(const std::vector<int>& pedras)
{
    QStringList l;
    for (int b : pedras)
        l << doisDigitos(b);
    return l.join(QStringLiteral(", "));
}

} // namespace

bool ArquivosSorteio::recuperaInterrompido()
{
    // Does nothing while this object's own record is open, so a draw in progress is never closed
    // as interrupted.
    if (m_folder.isEmpty() || m_eventos.aberto()) return true;
    const QString registro = RegistroSorteio::ultimoDaPasta(m_folder);
    if (registro.isEmpty()) return true;
    const QString nomeRegistro = QFileInfo(registro).fileName();
    const LeituraRegistro lido = RegistroSorteio::le(registro);
    if (!lido.legivel) {
        avisa(QStringLiteral("Não foi possível ler o registro de sorteio %1 (%2).")
                  .arg(nomeRegistro, lido.erro),
              QStringLiteral("Registro do sorteio"), app::Icon::Warning, false);
        return true;
    }
    const QString ultimo = lido.linhas.empty() ? QString() : lido.linhas.back().texto;
    if (ultimo == evento::Fim || ultimo.startsWith(evento::Interrompido)) {
        // The record ended normally or was already closed as interrupted, so only the seed file
        // beside it is deleted.
        RegistroSorteio::apagaSemente(registro); // revealed already: nothing left to keep
        return true;
    }
    // A line that does not read as one in the middle of the record is not ours to mend: the
    // record stays as it is for whoever checks it.
    if (lido.linhaMalformada && !lido.cortada) {
        avisa(QStringLiteral("O registro de sorteio %1 não termina e tem uma linha ilegível (linha %2): ele "
                             "foi deixado como está.")
                  .arg(nomeRegistro)
                  .arg(lido.linhaMalformada),
              QStringLiteral("Registro do sorteio"), app::Icon::Warning, false);
        return true;
    }

    // "Pedras.cds" as the record says, once the record has taken the file over: its first ball,
    // or the balls of the last draw taken up or let go (a draw cut short before that leaves the
    // file to the draw before it).
    const std::vector<PedraDoRegistro> doRegistro = pedrasDoRegistro(lido.linhas);
    // Only a record that marked, took back, resumed or discarded balls is compared with
    // "Pedras.cds"; otherwise the file still belongs to the draw before and is left as it is.
    const bool doSorteio = std::any_of(lido.linhas.begin(), lido.linhas.end(), [](const LinhaRegistro& l) {
        return l.texto.startsWith(evento::Marcada) || l.texto.startsWith(evento::Retirada) ||
               l.texto.startsWith(evento::Retomada) || l.texto.startsWith(evento::Descartadas);
    });
    // With no comparison the file counts as reachable, so ok stays true.
    bool alcancavel = !doSorteio;
    const std::vector<int> noArquivo = doSorteio ? pedrasAnteriores(&alcancavel) : std::vector<int>{};
    bool ok = alcancavel;
    std::vector<int> deLado, repostas;
    for (int b : noArquivo)
        if (std::none_of(doRegistro.begin(), doRegistro.end(),
                         [&](const PedraDoRegistro& p) { return p.pedra == b; }))
            deLado.push_back(b);
    for (const PedraDoRegistro& p : doRegistro)
        if (std::find(noArquivo.begin(), noArquivo.end(), p.pedra) == noArquivo.end())
            repostas.push_back(p.pedra);
    // Also rewritten when the two hold the same balls in different numbers, for example 7 twice in
    // the file and once in the record. The order within the file is not compared.
    if (doSorteio && alcancavel &&
        (!deLado.empty() || !repostas.empty() || noArquivo.size() != doRegistro.size())) {
        const QString path = caminho(nome(store::schemas::Pedras));
        m_pedras.reset();
        apaga(path);
        QString error;
        auto f = store::WorkFile::create(path, store::schemas::pedras(), &error, Reconstruivel);
        bool gravou = f != nullptr;
        if (f) {
            store::Transaction t(*f);
            gravou = t.ok();
            for (std::size_t i = 0; gravou && i < doRegistro.size(); ++i) {
                // Each row gets the time of the record line that marked the ball. A time that does
                // not parse as ISO with milliseconds is replaced by the row's index as text, which
                // still keeps the order.
                const QDateTime quando = QDateTime::fromString(doRegistro[i].tempo, Qt::ISODateWithMs);
                gravou = f->insert({doRegistro[i].pedra,
                                    quando.isValid() ? quando.toString(QStringLiteral("yyyyMMddhhmmsszzz"))
                                                     : QString::number(i)});
            }
            gravou = gravou && t.commit();
            if (!gravou) error = f->lastError();
        }
        if (!gravou) {
            falhaGravacao(path, error);
            ok = false;
        }
    }
    if (!deLado.empty())
        avisa(QStringLiteral("%1 em Pedras.cds sem estar no registro do sorteio %2: %3 de lado e não %4 "
                             "retomada%5.")
                  .arg(deLado.size() == 1 ? QStringLiteral("A pedra %1 estava").arg(listaDePedras(deLado))
                                          : QStringLiteral("As pedras %1 estavam").arg(listaDePedras(deLado)),
                       nomeRegistro,
                       deLado.size() == 1 ? QStringLiteral("foi posta") : QStringLiteral("foram postas"),
                       deLado.size() == 1 ? QStringLiteral("será") : QStringLiteral("serão"),
                       deLado.size() == 1 ? QString() : QStringLiteral("s")),
              QStringLiteral("Sorteio interrompido"), app::Icon::Warning, false);
    if (!repostas.empty())
        avisa(
            QStringLiteral("%1 do registro do sorteio %2 %3 em Pedras.cds e %4.")
                .arg(repostas.size() == 1 ? QStringLiteral("A pedra %1").arg(listaDePedras(repostas))
                                          : QStringLiteral("As pedras %1").arg(listaDePedras(repostas)),
                     nomeRegistro,
                     repostas.size() == 1 ? QStringLiteral("faltava") : QStringLiteral("faltavam"),
                     repostas.size() == 1 ? QStringLiteral("foi reposta") : QStringLiteral("foram repostas")),
            QStringLiteral("Sorteio interrompido"), app::Icon::Warning, false);

    // The record closed: the seed revealed (an electronic draw), then the closing line.
    QString erro;
    // The record is opened again only to append its closing lines, and it is closed right after
    // them.
    if (!m_eventos.reabre(registro, &erro)) {
        falhaGravacao(registro, erro);
        return false;
    }
    const bool eletronico = !lido.linhas.empty() && lido.linhas.front().texto.startsWith(evento::Compromisso);
    QStringList linhas;
    bool semSemente = false;
    if (eletronico) {
        const QByteArray semente = RegistroSorteio::leSemente(registro);
        // The stored seed is revealed only when its commitment equals the text of the record's
        // first line after the prefix; otherwise the closing line says the seed was not found.
        if (!semente.isEmpty() &&
            GeradorJusto(semente).compromisso() == lido.linhas.front().texto.mid(evento::Compromisso.size()))
            linhas << evento::Semente + QString::fromLatin1(semente.toHex());
        else
            semSemente = true;
    }
    linhas << evento::Interrompido + QStringLiteral(" com %1 pedras").arg(doRegistro.size()) +
                  (semSemente ? QStringLiteral("; semente não encontrada") : QString());
    const bool fechou = anotaEventos(linhas);
    m_eventos.fecha();
    if (!fechou) return false;
    // The seed file is deleted only when the seed was revealed and the closing lines were written;
    // otherwise it stays for a later start.
    if (eletronico && !semSemente) RegistroSorteio::apagaSemente(registro);
    QString texto = QStringLiteral("O sorteio do registro %1 foi interrompido com %2 pedras. O registro foi "
                                   "encerrado")
                        .arg(nomeRegistro)
                        .arg(doRegistro.size());
    if (eletronico)
        texto +=
            semSemente
                ? QStringLiteral(", mas a semente do sorteio eletrônico não foi encontrada: as pedras "
                                 "dele não poderão ser conferidas.")
                : QStringLiteral(" com a semente revelada, e todas as pedras dele podem ser conferidas.");
    else
        texto += QLatin1Char('.');
    texto +=
        QStringLiteral(" Para continuar o sorteio, comece um novo e insira as pedras do último sorteio.");
    avisa(texto, QStringLiteral("Sorteio interrompido"), app::Icon::Information, false);
    // The closing notice is given even when "Pedras.cds" could not be rebuilt; the return value
    // carries that failure.
    return ok;
}

app::Outcome recuperaSorteioInterrompido(const QString& folder)
{
    // A fresh object on the folder: the return value of recuperaInterrompido is dropped, but every
    // failure it reported is in the Outcome, with ok false.
    ArquivosSorteio arquivos;
    arquivos.defineFolder(folder);
    arquivos.recuperaInterrompido();
    return arquivos.entregaAvisos();
}

} // namespace draw
