// The draw screen driven as the operator drives it, with scripted services: no real waiting.
#include "app/ProgramFolder.h"
#include "cards/CardTable.h"
#include "draw/PedraDigitada.h"
#include "draw/PedraMaior.h"
#include "draw/RegistroSorteio.h"
#include "draw/Sorteio.h"
#include "draw/TFormPar.h"
#include "draw/TFormSantinho.h"
#include "draw/ui/CardView.h"
#include "draw/ui/PainelPedras.h"
#include "draw/ui/PanelSorteio.h"
#include "draw/ui/TFormVenc.h"
#include "report/Renderer.h"
#include "session/Session.h"
#include "shell/TMainForm.h"
#include "store/Schemas.h"
#include "store/WorkFile.h"
#include "support/DiscoCheio.h"
#include "support/PdfTools.h"
#include "support/ScriptedPreviewer.h"
#include "support/ScriptedServices.h"
#include "support/TempFolder.h"

#include "TelaSorteioFixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStringListModel>
#include <QTableView>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace testing_support;
using draw::AparenciaCelula;
using draw::ui::PanelSorteio;

namespace
{

using drawtest::toca;

// The draw screen opened on its start panel, with what its tests read of it.
struct Tela : drawtest::TelaDeSorteio {
    explicit Tela(std::initializer_list<int> validadas = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})
        : TelaDeSorteio(validadas)
    {
    }

    QString txt(const char* name) const
    {
        if (auto* l = panel->findChild<QLabel*>(QLatin1String(name))) return l->text();
        if (auto* b = panel->findChild<QPushButton*>(QLatin1String(name))) return b->text();
        return panel->findChild<QPlainTextEdit*>(QLatin1String(name))->toPlainText();
    }
    AparenciaCelula look(int b) const { return panel->board()->pedra(b)->look(); }
    // The random rank that draws ball b next (the rank among the balls not drawn yet).
    int rank(int b) const
    {
        int r = 0;
        for (int x = 1; x <= b; ++x)
            if (!eng.pedraSorteada(x)) ++r;
        return r;
    }
    void proximas(std::initializer_list<int> balls)
    {
        // Ranks are computed as the balls come; queue them one at a time through a hook.
        pendentes.assign(balls.begin(), balls.end());
    }
    std::vector<int> pendentes;
    void sorteia()
    {
        if (!pendentes.empty()) {
            s.random->values.push_back(rank(pendentes.front()));
            pendentes.erase(pendentes.begin());
        }
    }
};

} // namespace

TEST(TelaSorteioTest, ManualDrawMarksTakesBackAndIgnoresOlderBalls)
{
    Tela t;
    toca(t.dir.path(), "sompedra.wav");
    toca(t.dir.path(), "sp23.wav");
    EXPECT_TRUE(t.w("PanelInicio")->isVisible() || !t.panel->isVisible()); // shown when on screen
    t.clica("ButtonManual");
    EXPECT_FALSE(t.w("PanelInicio")->isVisibleTo(t.panel.get()));
    EXPECT_TRUE(t.w("PanelAcompanha")->isVisibleTo(t.panel.get()));
    EXPECT_FALSE(t.w("ButtonAlea")->isVisibleTo(t.panel.get()));

    t.pedra(7);
    EXPECT_EQ(t.txt("ButtonUltima"), "B07");
    EXPECT_EQ(t.txt("MemoOrdem"), "Ordem do sorteio:07 ");
    EXPECT_EQ(t.txt("LabelSorteadas"), "1");
    EXPECT_EQ(t.txt("LabelRestam"), "74");
    EXPECT_EQ(t.look(7), AparenciaCelula::Ultima);
    ASSERT_EQ(t.s.sound->played.size(), 1);
    EXPECT_TRUE(t.s.sound->played[0].endsWith("sompedra.wav")); // no sp07.wav: the default sound

    // Taking the last ball back.
    t.pedra(7);
    EXPECT_EQ(t.txt("ButtonUltima"), "");
    EXPECT_EQ(t.txt("LabelSorteadas"), "0");
    EXPECT_EQ(t.txt("MemoOrdem"), "Ordem do sorteio:07 -07 ");
    EXPECT_EQ(t.look(7), AparenciaCelula::NaoSorteada);

    // 07, 23, then 07 again: only the last ball can be taken back.
    t.pedra(7);
    t.pedra(23);
    EXPECT_TRUE(t.s.sound->played.last().endsWith("sp23.wav"));
    t.pedra(7);
    EXPECT_EQ(t.txt("ButtonUltima"), "I23");
    EXPECT_EQ(t.look(7), AparenciaCelula::Sorteada);
    EXPECT_EQ(t.look(23), AparenciaCelula::Ultima);
    EXPECT_EQ(t.txt("LabelSorteadas"), "2");
    auto pedras = store::WorkFile::open(t.dir.file(store::schemas::Pedras));
    ASSERT_TRUE(pedras);
    EXPECT_EQ(pedras->count(), 2);

    // Ending the draw: back to the start panel, the board cleared.
    t.s.dialogs->answers.push_back(true);
    t.clica("ButtonFim");
    EXPECT_EQ(t.s.dialogs->messages.back().text, "Encerra mesmo o sorteio?");
    EXPECT_EQ(t.s.dialogs->messages.back().defaultButton, app::Answer::No);
    EXPECT_TRUE(t.w("PanelInicio")->isVisibleTo(t.panel.get()));
    EXPECT_FALSE(t.w("PanelAcompanha")->isVisibleTo(t.panel.get()));
    EXPECT_EQ(t.txt("MemoOrdem"), "");
    EXPECT_EQ(t.look(23), AparenciaCelula::NaoSorteada);

    // The next draw takes the balls up again on Yes.
    t.s.dialogs->answers.push_back(true);
    t.clica("ButtonManual");
    EXPECT_EQ(t.s.dialogs->messages.back().text, "Insere as pedras do último sorteio?");
    EXPECT_EQ(t.s.dialogs->messages.back().caption, "Inserção das pedras do último sorteio");
    EXPECT_EQ(t.s.dialogs->messages.back().defaultButton, app::Answer::No);
    EXPECT_EQ(t.txt("MemoOrdem"), "Ordem do sorteio:7 23 ");
    EXPECT_EQ(t.txt("ButtonUltima"), "I23");
    EXPECT_EQ(t.look(7), AparenciaCelula::Sorteada);
}

TEST(TelaSorteioTest, BallPictureGrowsOverTheBoardWithoutProcessingEvents)
{
    Tela t;
    QImage pic(64, 48, QImage::Format_RGB32);
    pic.fill(Qt::darkCyan);
    ASSERT_TRUE(pic.save(t.dir.file("im07.jpg")));
    ASSERT_TRUE(pic.save(t.dir.file("IM12.JPG"))); // names are found whatever their letter case
    t.clica("ButtonManual");
    t.pedra(7);
    // Manual timing: shown at once, then ten growing steps.
    std::vector<int> manual{259};
    manual.insert(manual.end(), 10, 43);
    EXPECT_EQ(t.s.clock->plainWaits, manual);
    QWidget* painel = t.w("PanelImagem");
    ASSERT_TRUE(painel->isVisibleTo(t.panel.get()));
    // It keeps its proportions (64 x 48) and leaves the buttons and options below it free.
    EXPECT_NEAR(painel->width() * 48.0 / painel->height(), 64.0, 1.0);
    EXPECT_GT(painel->height(), 300);
    for (const char* livre : {"PanelAcompanha", "PanelOpcoesFora", "ButtonCont"}) {
        QWidget* w = t.w(livre);
        EXPECT_FALSE(QRect(w->mapTo(t.panel.get(), QPoint(0, 0)), w->size()).intersects(painel->geometry()))
            << livre;
    }
    clica(t.w("Imagem")); // a click puts it away
    EXPECT_FALSE(painel->isVisibleTo(t.panel.get()));

    // "Imagem das pedras" unticked: no picture at all.
    t.clica("CheckImagem");
    t.s.clock->plainWaits.clear();
    t.pedra(12);
    EXPECT_TRUE(t.s.clock->plainWaits.empty());
    EXPECT_FALSE(painel->isVisibleTo(t.panel.get()));

    // The random draw waits before showing it.
    t.s.dialogs->answers.push_back(true);
    t.clica("ButtonFim");
    t.clica("CheckImagem");
    t.clica("ButtonEletronico");
    t.clica("RBPedraaPedra");
    t.s.clock->plainWaits.clear();
    t.s.random->values.push_back(t.rank(12));
    t.clica("ButtonAlea");
    ASSERT_FALSE(t.s.clock->plainWaits.empty());
    EXPECT_EQ(t.s.clock->plainWaits.front(), 864);
    EXPECT_EQ(t.s.clock->plainWaits.size(), 12u);
}

