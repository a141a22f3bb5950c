#include "DrawFixtures.h"

#include "cards/CardTable.h"
#include "store/Schemas.h"
#include "store/WorkFile.h"

using namespace drawtest;
using draw::Aparencia;
using draw::Sorteio;

namespace
{

std::vector<int> pedrasNoArquivo(const QString& path)
{
    std::vector<int> out;
    auto f = store::WorkFile::open(path);
    EXPECT_TRUE(f);
    if (!f) return out;
    for (const auto& r : f->readAll(QStringLiteral("\"Ordem\", rowid")))
        out.push_back(r.at(0).toInt());
    return out;
}

} // namespace

TEST(DrawState, ManualClicksMarkAndTakeBackOnlyTheLastBall)
{
    Mesa m({carta(1, 0)});
    m.s.clicaPedra(7);
    EXPECT_EQ(m.s.textoUltima(), "B07");
    EXPECT_EQ(m.s.textoOrdem(), "Ordem do sorteio:07 ");
    EXPECT_EQ(m.s.aparencia(7), Aparencia::Ultima);

    const auto back = m.s.clicaPedra(7);
    EXPECT_TRUE(back.retirada);
    EXPECT_EQ(m.s.textoUltima(), "");
    EXPECT_EQ(m.s.qtdSorteadas(), 0);
    EXPECT_EQ(m.s.textoOrdem(), "Ordem do sorteio:07 -07 ");
    EXPECT_EQ(m.s.aparencia(7), Aparencia::NaoSorteada);

    m.s.clicaPedra(7);
    m.s.clicaPedra(23);
    EXPECT_EQ(m.s.textoUltima(), "I23");
    EXPECT_EQ(m.s.aparencia(7), Aparencia::Anterior);
    const auto third = m.s.clicaPedra(7); // drawn before: nothing happens
    EXPECT_TRUE(third.ignorado);
    EXPECT_EQ(m.s.qtdSorteadas(), 2);
    EXPECT_EQ(m.s.textoOrdem(), "Ordem do sorteio:07 -07 07 23 ");

    // Each ball reaches "Pedras.cds" and the options record as it is clicked.
    EXPECT_EQ(pedrasNoArquivo(m.folder.file("Pedras.cds")), (std::vector<int>{7, 23}));
    auto reg = store::WorkFile::open(m.folder.file("Sorteio.cds"));
    ASSERT_TRUE(reg);
    const auto rec = reg->first();
    EXPECT_EQ(rec.at(reg->fieldIndex("Ultima")).toString(), "I23");
    EXPECT_TRUE(rec.at(reg->fieldIndex("P7")).toBool());
    EXPECT_FALSE(rec.at(reg->fieldIndex("P8")).toBool());
}

