/*
 * Tests the event closing: the parsing and display of Brazilian amounts, then Fechamento::monta
 * over a folder the fixture fills with print-run log rows, validated sales, prize values, a draw
 * record and spin rows. The tests check the paper, seller, prize and money figures, their
 * warnings, the CSV files, and the paging of the closing report. The fixture's helpers each write
 * one kind of source: imprime logs a run, vende inserts sales in one transaction, registro writes
 * a draw record named by its time, and bolas formats ball lines.
 */
#include "fechamento/Fechamento.h"
#include "app/Startup.h"
#include "draw/RegistroSorteio.h"
#include "fechamento/Contas.h"
#include "fechamento/Dinheiro.h"
#include "fechamento/Emissoes.h"
#include "fechamento/TFormFechamento.h"
#include "report/PageSetup.h"
#include "report/Renderer.h"
#include "session/Session.h"
#include "store/Schemas.h"
#include "store/WorkFile.h"
#include "support/ScriptedServices.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace fechamento;
using testing_support::TempFolder;

namespace sch = store::schemas;

TEST(Dinheiro, AmountsReadAndShowInBrazilianForm)
{
    const struct {
        const char* typed;
        std::optional<qint64> centavos;
    } casos[] = {
        {"10,00", 1000},         {"10", 1000},          {"1.234,50", 123450},     {"1234,5", 123450},
        {"R$ 0,05", 5},          {"500", 50000},        {"12,345", std::nullopt}, {"1.23,00", std::nullopt},
        {"-5,00", std::nullopt}, {"dez", std::nullopt}, {"", std::nullopt},       {"10.00", std::nullopt},
    };
    // A whole number is whole reais. A comma is the only decimal mark and dots group thousands in
    // threes. A third decimal, a bad group, a sign, letters and an empty box are refused.
    for (const auto& c : casos)
        EXPECT_EQ(leReais(QString::fromUtf8(c.typed)), c.centavos) << c.typed;
    EXPECT_EQ(reais(123450), QStringLiteral("R$ 1.234,50"));
    EXPECT_EQ(reais(100000005), QStringLiteral("R$ 1.000.000,05"));
    // A negative amount carries its sign before "R$".
    EXPECT_EQ(reais(-1000), QStringLiteral("-R$ 10,00"));
    EXPECT_EQ(reais(0), QStringLiteral("R$ 0,00"));
    // Consecutive numbers collapse into a range, and single numbers stand alone.
    EXPECT_EQ(faixas({1, 2, 3, 5, 7, 8}), QStringLiteral("1-3, 5, 7-8"));
}

namespace
{

// A prepared program folder of an event: print runs, sales by lot, by import, from a spreadsheet
// and direct, a draw in rounds with winners, a ball taken back and a tie-break, a spin.
struct Evento : ::testing::Test {
    TempFolder dir;
    testing_support::ServiceScope services;
    session::Session session{dir.path()};

    void SetUp() override
    {
        ASSERT_TRUE(app::Startup(dir.path(), session.cards(), session.settings()).run().ok);
        session.settings().close();
    }

