#include "draw/RegistroSorteio.h"
#include "DrawFixtures.h"
#include "cards/CardTable.h"
#include "draw/PedraMaior.h"
#include "store/Schemas.h"
#include "store/WorkFile.h"
#include "support/DiscoCheio.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <functional>
#include <set>

#include <gtest/gtest.h>

using testing_support::runCli;
using testing_support::TempFolder;

namespace
{

void valida(const TempFolder& folder, const std::vector<int>& numeros)
{
    cards::CardTable t;
    t.loadBuiltin();
    auto f = store::WorkFile::create(folder.file(store::schemas::Validadas), store::schemas::validadas());
    ASSERT_TRUE(f);
    store::Transaction tr(*f);
    for (int n : numeros) {
        store::Record r{n, QVariant(), QVariant()};
        for (int k = 1; k <= 24; ++k)
            r << QString::fromLatin1(t.number(n, k));
        ASSERT_TRUE(f->insert(r));
    }
    ASSERT_TRUE(tr.commit());
}

// The one record of the folder.
QString registroDa(const TempFolder& folder)
{
    const QStringList l = QDir(folder.path()).entryList({QStringLiteral("Registro-*.txt")}, QDir::Files);
    return l.size() == 1 ? folder.file(l.first()) : QString();
}

QList<QByteArray> linhasDe(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    QList<QByteArray> l = f.readAll().split('\n');
    if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    return l;
}

void grava(const QString& path, const QList<QByteArray>& linhas)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const QByteArray& l : linhas)
        f.write(l + '\n');
}

QString texto(const QByteArray& linha)
{
    return QString::fromUtf8(linha).section(QLatin1Char('\t'), 1, 1);
}

// The verdict of the checker written apart from the program, from the README's description of
// the record alone (tests/draw/verificador), compared with the program's own on the same file.
void confereComVerificadorIndependente(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("python3"), {QStringLiteral(TOMBOLARIA_VERIFICADOR), path});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString saida = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    const draw::RegistroSorteio::Verificacao v = draw::RegistroSorteio::verifica(path);
    QString esperado;
    if (v.ok)
        esperado = QStringLiteral("OK %1").arg(v.eventos);
    else if (v.cortado)
        esperado = QStringLiteral("CORTADO %1").arg(v.integroAte);
    else if (v.integroAte)
        esperado = QStringLiteral("NAO CONFERIDO %1 %2 %3")
                       .arg(v.integroAte)
                       .arg(v.pedrasNaoConferidas)
                       .arg(v.desempatesNaoConferidos);
    else
        esperado = QStringLiteral("FALHA LINHA %1").arg(v.linha);
    EXPECT_TRUE(saida.startsWith(esperado))
        << "independente: " << saida.toStdString() << "; programa: " << esperado.toStdString();
    EXPECT_EQ(p.exitCode(), v.ok ? 0 : 1);
}