TEST(TelaSorteioTest, OneByOneElectronicDrawToTheLastBall)
{
    Tela t;
    t.clica("ButtonEletronico");
    EXPECT_TRUE(t.w("PanelEletro")->isVisibleTo(t.panel.get()));
    auto* soUm = t.w<QCheckBox>("CBSoUm");
    EXPECT_TRUE(soUm->isVisibleTo(t.panel.get()));
    EXPECT_EQ(soUm->text(), "Priorizar somente um ganhador com cartela cheia");

    t.clica("RBPedraaPedra");
    EXPECT_FALSE(t.w("PanelEletro")->isVisibleTo(t.panel.get()));
    auto* alea = t.w<QPushButton>("ButtonAlea");
    ASSERT_TRUE(alea->isVisibleTo(t.panel.get()));
    t.pedra(30); // the board takes no clicks now
    EXPECT_EQ(t.txt("LabelSorteadas"), "0");

    std::set<QString> shown;
    for (int i = 1; i <= 75; ++i) {
        ASSERT_TRUE(alea->isEnabled()) << i;
        t.clica("ButtonAlea");
        EXPECT_EQ(t.txt("LabelSorteadas"), QString::number(i));
        shown.insert(t.txt("ButtonUltima"));
    }
    EXPECT_EQ(shown.size(), 75u); // every ball once
    EXPECT_EQ(t.txt("LabelRestam"), "0");
    EXPECT_FALSE(alea->isEnabled());
    for (int b = 1; b <= 75; ++b)
        EXPECT_NE(t.look(b), AparenciaCelula::NaoSorteada) << b;
    // Each ball's pass paused two seconds on the scripted clock, never on the real one.
    EXPECT_GE(std::count(t.s.clock->aguardaCalls.begin(), t.s.clock->aguardaCalls.end(), 2000), 75);
    t.panel->ButtonAleaClick(); // a further request draws nothing
    EXPECT_EQ(t.txt("LabelSorteadas"), "75");
}

TEST(TelaSorteioTest, AutomaticDrawPausesOnANewWinnerAndContinues)
{
    Tela t;
    toca(t.dir.path(), "fimjogo.wav");
    const QByteArray card1 = t.session.cards().record(1);
    const int corners[] = {cards::numberValue(card1, 1), cards::numberValue(card1, 5),
                           cards::numberValue(card1, 20), cards::numberValue(card1, 24)};
    t.clica("ButtonEletronico");
    t.clica("CBCantos");
    t.clica("RBAutomatico");
    EXPECT_TRUE(t.w("PanelInt")->isVisibleTo(t.panel.get()));
    EXPECT_TRUE(t.w("ButtonPausa")->isVisibleTo(t.panel.get()));

    auto* edit = t.w<QLineEdit>("EditInt");
    edit->setText("1");
    t.clica("ButtonOKInt");
    ASSERT_EQ(t.s.dialogs->messages.size(), 1u);
    EXPECT_EQ(t.s.dialogs->messages[0].text, "Coloque o intervalo a partir de 2 segundos.");
    EXPECT_EQ(t.s.dialogs->messages[0].caption, "Intervalo inválido");
    EXPECT_FALSE(t.panel->timer()->isActive());

    edit->setText("3");
    t.clica("ButtonOKInt");
    EXPECT_FALSE(t.w("PanelInt")->isVisibleTo(t.panel.get()));
    ASSERT_TRUE(t.panel->timer()->isActive());
    EXPECT_EQ(t.panel->timer()->interval(), 123);

    for (int i = 0; i < 4; ++i) {
        t.s.random->values.push_back(t.rank(corners[i]));
        t.panel->TimerTimer();
        EXPECT_EQ(t.panel->timer()->interval(), 3000);
        if (i < 3) EXPECT_TRUE(t.panel->timer()->isActive()) << i; // restarted after each pass
    }
    // Card 1 completed its corners: the draw pauses and the winners window shows it.
    EXPECT_FALSE(t.panel->timer()->isActive());
    EXPECT_TRUE(t.w("ButtonCont")->isVisibleTo(t.panel.get()));
    EXPECT_FALSE(t.w("ButtonPausa")->isVisibleTo(t.panel.get())); // paused: only the way on shows
    EXPECT_FALSE(t.w<QCheckBox>("CBCantos")->isChecked());        // "Desmarca após sorteado"
    const QStringList memo = static_cast<QStringListModel*>(t.w<QListView>("Memo1")->model())->stringList();
    EXPECT_TRUE(memo.contains("CARTELA 1 BATEU CANTOS")) << memo.join('|').toStdString();
    draw::ui::TFormVenc* venc = t.panel->formVenc();
    EXPECT_TRUE(venc->isVisible());
    ASSERT_EQ(venc->linhas().size(), 1u);
    EXPECT_EQ(venc->linhas()[0].tipo, "Cantos");
    EXPECT_EQ(venc->findChild<QLabel*>("LabelCart")->text(), "Cartela 1");
    const QColor green(0x00, 0x96, 0x28);
    for (int k = 1; k <= 24; ++k) {
        auto* c = venc->findChild<QLabel*>(QStringLiteral("C%1").arg(k));
        const bool corner = k == 1 || k == 5 || k == 20 || k == 24;
        EXPECT_EQ(c->palette().color(QPalette::Window) == green, corner) << k;
        // Framed too, for eyes that do not tell green from red.
        EXPECT_EQ(venc->findChild<draw::ui::CardView*>()->destacada(k), corner) << k;
        EXPECT_EQ(c->text(), QString::fromLatin1(cards::numberText(card1, k)));
    }
    // The last corner drawn is white on purple under its green.
    auto* last = venc->findChild<QLabel*>("C24");
    EXPECT_EQ(last->palette().color(QPalette::WindowText), Qt::white);

    // The end-of-game sound timer plays "fimjogo.wav" when nothing else is playing.
    ASSERT_TRUE(t.panel->timerFimJogo()->isActive());
    t.s.sound->playing = false;
    t.panel->TimerFimJogoTimer();
    ASSERT_EQ(t.s.sound->playedToEnd.size(), 1);
    EXPECT_TRUE(t.s.sound->playedToEnd[0].endsWith("fimjogo.wav"));
    EXPECT_FALSE(t.panel->timerFimJogo()->isActive());

    t.clica("ButtonCont");
    EXPECT_FALSE(t.w("ButtonCont")->isVisibleTo(t.panel.get()));
    EXPECT_TRUE(t.w("ButtonPausa")->isVisibleTo(t.panel.get()));
    EXPECT_TRUE(t.panel->timer()->isActive());
    EXPECT_EQ(t.panel->timer()->interval(), 123);
    t.panel->TimerTimer();
    EXPECT_EQ(t.txt("LabelSorteadas"), "5");

    // The partial report pauses a running draw too.
    t.clica("ButtonPar");
    EXPECT_FALSE(t.panel->timer()->isActive());
    EXPECT_TRUE(t.w("ButtonCont")->isVisibleTo(t.panel.get()));
    t.clica("ButtonCont");
    EXPECT_TRUE(t.panel->timer()->isActive());

    // "Pausar o sorteio" stops it the same way.
    t.clica("ButtonPausa");
    EXPECT_FALSE(t.panel->timer()->isActive());
    EXPECT_TRUE(t.w("ButtonCont")->isVisibleTo(t.panel.get()));
}

TEST(TelaSorteioTest, RoundsAreRefusedOrAccepted)
{
    Tela t;
    auto* habilita = t.w<QCheckBox>("CBHabilita");
    EXPECT_FALSE(t.w("Memo8")->isVisibleTo(t.panel.get()));
    t.clica("CBHabilita");
    ASSERT_TRUE(habilita->isChecked());
    EXPECT_TRUE(t.w("Memo8")->isVisibleTo(t.panel.get()));
    EXPECT_TRUE(t.w("PanelDist")->isVisibleTo(t.panel.get()));

    struct Case {
        QString caf, pas, text, caption;
    };
    const Case refused[] = {
        {"13", "1", "O número de cartelas distintas agrupadas deve ser de 2 a 12",
         "Número de cartelas distintas inválido"},
        {"x", "1", "O número de cartelas distintas agrupadas deve ser de 2 a 12",
         "Número de cartelas distintas inválido"},
        {"6", "1,7", "Número de prêmio maior que o total de prêmios não pode.", "Número do prêmio inválido"},
    };
    for (const Case& c : refused) {
        t.s.dialogs->clear();
        t.w<QLineEdit>("EditCAF")->setText(c.caf);
        t.w<QLineEdit>("EditPAS")->setText(c.pas);
        t.clica("ButtonManual");
        ASSERT_EQ(t.s.dialogs->messages.size(), 1u) << c.caf.toStdString();
        EXPECT_EQ(t.s.dialogs->messages[0].text, c.text);
        EXPECT_EQ(t.s.dialogs->messages[0].caption, c.caption);
        EXPECT_TRUE(t.w("PanelInicio")->isVisibleTo(t.panel.get())); // still ready
    }
    t.w<QLineEdit>("EditCAF")->setText("6");
    t.w<QLineEdit>("EditPAS")->setText("1,3");
    t.clica("ButtonManual");
    EXPECT_FALSE(t.w("PanelInicio")->isVisibleTo(t.panel.get()));
    EXPECT_EQ(t.txt("LabelCAF"), "Cartelas por folha: 6");
    EXPECT_EQ(t.txt("LabelPAS"), "Participando do sorteio: 1ª 3ª ");
    t.clica("CBHabilita");
    EXPECT_FALSE(t.w("PanelDist")->isVisibleTo(t.panel.get()));
}