    // Every run gets the same time, model and device; completa false logs the run as cancelled.
    void imprime(int de, int ate, bool completa, int folhas = 1)
    {
        QString error;
        ASSERT_TRUE(Emissoes::anota(dir.path(),
                                    {QDateTime(QDate(2026, 12, 1), QTime(19, 0)),
                                     QStringLiteral("12 cartelas por folha"), de, ate, folhas,
                                     QStringLiteral("Impressora do salão"), completa},
                                    &error))
            << error.toStdString();
    }
    // lote: nullopt for direct validation; importada: the numbers left empty, as an import leaves them.
    void vende(int de, int ate, std::optional<int> lote, bool importada = false)
    {
        auto f = store::WorkFile::open(dir.file(QLatin1String(sch::Validadas)));
        ASSERT_TRUE(f);
        store::Transaction t(*f);
        // Lan counts from 1 within each call, so the cards of one call are numbered 1, 2, 3 in
        // order.
        int lan = 0;
        for (int n = de; n <= ate; ++n) {
            QVariantMap r{{QStringLiteral("Numero"), n}};
            if (lote) {
                r.insert(QStringLiteral("Lote"), *lote);
                // Rows of lot 8888 get order 0; the closing lists them as "Planilha".
                r.insert(QStringLiteral("Lan"), *lote == 8888 ? 0 : ++lan);
            }
            // Import rows leave N1 unset, and the closing lists them as an import.
            if (!importada) r.insert(QStringLiteral("N1"), QStringLiteral("01"));
            ASSERT_TRUE(f->insertNamed(r));
        }
        ASSERT_TRUE(t.commit());
    }
    void registro(const QString& nome, const QStringList& linhas)
    {
        draw::RegistroSorteio r;
        QString erro;
        // The record is named by its time; each draw its own minute.
        const QDateTime quando = QDateTime::fromString(nome, QStringLiteral("yyyyMMdd-HHmmss"));
        // The record's time comes from the name: "20261201-210000" becomes
        // "Registro-20261201-210000.txt".
        ASSERT_TRUE(r.abre(dir.path(), quando, &erro)) << erro.toStdString();
        for (const QString& l : linhas)
            ASSERT_TRUE(r.anota(l, quando, &erro)) << erro.toStdString();
        r.fecha();
    }
    static QStringList bolas(const QList<int>& b)
    {
        QStringList out;
        // Ball numbers are padded to two digits, as in "Pedra marcada: 07".
        for (int x : b)
            out << QStringLiteral("Pedra marcada: %1").arg(x, 2, 10, QLatin1Char('0'));
        return out;
    }
};

} // namespace