// A manual draw of built-in card 1's line 3 (03 25 53 75), 75 taken back at the end.
QString registroManual(const TempFolder& folder)
{
    valida(folder, {1, 2, 3});
    const auto r = runCli(folder.path(), {"sorteio", "--pedras", "3,25,53,75,75", "--padroes", "linha"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    return registroDa(folder);
}

} // namespace

TEST(RegistroSorteio, ManualDrawWithTakeBackAndWinnerIsRecordedAndChecks)
{
    TempFolder folder;
    const QString path = registroManual(folder);
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(QFileInfo(path).fileName().contains(QRegularExpression("^Registro-\\d{8}-\\d{6}\\.txt$")));
    QStringList textos;
    for (const QByteArray& l : linhasDe(path))
        textos << texto(l);
    ASSERT_GE(textos.size(), 8);
    EXPECT_TRUE(textos[0].startsWith("Início do sorteio: manual; rodadas: não; padrões: "));
    EXPECT_TRUE(textos[0].contains("cartelas concorrentes: 3; SHA-256 das cartelas: "));
    EXPECT_EQ(textos.mid(1, 4), (QStringList{"Pedra marcada: 03 (clique)", "Pedra marcada: 25 (clique)",
                                             "Pedra marcada: 53 (clique)", "Pedra marcada: 75 (clique)"}));
    EXPECT_EQ(textos[5], "Ganhador: cartela 1, Linha 3, com 4 pedras");
    // The win unticked "Linha": the take-back that follows is judged without it, and says so.
    EXPECT_EQ(textos[6], "Padrões em jogo: nenhum");
    EXPECT_EQ(textos[7], "Pedra retirada: 75");
    EXPECT_EQ(textos.last(), "Fim do sorteio");

    const auto v = runCli(folder.path(), {"verifica-sorteio", path});
    EXPECT_EQ(v.status, 0) << v.err.toStdString();
    EXPECT_EQ(v.out, QStringLiteral("Registro íntegro: %1 eventos\n").arg(textos.size()));
    confereComVerificadorIndependente(path);
}

// Each change is caught at the line where it happens: the hash of that line no longer follows
// from the one before.
TEST(RegistroSorteio, ChangedRemovedAndSwappedLinesCaughtAtTheirLine)
{
    TempFolder folder;
    const QString path = registroManual(folder);
    const QList<QByteArray> original = linhasDe(path);
    ASSERT_GE(original.size(), 8);

    struct Caso {
        const char* nome;
        std::function<void(QList<QByteArray>&)> muda;
        int linha;
    };
    const std::vector<Caso> casos = {
        {"um byte", [](QList<QByteArray>& l) { l[3].replace("53", "54"); }, 4},
        {"linha removida", [](QList<QByteArray>& l) { l.removeAt(2); }, 3},
        {"linhas trocadas", [](QList<QByteArray>& l) { l.swapItemsAt(4, 5); }, 5},
    };
    for (const Caso& c : casos) {
        QList<QByteArray> l = original;
        c.muda(l);
        grava(path, l);
        const auto v = runCli(folder.path(), {"verifica-sorteio", path});
        EXPECT_EQ(v.status, 1) << c.nome;
        EXPECT_TRUE(v.err.startsWith(QStringLiteral("Linha %1: ").arg(c.linha)))
            << c.nome << ": " << v.err.toStdString();
        confereComVerificadorIndependente(path);
    }
}

// A draw killed while writing leaves its last line cut: every line written whole still checks,
// and the cut one is named.
TEST(RegistroSorteio, RecordCutMidLineKeepsItsWrittenLines)
{
    TempFolder folder;
    const QString path = registroManual(folder);
    QList<QByteArray> l = linhasDe(path);
    const int inteiras = int(l.size()) - 2;
    l = l.mid(0, inteiras + 1);
    l.last().chop(30);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (int i = 0; i < l.size(); ++i)
        f.write(i + 1 < l.size() ? l[i] + '\n' : l[i]);
    f.close();

    // A record cut short is never called whole; the verdict names the last whole line.
    const draw::RegistroSorteio::Verificacao cortado = draw::RegistroSorteio::verifica(path);
    EXPECT_FALSE(cortado.ok);
    EXPECT_TRUE(cortado.cortado);
    EXPECT_EQ(cortado.integroAte, inteiras);
    EXPECT_EQ(draw::RegistroSorteio::textoVerificacao(cortado),
              QStringLiteral("Registro cortado: íntegro até a linha %1; a linha %2 ficou incompleta.")
                  .arg(inteiras)
                  .arg(inteiras + 1));
    confereComVerificadorIndependente(path);

    grava(path, l.mid(0, inteiras));
    const draw::RegistroSorteio::Verificacao v = draw::RegistroSorteio::verifica(path);
    EXPECT_TRUE(v.ok) << v.motivo.toStdString();
    EXPECT_EQ(v.eventos, inteiras);
}

namespace
{

// An electronic draw of n balls on three cards with a fixed seed; its record's path.
QString sorteioEletronico(const TempFolder& folder, const QByteArray& semente, int n, bool priorizarUm,
                          std::vector<int>* ordem)
{
    testing_support::ServiceScope services;
    services.random->seed = semente;
    draw::Sorteio s;
    s.defineFolder(folder.path());
    s.defineConcorrentes({drawtest::carta(1, 0), drawtest::carta(2, 5), drawtest::carta(3, 10)});
    draw::Opcoes o = s.opcoes();
    o.priorizarUm = priorizarUm;
    s.defineOpcoes(o);
    s.inicia({draw::Sorteio::Tipo::Eletronico, false, {}, {}});
    s.escolhePedraAPedra();
    for (int k = 0; k < n; ++k) {
        const std::optional<int> b = s.sorteiaPedra().pedra;
        EXPECT_TRUE(b);
        if (!b) break;
        ordem->push_back(*b);
        s.confere();
    }
    s.encerraRegistro();
    EXPECT_FALSE(s.houveFalha());
    EXPECT_EQ(s.hashFinal().size(), 64);
    return registroDa(folder);
}

// The lines again with every hash made anew from their texts: a forger's consistent chain.
QList<QByteArray> reencadeia(const QList<QByteArray>& linhas)
{
    QList<QByteArray> out;
    QString hash;
    for (const QByteArray& l : linhas) {
        const QStringList c = QString::fromUtf8(l).split(QLatin1Char('\t'));
        hash = draw::RegistroSorteio::hashDaLinha(hash, c[0], c[1]);
        out << (c[0] + QLatin1Char('\t') + c[1] + QLatin1Char('\t') + hash).toUtf8();
    }
    return out;
}

} // namespace

TEST(RegistroSorteio, ElectronicDrawRecomputedFromItsSeed)
{
    const QByteArray semente =
        QByteArray::fromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
    for (const bool priorizarUm : {false, true}) {
        SCOPED_TRACE(priorizarUm ? "single-full-card priority" : "plain");
        TempFolder folder;
        std::vector<int> ordem;
        const QString path = sorteioEletronico(folder, semente, 40, priorizarUm, &ordem);
        const QList<QByteArray> linhas = linhasDe(path);
        ASSERT_GE(linhas.size(), 43);
        EXPECT_EQ(texto(linhas.first()),
                  draw::evento::Compromisso + draw::GeradorJusto(semente).compromisso());
        EXPECT_EQ(texto(linhas[linhas.size() - 2]),
                  draw::evento::Semente + QString::fromLatin1(semente.toHex()));
        const draw::RegistroSorteio::Verificacao v = draw::RegistroSorteio::verifica(path);
        EXPECT_TRUE(v.ok) << v.linha << ": " << v.motivo.toStdString();
        EXPECT_EQ(v.eventos, linhas.size());
        EXPECT_EQ(std::set<int>(ordem.begin(), ordem.end()).size(), 40u);
        if (!priorizarUm) {
            // Recomputed here from the seed alone: the same balls in the same order.
            draw::GeradorJusto g(semente);
            bool sorteada[76] = {};
            for (int b : ordem) {
                EXPECT_EQ(g.proximaPedra(sorteada), b);
                sorteada[b] = true;
            }
        }

        // One ball changed, the chain made again so that only the seed can tell.
        QList<QByteArray> l = linhas;
        int alvo = -1;
        for (int i = 0; i < l.size() && alvo < 0; ++i)
            if (texto(l[i]).startsWith(draw::evento::Marcada) && i > 10) alvo = i;
        ASSERT_GT(alvo, 0);
        const int b = texto(l[alvo]).mid(draw::evento::Marcada.size(), 2).toInt();
        const int outra = b == 75 ? 74 : b + 1;
        l[alvo].replace(QString::number(b + 100).mid(1).toLatin1() + " (",
                        QString::number(outra + 100).mid(1).toLatin1() + " (");
        grava(path, reencadeia(l));
        const draw::RegistroSorteio::Verificacao mudado = draw::RegistroSorteio::verifica(path);
        EXPECT_FALSE(mudado.ok);
        EXPECT_EQ(mudado.linha, alvo + 1) << mudado.motivo.toStdString();

        // A seed that is not the one committed to.
        l = linhas;
        l[l.size() - 2] = l[l.size() - 2].replace(semente.toHex().left(2), "ff");
        grava(path, reencadeia(l));
        const draw::RegistroSorteio::Verificacao semente2 = draw::RegistroSorteio::verifica(path);
        EXPECT_FALSE(semente2.ok);
        EXPECT_EQ(semente2.linha, int(l.size()) - 1);
    }
}

TEST(RegistroSorteio, CliElectronicDrawsDifferAndBothCheck)
{
    QStringList ordens;
    for (int k = 0; k < 2; ++k) {
        TempFolder folder;
        valida(folder, {1, 2, 3});
        const auto r = runCli(folder.path(), {"sorteio", "--eletronico", "40"});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        ordens << r.out.section(QStringLiteral("--- ordem\n"), 1);
        const auto v = runCli(folder.path(), {"verifica-sorteio", registroDa(folder)});
        EXPECT_EQ(v.status, 0) << v.err.toStdString();
        EXPECT_TRUE(v.out.startsWith("Registro íntegro: ")) << v.out.toStdString();
    }
    EXPECT_EQ(ordens[0].split(' ', Qt::SkipEmptyParts).size(), 43)
        << ordens[0].toStdString(); // "Ordem do sorteio:" + 40
    EXPECT_NE(ordens[0], ordens[1]);
}

namespace
{

const QByteArray SementeFixa =
    QByteArray::fromHex("8f1e2d3c4b5a69788796a5b4c3d2e1f00f1e2d3c4b5a69788796a5b4c3d2e1f0");

QList<int> pedrasGravadas(const TempFolder& folder)
{
    QList<int> out;
    if (auto f = store::WorkFile::open(folder.file(store::schemas::Pedras)))
        for (const store::Record& r : f->readAll("Ordem, rowid"))
            out << r[0].toInt();
    return out;
}

// The balls the record says are drawn, in the order they came.
QList<int> pedrasDoRegistro(const QString& path)
{
    QList<int> out;
    for (const QByteArray& l : linhasDe(path)) {
        const QString t = texto(l);
        if (t.startsWith(draw::evento::Marcada))
            out << t.mid(draw::evento::Marcada.size(), 2).toInt();
        else if (t.startsWith(draw::evento::Retirada))
            out.removeOne(t.mid(draw::evento::Retirada.size(), 2).toInt());
    }
    return out;
}

QStringList textosDe(const QString& path)
{
    QStringList out;
    for (const QByteArray& l : linhasDe(path))
        out << texto(l);
    return out;
}

} // namespace

// When the record cannot take a ball's event, the ball is neither kept in "Pedras.cds" nor
// shown, and a take-back that cannot be recorded leaves the ball where it was; the seeded stream
// does not move either, so the record still recomputes once the disk has room again.
TEST(RegistroSorteio, AnEventTheRecordCannotTakeLeavesTheBallsAsTheRecordSays)
{
    testing_support::ServiceScope services;
    services.random->seed = SementeFixa;
    TempFolder folder;
    draw::Sorteio s;
    s.defineFolder(folder.path());
    s.defineConcorrentes({drawtest::carta(1, 0), drawtest::carta(2, 5)});
    s.inicia({draw::Sorteio::Tipo::Eletronico, false, {}, {}});
    ASSERT_FALSE(s.clicaPedra(7).ignorado); // the board takes clicks until the mode is chosen
    ASSERT_TRUE(s.iniciaDesempate(2, 75).ok);
    const QString path = registroDa(folder);
    ASSERT_FALSE(path.isEmpty());
    const QString cheio = QStringLiteral("Não foi possível criar o arquivo %1. O disco está cheio.")
                              .arg(QFileInfo(path).fileName());
    {
        testing_support::DiscoCheio disco("Registro-");
        std::vector<app::Outcome> avisos; // what each call below told
        const draw::Sorteio::ResultadoClique marcada = s.clicaPedra(9);
        avisos.push_back(marcada);
        EXPECT_TRUE(marcada.ignorado); // a ball marked
        EXPECT_FALSE(s.pedraSorteada(9));
        const draw::Sorteio::ResultadoClique retirada = s.clicaPedra(7);
        avisos.push_back(retirada);
        EXPECT_TRUE(retirada.ignorado); // the last ball taken back
        EXPECT_TRUE(s.pedraSorteada(7));
        EXPECT_EQ(s.aparencia(7), draw::Aparencia::Ultima);
        const draw::Sorteio::NumeroDesempate numero = s.sorteiaDesempate(1, QStringLiteral("Cheia"));
        avisos.push_back(numero);
        EXPECT_FALSE(numero.numero); // a tie-break number
        s.escolhePedraAPedra();
        const draw::Sorteio::PedraSorteada eletronica = s.sorteiaPedra();
        avisos.push_back(eletronica);
        EXPECT_FALSE(eletronica.pedra); // an electronic ball
        EXPECT_EQ(s.qtdSorteadas(), 1);
        EXPECT_EQ(pedrasGravadas(folder), QList<int>{7});
        // Each call tells its failure, once however many of its writes failed.
        for (const app::Outcome& o : avisos) {
            EXPECT_FALSE(o.ok);
            ASSERT_EQ(o.messages.size(), 1u);
            EXPECT_EQ(o.messages[0].text, cheio);
        }
        const draw::RegistroSorteio::Verificacao meio = draw::RegistroSorteio::verifica(path);
        EXPECT_TRUE(meio.ok) << meio.linha << ": " << meio.motivo.toStdString();
    }
    const std::optional<int> desempate = s.sorteiaDesempate(1, QStringLiteral("Cheia")).numero;
    ASSERT_TRUE(desempate);
    std::vector<int> eletronicas;
    for (int k = 0; k < 12; ++k)
        if (const std::optional<int> b = s.sorteiaPedra().pedra) {
            eletronicas.push_back(*b);
            s.confere();
        }
    ASSERT_EQ(eletronicas.size(), 12u);
    s.encerraRegistro();
    EXPECT_EQ(pedrasGravadas(folder), pedrasDoRegistro(path));
    EXPECT_EQ(pedrasGravadas(folder).size(), 13);
    const draw::RegistroSorteio::Verificacao v = draw::RegistroSorteio::verifica(path);
    EXPECT_TRUE(v.ok) << v.linha << ": " << v.motivo.toStdString();
    // The tie-break number and the first ball after the failures are the first values the seed
    // gives: nothing was spent by the tries that failed.
    draw::GeradorJusto g(SementeFixa);
    std::vector<bool> dados;
    EXPECT_EQ(draw::pedramaior::sorteiaNumero(dados, 75, [&](int p) { return 1 + g.uniforme(p); }),
              *desempate);
    bool sorteada[76] = {};
    sorteada[7] = true;
    EXPECT_EQ(g.proximaPedra(sorteada), eletronicas.front());
}

// The command-line draw stops at the ball whose event the record cannot take: status 1, the
// record's file named, and "Pedras.cds" holds exactly the balls the record holds.
TEST(RegistroSorteio, CliDrawStopsAtTheBallTheRecordCannotTake)
{
    TempFolder folder;
    valida(folder, {1, 2, 3});
    // The start of the draw and two balls find room; the third ball does not.
    const auto r = runCli(folder.path(), {"sorteio", "--pedras", "3,25,53,75"}, {},
                          {{"LD_PRELOAD", TOMBOLARIA_DISCO_CHEIO_SO},
                           {"TOMBOLARIA_TESTE_DISCO_CHEIO", "Registro-"},
                           {"TOMBOLARIA_TESTE_DISCO_CHEIO_APOS", "3"}});
    EXPECT_EQ(r.status, 1);
    const QString path = registroDa(folder);
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(r.err.contains(QStringLiteral("Não foi possível criar o arquivo %1. O disco está cheio.")
                                   .arg(QFileInfo(path).fileName())))
        << r.err.toStdString();
    EXPECT_EQ(pedrasGravadas(folder), (QList<int>{3, 25}));
    EXPECT_EQ(pedrasDoRegistro(path), (QList<int>{3, 25}));
    const draw::RegistroSorteio::Verificacao v = draw::RegistroSorteio::verifica(path);
    EXPECT_TRUE(v.ok) << v.linha << ": " << v.motivo.toStdString();
    EXPECT_EQ(v.eventos, 3);
}

// An electronic draw that mixes every way a ball comes and goes: balls taken up from the last
// draw, clicks and a take-back before the mode is chosen, the priority rule replacing and
// putting back balls, a tie-break, the partial report and choices looked at but not drawn. Only
// the electronic balls, the put-back balls and the tie-break numbers spend the seeded stream, so
// the check recomputes every one of them; a changed tie-break number is caught at its line.
TEST(RegistroSorteio, MixedElectronicDrawRecomputesEveryStreamValue)
{
    testing_support::ServiceScope services;
    // A seed whose draw meets both the replacement and the put-back of the priority rule.
    services.random->seed =
        QByteArray::fromHex("021e2d3c4b5a69788796a5b4c3d2e1f00f1e2d3c4b5a69788796a5b4c3d2e1f0");
    TempFolder folder;
    {
        auto f = store::WorkFile::create(folder.file(store::schemas::Pedras), store::schemas::pedras());
        ASSERT_TRUE(f && f->insert({72, "20201212200000000"}) && f->insert({74, "20201212200000001"}));
    }
    // Eight cards alike (the priority rule replaces balls while more than five miss one ball)
    // and a pair alike (a ball completing both is put back while few cards miss one).
    std::vector<draw::Cartela> cartas;
    for (int n = 1; n <= 8; ++n)
        cartas.push_back(drawtest::carta(n, 0));
    cartas.push_back(drawtest::carta(9, 5));
    cartas.push_back(drawtest::carta(10, 5));
    draw::Sorteio s;
    s.defineFolder(folder.path());
    s.defineConcorrentes(cartas);
    s.opcoesMut().priorizarUm = true;
    drawtest::Perguntas retoma{{true}};
    s.inicia({draw::Sorteio::Tipo::Eletronico, false, {}, {}}, retoma.responde());
    ASSERT_TRUE(s.pedraSorteada(72) && s.pedraSorteada(74));

    // Clicks: a ball marked and taken back, the eight cards' numbers but their last (65), the
    // pair's but their last two (69, 70).
    for (int b : {40, 40})
        ASSERT_FALSE(s.clicaPedra(b).ignorado);
    for (int k = 0; k < 23; ++k)
        ASSERT_FALSE(s.clicaPedra(cartas[0].numeros[std::size_t(k)]).ignorado);
    for (int k = 0; k < 22; ++k)
        ASSERT_FALSE(s.clicaPedra(cartas[8].numeros[std::size_t(k)]).ignorado);
    s.escolhePedraAPedra();
    for (int k = 0; k < 3; ++k)
        s.escolhePedra(); // looked at, not drawn

    int sorteadas = 0;
    bool desempatou = false;
    while (const std::optional<int> b = s.sorteiaPedra().pedra) {
        ++sorteadas;
        s.confere();
        if (sorteadas == 10) s.relatorioParcial();
        if (!desempatou && s.pedraSorteada(65)) {
            // The eight cards filled on the same ball: their tie-break.
            ASSERT_TRUE(s.iniciaDesempate(8, 75).ok);
            std::set<int> dados;
            for (int n = 1; n <= 8; ++n) {
                const std::optional<int> p = s.sorteiaDesempate(n, QStringLiteral("Cheia")).numero;
                ASSERT_TRUE(p);
                EXPECT_TRUE(*p >= 1 && *p <= 75);
                dados.insert(*p);
            }
            EXPECT_EQ(dados.size(), 8u);
            desempatou = true;
        }
        s.escolhePedra();
    }
    EXPECT_EQ(s.qtdSorteadas(), 75);
    s.encerraRegistro();
    ASSERT_FALSE(s.houveFalha());

    const QString path = registroDa(folder);
    const QStringList textos = textosDe(path);
    for (const QString& tipo :
         {QStringLiteral("(retomada do último sorteio)"), QStringLiteral("(clique)"),
          QStringLiteral("Pedra retirada: 40"), draw::evento::Trocada, draw::evento::Devolvida,
          draw::evento::DesempateNumero, QStringLiteral("Relatório parcial"), draw::evento::PorEletronico})
        EXPECT_FALSE(textos.filter(tipo).isEmpty()) << tipo.toStdString();
    EXPECT_EQ(pedrasGravadas(folder), pedrasDoRegistro(path));
    const draw::RegistroSorteio::Verificacao v = draw::RegistroSorteio::verifica(path);
    EXPECT_TRUE(v.ok) << v.linha << ": " << v.motivo.toStdString();
    EXPECT_EQ(v.eventos, textos.size());
    confereComVerificadorIndependente(path);

    // A tie-break number changed (the chain made again): caught at its line.
    QList<QByteArray> l = linhasDe(path);
    int alvo = -1;
    for (int i = 0; i < l.size() && alvo < 0; ++i)
        if (texto(l[i]).startsWith(draw::evento::DesempateNumero)) alvo = i;
    const int n = texto(l[alvo]).mid(draw::evento::DesempateNumero.size()).section(' ', 0, 0).toInt();
    const QString depois = draw::evento::DesempateNumero + QString::number(n == 75 ? 1 : n + 1);
    l[alvo].replace((draw::evento::DesempateNumero + QString::number(n) + ' ').toUtf8(),
                    (depois + ' ').toUtf8());
    grava(path, reencadeia(l));
    const draw::RegistroSorteio::Verificacao mudado = draw::RegistroSorteio::verifica(path);
    EXPECT_FALSE(mudado.ok);
    EXPECT_EQ(mudado.linha, alvo + 1) << mudado.motivo.toStdString();
    confereComVerificadorIndependente(path);
}

// A winner whose line the record cannot take is still shown and written to its file once; its
// line comes with the next write that finds room.
TEST(RegistroSorteio, AWinnerLineThatFailedIsWrittenLaterAndTheRowOnce)
{
    const draw::Cartela c = drawtest::carta(1, 0);
    drawtest::Mesa m({c, drawtest::carta(2, 5)});
    drawtest::qualquerLinha(m.op());
    const std::vector<int> linha = drawtest::bolas(c, "B1 I1 N1 G1 O1");
    m.clica({linha[0], linha[1], linha[2], linha[3]});
    {
        testing_support::DiscoCheio disco("Registro-", 1); // the ball's line finds room, the winner's not
        const draw::Sorteio::ResultadoClique r = m.clica({linha[4]});
        EXPECT_FALSE(r.ignorado);
        EXPECT_EQ(m.ganhadores(), QStringList{"1;Linha 1;5"});
        EXPECT_FALSE(r.ok);
    }
    m.clica({40});
    m.s.encerraRegistro();
    const QString path = registroDa(m.folder);
    const QStringList textos = textosDe(path);
    EXPECT_EQ(textos.filter("Ganhador: ").size(), 1);
    EXPECT_LT(textos.indexOf("Pedra marcada: 40 (clique)"),
              textos.indexOf("Ganhador: cartela 1, Linha 1, com 5 pedras"));
    auto f = store::WorkFile::open(m.folder.file(store::schemas::Ganhadoras));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->count(), 1);
    const draw::RegistroSorteio::Verificacao v = draw::RegistroSorteio::verifica(path);
    EXPECT_TRUE(v.ok) << v.linha << ": " << v.motivo.toStdString();
}

