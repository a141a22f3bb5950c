// The hall window, the phone board and the voice driven from the draw screen as the operator
// drives it, with scripted services: no real waiting, nothing said aloud.
#include "draw/ui/TelaSalao.h"
#include "app/ProgramFolder.h"
#include "cards/CardTable.h"
#include "draw/CodigoQR.h"
#include "draw/EstadoSalao.h"
#include "draw/HttpCliente.h"
#include "draw/Opcoes.h"
#include "draw/PainelRede.h"
#include "draw/Sorteio.h"
#include "draw/TelaSorteioFixture.h"
#include "draw/UiDriver.h"
#include "draw/ui/ControlesSalao.h"
#include "draw/ui/PainelPedras.h"
#include "draw/ui/PanelSorteio.h"
#include "draw/ui/TFormVenc.h"
#include "session/Session.h"
#include "store/Schemas.h"
#include "store/WorkFile.h"
#include "support/ScriptedServices.h"
#include "support/TempFolder.h"

#include <QCheckBox>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTest>
#include <gtest/gtest.h>

using namespace testing_support;
using draw::ui::ControlesSalao;
using draw::ui::PanelSorteio;
using draw::ui::TelaSalao;

namespace
{

using drawtest::toca;

// The draw screen with its hall controls: the hall window, the phone board and the voice.
struct Salao : drawtest::TelaDeSorteio {
    ControlesSalao* controles = nullptr;
    TelaSalao* tela = nullptr;

    Salao() : TelaDeSorteio({1, 2, 3, 4, 5, 6}, QStringLiteral("Bingo da Paróquia"))
    {
        controles = panel->findChild<ControlesSalao*>(QStringLiteral("ControlesSalao"));
        EXPECT_TRUE(controles);
        tela = controles->telaSalao();
    }

    // What the hall reads on the window now.
    QStringList textos() const
    {
        tela->grab();
        return tela->textosPintados();
    }
};

quint16 portaLivre()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

} // namespace