TEST(TelaSorteioTest, LineAndColumnChoicePanels)
{
    Tela t;
    t.clica("ButtonManual");
    auto* painel = t.w("PanelLinhas");
    auto noPainel = [&](const char* name) {
        QWidget* w = t.w(name);
        return QRect(w->mapTo(t.panel.get(), QPoint(0, 0)), w->size());
    };
    const QRect opcoes = noPainel("PanelOpcoes");
    t.clica("CBLinha");
    ASSERT_TRUE(painel->isVisibleTo(t.panel.get()));
    // The choice opens in its own room beside the options, covering none of them.
    EXPECT_TRUE(noPainel("PanelEscolha").contains(noPainel("PanelLinhas")));
    EXPECT_FALSE(opcoes.intersects(noPainel("PanelLinhas")));
    EXPECT_EQ(noPainel("PanelOpcoes"), opcoes);
    const QRect ok = noPainel("ButtonSaiLin");
    EXPECT_FALSE(t.w("PanelLins")->isVisibleTo(t.panel.get()));
    t.clica("RBSL");
    EXPECT_EQ(noPainel("ButtonSaiLin"), ok); // the five boxes appear above "OK", which stays
    EXPECT_TRUE(t.w("PanelLins")->isVisibleTo(t.panel.get()));
    EXPECT_TRUE(noPainel("PanelLinhas").contains(noPainel("CBLinha5")));
    t.clica("CBLinha3");
    t.clica("ButtonSaiLin");
    EXPECT_FALSE(painel->isVisibleTo(t.panel.get()));
    const draw::Opcoes o = t.eng.opcoes();
    EXPECT_TRUE(o.linha);
    EXPECT_TRUE(o.linhaEmJogo(3));
    EXPECT_FALSE(o.linhaEmJogo(1));

    // Closed without a choice: "Coluna" is unticked again.
    t.clica("CBColuna");
    t.clica("ButtonSaiCol");
    EXPECT_FALSE(t.w<QCheckBox>("CBColuna")->isChecked());
    EXPECT_FALSE(t.eng.opcoes().coluna);
    // "Qualquer coluna" ticks the five boxes. One choice at a time: opening the column choice
    // closes the line choice as its "OK" would.
    t.clica("CBLinha"); // unticked
    t.clica("CBLinha"); // ticked again: the choice opens
    ASSERT_TRUE(painel->isVisibleTo(t.panel.get()));
    t.clica("CBColuna");
    EXPECT_FALSE(painel->isVisibleTo(t.panel.get()));
    EXPECT_FALSE(t.w<QCheckBox>("CBLinha")->isChecked());
    t.clica("RBQC");
    t.clica("ButtonSaiCol");
    for (const char* c : {"CBColunaB", "CBColunaI", "CBColunaN", "CBColunaG", "CBColunaO"})
        EXPECT_TRUE(t.w<QCheckBox>(c)->isChecked()) << c;
    EXPECT_TRUE(t.eng.opcoes().colunaEmJogo(2));

    // The yellow memo hides on a double click and comes back from its frame label.
    duploClique(t.w<QListView>("Memo1")->viewport());
    EXPECT_FALSE(t.w("Memo1")->isVisibleTo(t.panel.get()));
    duploClique(t.w("LabelMemo1"));
    EXPECT_TRUE(t.w("Memo1")->isVisibleTo(t.panel.get()));
}

TEST(TelaSorteioTest, TieBreakOnTwoTiedCards)
{
    Tela t;
    t.clica("ButtonManual");
    t.eng.anotaGanhador(3, 0, 0, "Cruz");
    t.eng.anotaGanhador(1, 0, 0, "Linha 1");
    t.eng.anotaGanhador(2, 0, 0, "Linha 1");
    draw::ui::TFormVenc* venc = t.panel->formVenc();
    venc->apresenta();
    ASSERT_EQ(venc->linhas().size(), 3u);
    EXPECT_EQ(venc->linhas()[0].tipo, "Cruz"); // "Pedras;Tipo;Numero"
    venc->vaiPara(1);
    ASSERT_EQ(venc->linhas()[1].numero, 1);

    t.s.clock->aguardaCalls.clear();
    t.s.random->values = {10, 10, 60}; // the repeated 10 is drawn again
    testing_support::clica(venc->findChild<QPushButton*>("ButtonPM"));
    ASSERT_EQ(t.s.dialogs->messages.size(), 1u);
    EXPECT_EQ(t.s.dialogs->messages[0].text,
              "Registro marcado para pedra maior: Pedras=0 e Tipo=Linha 1. Total de 2 cartelas concorrendo.");
    EXPECT_EQ(t.s.dialogs->messages[0].caption, "Sorteio de pedra maior");
    // One number a second: a wait before the first and after each.
    EXPECT_EQ(t.s.clock->aguardaCalls, (std::vector<int>{1000, 1000, 1000}));
    const auto& rows = venc->linhas();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].numero, 2); // 60 beats 10
    EXPECT_EQ(rows[0].pedra, 60);
    EXPECT_EQ(rows[1].numero, 1);
    EXPECT_EQ(rows[1].pedra, 10);
    EXPECT_EQ(rows[2].tipo, "Cruz");
    EXPECT_FALSE(rows[2].pedra.has_value());
    EXPECT_EQ(rows[2].pedraDec, 12000);
    auto* grid = venc->findChild<QTableView*>("DBGrid1");
    EXPECT_EQ(grid->model()->index(0, 3).data().toString(), "60");
    EXPECT_EQ(grid->model()->headerData(3, Qt::Horizontal).toString(), "P. maior");
    EXPECT_EQ(venc->linhaAtual(), 0);
    EXPECT_TRUE(grid->isEnabled());
    // The card that takes the prize is named, not only numbered in its column.
    EXPECT_EQ(venc->findChild<QLabel*>("LabelPedraMaior")->text(), "Pedra maior: cartela 2 (pedra 60)");

    // More rows than numbers to give: told plainly, nothing drawn.
    for (int n = 100; n < 5101; ++n)
        t.eng.anotaGanhador(n, 0, 0, "Cheia");
    venc->recarrega();
    t.s.dialogs->clear();
    testing_support::clica(venc->findChild<QRadioButton*>("RBTodas"));
    testing_support::clica(venc->findChild<QPushButton*>("ButtonPM"));
    ASSERT_EQ(t.s.dialogs->messages.size(), 2u);
    EXPECT_EQ(t.s.dialogs->messages[0].text, "Total de 5004 cartelas concorrendo.");
    EXPECT_TRUE(t.s.dialogs->messages[1].text.contains("5000"));
    for (const auto& g : venc->linhas())
        EXPECT_FALSE(g.pedra.has_value());
}

// The ball numbers and tie-break numbers of "ganhadoras.cds" as (card, type, Pedra) texts, in
// the order the rows were written.
QStringList arquivoGanhadoras(const TempFolder& dir)
{
    QStringList out;
    auto f = store::WorkFile::open(dir.file(store::schemas::Ganhadoras));
    EXPECT_TRUE(f);
    if (!f) return out;
    for (const store::Record& r : f->readAll())
        out << QStringLiteral("%1;%2;%3")
                   .arg(r[0].toInt())
                   .arg(r[1].toString(), r[3].isNull() ? "-" : r[3].toString());
    return out;
}