namespace
{

// The tool killed at a moment of an electronic draw (the crash seam, MataNoRegistro.cpp).
testing_support::CliResult sorteioMorto(const TempFolder& folder, const QString& momento, int n)
{
    return runCli(
        folder.path(), {"sorteio", "--eletronico", "60", "--padroes", "linha"}, {},
        {{"LD_PRELOAD", TOMBOLARIA_MATA_SO}, {"TOMBOLARIA_TESTE_MATA", momento + ":" + QString::number(n)}});
}

} // namespace

// The record is the draw's write-ahead log. Killed right after the n-th ball's line reached the
// disk (before "Pedras.cds" took the ball), or as the next event begins (the ball stored and
// shown): the file never holds a ball its record lacks. The next start puts back what the file
// lacks, reveals the seed in the draw's own record and closes it; from then on every ball
// checks, and a draw that takes the balls up names the record it took them from.
TEST(RegistroSorteio, KilledElectronicDrawIsClosedByItsRecordAndChecksAtTheNextStart)
{
    struct Caso {
        const char* momento;
        int n;
        int noArquivo; // balls "Pedras.cds" holds when the process dies
    };
    for (const Caso& k : {Caso{"depois-da-linha", 1, 0}, Caso{"depois-da-linha", 5, 4},
                          Caso{"depois-da-linha", 23, 22}, Caso{"antes-da-seguinte", 5, 5}}) {
        SCOPED_TRACE(std::string(k.momento) + ":" + std::to_string(k.n));
        TempFolder folder;
        valida(folder, {1, 2, 3});
        const auto morto = sorteioMorto(folder, k.momento, k.n);
        ASSERT_EQ(morto.status, -1) << morto.err.toStdString(); // killed, not ended
        const QString path = registroDa(folder);
        ASSERT_FALSE(path.isEmpty());
        const QString semente = draw::RegistroSorteio::arquivoSemente(path);
        ASSERT_TRUE(QFileInfo::exists(semente));
        EXPECT_EQ(QFileInfo(semente).permissions() &
                      ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
                  QFile::Permissions());
        const QList<int> doRegistro = pedrasDoRegistro(path);
        ASSERT_EQ(doRegistro.size(), k.n);
        EXPECT_EQ(pedrasGravadas(folder), doRegistro.mid(0, k.noArquivo));
        confereComVerificadorIndependente(path);

        // Before the next start: whole as far as it goes, but nothing electronic can be checked.
        const auto antes = runCli(folder.path(), {"verifica-sorteio", path});
        EXPECT_EQ(antes.status, 1);
        EXPECT_TRUE(antes.err.contains(QStringLiteral("mas %1 não %2 ser conferida%3: semente não revelada.")
                                           .arg(k.n == 1 ? QStringLiteral("1 pedra eletrônica")
                                                         : QStringLiteral("%1 pedras eletrônicas").arg(k.n),
                                                k.n == 1 ? QStringLiteral("pôde") : QStringLiteral("puderam"),
                                                k.n == 1 ? QString() : QStringLiteral("s"))))
            << antes.err.toStdString();

        const auto prepara = runCli(folder.path(), {"prepara"});
        EXPECT_EQ(prepara.status, 0) << prepara.err.toStdString();
        EXPECT_TRUE(prepara.err.contains(QStringLiteral("foi interrompido com %1 pedras").arg(k.n)))
            << prepara.err.toStdString();
        EXPECT_EQ(prepara.err.contains(QStringLiteral("foi reposta")), k.noArquivo < k.n);
        EXPECT_EQ(pedrasGravadas(folder), doRegistro);
        EXPECT_FALSE(QFileInfo::exists(semente));
        const QStringList textos = textosDe(path);
        ASSERT_GE(textos.size(), 3);
        EXPECT_TRUE(textos[textos.size() - 2].startsWith(draw::evento::Semente));
        EXPECT_EQ(textos.last(), QStringLiteral("Sorteio interrompido com %1 pedras").arg(k.n));
        const auto depois = runCli(folder.path(), {"verifica-sorteio", path});
        EXPECT_EQ(depois.status, 0) << depois.err.toStdString();
        EXPECT_EQ(depois.out, QStringLiteral("Registro íntegro: %1 eventos\n").arg(textos.size()));
        confereComVerificadorIndependente(path);
        // A second start finds the record closed and changes nothing.
        EXPECT_EQ(runCli(folder.path(), {"prepara"}).err, QString());
        EXPECT_EQ(textosDe(path), textos);

        // Going on: a new record with a new seed, naming the one it takes the balls from.
        const auto retoma = runCli(folder.path(), {"sorteio", "--retoma", "--eletronico", "2"});
        EXPECT_EQ(retoma.status, 0) << retoma.err.toStdString();
        const QString novo = draw::RegistroSorteio::ultimoDaPasta(folder.path());
        ASSERT_NE(novo, path);
        const QStringList novos = textosDe(novo);
        EXPECT_NE(novos[0], textos[0]); // another commitment
        EXPECT_TRUE(novos.contains(draw::evento::Retomada + QFileInfo(path).fileName()));
        EXPECT_EQ(pedrasDoRegistro(novo).mid(0, k.n), doRegistro);
        EXPECT_TRUE(draw::RegistroSorteio::verifica(novo).ok);
    }
}

