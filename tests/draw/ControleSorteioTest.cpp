// The running of the draw screen without its widgets: balls asked for while a pass or a
// tie-break runs wait in order, a tick that comes meanwhile waits for the pass to end.
#include "draw/ui/ControleSorteio.h"

#include "DrawFixtures.h"

#include <QCoreApplication>
#include <functional>
#include <gtest/gtest.h>

using namespace drawtest;
using draw::Sorteio;
using draw::ui::ControleSorteio;

namespace
{

// What the controller asked the screen to do, in order ("m7" marks 7, "e7+" shows 7 waiting,
// "e7-" no longer waiting, "s" draws a ball). A marked ball runs a pass when given one.
struct Tela {
    ControleSorteio& c;
    QStringList feito;
    std::function<void(int)> passo; // what the pass of a marked ball does meanwhile

    explicit Tela(ControleSorteio& controle) : c(controle)
    {
        QObject::connect(&c, &ControleSorteio::emEspera, [this](int b, bool esperando) {
            feito << QStringLiteral("e%1%2").arg(b).arg(esperando ? '+' : '-');
        });
        QObject::connect(&c, &ControleSorteio::marca, [this](int b, Sorteio::Origem o) {
            feito << QStringLiteral("m%1%2").arg(b).arg(o == Sorteio::Origem::Teclado ? "t" : "");
            const bool antes = c.comecaPasso();
            if (passo) passo(b);
            c.terminaPasso(antes);
        });
        QObject::connect(&c, &ControleSorteio::sorteia, [this] { feito << QStringLiteral("s"); });
    }
};

void processa()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace

TEST(ControleSorteio, BallsAskedForDuringAPassWaitAndAreMarkedInOrderAfterIt)
{
    Mesa m({carta(1, 0)});
    ControleSorteio c(m.s);
    Tela t(c);
    // While ball 7's pass runs, 23 is clicked, 9 typed and 23 clicked again.
    t.passo = [&](int b) {
        if (b != 7) return;
        c.pedraPedida(23, Sorteio::Origem::Clique);
        c.pedraPedida(9, Sorteio::Origem::Teclado);
        c.pedraPedida(23, Sorteio::Origem::Clique);
        EXPECT_TRUE(c.ocupado());
        EXPECT_EQ(c.fila(), (std::vector<int>{23, 9, 23}));
    };
    c.pedraPedida(7, Sorteio::Origem::Clique);
    // The loop that marked 7 goes on with the waiting balls once 7's pass ends; 23 stays shown
    // waiting until its second click is marked too.
    EXPECT_EQ(t.feito, (QStringList{"e7-", "m7", "e23+", "e9+", "e23+", "m23", "e9-", "m9t", "e23-", "m23"}));
    EXPECT_FALSE(c.ocupado());
    EXPECT_TRUE(c.fila().empty());
}

TEST(ControleSorteio, ATieBreakHoldsTheBallsAndTheTicksUntilItEnds)
{
    Mesa m({carta(1, 0)});
    ControleSorteio c(m.s);
    Tela t(c);
    c.desempateComecou();
    c.pedraPedida(5, Sorteio::Origem::Clique);
    c.tique();
    processa();
    EXPECT_EQ(t.feito, (QStringList{"e5+"}));
    c.desempateTerminou();
    c.retomaAposDesempate();
    processa();
    EXPECT_EQ(t.feito, (QStringList{"e5+", "e5-", "m5"})); // from the event loop
    // Out of a pass and a tie-break a tick draws at once, and a ball is marked at once.
    t.feito.clear();
    c.tique();
    c.pedraPedida(6, Sorteio::Origem::Clique);
    EXPECT_EQ(t.feito, (QStringList{"s", "e6-", "m6"}));
}

TEST(ControleSorteio, ATickDuringAPassOfTheAutomaticDrawComesWhenThePassEnds)
{
    Mesa m({carta(1, 0)}, Sorteio::Tipo::Eletronico);
    m.s.escolheAutomatico();
    ASSERT_FALSE(m.s.confirmaIntervalo("3"));
    ControleSorteio c(m.s);
    Tela t(c);
    c.timer()->start(60000);
    const bool antes = c.comecaPasso();
    c.tique();
    EXPECT_EQ(c.timer()->interval(), 3000); // the interval the operator confirmed
    processa();
    EXPECT_TRUE(t.feito.isEmpty());
    c.terminaPasso(antes);
    processa();
    EXPECT_EQ(t.feito, (QStringList{"s"}));
    // The timer stopped meanwhile (a pause): the held tick is dropped.
    t.feito.clear();
    const bool antes2 = c.comecaPasso();
    c.tique();
    c.timer()->stop();
    c.terminaPasso(antes2);
    processa();
    EXPECT_TRUE(t.feito.isEmpty());
}

TEST(ControleSorteio, TheEndOfTheDrawDropsTheWaitingBalls)
{
    Mesa m({carta(1, 0)});
    ControleSorteio c(m.s);
    Tela t(c);
    c.desempateComecou();
    c.pedraPedida(3, Sorteio::Origem::Clique);
    c.pedraPedida(4, Sorteio::Origem::Teclado);
    c.descartaFila();
    c.desempateTerminou();
    c.retomaAposDesempate();
    processa();
    EXPECT_EQ(t.feito, (QStringList{"e3+", "e4+", "e3-", "e4-"}));
    EXPECT_TRUE(c.fila().empty());
}