TEST(TelaSorteioTest, TieBreakRevealLetsNothingChangeTheWinnersList)
{
    Tela t;
    t.clica("ButtonManual");
    t.pedra(3);
    t.eng.anotaGanhador(3, 0, 0, "Cruz");
    t.eng.anotaGanhador(1, 0, 0, "Linha 1");
    t.eng.anotaGanhador(2, 0, 0, "Linha 1");
    draw::ui::TFormVenc* venc = t.panel->formVenc();
    venc->apresenta();
    venc->vaiPara(1);
    ASSERT_EQ(venc->linhas()[1].numero, 1);

    // In the first second of the reveal the operator ends the draw and takes ball 3 back (which
    // would remove every winner of ball 1).
    t.s.random->values = {10, 60};
    t.s.dialogs->answers = {true, true};
    bool clicou = false;
    auto* fim = t.w<QPushButton>("ButtonFim");
    t.s.clock->duranteAguarda = [&](int) {
        if (clicou) return;
        clicou = true;
        EXPECT_FALSE(fim->isEnabled());
        EXPECT_FALSE(t.w<QPushButton>("ButtonPar")->isEnabled());
        t.clica("ButtonFim");
        t.pedra(3);
    };
    testing_support::clica(venc->findChild<QPushButton*>("ButtonPM"));
    ASSERT_TRUE(clicou);
    t.s.clock->duranteAguarda = nullptr;
    // Nothing asked to end the draw; the numbers landed on the two tied rows, on screen and on disk.
    ASSERT_EQ(
        t.s.dialogs->texts(),
        QStringList{
            "Registro marcado para pedra maior: Pedras=1 e Tipo=Linha 1. Total de 2 cartelas concorrendo."});
    ASSERT_EQ(venc->linhas().size(), 3u);
    EXPECT_EQ(venc->linhas()[0].numero, 2);
    EXPECT_EQ(venc->linhas()[0].pedra, 60);
    EXPECT_EQ(venc->linhas()[1].numero, 1);
    EXPECT_EQ(venc->linhas()[1].pedra, 10);
    EXPECT_EQ(arquivoGanhadoras(t.dir), (QStringList{"3;Cruz;-", "1;Linha 1;10", "2;Linha 1;60"}));
    EXPECT_TRUE(fim->isEnabled());
    EXPECT_EQ(t.look(3), AparenciaCelula::Ultima); // the click waits for the reveal to end

    // Then the click takes its turn: ball 3 goes back, and its winners with it.
    QCoreApplication::processEvents();
    EXPECT_EQ(t.look(3), AparenciaCelula::NaoSorteada);
    EXPECT_TRUE(venc->linhas().empty());
    EXPECT_TRUE(arquivoGanhadoras(t.dir).isEmpty());
    EXPECT_TRUE(t.w("PanelAcompanha")->isVisibleTo(t.panel.get())); // the draw goes on
}

TEST(TelaSorteioTest, ALargeTieIsNumberedAtOnceAndWrittenOnce)
{
    Tela t;
    t.clica("ButtonManual");
    for (int n = 1; n <= 51; ++n)
        t.eng.anotaGanhador(n, 0, 0, "Cheia");
    draw::ui::TFormVenc* venc = t.panel->formVenc();
    venc->apresenta();
    t.s.clock->aguardaCalls.clear();
    testing_support::clica(venc->findChild<QPushButton*>("ButtonPM"));
    EXPECT_TRUE(t.s.clock->aguardaCalls.empty()); // 51 cards: numbers 1 to 102, no waiting
    std::map<int, int> naTela;
    for (const draw::Ganhador& g : venc->linhas())
        naTela[g.numero] = g.pedra.value_or(0);
    std::map<int, int> noArquivo;
    std::set<int> numeros;
    for (const store::Record& r : store::WorkFile::open(t.dir.file(store::schemas::Ganhadoras))->readAll()) {
        noArquivo[r[0].toInt()] = r[3].toInt();
        numeros.insert(r[3].toInt());
    }
    EXPECT_EQ(noArquivo, naTela);
    EXPECT_EQ(numeros.size(), 51u);
    EXPECT_GE(*numeros.begin(), 1);
    EXPECT_LE(*numeros.rbegin(), 102);
}

TEST(TelaSorteioTest, BallsClickedDuringTheClosingPauseEachGetTheirTurn)
{
    Tela t;
    t.eng.confirmaIntervalo("2"); // a 2-second interval left by an automatic draw: passes pause 2 s
    t.clica("ButtonManual");
    std::vector<int> cliques{10, 20};
    t.s.clock->duranteAguarda = [&](int ms) {
        if (ms != 2000 || cliques.empty()) return;
        const std::vector<int> agora = cliques;
        cliques.clear();
        for (int b : agora) {
            t.pedra(b);
            EXPECT_TRUE(t.panel->board()->pedra(b)->emEspera()) << b; // taken, and seen to wait
        }
    };
    t.pedra(5);
    EXPECT_EQ(t.txt("MemoOrdem"), "Ordem do sorteio:05 10 20 ");
    EXPECT_EQ(t.txt("LabelSorteadas"), "3");
    EXPECT_EQ(t.look(5), AparenciaCelula::Sorteada);
    EXPECT_EQ(t.look(10), AparenciaCelula::Sorteada);
    EXPECT_EQ(t.look(20), AparenciaCelula::Ultima);
    EXPECT_FALSE(t.panel->board()->pedra(10)->emEspera());
    EXPECT_FALSE(t.panel->board()->pedra(20)->emEspera());
    // One pass (and one pause) per ball.
    EXPECT_EQ(std::count(t.s.clock->aguardaCalls.begin(), t.s.clock->aguardaCalls.end(), 2000), 3);
    auto pedras = store::WorkFile::open(t.dir.file(store::schemas::Pedras));
    ASSERT_TRUE(pedras);
    QList<int> gravadas;
    for (const store::Record& r : pedras->readAll("Ordem, rowid"))
        gravadas << r[0].toInt();
    EXPECT_EQ(gravadas, (QList<int>{5, 10, 20}));
}

TEST(TelaSorteioTest, AFailedWriteIsToldAndTheBallIsNotShownDrawn)
{
    Tela t;
    t.clica("ButtonManual");
    const QString cheioPedras = "Não foi possível criar o arquivo Pedras.cds. O disco está cheio.";
    {
        DiscoCheio cheio("Pedras.cds");
        t.pedra(7);
        ASSERT_EQ(t.s.dialogs->messages.size(), 1u);
        EXPECT_EQ(t.s.dialogs->messages[0].text, cheioPedras);
        EXPECT_EQ(t.s.dialogs->messages[0].caption, "Erro");
        EXPECT_EQ(t.s.dialogs->messages[0].icon, app::Icon::Error);
        EXPECT_EQ(t.look(7), AparenciaCelula::NaoSorteada);
        EXPECT_EQ(t.txt("LabelSorteadas"), "0");
        EXPECT_EQ(t.txt("ButtonUltima"), "");
        EXPECT_EQ(t.txt("MemoOrdem"), "Ordem do sorteio:");
    }
    t.pedra(7); // room again: the same click now counts
    EXPECT_EQ(t.look(7), AparenciaCelula::Ultima);
    EXPECT_EQ(store::WorkFile::open(t.dir.file(store::schemas::Pedras))->count(), 1);

    // A random ball that cannot be stored stays in the bag.
    t.s.dialogs->answers = {true, false}; // end the draw; do not take its ball up
    t.clica("ButtonFim");
    t.clica("ButtonEletronico");
    t.clica("RBPedraaPedra");
    t.s.dialogs->clear();
    {
        DiscoCheio cheio("Pedras.cds");
        t.s.random->values.push_back(t.rank(12));
        t.clica("ButtonAlea");
        EXPECT_EQ(t.s.dialogs->texts(), QStringList{cheioPedras});
        EXPECT_EQ(t.txt("LabelSorteadas"), "0");
        EXPECT_EQ(t.look(12), AparenciaCelula::NaoSorteada);
        EXPECT_TRUE(t.w<QPushButton>("ButtonAlea")->isEnabled());
    }

    // In an automatic draw the timer stops on such a ball and waits for "Continua o sorteio".
    t.s.dialogs->answers = {true, false};
    t.clica("ButtonFim");
    t.clica("ButtonEletronico");
    t.clica("RBAutomatico");
    t.clica("ButtonOKInt");
    ASSERT_TRUE(t.panel->timer()->isActive());
    t.s.dialogs->clear();
    {
        DiscoCheio cheio("Pedras.cds");
        t.panel->TimerTimer();
        EXPECT_EQ(t.s.dialogs->texts(), QStringList{cheioPedras});
        EXPECT_FALSE(t.panel->timer()->isActive());
        EXPECT_TRUE(t.w("ButtonCont")->isVisibleTo(t.panel.get()));
        EXPECT_EQ(t.txt("LabelSorteadas"), "0");
    }

    // A winner whose row cannot be written: the pass shows it and says the file failed.
    t.s.dialogs->answers = {true, false};
    t.clica("ButtonFim");
    t.clica("ButtonManual");
    t.clica("CBLinha");
    t.clica("RBQL");
    t.clica("ButtonSaiLin");
    t.s.dialogs->clear();
    DiscoCheio cheio("ganhadoras.cds");
    for (int b : {3, 25, 53, 75}) // line 3 of card 1
        t.pedra(b);
    EXPECT_TRUE(
        t.s.dialogs->texts().contains("Não foi possível criar o arquivo ganhadoras.cds. O disco está cheio."))
        << t.s.dialogs->texts().join('|').toStdString();
    EXPECT_EQ(t.txt("LabelSorteadas"), "4");
}