// A record whose seed line is gone (or never came) is not called whole: the check says how many
// electronic balls it could not recompute.
TEST(RegistroSorteio, ElectronicRecordWithoutItsSeedIsNotCalledWhole)
{
    TempFolder folder;
    std::vector<int> ordem;
    const QString path = sorteioEletronico(folder, SementeFixa, 6, false, &ordem);
    QList<QByteArray> l = linhasDe(path);
    ASSERT_TRUE(texto(l[l.size() - 2]).startsWith(draw::evento::Semente));
    grava(path, l.mid(0, l.size() - 2)); // the seed and the end cut off: the chain still holds
    confereComVerificadorIndependente(path);
    const auto r = runCli(folder.path(), {"verifica-sorteio", path});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              QStringLiteral("Registro íntegro até a linha %1, mas 6 pedras eletrônicas não puderam ser "
                             "conferidas: semente não revelada.\n")
                  .arg(l.size() - 2));
}

// The next start closes a record cut short even when its draw never took "Pedras.cds" over (cut
// before its first ball); once it has, a ball the file holds without a line is set aside.
TEST(RegistroSorteio, NextStartMakesTheBallsFileAgreeWithTheRecord)
{
    TempFolder folder;
    valida(folder, {1, 2, 3});
    ASSERT_EQ(runCli(folder.path(), {"sorteio", "--pedras", "3,25"}).status, 0);
    const QString primeiro = registroDa(folder);

    // A record with its start line only (the balls of the last draw not yet taken up or let go).
    QFile::copy(primeiro, folder.file("Registro-29991231-235959.txt"));
    const QString segundo = folder.file("Registro-29991231-235959.txt");
    grava(segundo, linhasDe(primeiro).mid(0, 1));
    auto r = runCli(folder.path(), {"prepara"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(pedrasGravadas(folder), (QList<int>{3, 25}));
    EXPECT_EQ(textosDe(segundo).last(), "Sorteio interrompido com 0 pedras");

    // The first draw cut short after its balls, and a ball in the file the record never told.
    grava(primeiro, linhasDe(primeiro).mid(0, linhasDe(primeiro).size() - 1));
    QFile::remove(segundo);
    {
        auto f = store::WorkFile::open(folder.file(store::schemas::Pedras));
        ASSERT_TRUE(f);
        ASSERT_TRUE(f->insert({60, QStringLiteral("99999999999999999")}));
    }
    r = runCli(folder.path(), {"prepara"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(
        r.err.contains(QStringLiteral("A pedra 60 estava em Pedras.cds sem estar no registro do sorteio %1: "
                                      "foi posta de lado e não será retomada.")
                           .arg(QFileInfo(primeiro).fileName())))
        << r.err.toStdString();
    EXPECT_EQ(pedrasGravadas(folder), (QList<int>{3, 25}));
    EXPECT_EQ(textosDe(primeiro).last(), "Sorteio interrompido com 2 pedras");
    EXPECT_TRUE(draw::RegistroSorteio::verifica(primeiro).ok);
}

// A ball typed on the keyboard is recorded as typed, and the patterns ticked or unticked during
// the draw are recorded with the first event they apply to.
TEST(RegistroSorteio, TypedBallsAndPatternChangesAreRecorded)
{
    drawtest::Mesa m({drawtest::carta(1, 0)});
    m.s.clicaPedra(7, draw::Sorteio::Origem::Teclado);
    m.op().cantos = true;
    m.s.clicaPedra(23);
    m.op().cantos = false;
    m.op().xis = true;
    m.s.clicaPedra(23); // taken back
    m.s.encerraRegistro();
    const QStringList textos = textosDe(registroDa(m.folder));
    EXPECT_EQ(textos.mid(1, 5),
              (QStringList{"Pedra marcada: 07 (digitada)", "Padrões em jogo: Cantos",
                           "Pedra marcada: 23 (clique)", "Padrões em jogo: Xis", "Pedra retirada: 23"}));
}
