// Saves pictures of the draw screen in the middle of a draw, for checking its look by eye:
//   tombolaria-retrato-sorteio PASTA SAIDA [cheia|janela] [BOLAS] [imagem] [pausa]
// PASTA is an empty folder; it gets 2000 validated cards. The main window is shown full screen
// ("cheia") or at its starting size fitted to the screen ("janela"); an electronic draw then
// takes BOLAS balls (30 when not given) with a few patterns in play. "imagem" leaves a ball
// picture on the screen; "pausa" runs the draw automatically until its first winner pauses it;
// "inicio" only saves SAIDA-inicio.png, the start panel with the rounds option ticked; "fim" only
// saves SAIDA-fim.png, the start panel after the draw ended, with its verification code.
// Writes SAIDA-tela.png (the main window), SAIDA-venc.png (the winners window) and
// SAIDA-conf.png (the card check with a card typed in), and SAIDA-tudo.png (the whole screen with
// the winners window open).
// Not built by default: cmake --build build --target tombolaria-retrato-sorteio
#include "app/Environment.h"
#include "app/ProgramFolder.h"
#include "app/Services.h"
#include "app/ui/QtServices.h"
#include "draw/ui/TFormVenc.h"
#include "session/Session.h"
#include "shell/TMainForm.h"
#include "shell/TileContents.h"
#include "store/Schemas.h"
#include "store/WorkFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextStream>
#include <QTimer>
#include <random>

namespace
{

// Yes to every question, messages on standard error, no file chosen.
class SimDialogs : public app::DialogService
{
public:
    void inform(const QString& text, const QString& caption, app::Icon) override
    {
        QTextStream(stderr) << caption << ": " << text << "\n";
    }
    bool ask(const QString&, const QString&, app::Answer) override { return true; }
    QString chooseOpenFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QColor> chooseColor(const QColor&, const QString&) override { return std::nullopt; }
    std::optional<QFont> chooseFont(const QFont&, const QString&) override { return std::nullopt; }
};

class Silencio : public app::SoundService
{
public:
    void play(const QString&) override {}
    void playToEnd(const QString&) override {}
    bool isPlaying() const override { return false; }
    void stop() override {}
    void speak(const QString&) override {}
};

// Waits handle the pending events and return at once.
class SemEspera : public app::SystemClock
{
public:
    void aguarda(int) override { QApplication::processEvents(); }
    void waitWithoutEvents(int) override {}
};

class Fixo : public app::RandomService
{
public:
    int uniform(int low, int high) override { return std::uniform_int_distribution<int>(low, high)(m_g); }

private:
    std::mt19937 m_g{7};
};

template <class T = QWidget> T* filho(QWidget* w, const char* name)
{
    return w->findChild<T*>(QLatin1String(name));
}

void clica(QWidget* w, const char* name)
{
    if (auto* b = filho<QAbstractButton>(w, name)) b->click();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    app::installQtTranslations();
    const QStringList args = application.arguments();
    if (args.size() < 3) return 2;
    const QString pasta = args.at(1), saida = args.at(2);
    const bool cheia = args.value(3) == QLatin1String("cheia");
    const int bolas = args.size() > 4 ? args.at(4).toInt() : 30;
    const bool imagem = args.contains(QStringLiteral("imagem"));
    const bool pausa = args.contains(QStringLiteral("pausa"));
    session::Session session(pasta);

    SimDialogs dialogs;
    Silencio som;
    SemEspera relogio;
    Fixo acaso;
    app::installDialogs(&dialogs);
    app::installSound(&som);
    app::installClock(&relogio);
    app::installRandom(&acaso);
    shell::installTileContents(session);

    {
        auto f = store::WorkFile::create(QDir(pasta).filePath(QLatin1String(store::schemas::Validadas)),
                                         store::schemas::validadas());
        if (!f) return 1;
        for (int n = 1; n <= 2000; ++n)
            f->insertNamed({{"Numero", n}, {"Lote", (n - 1) / 100 + 1}, {"Lan", (n - 1) % 9 + 1}});
    }
    // A ball picture wider than high, as photographs of balls usually are.
    for (int b = 1; b <= 75 && imagem; ++b) {
        QImage img(800, 600, QImage::Format_RGB32);
        img.fill(QColor(0x30, 0x60, 0xA0));
        QPainter p(&img);
        p.setBrush(Qt::white);
        p.drawEllipse(QPoint(400, 300), 250, 250);
        QFont f = p.font();
        f.setPixelSize(220);
        f.setBold(true);
        p.setFont(f);
        p.drawText(img.rect(), Qt::AlignCenter, QString::number(b));
        p.end();
        img.save(QDir(pasta).filePath(QStringLiteral("im%1.jpg").arg(b + 100).replace(2, 1, QString())));
    }

    shell::TMainForm form(session);
    if (!form.FormCreate()) return 1;
    if (cheia) {
        form.showFullScreen();
        // Without a window manager nobody grants the request: take the whole screen by hand.
        QApplication::processEvents();
        if (form.geometry() != form.screen()->geometry()) form.setGeometry(form.screen()->geometry());
    } else {
        form.show();
    }
    form.activateWindow();
    QApplication::processEvents();

    form.ImagemSortearClick();
    QWidget* tela = form.drawScreen();
    if (!tela) return 1;
    if (args.contains(QStringLiteral("inicio"))) { // the start panel with the rounds option ticked
        clica(tela, "CBHabilita");
        QApplication::processEvents();
        form.grab().save(saida + QLatin1String("-inicio.png"));
        std::_Exit(0);
    }
    for (const char* cb : {"CBCruz", "CBXis", "CBJanelinha", "CBCantos", "CBArmadas"})
        clica(tela, cb);
    if (!imagem) clica(tela, "CheckImagem");
    clica(tela, "ButtonEletronico");
    if (pausa) {
        clica(tela, "RBAutomatico");
        clica(tela, "ButtonOKInt");
        auto* cont = filho(tela, "ButtonCont");
        for (int i = 0; i < 200 && !cont->isVisible(); ++i)
            QMetaObject::invokeMethod(tela, "TimerTimer");
    } else {
        clica(tela, "RBPedraaPedra");
        for (int i = 0; i < bolas; ++i)
            clica(tela, "ButtonAlea");
    }
    QApplication::processEvents();
    if (args.contains(QStringLiteral("fim"))) { // the draw ended: the start panel shows its code
        clica(tela, "ButtonFim");
        QApplication::processEvents();
        form.grab().save(saida + QLatin1String("-fim.png"));
        std::_Exit(0);
    }

    auto salva = [&](QWidget* w, const char* sufixo) {
        if (!w) return;
        QApplication::processEvents();
        w->grab().save(saida + QLatin1String(sufixo));
    };
    salva(&form, "-tela.png");
    if (auto* venc = form.findChild<draw::ui::TFormVenc*>()) {
        venc->apresenta();
        // A tie-break among every card listed names its winner.
        clica(venc, "RBTodas");
        clica(venc, "ButtonPM");
        salva(venc, "-venc.png");
        // The whole screen, to see what the winners window leaves in sight.
        if (QScreen* screen = form.screen()) screen->grabWindow(0).save(saida + QLatin1String("-tudo.png"));
    }
    clica(tela, "ButtonConf");
    if (QWidget* conf = form.findChild<QWidget*>(QStringLiteral("FormConf"))) {
        auto* edit = filho<QLineEdit>(conf, "EditConf");
        edit->setText(QStringLiteral("2345"));
        edit->setFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(edit, &enter);
        salva(conf, "-conf.png");
    }
    std::_Exit(0); // no closing of windows: the main window would ask first
}