TEST(DrawState, TakingUpTheBallsOfTheLastDraw)
{
    testing_support::ServiceScope services;
    testing_support::TempFolder folder;
    const auto card = carta(1, 0);
    {
        Sorteio s;
        s.defineFolder(folder.path());
        s.defineConcorrentes({card});
        s.inicia({});
        for (int b : {5, 12, 40, 41})
            s.clicaPedra(b);
        s.clicaPedra(41); // taken back: its row goes
        services.clock->advance(5);
        EXPECT_EQ(pedrasNoArquivo(folder.file("Pedras.cds")), (std::vector<int>{5, 12, 40}));
        // No orderly end: the program stops here. What was clicked is in the file.
    }
    struct Caso {
        bool retoma;
        std::vector<int> pedras;
        QString ordem;
        QString ultima;
    };
    for (const Caso& k : {Caso{true, {5, 12, 40}, "Ordem do sorteio:5 12 40 ", "N40"},
                          Caso{false, {}, "Ordem do sorteio:", ""}}) {
        SCOPED_TRACE(k.retoma);
        Sorteio s;
        s.defineFolder(folder.path());
        s.defineConcorrentes({card});
        s.opcoesMut().cantos = true;
        Perguntas perguntas;
        perguntas.respostas = {k.retoma};
        const auto r = s.inicia({}, perguntas.responde());
        ASSERT_EQ(perguntas.feitas.size(), 1u);
        EXPECT_EQ(perguntas.feitas[0].first, draw::Pergunta::InserePedrasAnteriores);
        EXPECT_EQ(perguntas.feitas[0].second.text, "Insere as pedras do último sorteio?");
        EXPECT_EQ(perguntas.feitas[0].second.caption, "Inserção das pedras do último sorteio");
        EXPECT_TRUE(services.dialogs->messages.empty()); // the draw itself shows nothing
        EXPECT_EQ(s.textoOrdem(), k.ordem);
        EXPECT_EQ(s.textoUltima(), k.ultima);
        EXPECT_EQ(s.qtdSorteadas(), int(k.pedras.size()));
        EXPECT_EQ(r.passo.has_value(), k.retoma);
        EXPECT_TRUE(s.ganhadores().empty()); // the winners list always starts empty
        EXPECT_EQ(folder.exists("Pedras.cds"), true);
        EXPECT_EQ(pedrasNoArquivo(folder.file("Pedras.cds")), k.pedras);
        if (k.retoma) {
            EXPECT_EQ(s.aparencia(40), Aparencia::Ultima);
            EXPECT_EQ(s.aparencia(5), Aparencia::Anterior);
            // Balls drawn from now on are appended to the same file.
            services.clock->advance(10);
            s.clicaPedra(70);
            EXPECT_EQ(pedrasNoArquivo(folder.file("Pedras.cds")), (std::vector<int>{5, 12, 40, 70}));
            // Ending the draw keeps the file for the next one.
            perguntas.respostas = {true};
            EXPECT_TRUE(s.encerra(perguntas.responde()).encerrado);
            EXPECT_EQ(perguntas.feitas.back().first, draw::Pergunta::EncerraSorteio);
            EXPECT_EQ(s.qtdSorteadas(), 0);
            EXPECT_EQ(pedrasNoArquivo(folder.file("Pedras.cds")), (std::vector<int>{5, 12, 40, 70}));
            services.clock->advance(10);
            // Put it back as it was for the "No" case.
            perguntas.respostas = {true};
            s.inicia({}, perguntas.responde());
            s.clicaPedra(70); // the last ball taken up is the one a click takes back
        }
    }
}