TEST(TelaSorteioTest, ReportsRenderWithTheirGroups)
{
    Tela t;
    PreviewScope preview;
    t.clica("ButtonManual");
    t.clica("ButtonPar"); // before the first ball: nothing
    EXPECT_TRUE(preview.previewer->previews.empty());

    t.clica("CBSorteado"); // lines stay in play after the first win
    t.clica("CBLinha");
    t.clica("RBQL");
    t.clica("ButtonSaiLin");
    const QByteArray card1 = t.session.cards().record(1);
    for (int k : {1, 6, 11, 15, 20})
        t.pedra(cards::numberValue(card1, k)); // line 1 of card 1
    t.clica("ButtonPar");
    ASSERT_EQ(preview.previewer->previews.size(), 1u);
    EXPECT_EQ(preview.previewer->previews[0].report, "TFormPar");
    const QString pdf = t.dir.file("parcial.pdf");
    ASSERT_TRUE(report::Renderer(t.panel->formPar()->report()).writePdf(pdf));
    const QString par = pdfText(pdf);
    EXPECT_TRUE(par.contains("Relatório na 5a. pedra sorteada.")) << par.toStdString();
    EXPECT_TRUE(par.contains("Sorteio parcial do Tombolaria"));
    EXPECT_TRUE(par.contains("**** Cartela cheia"));
    EXPECT_TRUE(par.contains("*** Horizontal"));
    EXPECT_TRUE(par.contains("* Bateu *"));
    EXPECT_TRUE(par.contains("Cartelas:"));
    EXPECT_TRUE(par.contains("PEDRAS SORTEADAS"));
    EXPECT_TRUE(par.contains("Ordem do sorteio:"));
    EXPECT_EQ(t.panel->formPar()->report().page.paper, QPageSize::Letter);

    // Every number of card 1: a full card, and the result report becomes available.
    EXPECT_FALSE(t.w("ButtonRel")->isVisibleTo(t.panel.get()));
    for (int k = 1; k <= 24; ++k) {
        const int b = cards::numberValue(card1, k);
        if (!t.eng.pedraSorteada(b)) t.pedra(b);
    }
    ASSERT_TRUE(t.w("ButtonRel")->isVisibleTo(t.panel.get()));
    t.clica("ButtonRel");
    ASSERT_EQ(preview.previewer->previews.size(), 2u);
    EXPECT_EQ(preview.previewer->previews[1].report, "TFormSantinho");
    const QString pdf2 = t.dir.file("resultado.pdf");
    ASSERT_TRUE(report::Renderer(t.panel->formSantinho()->report()).writePdf(pdf2));
    const QString res = pdfText(pdf2);
    EXPECT_TRUE(res.contains("RESULTADO DE")) << res.toStdString();
    EXPECT_TRUE(res.contains("CARTELAS BATIDAS:"));
    EXPECT_TRUE(res.contains("Bateu: Linha 1 com 5 pedras"));
    EXPECT_TRUE(res.contains("Cartelas:"));
    EXPECT_TRUE(res.contains("PEDRAS SORTEADAS"));
}

TEST(TFormParTest, AGroupGoingOnOverAPageBreakRepeatsItsHeader)
{
    TempFolder dir;
    std::vector<draw::LinhaPar> rows;
    for (int i = 1; i <= 90; ++i) // one long group, then a short one
        rows.push_back({"**** Cartela cheia", cards::fiveDigits(i), 0, 0, 20, 4, "1 2 3", -8});
    rows.push_back({"*** Xis", cards::fiveDigits(7), 3, 12, 0, 8, "", 12});
    draw::TFormPar form;
    form.prepara(rows, 30, "Ordem do sorteio:1 2 3 ", QDateTime(QDate(2026, 12, 12), QTime(21, 5, 9)));
    const QString pdf = dir.file("longo.pdf");
    ASSERT_TRUE(report::Renderer(form.report()).writePdf(pdf));
    const int pages = pdfPageCount(pdf);
    ASSERT_GE(pages, 2);
    const QString first = pdfText(pdf, 1, 1), second = pdfText(pdf, 2, 2);
    EXPECT_TRUE(first.contains("Relatório na 30a. pedra sorteada."));
    EXPECT_TRUE(first.contains("12/12/2026 21:05:09"));
    EXPECT_FALSE(second.contains("Relatório na"));                              // the title prints once
    EXPECT_TRUE(second.contains("**** Cartela cheia")) << second.toStdString(); // header again
    EXPECT_TRUE(second.contains("Pedras faltando"));
    const QString all = pdfText(pdf);
    EXPECT_TRUE(all.contains(QRegularExpression("Cartelas:\\s+90")));
    EXPECT_TRUE(all.contains(QRegularExpression("Cartelas:\\s+1\\b")));
    EXPECT_TRUE(all.contains("* Bateu *")); // the completed Xis
    EXPECT_EQ(all.count("*** Xis"), 1);     // a group that starts on a page gets its header once
}

TEST(TelaSorteioTest, SecondaryWindowsBelongToTheMainWindowAndEscClosesThem)
{
    QWidget main;
    main.setObjectName(QStringLiteral("MainForm"));
    main.setGeometry(20, 20, 700, 500);
    Tela t;
    t.panel->setParent(&main);
    main.show();
    const QRect area = main.screen()->availableGeometry();

    // The winners window, the card check and the pattern editor, each as the screen opens it.
    t.clica("ButtonManual");
    t.clica("ButtonConf");
    t.clica("ButtonSorteios");
    t.panel->findChild<draw::ui::TFormVenc*>()->apresenta();
    for (const char* name : {"FormVenc", "FormConf", "FormSorteios"}) {
        SCOPED_TRACE(name);
        auto* w = main.findChild<QWidget*>(QLatin1String(name));
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->isWindow());
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->window()->parentWidget()->window(), &main);
        ASSERT_TRUE(w->windowHandle());
        EXPECT_EQ(w->windowHandle()->transientParent(), main.windowHandle());
        EXPECT_TRUE(area.contains(w->frameGeometry()));
        // Centred on the main window as far as the screen allows.
        if (w->frameGeometry().width() < area.width() - 40 &&
            w->frameGeometry().height() < area.height() - 80)
            EXPECT_LE((w->frameGeometry().center() - main.frameGeometry().center()).manhattanLength(), 30);
    }

    auto* venc = main.findChild<QWidget*>(QStringLiteral("FormVenc"));
    QApplication::setActiveWindow(venc);
    QTest::keyClick(venc, Qt::Key_Escape);
    EXPECT_FALSE(venc->isVisible());
    EXPECT_TRUE(main.isVisible());
}