TEST_F(Evento, EveryFigureOfTheClosingReconciles)
{
    // Paper: cards 1-48 printed, 13-24 printed again, a run of 49-60 cancelled and never
    // printed whole; card 300 sold though the log never printed it.
    imprime(1, 48, true, 4);
    // Complete again: its 12 cards count as reprints, not as new prints.
    imprime(13, 24, true, 1);
    // Never completed: its 12 cards are counted apart, as cards in cancelled runs.
    imprime(49, 60, false, 1);
    vende(1, 10, 7);             // lot 7 typed here
    vende(11, 14, 3, true);      // lot 3 of an auxiliary machine
    vende(20, 21, 8888);         // spreadsheet
    vende(30, 32, std::nullopt); // direct
    // Card 300 lies outside every logged run.
    vende(300, 300, std::nullopt);
    vende(41, 42, 2); // lot 2 (after lot 7 in the file, before it in the accounts)

    Contas c;
    c.preco = 1000;
    c.premio[1] = 50000;
    c.premio[3] = 123450;
    QString error;
    ASSERT_TRUE(c.grava(dir.path(), &error)) << error.toStdString();
    {
        auto p = store::WorkFile::open(dir.file(QLatin1String(sch::Premios)));
        ASSERT_TRUE(p && p->updateAll({{QStringLiteral("premio1"), QStringLiteral("Televisor")},
                                       {QStringLiteral("premio3"), QStringLiteral("Bicicleta")}}));
    }

    // A draw in rounds of 4 cards a sheet: card 5 (position 1) wins a line on the 3rd ball;
    // card 8 wins on the 4th ball, which is taken back; cards 1 and 13 (position 1) tie on the
    // full card at the 5th ball and the tie-break gives 1 the higher number; card 3 (position 3)
    // wins the corners; card 2 (position 2) wins with no value given.
    QStringList linhas{
        QStringLiteral("Início do sorteio: manual; rodadas: 4 cartelas por folha, prêmios 1,2,3; "
                       "padrões: Linha; cartelas concorrentes: 30; SHA-256 das cartelas: 00")};
    // Card 5 is the 5th card sold in lot 7, so its lot/order is 7/5; card 13 is the third card of
    // lot 3's import, so it is 3/3.
    linhas << bolas({7, 22, 45}) << QStringLiteral("Ganhador: cartela 5, Linha 1, com 3 pedras")
           << bolas({60}) << QStringLiteral("Ganhador: cartela 8, Linha 2, com 4 pedras")
           << QStringLiteral("Pedra retirada: 60") << bolas({61})
           << QStringLiteral("Ganhador: cartela 1, Cheia, com 4 pedras")
           << QStringLiteral("Ganhador: cartela 13, Cheia, com 4 pedras")
           << draw::evento::desempateInicio(2, 100)
           << draw::evento::desempateNumero(88, 1, QStringLiteral("Cheia"))
           << draw::evento::desempateNumero(13, 13, QStringLiteral("Cheia")) << bolas({70})
           << QStringLiteral("Ganhador: cartela 3, Cantos, com 5 pedras")
           << QStringLiteral("Ganhador: cartela 2, Linha 3, com 5 pedras") << draw::evento::Fim;
    registro(QStringLiteral("20261201-210000"), linhas);
    {
        auto rod = store::WorkFile::open(dir.file(QLatin1String(sch::RodaSorte)));
        ASSERT_TRUE(rod);
        ASSERT_TRUE(rod->insertNamed({{QStringLiteral("PremioRod"), 1},
                                      {QStringLiteral("Numero"), QStringLiteral("00031")},
                                      {QStringLiteral("Lote"), QString()},
                                      {QStringLiteral("Lan"), QString()}}));
        ASSERT_TRUE(rod->insertNamed({{QStringLiteral("PremioRod"), 2},
                                      {QStringLiteral("Numero"), QStringLiteral("00012")},
                                      {QStringLiteral("Lote"), QStringLiteral("3")},
                                      {QStringLiteral("Lan"), QStringLiteral("2")}}));
    }

    const Fechamento f = Fechamento::monta(dir.path());
    EXPECT_TRUE(f.avisos.ok);

    // Paper.
    EXPECT_EQ(f.emissoes.size(), 3u);
    // Sold: 10+4+2+3+1+2 = 22. Of these, 21 lie in the printed 1-48, so 48-21 = 27 printed cards
    // went unsold.
    EXPECT_EQ(f.impressas, 48);
    EXPECT_EQ(f.reimpressoes, 12);
    EXPECT_EQ(f.vendidas, 22);
    EXPECT_EQ(f.vendidasImpressas, 21);
    EXPECT_EQ(f.naoVendidas, 27);
    EXPECT_EQ(f.vendidasSemEmissao, std::vector<int>{300});
    EXPECT_EQ(f.emCanceladas, 12);
    EXPECT_EQ(f.impressas, f.vendidasImpressas + f.naoVendidas);
    EXPECT_EQ(f.vendidas, f.vendidasImpressas + qint64(f.vendidasSemEmissao.size()));

    // Sellers: lots in order, then the import, the spreadsheet, direct validation.
    std::vector<std::pair<QString, QString>> vendedores;
    // Lot 2 comes before lot 7 though it was sold later: lots are listed by number.
    for (const Vendedor& v : f.vendedores)
        vendedores.emplace_back(v.nome(), faixas(v.cartelas));
    EXPECT_EQ(vendedores, (std::vector<std::pair<QString, QString>>{{"Lote 2", "41-42"},
                                                                    {"Lote 7", "1-10"},
                                                                    {"Importação, lote 3", "11-14"},
                                                                    {"Planilha", "20-21"},
                                                                    {"Validação direta", "30-32, 300"}}));
    EXPECT_EQ(f.somaVendedores(), f.vendidas);

    // Prizes: the winner of the ball taken back is gone; each winner with its lot, ball and prize.
    std::vector<QString> premios;
    for (const Premio& p : f.premios)
        premios.push_back(QStringLiteral("%1 %2 %3ª=%4 lote %5/%6 prêmio %7 %8 %9 %10")
                              .arg(p.tipo)
                              .arg(p.cartela)
                              .arg(p.pedras)
                              .arg(p.pedra)
                              .arg(p.lote ? QString::number(*p.lote) : QStringLiteral("-"))
                              .arg(p.lan ? QString::number(*p.lan) : QStringLiteral("-"))
                              .arg(p.premio)
                              .arg(p.legenda)
                              .arg(p.desempate ? QString::number(*p.desempate) : QStringLiteral("-"))
                              .arg(p.pago() ? (p.valor ? reais(*p.valor) : QStringLiteral("sem valor"))
                                            : QStringLiteral("perdeu")));
    // Card 8 is absent because its ball was taken back. Card 13 lost the tie-break, so it is
    // listed but not paid. Prize 2 has no value and no caption.
    const QStringList esperados{
        "Linha 1 5 3ª=45 lote 7/5 prêmio 1 Televisor - R$ 500,00",
        "Cheia 1 4ª=61 lote 7/1 prêmio 1 Televisor 88 R$ 500,00",
        "Cheia 13 4ª=61 lote 3/3 prêmio 1 Televisor 13 perdeu",
        "Cantos 3 5ª=70 lote 7/3 prêmio 3 Bicicleta - R$ 1.234,50",
        "Linha 3 2 5ª=70 lote 7/2 prêmio 2  - sem valor",
    };
    EXPECT_EQ(QStringList(premios.begin(), premios.end()).join(QLatin1Char('\n')).toStdString(),
              esperados.join(QLatin1Char('\n')).toStdString());
    ASSERT_EQ(f.sorteios.size(), 1u);
    EXPECT_EQ(f.sorteios[0].registro, QStringLiteral("Registro-20261201-210000.txt"));
    EXPECT_EQ(f.sorteios[0].pedras, 5);
    EXPECT_TRUE(f.sorteios[0].encerrado);
    EXPECT_EQ(f.sorteios[0].codigo, draw::codigoCurto(f.sorteios[0].hash));
    // The closing's hash is the hash of the record's last line, read back from the file.
    const draw::LeituraRegistro lido = draw::RegistroSorteio::le(dir.file(f.sorteios[0].registro));
    EXPECT_EQ(f.sorteios[0].hash, lido.linhas.back().hash);

    ASSERT_EQ(f.giro.size(), 2u);
    // The spin row's "00012" is read as card 12, and its lot is kept as text.
    EXPECT_EQ(f.giro[1].cartela, 12);
    EXPECT_EQ(f.giro[1].lote, QStringLiteral("3"));

    // Money.
    EXPECT_EQ(f.entrada, 22 * 1000);
    EXPECT_EQ(f.saida, 50000 + 50000 + 123450);
    EXPECT_EQ(f.premiosSemValor, 1);
    EXPECT_EQ(f.saldo(), 22000 - 223450);

    // The organiser is told of the unlogged sale and the prize without a value.
    QStringList avisos;
    for (const app::Message& m : f.avisos.messages)
        avisos << m.text;
    EXPECT_EQ(avisos,
              (QStringList{"1 cartelas vendidas não constam do registro de emissões (impressas em outro "
                           "lugar ou antes de o registro existir): 300",
                           "1 prêmios sem valor informado não entram na saída de dinheiro."}));

    // The CSV files say the same, in the encoding of the program's other CSV files.
    QStringList written;
    // Six CSV files are written; the sellers file is read back as bytes to check its encoding.
    const app::Outcome o = gravaCsv(f, dir.path(), &written);
    ASSERT_TRUE(o.ok);
    EXPECT_EQ(written.size(), 6);
    QFile vend(dir.file(QStringLiteral("Fechamento-vendedores.csv")));
    ASSERT_TRUE(vend.open(QIODevice::ReadOnly));
    const QByteArray bytes = vend.readAll();
    EXPECT_TRUE(bytes.contains("Importa\xE7\xE3o, lote 3;3;11-14;4;40,00\r\n")) << bytes.constData();
    // The total row: 22 cards and 220,00, which is 22 at 10,00.
    EXPECT_TRUE(bytes.endsWith("Total;;;22;220,00\r\n")) << bytes.constData();
}