TEST(TelaSalao, FollowsBallTakeBackWinnerAndEnd)
{
    Salao t;
    t.clica("CBTelaSalao");
    ASSERT_TRUE(t.tela->isVisible());
    EXPECT_TRUE(t.tela->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    EXPECT_TRUE(t.tela->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(t.tela->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(t.textos().contains("Aguardando o sorteio"));
    EXPECT_TRUE(t.textos().contains("Bingo da Paróquia"));

    t.clica("ButtonManual");
    EXPECT_TRUE(t.tela->estado().emSorteio);
    EXPECT_TRUE(t.textos().contains("Pedra 0 de 75"));

    t.pedra(7);
    EXPECT_EQ(t.tela->estado().pedras, std::vector<int>{7});
    EXPECT_EQ(t.tela->estado().ultima, 7);
    QStringList lidos = t.textos();
    EXPECT_TRUE(lidos.contains("Pedra 1 de 75"));
    EXPECT_TRUE(lidos.contains("07"));
    // Taken back: the hall forgets it at once.
    t.pedra(7);
    EXPECT_TRUE(t.tela->estado().pedras.empty());
    EXPECT_EQ(t.tela->estado().ultima, 0);
    EXPECT_TRUE(t.textos().contains("Pedra 0 de 75"));

    // "Linha" in play: built-in card 1 completes line 3 with 03 25 53 75.
    t.clica("CBLinha");
    t.clica("RBQL");
    t.clica("ButtonSaiLin");
    ASSERT_FALSE(t.tela->estado().padroes.empty());
    EXPECT_EQ(t.tela->estado().padroes.front().legenda, "Linha");
    EXPECT_EQ(t.tela->estado().padroes.back().legenda, "Cartela cheia");
    for (int b : {3, 25, 53})
        t.pedra(b);
    EXPECT_TRUE(t.tela->estado().anuncio.empty());
    t.pedra(75);
    ASSERT_EQ(t.tela->estado().anuncio.size(), 1u);
    EXPECT_EQ(t.tela->estado().anuncio[0].cartela, 1);
    EXPECT_EQ(t.tela->estado().anuncio[0].tipo, "Linha 3");
    lidos = t.textos();
    EXPECT_TRUE(lidos.contains("BINGO! Cartela 00001 — Linha 3")) << lidos.join('|').toStdString();
    EXPECT_TRUE(lidos.contains("Pedra 4 de 75"));
    // A picture of the window at 1920 x 1080, when asked for.
    if (const QString retratos = qEnvironmentVariable("TOMBOLARIA_RETRATOS"); !retratos.isEmpty()) {
        const QSize antes = t.tela->size();
        t.tela->resize(1920, 1080);
        t.tela->defineEndereco(QStringLiteral("http://192.168.0.10:8080/"));
        EXPECT_TRUE(t.tela->grab().save(retratos + "/tela-salao.png"));
        EXPECT_TRUE(t.panel->grab().save(retratos + "/tela-sorteio.png"));
        t.tela->resize(1024, 768);
        EXPECT_TRUE(t.tela->grab().save(retratos + "/tela-salao-4x3.png"));
        t.tela->defineEndereco(QString());
        t.tela->resize(antes);
    }
    // Taking the winning ball back never announces a win: it withdraws it, and the ball before
    // it is the last one again.
    t.pedra(75);
    ASSERT_TRUE(t.tela->estado().anuncioAtual);
    EXPECT_EQ(t.tela->estado().anuncioAtual->tipo, draw::AnuncioSalao::Tipo::Retirada);
    EXPECT_EQ(t.tela->estado().ultima, 53);
    lidos = t.textos();
    EXPECT_TRUE(lidos.contains("Pedra 75 retirada — a cartela 00001 deixa de ganhar"))
        << lidos.join('|').toStdString();
    EXPECT_FALSE(lidos.join('|').contains("BINGO")) << lidos.join('|').toStdString();
    if (const QString retratos = qEnvironmentVariable("TOMBOLARIA_RETRATOS"); !retratos.isEmpty()) {
        const QSize antes = t.tela->size();
        t.tela->resize(1920, 1080);
        EXPECT_TRUE(t.tela->grab().save(retratos + "/tela-salao-retirada.png"));
        t.tela->resize(antes);
    }
    // The win had unticked "Linha": ticked again, the ball drawn again is a new win, announced.
    t.clica("CBLinha");
    t.clica("RBQL");
    t.clica("ButtonSaiLin");
    t.pedra(75);
    ASSERT_EQ(t.tela->estado().anuncio.size(), 1u);
    EXPECT_EQ(t.tela->estado().anuncioAtual->tipo, draw::AnuncioSalao::Tipo::Ganhadores);
    // Until the next ball.
    t.pedra(10);
    EXPECT_TRUE(t.tela->estado().anuncio.empty());
    EXPECT_EQ(t.tela->estado().ganhadores.size(), 1u);
    // "Apresentar cartelas ganhadoras" unticked: no winner reaches the hall.
    t.pedra(10);
    t.pedra(10);
    ASSERT_EQ(t.tela->estado().ultima, 10);
    t.clica("CheckCV");
    EXPECT_TRUE(t.tela->estado().ganhadores.empty());
    t.clica("CheckCV");
    EXPECT_EQ(t.tela->estado().ganhadores.size(), 1u);

    // The end of the draw: the last picture stays, marked as ended.
    t.s.dialogs->answers.push_back(true);
    t.clica("ButtonFim");
    EXPECT_TRUE(t.tela->estado().encerrado);
    EXPECT_EQ(t.tela->estado().pedras, (std::vector<int>{3, 25, 53, 75, 10}));
    EXPECT_TRUE(t.textos().contains("Sorteio encerrado"));
    // With the code of the draw's record, as its last line left it.
    ASSERT_EQ(t.tela->estado().codigo.size(), 19);
    EXPECT_EQ(t.tela->estado().codigo, draw::codigoCurto(t.eng.hashFinal()));
    EXPECT_TRUE(t.textos().contains("Código de verificação: " + t.tela->estado().codigo));
    // A new draw starts afresh (the last balls declined).
    t.s.dialogs->answers.push_back(false);
    t.clica("ButtonManual");
    EXPECT_FALSE(t.tela->estado().encerrado);
    EXPECT_TRUE(t.tela->estado().pedras.empty());

    t.clica("CBTelaSalao");
    EXPECT_FALSE(t.tela->isVisible());
}

TEST(TelaSalao, FollowsTheTieBreakAsItsNumbersCome)
{
    Salao t;
    t.clica("CBTelaSalao");
    t.clica("ButtonManual");
    t.pedra(3);
    t.eng.anotaGanhador(3, 0, 0, "Cruz");
    t.eng.anotaGanhador(1, 0, 0, "Linha 1");
    t.eng.anotaGanhador(2, 0, 0, "Linha 1");
    draw::ui::TFormVenc* venc = t.panel->formVenc();
    venc->recarrega();
    venc->vaiPara(1);
    t.s.random->values = {10, 60};
    std::vector<std::vector<std::optional<int>>> vistos;
    // What the hall shows at each pause of the reveal: each number as it comes, told by the draw.
    t.s.clock->duranteAguarda = [&](int) {
        std::vector<std::optional<int>> v;
        for (const auto& g : t.tela->estado().anuncio)
            v.push_back(g.pedraMaior);
        vistos.push_back(v);
    };
    testing_support::clica(venc->findChild<QPushButton*>("ButtonPM"));
    t.s.clock->duranteAguarda = nullptr;
    ASSERT_EQ(vistos.size(), 3u);
    // Before the first number: the three winners of ball 3, as announced.
    EXPECT_EQ(vistos[0], (std::vector<std::optional<int>>(3, std::nullopt)));
    EXPECT_EQ(vistos[1], (std::vector<std::optional<int>>{10}));
    EXPECT_EQ(vistos[2], (std::vector<std::optional<int>>{60, 10}));
    const QStringList lidos = t.textos();
    EXPECT_TRUE(lidos.contains("Pedra maior"));
    EXPECT_TRUE(lidos.contains("Cartela 00002 — Linha 1: 60")) << lidos.join('|').toStdString();
    EXPECT_TRUE(lidos.contains("Cartela 00001 — Linha 1: 10"));
    if (const QString retratos = qEnvironmentVariable("TOMBOLARIA_RETRATOS"); !retratos.isEmpty()) {
        t.tela->resize(1920, 1080);
        EXPECT_TRUE(t.tela->grab().save(retratos + "/tela-desempate.png"));
    }
}

TEST(TelaSalao, ShowsTheRound)
{
    Salao t;
    t.clica("CBHabilita");
    t.w<QLineEdit>("EditCAF")->setText("6");
    t.w<QLineEdit>("EditPAS")->setText("1,3");
    t.clica("ButtonManual");
    t.clica("CBTelaSalao");
    EXPECT_EQ(t.controles->estado().rodada, "Participando do sorteio: 1ª 3ª ");
    EXPECT_TRUE(t.textos().contains("Participando do sorteio: 1ª 3ª"));
}

TEST(TelaSalao, CallsEachNewBallWithoutASoundOfItsOwn)
{
    Salao t;
    toca(t.dir.path(), "sp23.wav");
    t.clica("ButtonManual");
    t.pedra(7); // not called: "Narrar as pedras" is off by default
    EXPECT_TRUE(t.s.sound->spoken.isEmpty());
    EXPECT_EQ(t.s.sound->voicePrepared, 0);
    t.clica("CBNarrar");
    EXPECT_EQ(t.s.sound->voicePrepared, 1); // ready when ticked, not on the first ball
    t.pedra(8);
    t.pedra(8);  // taken back: nothing said
    t.pedra(23); // its own sound plays instead
    t.pedra(61);
    t.pedra(45);
    EXPECT_EQ(t.s.sound->spoken, (QStringList{"B, oito", "O, sessenta e um", "N, quarenta e cinco"}));
}

TEST(TelaSalao, PhoneBoardTurnedOnAndOffFromTheDrawScreen)
{
    Salao t;
    auto* porta = t.w<QLineEdit>("EditPorta");
    EXPECT_EQ(porta->text(), "8080");
    EXPECT_FALSE(t.w<QCheckBox>("CBPainelRede")->isChecked());

    porta->setText("abc");
    t.clica("CBPainelRede");
    EXPECT_FALSE(t.w<QCheckBox>("CBPainelRede")->isChecked());
    ASSERT_EQ(t.s.dialogs->messages.size(), 1u);
    EXPECT_EQ(t.s.dialogs->messages[0].text, "A porta do painel na rede deve ser um número de 1 a 65535.");

    // A port already taken is told, and the box stays unticked.
    QTcpServer ocupada;
    ASSERT_TRUE(ocupada.listen(QHostAddress::Any, 0));
    porta->setText(QString::number(ocupada.serverPort()));
    t.s.dialogs->clear();
    t.clica("CBPainelRede");
    EXPECT_FALSE(t.w<QCheckBox>("CBPainelRede")->isChecked());
    ASSERT_EQ(t.s.dialogs->messages.size(), 1u);
    EXPECT_TRUE(t.s.dialogs->messages[0].text.startsWith(
        QStringLiteral("Não foi possível abrir o painel na rede na porta %1: ").arg(ocupada.serverPort())));

    const quint16 livre = portaLivre();
    porta->setText(QString::number(livre));
    t.clica("CBPainelRede");
    ASSERT_TRUE(t.w<QCheckBox>("CBPainelRede")->isChecked());
    EXPECT_FALSE(porta->isEnabled());
    const QString url = t.w<QLabel>("LabelEndereco")->text();
    EXPECT_TRUE(url.startsWith("http://") && url.endsWith(QStringLiteral(":%1/").arg(livre)))
        << url.toStdString();
    EXPECT_EQ(t.tela->endereco(), url);

    t.clica("ButtonManual");
    t.pedra(7);
    t.pedra(23);
    const auto r = salao_teste::get(livre, "/estado");
    ASSERT_EQ(r.status, 200);
    const QJsonObject e = QJsonDocument::fromJson(r.corpo).object();
    EXPECT_EQ(e["pedras"].toArray(), (QJsonArray{7, 23}));
    EXPECT_EQ(e["titulo"].toString(), "Bingo da Paróquia");

    t.clica("CBPainelRede");
    EXPECT_TRUE(porta->isEnabled());
    EXPECT_TRUE(t.tela->endereco().isEmpty());
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, livre);
    EXPECT_FALSE(s.waitForConnected(1000));
}

// On a screen of its own the window is frameless, full screen and lets every key and click
// through to the operator's windows; on the operator's screen it is an ordinary window.
TEST(TelaSalao, FramelessAndFullScreenOnAScreenOfItsOwn)
{
    TelaSalao tela(nullptr);
    QScreen* tela1 = QGuiApplication::primaryScreen();
    tela.abre(tela1, nullptr);
    EXPECT_TRUE(tela.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(tela.windowFlags() & Qt::WindowTransparentForInput);
    EXPECT_TRUE(tela.windowFlags() & Qt::WindowDoesNotAcceptFocus);
    EXPECT_TRUE(tela.windowState() & Qt::WindowFullScreen);
    EXPECT_EQ(tela.geometry(), tela1->geometry());
    tela.abre(tela1, tela1);
    EXPECT_FALSE(tela.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(tela.windowFlags() & Qt::WindowDoesNotAcceptFocus);
    EXPECT_FALSE(tela.windowState() & Qt::WindowFullScreen);
    EXPECT_TRUE(tela.isVisible());
}

// The QR code on the hall window reads back as the board's address.
TEST(TelaSalao, QrCodeOnTheWindowDecodesToTheAddress)
{
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbarimg.isEmpty()) GTEST_SKIP() << "zbarimg (zbar-tools) is not installed: run scripts/setup.sh";
    TempFolder dir;
    const QString url = QStringLiteral("http://192.168.100.200:8080/");
    TelaSalao tela(nullptr);
    tela.resize(1920, 1080);
    tela.defineEndereco(url);
    if (const QString retratos = qEnvironmentVariable("TOMBOLARIA_RETRATOS"); !retratos.isEmpty()) {
        // Many patterns in play, a round and a long title.
        draw::Opcoes o;
        o.linha = o.coluna = o.te = o.cruz = o.xis = o.janelao = o.janelinha = o.aranha = o.diagonal = true;
        o.escolhaLinha = o.escolhaColuna = draw::Escolha::Qualquer;
        o.bateCom = true;
        o.nBateCom = 12;
        o.duasLCD = true;
        draw::EstadoSalao e;
        e.titulo = QStringLiteral("Grande Bingo Beneficente da Associação dos Moradores do Bairro");
        e.rodada = QStringLiteral("Participando do sorteio: 1ª 3ª ");
        e.emSorteio = true;
        e.pedras = {5, 18, 33, 47, 62, 71, 9};
        e.ultima = 9;
        e.padroes = draw::padroesEmJogo(o);
        tela.mostra(e);
        EXPECT_TRUE(tela.grab().save(retratos + "/tela-padroes.png"));
    }
    const QString png = dir.file("tela.png");
    ASSERT_TRUE(tela.grab().save(png));
    QProcess z;
    z.start(zbarimg, {QStringLiteral("--quiet"), QStringLiteral("--raw"), png});
    ASSERT_TRUE(z.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(z.readAllStandardOutput()).trimmed(), url);
    // Long addresses still fit.
    const QByteArray longa = "http://[fe80::1234:5678:9abc:def0]:65535/?" + QByteArray(60, 'x');
    const QImage q = draw::codigoQR(longa);
    ASSERT_FALSE(q.isNull());
    const QString png2 = dir.file("qr.png");
    ASSERT_TRUE(q.scaled(q.width() * 6, q.height() * 6).save(png2));
    z.start(zbarimg, {QStringLiteral("--quiet"), QStringLiteral("--raw"), png2});
    ASSERT_TRUE(z.waitForFinished(30000));
    EXPECT_EQ(z.readAllStandardOutput().trimmed(), longa);
}