TEST(TelaSorteioTest, ABallTypedInAManualDrawIsMarkedAsItsClickWould)
{
    Tela t;
    t.eng.confirmaIntervalo("2"); // passes pause 2 s: a ball typed during the pause waits its turn
    t.clica("ButtonManual");
    // The keys reach the screen from whatever has the focus on it (a button passes them on).
    QWidget* alvo = t.w("ButtonFim");
    auto digita = [&](const QString& s) {
        for (QChar c : s)
            tecla(alvo,
                  c.isDigit() ? Qt::Key_0 + (c.unicode() - '0') : Qt::Key_A + (c.toUpper().unicode() - 'A'),
                  QString(c));
        tecla(alvo, Qt::Key_Return);
    };
    bool digitou = false;
    t.s.clock->duranteAguarda = [&](int ms) {
        if (ms != 2000 || digitou) return;
        digitou = true;
        digita("o75");
        EXPECT_TRUE(t.panel->board()->pedra(75)->emEspera());
    };
    digita("B7");
    EXPECT_EQ(t.txt("MemoOrdem"), "Ordem do sorteio:07 75 ");
    EXPECT_EQ(t.look(7), AparenciaCelula::Sorteada);
    EXPECT_EQ(t.look(75), AparenciaCelula::Ultima);

    // A letter of another column or no ball at all marks nothing; an older ball is ignored as
    // its click is.
    // The strip says why, where the typed text was ("" when it was no number at all).
    const std::pair<const char*, const char*> nadas[] = {
        {"I7", "7 é B"},     {"n53", "53 é G"},     {"76", "76 não é pedra"}, {"0", "0 não é pedra"},
        {"B", "Tombolaria"}, {"7B7", "Tombolaria"}, {"07", "Tombolaria"}};
    for (const auto& [nada, motivo] : nadas) {
        digita(QString::fromLatin1(nada));
        EXPECT_EQ(t.txt("LabelProduto"), QString::fromUtf8(motivo)) << nada;
    }
    EXPECT_EQ(t.txt("LabelSorteadas"), "2");
    digita("046");
    digita("46");
    EXPECT_EQ(t.txt("MemoOrdem"), "Ordem do sorteio:07 75 46 ");
    EXPECT_EQ(t.look(46), AparenciaCelula::Ultima);

    // The record says they were typed, the one queued during the pause too.
    t.clica("CBCantos");
    t.pedra(1); // a click, with the pattern ticked since the last ball
    QFile f(draw::RegistroSorteio::ultimoDaPasta(t.dir.path()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray registro = f.readAll();
    for (const char* linha : {"\tPedra marcada: 07 (digitada)\t", "\tPedra marcada: 75 (digitada)\t",
                              "\tPedra marcada: 46 (digitada)\t", "\tPadrões em jogo: Cantos\t",
                              "\tPedra marcada: 01 (clique)\t"})
        EXPECT_TRUE(registro.contains(linha)) << linha;
}

TEST(PedraDigitadaTest, NumberWithOrWithoutItsColumnLetter)
{
    const std::pair<const char*, int> casos[] = {
        {"B7", 7},   {"b07", 7},  {"7", 7},   {"07", 7},  {" B 7 ", 7}, {"O75", 75},
        {"n31", 31}, {"G60", 60}, {"I7", 0},  {"O60", 0}, {"76", 0},    {"0", 0},
        {"B", 0},    {"", 0},     {"007", 0}, {"7B", 0},  {"X7", 0},    {"-7", 0},
    };
    for (const auto& [texto, pedra] : casos)
        EXPECT_EQ(draw::pedraDigitada(QString::fromLatin1(texto)), pedra) << texto;
}

TEST(TelaSorteioTest, TheFocusStaysOnTheButtonThatDrawsTheNextBall)
{
    QWidget main;
    main.setObjectName(QStringLiteral("MainForm"));
    Tela t;
    t.panel->setParent(&main);
    main.show();
    QApplication::setActiveWindow(&main);
    t.clica("ButtonEletronico");
    t.clica("RBPedraaPedra");
    auto* alea = t.w<QPushButton>("ButtonAlea");
    EXPECT_TRUE(alea->hasFocus());
    for (int i = 0; i < 3; ++i) {
        tecla(alea, Qt::Key_Space, QStringLiteral(" "));
        EXPECT_EQ(t.txt("LabelSorteadas"), QString::number(i + 1));
        EXPECT_TRUE(alea->hasFocus())
            << (main.focusWidget() ? main.focusWidget()->objectName().toStdString() : "");
    }
    EXPECT_FALSE(t.w("FormConf")->isVisible());
}

TEST(TelaSorteioTest, TheOpeningQuestionComesBeforeTheScreen)
{
    QWidget main;
    main.resize(1333, 686);
    Tela t;
    t.panel->hide();
    t.panel->setParent(&main);
    main.show();
    std::vector<bool> visivelNaPergunta;
    t.s.dialogs->onMessage = [&](const auto&) { visivelNaPergunta.push_back(t.panel->isVisible()); };
    for (bool sim : {false, true}) {
        SCOPED_TRACE(sim);
        t.s.dialogs->answers.push_back(sim);
        t.panel->tileOpened();
        EXPECT_EQ(t.panel->isVisible(), sim);
    }
    EXPECT_EQ(visivelNaPergunta, (std::vector<bool>{false, false}));
    EXPECT_EQ(t.s.dialogs->messages.size(), 2u);
    EXPECT_EQ(t.s.dialogs->messages.front().text, "Cartelas concorrendo ao sorteio = 12. Confere?");
}

namespace
{

// Where every named control of the screen is, in the screen's coordinates, while shown.
std::map<QString, QRect> lugares(QWidget* panel)
{
    std::map<QString, QRect> out;
    for (QWidget* w : panel->findChildren<QWidget*>())
        if (!w->objectName().isEmpty() && !w->isWindow() && w->isVisibleTo(panel) &&
            !w->objectName().startsWith(QLatin1String("qt_")))
            out[w->objectName()] = QRect(w->mapTo(panel, QPoint(0, 0)), w->size());
    return out;
}

// The controls found in both that moved or changed size.
QStringList mudaram(const std::map<QString, QRect>& antes, const std::map<QString, QRect>& depois)
{
    QStringList out;
    for (const auto& [nome, r] : antes) {
        const auto it = depois.find(nome);
        if (it != depois.end() && it->second != r)
            out << QStringLiteral("%1 (%2,%3 %4x%5 -> %6,%7 %8x%9)")
                       .arg(nome)
                       .arg(r.x())
                       .arg(r.y())
                       .arg(r.width())
                       .arg(r.height())
                       .arg(it->second.x())
                       .arg(it->second.y())
                       .arg(it->second.width())
                       .arg(it->second.height());
    }
    return out;
}

} // namespace

TEST(TelaSorteioTest, TheScreenAndItsLettersGrowWithTheWindow)
{
    Tela t;
    t.clica("ButtonManual");
    t.pedra(7);
    auto* lista = t.w<QListView>("Memo1");
    const int digitos = t.panel->board()->pedra(1)->tamanhoDigitos();
    const int ultima = t.w("ButtonUltima")->font().pixelSize();
    const int letrasMemo = lista->font().pixelSize();
    const int ordem = t.w("MemoOrdem")->font().pixelSize();
    const QRect tabuleiro = t.panel->board()->geometry();

    t.panel->resize(1912, 1072); // a 1920 x 1080 projector, full screen
    EXPECT_GT(t.panel->board()->width(), tabuleiro.width() * 1.4);
    EXPECT_GT(t.panel->board()->pedra(1)->tamanhoDigitos(), digitos * 1.3);
    EXPECT_GT(t.w("ButtonUltima")->font().pixelSize(), ultima * 1.3);
    EXPECT_GT(lista->font().pixelSize(), letrasMemo * 1.3);
    EXPECT_GT(t.w("MemoOrdem")->font().pixelSize(), ordem * 1.3);
    EXPECT_GE(letrasMemo, 16); // read from afar even on a laptop
    t.panel->resize(1316, 661);

    // Every ball, some taken back on the way: all cards are full and the memo's full-card lines
    // are longer than the memo is wide. They wrap; none is cut behind a scroll bar.
    for (int b = 1; b <= 75; ++b) {
        if (b % 10 == 0) t.pedra(b), t.pedra(b); // marked and taken back
        if (t.look(b) == AparenciaCelula::NaoSorteada) t.pedra(b);
    }
    const QStringList linhas = static_cast<QStringListModel*>(lista->model())->stringList();
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_GT(linhas.size(), t.eng.memo().size()); // some were wrapped
    EXPECT_EQ(lista->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    const QFontMetrics fm(lista->font());
    for (const QString& l : linhas)
        EXPECT_LE(fm.horizontalAdvance(l), lista->viewport()->width()) << l.toStdString();
    // Nothing is lost: the shown pieces put together are the engine's lines.
    EXPECT_EQ(linhas.join(' ').simplified(), t.eng.memo().join(' ').simplified());

    // The draw order shows every ball, the taken-back ones too.
    auto* ordemBox = t.w<QPlainTextEdit>("MemoOrdem");
    const QFontMetrics fo(ordemBox->font());
    const QRect need = fo.boundingRect(QRect(0, 0, ordemBox->viewport()->width() - 8, 100000),
                                       Qt::TextWordWrap, t.txt("MemoOrdem"));
    EXPECT_LE(need.height(), ordemBox->viewport()->height());
    EXPECT_EQ(ordemBox->verticalScrollBar()->maximum(), 0);
}

TEST(TelaSorteioTest, AtALaptopScreenEveryControlIsInside)
{
    // The window starts scaled down to a 1316 x 661 screen, its frame included.
    const QSize inicial = shell::TMainForm::tamanhoInicial(QRect(0, 0, 1316, 661));
    EXPECT_LE(inicial.width() + 8, 1316);
    EXPECT_LE(inicial.height() + 34, 661);
    EXPECT_EQ(shell::TMainForm::tamanhoInicial(QRect(0, 0, 1920, 1050)), QSize(1333, 686));

    QWidget main;
    main.resize(inicial);
    Tela t;
    t.panel->setParent(&main);
    t.panel->setGeometry(main.rect().adjusted(4, 4, -4, -4));
    main.show();
    auto dentro = [&](const char* fase) {
        SCOPED_TRACE(fase);
        for (const auto& [nome, r] : lugares(t.panel.get())) {
            EXPECT_TRUE(main.rect().contains(r.translated(t.panel->pos()))) << nome.toStdString();
            EXPECT_FALSE(r.isEmpty()) << nome.toStdString();
        }
        // Captions are not cut: every button and box has the room its caption needs.
        for (QAbstractButton* b : t.panel->findChildren<QAbstractButton*>())
            if (b->isVisibleTo(t.panel.get()) && !b->text().isEmpty() && b->objectName() != "ButtonUltima")
                EXPECT_LE(b->sizeHint().width(), b->width() + 2) << b->objectName().toStdString();
    };
    dentro("início");
    t.clica("CBHabilita");
    dentro("rodadas");
    t.clica("CBHabilita");
    t.clica("ButtonEletronico");
    dentro("escolha eletrônica");
    t.clica("RBAutomatico");
    dentro("intervalo");
    t.clica("CBLinha");
    t.clica("RBSL");
    dentro("linhas");
}

// The winners window opens where the board and the last ball stay in sight: on a laptop screen,
// with the window at its starting size, and on a projector, at the starting size and full screen.
TEST(TelaSorteioTest, TheWinnersWindowLeavesTheBoardAndTheLastBallInSight)
{
    struct Caso {
        const char* nome;
        QRect tela;       // the screen's available area
        QSize janela;     // the main window's client size
        int tituloJanela; // the title bar above it (none when full screen)
    };
    const Caso casos[] = {
        {"1316 x 661", QRect(0, 0, 1316, 661), shell::TMainForm::tamanhoInicial(QRect(0, 0, 1316, 661)), 30},
        {"1920 x 1080", QRect(0, 0, 1920, 1080), QSize(1333, 686), 30},
        {"1920 x 1080 tela cheia", QRect(0, 0, 1920, 1080), QSize(1920, 1080), 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QWidget main;
        main.setObjectName(QStringLiteral("MainForm"));
        main.setGeometry(QRect(QPoint(0, c.tituloJanela), c.janela));
        Tela t;
        t.panel->setParent(&main);
        t.panel->setGeometry(main.rect().adjusted(4, 4, -4, -4));
        main.show();
        QCoreApplication::processEvents();
        auto* venc = t.panel->formVenc();
        ASSERT_TRUE(venc);
        venc->posiciona(c.tela);
        const QRect board(t.panel->board()->mapToGlobal(QPoint(0, 0)), t.panel->board()->size());
        auto* ultima = t.w("PanelUltima");
        const QRect last(ultima->mapToGlobal(QPoint(0, 0)), ultima->size());
        ASSERT_TRUE(c.tela.contains(board));
        // Its frame (title bar and borders kept room for) lies on the screen, beside them.
        const QRect frame(venc->pos(), venc->size() + QSize(8, 40));
        EXPECT_TRUE(c.tela.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        EXPECT_FALSE(frame.intersects(board));
        EXPECT_FALSE(frame.intersects(last));
        // Still big enough for the list, the tie-break choices and the card.
        EXPECT_GE(venc->width(), 600);
        EXPECT_GE(venc->height(), 250);
        EXPECT_EQ(venc->parentWidget()->window(), &main);
    }
    // The screen opens it there itself when a card wins (here on the test's own screen).
    QWidget main;
    main.setObjectName(QStringLiteral("MainForm"));
    main.setGeometry(0, 0, 790, 330);
    Tela t;
    t.panel->setParent(&main);
    t.panel->setGeometry(main.rect().adjusted(4, 4, -4, -4));
    main.show();
    auto* venc = t.panel->formVenc();
    venc->apresenta();
    const QRect board(t.panel->board()->mapToGlobal(QPoint(0, 0)), t.panel->board()->size());
    EXPECT_TRUE(venc->isVisible());
    EXPECT_FALSE(venc->frameGeometry().intersects(board));
    EXPECT_TRUE(main.screen()->availableGeometry().contains(venc->frameGeometry()));
}

TEST(TelaSorteioTest, NothingMovesWhenWhatTheScreenShowsChanges)
{
    Tela t;
    const auto inicio = lugares(t.panel.get());
    t.clica("CBHabilita");
    EXPECT_EQ(mudaram(inicio, lugares(t.panel.get())).join('|').toStdString(), "");
    t.clica("CBHabilita");

    t.clica("ButtonManual");
    const auto vazia = lugares(t.panel.get());
    EXPECT_TRUE(t.txt("ButtonUltima").isEmpty());
    t.pedra(7);
    EXPECT_EQ(t.txt("ButtonUltima"), "B07");
    EXPECT_EQ(mudaram(vazia, lugares(t.panel.get())).join('|').toStdString(), "");
    t.clica("CBLinha"); // the line choice opens in its own room
    EXPECT_TRUE(t.w("PanelLinhas")->isVisibleTo(t.panel.get()));
    EXPECT_EQ(mudaram(vazia, lugares(t.panel.get())).join('|').toStdString(), "");
    t.clica("RBQL");
    t.clica("ButtonSaiLin");

    // Electronic draws, twice: the choice sits where "Sortear pedra" comes, the same each time.
    std::map<QString, QRect> primeira;
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        t.s.dialogs->answers = {true, false}; // end the draw; do not take its balls up again
        t.clica("ButtonFim");
        t.clica("ButtonEletronico");
        const auto eletronico = lugares(t.panel.get());
        EXPECT_EQ(mudaram(vazia, eletronico).join('|').toStdString(), "");
        if (vez == 0) primeira = eletronico;
        EXPECT_EQ(mudaram(primeira, eletronico).join('|').toStdString(), "");
        EXPECT_TRUE(t.w("PanelEletro")->isVisibleTo(t.panel.get()));
        QWidget* pedraAPedra = t.w("RBPedraaPedra");
        EXPECT_LE(pedraAPedra->sizeHint().width(), pedraAPedra->width());
        QWidget* eletro = t.w("PanelEletro");
        EXPECT_TRUE(QRect(QPoint(0, 0), eletro->size())
                        .contains(QRect(pedraAPedra->mapTo(eletro, QPoint(0, 0)), pedraAPedra->size())));
        // The priority option's caption changes as winners come; its room does not.
        t.clica("RBPedraaPedra");
        t.clica("ButtonAlea");
        EXPECT_EQ(mudaram(vazia, lugares(t.panel.get())).join('|').toStdString(), "");
    }
}

TEST(TelaSorteioTest, KeysPressTheFocusedButtonAndDrawTheNextBall)
{
    QWidget main;
    main.setObjectName(QStringLiteral("MainForm"));
    Tela t;
    t.panel->setParent(&main);
    main.show();
    QApplication::setActiveWindow(&main);

    // A ball typed in a manual draw shows while it is typed, and ENTER marks it.
    t.clica("ButtonManual");
    tecla(t.panel.get(), Qt::Key_B, "B");
    tecla(t.panel.get(), Qt::Key_7);
    EXPECT_TRUE(t.txt("LabelProduto").contains("B7")) << t.txt("LabelProduto").toStdString();
    tecla(t.panel.get(), Qt::Key_Return);
    EXPECT_EQ(t.look(7), AparenciaCelula::Ultima);
    EXPECT_EQ(t.txt("LabelProduto"), "Tombolaria");

    // ENTER on a focused button presses it.
    auto* conf = t.w<QPushButton>("ButtonConf");
    conf->setFocus();
    tecla(conf, Qt::Key_Return);
    EXPECT_TRUE(t.w("FormConf")->isVisible());
    t.w("FormConf")->close();

    // In a one-by-one draw, space or ENTER on the screen draws the next ball, as the hint says.
    t.s.dialogs->answers = {true, false};
    t.clica("ButtonFim");
    t.clica("ButtonEletronico");
    t.clica("RBPedraaPedra");
    EXPECT_TRUE(t.w("ButtonAlea")->toolTip().contains("Espaço ou Enter"));
    t.panel->setFocus();
    tecla(t.panel.get(), Qt::Key_Space, " ");
    EXPECT_EQ(t.txt("LabelSorteadas"), "1");
    tecla(t.panel.get(), Qt::Key_Return);
    EXPECT_EQ(t.txt("LabelSorteadas"), "2");
    auto* alea = t.w<QPushButton>("ButtonAlea");
    alea->setFocus();
    tecla(alea, Qt::Key_Return);
    EXPECT_EQ(t.txt("LabelSorteadas"), "3");

    // ENTER on the focused button of a secondary window presses it too.
    t.eng.anotaGanhador(3, 0, 0, "Cruz");
    draw::ui::TFormVenc* venc = t.panel->formVenc();
    venc->apresenta();
    auto* pm = venc->findChild<QPushButton*>("ButtonPM");
    pm->setFocus();
    t.s.dialogs->clear();
    tecla(pm, Qt::Key_Return);
    ASSERT_FALSE(t.s.dialogs->messages.empty());
    EXPECT_EQ(t.s.dialogs->messages[0].caption, "Sorteio de pedra maior");
    venc->close();

    // The screen's own button puts the window full screen and back.
    t.clica("ButtonTelaCheia");
    EXPECT_TRUE(main.isFullScreen());
    t.clica("ButtonTelaCheia");
    EXPECT_FALSE(main.isFullScreen());
}

namespace
{

// The draw records of the folder, the newest last (records started in the same second are
// numbered).
QStringList registros(const TempFolder& dir)
{
    QStringList l = QDir(dir.path()).entryList({QStringLiteral("Registro-*.txt")}, QDir::Files);
    std::sort(l.begin(), l.end(), [](const QString& a, const QString& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    return l;
}

// The record's lines as (text, hash).
std::vector<std::pair<QString, QString>> eventos(const QString& path)
{
    std::vector<std::pair<QString, QString>> out;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    for (const QByteArray& l : f.readAll().split('\n'))
        if (!l.isEmpty()) {
            const QStringList c = QString::fromUtf8(l).split('\t');
            out.emplace_back(c.value(1), c.value(2));
        }
    return out;
}

} // namespace

// A ball whose event the draw's record cannot take is not shown and not kept, by a click or by
// "Sortear pedra": the operator is told which file failed and why.
TEST(TelaSorteioTest, ABallTheRecordCannotTakeIsToldAndNotShown)
{
    Tela t;
    t.clica("ButtonManual");
    const QString manual = registros(t.dir).value(0);
    ASSERT_FALSE(manual.isEmpty());
    {
        DiscoCheio cheio("Registro-");
        t.pedra(7);
        ASSERT_EQ(t.s.dialogs->messages.size(), 1u);
        EXPECT_EQ(t.s.dialogs->messages[0].text,
                  QStringLiteral("Não foi possível criar o arquivo %1. O disco está cheio.").arg(manual));
        EXPECT_EQ(t.s.dialogs->messages[0].icon, app::Icon::Error);
        EXPECT_EQ(t.look(7), AparenciaCelula::NaoSorteada);
        EXPECT_EQ(t.txt("LabelSorteadas"), "0");
        EXPECT_EQ(t.txt("MemoOrdem"), "Ordem do sorteio:");
        EXPECT_EQ(store::WorkFile::open(t.dir.file(store::schemas::Pedras))->count(), 0);
    }
    t.pedra(7);
    EXPECT_EQ(t.look(7), AparenciaCelula::Ultima);

    t.s.dialogs->answers = {true, false}; // end the draw; do not take its ball up
    t.clica("ButtonFim");
    t.clica("ButtonEletronico");
    t.clica("RBPedraaPedra");
    t.s.dialogs->clear();
    const QString eletronico = registros(t.dir).value(1);
    ASSERT_FALSE(eletronico.isEmpty());
    {
        DiscoCheio cheio("Registro-");
        t.s.random->values.push_back(t.rank(12));
        t.clica("ButtonAlea");
        EXPECT_EQ(
            t.s.dialogs->texts(),
            QStringList{
                QStringLiteral("Não foi possível criar o arquivo %1. O disco está cheio.").arg(eletronico)});
        EXPECT_EQ(t.txt("LabelSorteadas"), "0");
        EXPECT_EQ(t.look(12), AparenciaCelula::NaoSorteada);
        EXPECT_TRUE(t.w<QPushButton>("ButtonAlea")->isEnabled());
        EXPECT_EQ(store::WorkFile::open(t.dir.file(store::schemas::Pedras))->count(), 0);
    }
}

// An electronic draw with a seed: the tie-break takes its numbers from the draw's stream (not
// from the random service), the result report prints the record's hash as its line left it, in
// short form and as a QR code that reads back whole, and the screen shows the final code when
// the draw ends; the record then checks.
TEST(TelaSorteioTest, ElectronicDrawSealsTheTieBreakTheResultReportAndTheEnd)
{
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbarimg.isEmpty()) GTEST_SKIP() << "zbarimg (zbar-tools) is not installed: run scripts/setup.sh";
    Tela t;
    PreviewScope preview;
    const QByteArray semente =
        QByteArray::fromHex("5a1e2d3c4b5a69788796a5b4c3d2e1f00f1e2d3c4b5a69788796a5b4c3d2e1f0");
    t.s.random->seed = semente;
    t.clica("ButtonEletronico");
    EXPECT_FALSE(t.w("LabelCodigoSorteio")->isVisibleTo(t.panel.get()));
    // Before the mode is chosen the board takes clicks: card 1 full.
    const QByteArray card1 = t.session.cards().record(1);
    for (int k = 1; k <= 24; ++k)
        t.pedra(cards::numberValue(card1, k));
    ASSERT_TRUE(t.w("ButtonRel")->isVisibleTo(t.panel.get()));

    // Two cards tied: their numbers come from the seed's stream, untouched so far.
    t.eng.anotaGanhador(2, 0, 0, "Linha 1");
    t.eng.anotaGanhador(3, 0, 0, "Linha 1");
    draw::ui::TFormVenc* venc = t.panel->formVenc();
    venc->apresenta();
    int linha = -1;
    for (int r = 0; r < int(venc->linhas().size()); ++r)
        if (venc->linhas()[size_t(r)].numero == 2) linha = r;
    ASSERT_GE(linha, 0);
    venc->vaiPara(linha);
    t.s.random->values = {10, 60};
    testing_support::clica(venc->findChild<QPushButton*>("ButtonPM"));
    EXPECT_EQ(t.s.random->values.size(), 2u); // the random service gave nothing
    draw::GeradorJusto g(semente);
    std::vector<bool> dados;
    std::map<int, int> esperados;
    for (int n : {2, 3})
        esperados[n] = draw::pedramaior::sorteiaNumero(dados, 75, [&](int p) { return 1 + g.uniforme(p); });
    for (const draw::Ganhador& row : venc->linhas())
        if (row.tipo == "Linha 1") EXPECT_EQ(row.pedra, esperados[row.numero]) << row.numero;

    t.clica("ButtonRel");
    ASSERT_EQ(preview.previewer->previews.size(), 1u);
    const QString registro = t.dir.file(registros(t.dir).value(0));
    auto ev = eventos(registro);
    ASSERT_TRUE(ev.back().first.startsWith("Relatório de resultado com 24 pedras"))
        << ev.back().first.toStdString();
    const QString hashRelatorio = ev.back().second;
    const QString pdf = t.dir.file("resultado.pdf");
    ASSERT_TRUE(report::Renderer(t.panel->formSantinho()->report()).writePdf(pdf));
    const QString texto = pdfText(pdf);
    EXPECT_TRUE(texto.contains("Código de verificação do sorteio:")) << texto.toStdString();
    EXPECT_TRUE(texto.contains(draw::codigoCurto(hashRelatorio))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("até a linha %1").arg(ev.size())));
    const QImage pagina = pdfPage(pdf, pdfPageCount(pdf), 100, t.dir.path());
    ASSERT_FALSE(pagina.isNull());
    const QString png = t.dir.file("qr.png");
    ASSERT_TRUE(pagina.save(png));
    EXPECT_EQ(runTool(zbarimg, {"--quiet", "--raw", "-Sdisable", "-Sqrcode.enable", png}).trimmed(),
              hashRelatorio);

    // One electronic ball, then the end: the screen shows the code of the closed record.
    t.clica("RBPedraaPedra");
    t.clica("ButtonAlea");
    EXPECT_EQ(t.txt("LabelSorteadas"), "25");
    t.s.dialogs->answers = {true};
    t.clica("ButtonFim");
    ev = eventos(registro);
    EXPECT_EQ(ev.back().first, "Fim do sorteio");
    ASSERT_TRUE(t.w("LabelCodigoSorteio")->isVisibleTo(t.panel.get()));
    EXPECT_EQ(t.txt("LabelCodigoSorteio"),
              "Código de verificação do sorteio: " + draw::codigoCurto(ev.back().second));
    const draw::RegistroSorteio::Verificacao v = draw::RegistroSorteio::verifica(registro);
    EXPECT_TRUE(v.ok) << v.linha << ": " << v.motivo.toStdString();
}