TEST_F(Evento, ADrawThatTookUpAnEarlierOneCountsItsPrizesOnce)
{
    vende(1, 4, 1);
    // "rodadas: não" means no rounds, so a winner gets no prize from its sheet position.
    const QString inicio = QStringLiteral("Início do sorteio: manual; rodadas: não; padrões: Linha; cartelas "
                                          "concorrentes: 4; SHA-256 das cartelas: 00");
    // The first record has no end line; the second takes it up by name and repeats its winner.
    registro(QStringLiteral("20261201-200000"),
             QStringList{inicio} << bolas({1, 2})
                                 << QStringLiteral("Ganhador: cartela 2, Linha 1, com 2 pedras"));
    registro(QStringLiteral("20261201-203000"),
             QStringList{inicio, draw::evento::Retomada + QStringLiteral("Registro-20261201-200000.txt")}
                 << bolas({1, 2, 3}) << QStringLiteral("Ganhador: cartela 2, Linha 1, com 2 pedras")
                 << draw::evento::Fim);
    const Fechamento f = Fechamento::monta(dir.path());
    ASSERT_EQ(f.premios.size(), 1u);
    // The winner is counted once, under the record that took the draw up.
    EXPECT_EQ(f.premios[0].registro, QStringLiteral("Registro-20261201-203000.txt"));
    EXPECT_EQ(f.premios[0].premio, 0); // no rounds: no sheet position prize
    ASSERT_EQ(f.sorteios.size(), 2u);
    EXPECT_EQ(f.sorteios[0].continuadoEm, QStringLiteral("Registro-20261201-203000.txt"));
    // The unfinished earlier draw still gets a short code.
    EXPECT_FALSE(f.sorteios[0].codigo.isEmpty());
}