TEST(DrawState, Rounds)
{
    std::vector<draw::Cartela> cards;
    for (int n = 1; n <= 18; ++n)
        cards.push_back(carta(n, 0));
    struct Caso {
        QString porFolha;
        QString premios;
        QString recusa; // "" when the draw starts
        QString legenda;
        std::vector<int> concorrem;
    };
    const Caso casos[] = {
        {"6", "1", "", "Participando do sorteio: 1ª ", {1, 7, 13}},
        {"6", "6", "", "Participando do sorteio: 6ª ", {6, 12, 18}},
        {"6", " 1, 3", "", "Participando do sorteio: 1ª 3ª ", {1, 3, 7, 9, 13, 15}},
        {"6", "0,-2,x", "", "Participando do sorteio: ", {}},
        {"6", "1,7", "Número de prêmio maior que o total de prêmios não pode.", "", {}},
        {"13", "1", "O número de cartelas distintas agrupadas deve ser de 2 a 12", "", {}},
        {"abc", "1", "O número de cartelas distintas agrupadas deve ser de 2 a 12", "", {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE((k.porFolha + " / " + k.premios).toStdString());
        testing_support::ServiceScope services;
        testing_support::TempFolder folder;
        Sorteio s;
        s.defineFolder(folder.path());
        s.defineConcorrentes(cards);
        s.opcoesMut().cantos = true;
        const auto r = s.inicia({Sorteio::Tipo::Manual, true, k.porFolha, k.premios});
        if (!k.recusa.isEmpty()) {
            ASSERT_TRUE(r.recusa);
            EXPECT_EQ(r.recusa->text, k.recusa);
            EXPECT_EQ(r.recusa->icon, app::Icon::Information);
            EXPECT_TRUE(services.dialogs->messages.empty()); // the screen shows it
            continue;
        }
        ASSERT_FALSE(r.recusa);
        EXPECT_EQ(r.legendaCAF, "Cartelas por folha: " + k.porFolha);
        EXPECT_EQ(r.legendaPAS, k.legenda);
        for (int b : {1, 5, 61, 65})
            s.clicaPedra(b);
        std::vector<int> winners;
        for (const auto& g : s.ganhadores())
            winners.push_back(g.numero);
        EXPECT_EQ(winners, k.concorrem);
    }
}

TEST(DrawState, PriorityOfASingleFullCard)
{
    // The base card minus O5 (65) is drawn. Eight cards each miss one different ball 66..73.
    std::vector<draw::Cartela> eight;
    for (int j = 0; j < 8; ++j) {
        auto c = carta(j + 1, 0);
        c.numeros[23] = std::uint8_t(66 + j);
        eight.push_back(c);
    }
    // Two cards missing the same ball 66, one missing 67.
    std::vector<draw::Cartela> pair;
    for (int j : {0, 0, 1}) {
        auto c = carta(int(pair.size()) + 1, 0);
        c.numeros[23] = std::uint8_t(66 + j);
        pair.push_back(c);
    }
    const auto base = carta(99, 0);
    const std::vector<int> drawn(base.numeros.begin(), base.numeros.end() - 1);
    // The undrawn balls count upwards: rank 1 is ball 6, rank 43 is ball 66 (6-15, 21-30,
    // 35-45, 51-60 and 65 come before it).
    struct Caso {
        const char* nome;
        std::vector<draw::Cartela> cards;
        bool prioriza;
        std::deque<int> ranks;
        int bola;
        bool aplicada; // the screen then reads "Prioridade foi aplicada"
    };
    const Caso casos[] = {
        {"substituted by the lowest armed ball", eight, true, {1}, 66, true},
        {"option unticked", eight, false, {1}, 6, false},
        {"a ball completing two cards is put back", pair, true, {43, 44}, 67, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        Mesa m(k.cards, Sorteio::Tipo::Eletronico);
        m.clica(drawn); // the board takes clicks until the mode is chosen
        m.s.escolhePedraAPedra();
        m.op().priorizarUm = k.prioriza;
        m.services.random->values = k.ranks;
        const auto b = m.s.sorteiaPedra().pedra;
        ASSERT_TRUE(b);
        EXPECT_EQ(*b, k.bola);
        EXPECT_EQ(m.s.prioridadeAplicada(), k.aplicada);
        EXPECT_TRUE(m.s.pedraSorteada(k.bola));
        EXPECT_EQ(m.s.textoUltima(), (k.bola > 60 ? "O" : "B0") + QString::number(k.bola));
        // Drawn and committed before the pass runs.
        EXPECT_EQ(pedrasNoArquivo(m.folder.file("Pedras.cds")).back(), k.bola);
    }
}

TEST(DrawState, ElectronicDrawFlags)
{
    Mesa m({carta(1, 0), carta(2, 5)}, Sorteio::Tipo::Eletronico);
    m.op().cantos = true;
    m.op().desmarca = false;
    m.s.escolhePedraAPedra();
    EXPECT_TRUE(m.s.clicaPedra(7).ignorado); // the board takes no clicks now
    EXPECT_EQ(m.s.qtdSorteadas(), 0);

    // One by one: the pass asks for the 2-second pause and to enable "Sortear pedra" again.
    const auto b = m.s.sorteiaPedra().pedra;
    ASSERT_TRUE(b);
    const auto p = m.s.confere();
    EXPECT_EQ(p.pausaMs, 2000);
    EXPECT_TRUE(p.reabilitarSortear);
    EXPECT_FALSE(p.reiniciarTimer);
    for (int i = 1; i < 75; ++i)
        ASSERT_TRUE(m.s.sorteiaPedra().pedra);
    EXPECT_FALSE(m.s.sorteiaPedra().pedra); // every ball drawn: nothing more
    EXPECT_EQ(m.s.qtdSorteadas(), 75);
}

TEST(DrawState, AutomaticDrawStopsOnANewWinner)
{
    const auto a = carta(1, 0);
    Mesa m({a, carta(2, 5)}, Sorteio::Tipo::Eletronico);
    m.op().cantos = true;
    m.clica(bolas(a, "B1 B5 O1")); // marked before the mode is chosen
    m.s.escolheAutomatico();
    const auto recusa = m.s.confirmaIntervalo("1");
    ASSERT_TRUE(recusa);
    EXPECT_EQ(recusa->text, "Coloque o intervalo a partir de 2 segundos.");
    EXPECT_FALSE(m.s.confirmaIntervalo("xyz"));
    EXPECT_EQ(m.s.intervaloAutomatico(), 4000);
    EXPECT_FALSE(m.s.confirmaIntervalo("3"));
    EXPECT_EQ(m.s.intervaloAutomatico(), 3000);
    EXPECT_EQ(m.s.qtdSorteadas(), 3); // the balls already marked stay drawn

    // A ball that wins nothing: the timer goes on.
    m.services.random->values = {1}; // ball 2
    ASSERT_EQ(m.s.sorteiaPedra().pedra, 2);
    auto p = m.s.confere();
    EXPECT_TRUE(p.reiniciarTimer);
    EXPECT_EQ(p.pausaMs, 2000); // few cards and an interval below 4 s
    EXPECT_FALSE(m.s.automaticoSuspenso());

    // The winning ball: "Continua o sorteio" shows and the timer stays stopped.
    int rank = 0;
    for (int b = 1; b <= bola(a, "O5"); ++b)
        rank += m.s.pedraSorteada(b) ? 0 : 1;
    m.services.random->values = {rank};
    ASSERT_EQ(m.s.sorteiaPedra().pedra, bola(a, "O5"));
    p = m.s.confere();
    EXPECT_TRUE(m.s.automaticoSuspenso());
    EXPECT_FALSE(p.reiniciarTimer);
    EXPECT_TRUE(p.mostrarGanhadoras);
    m.s.continua();

    // The partial report pauses the automatic draw as well.
    ASSERT_TRUE(m.s.relatorioParcial());
    EXPECT_TRUE(m.s.automaticoSuspenso());
}

TEST(DrawState, OpeningReadsTheValidatedCardsAndWritesTheOptionsRecord)
{
    testing_support::ServiceScope services;
    testing_support::TempFolder folder;
    cards::CardTable table;
    table.loadBuiltin();
    {
        // Out of order, a card given twice, and a card with no numbers in the table.
        auto f = store::WorkFile::create(folder.file("Validadas.cds"), store::schemas::validadas());
        ASSERT_TRUE(f);
        for (const auto& [n, lote, lan] : std::vector<std::array<QVariant, 3>>{
                 {42, 12, 3}, {99999, QVariant(), QVariant()}, {7, QVariant(), QVariant()}, {42, 12, 3}})
            ASSERT_TRUE(f->insert({n, lote, lan}));
    }
    Sorteio s;
    s.opcoesMut().linha = s.opcoesMut().bateCom = true;
    s.opcoesMut().nBateCom = 12;
    Perguntas perguntas;
    perguntas.respostas = {true};
    ASSERT_TRUE(s.abre(folder.path(), table, perguntas.responde()).aberto);
    ASSERT_EQ(perguntas.feitas.size(), 1u);
    EXPECT_EQ(perguntas.feitas[0].first, draw::Pergunta::ConfereConcorrentes);
    EXPECT_EQ(perguntas.feitas[0].second.text, "Cartelas concorrendo ao sorteio = 2. Confere?");
    EXPECT_EQ(perguntas.feitas[0].second.caption, "Cartelas validadas");
    ASSERT_EQ(s.concorrentes().size(), 2u);
    EXPECT_EQ(s.concorrentes()[0].entrada(), table.record(7) + "00007" + "0000" + "000");
    EXPECT_EQ(s.concorrentes()[1].entrada(), table.record(42) + "00042" + "0012" + "003");

    // The pattern boxes start unticked; "Bate com " keeps its state.
    EXPECT_FALSE(s.opcoes().linha);
    EXPECT_TRUE(s.opcoes().bateCom);
    auto reg = store::WorkFile::open(folder.file("Sorteio.cds"));
    ASSERT_TRUE(reg);
    const auto rec = reg->first();
    auto field = [&](const char* name) { return rec.at(reg->fieldIndex(name)).toString(); };
    EXPECT_EQ(field("Cheia"), "Sim");
    EXPECT_EQ(field("Linha"), "Não");
    EXPECT_EQ(field("Pedras"), "Sim");
    EXPECT_EQ(field("DuasLCD"), "Não");
}