TEST_F(Evento, TheLogOfPrintRunsIsKeptByEveryStartAndAnUnreadableOneIsMovedAside)
{
    imprime(1, 12, true);
    // A second Startup keeps the log row already written.
    ASSERT_TRUE(app::Startup(dir.path(), session.cards(), session.settings()).run().ok);
    std::vector<Emissao> rows;
    QString error;
    ASSERT_TRUE(Emissoes::le(dir.path(), &rows, &error));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].cartelas(), 12);
    EXPECT_EQ(rows[0].saida, QStringLiteral("Impressora do salão"));

    session.settings().close();
    QFile lixo(dir.file(QLatin1String(sch::Emissoes)));
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Content that is not a work file makes the next Startup move the log aside, not fail.
    lixo.write("isto não é um arquivo de trabalho");
    lixo.close();
    const app::StartupResult r = app::Startup(dir.path(), session.cards(), session.settings()).run();
    EXPECT_TRUE(r.ok);
    ASSERT_EQ(r.movedAside.size(), 1);
    EXPECT_TRUE(r.movedAside[0].startsWith(QStringLiteral("Emissoes.cds.ilegivel-")));
    ASSERT_TRUE(Emissoes::le(dir.path(), &rows, &error));
    // After the move, the log reads as empty.
    EXPECT_TRUE(rows.empty());
}

TEST_F(Evento, ALongClosingRepeatsItsHeadingsOnEveryPageAndKeepsClearOfTheEdge)
{
    // 300 lots of 3 cards: the sellers run over several pages.
    {
        auto v = store::WorkFile::open(dir.file(QLatin1String(sch::Validadas)));
        ASSERT_TRUE(v);
        store::Transaction t(*v);
        for (int lote = 1; lote <= 300; ++lote)
            for (int k = 0; k < 3; ++k)
                ASSERT_TRUE(v->insert({lote * 10 + k, lote, k + 1, QStringLiteral("01")}));
        ASSERT_TRUE(t.commit());
    }
    imprime(1, 3100, true, 259);
    const Fechamento f = Fechamento::monta(dir.path());
    TFormFechamento form;
    form.setFechamento(f, QDateTime(QDate(2026, 12, 1), QTime(23, 0)));
    report::Renderer r(form);
    std::map<int, std::set<QString>> naPagina;
    const QSizeF papel = form.page.size();
    // Every element placed must stay 5 mm inside each paper edge.
    const double borda = report::PageSetup::mm(5);
    std::vector<QString> foraDaBorda;
    // Called for each element placed, with its page and its rectangle on the paper.
    r.setPlaced([&](const report::Element& e, int page, const QRectF& onPaper) {
        naPagina[page].insert(e.name);
        if (onPaper.left() < borda || onPaper.top() < borda || onPaper.right() > papel.width() - borda ||
            onPaper.bottom() > papel.height() - borda)
            foraDaBorda.push_back(e.name);
    });
    QImage folha(papel.toSize(), QImage::Format_RGB32);
    QPainter painter(&folha);
    // The continue callback always returns true, so every page is rendered.
    const int pages = r.run(&painter, 1.0, [] { return true; });
    EXPECT_GE(pages, 3);
    // The streamed name is built only when the check fails, that is, when the list holds an
    // element.
    EXPECT_TRUE(foraDaBorda.empty()) << foraDaBorda.front().toStdString();
    // Every page after the first begins inside the sellers or a later section: its heading is
    // there again.
    for (int p = 1; p < pages - 1; ++p)
        EXPECT_TRUE(naPagina[p].count(QStringLiteral("LabelCab1"))) << "page " << p + 1;
    // LabelCab1 is the repeated heading: the first page does not carry it.
    EXPECT_FALSE(naPagina[0].count(QStringLiteral("LabelCab1")));
}
