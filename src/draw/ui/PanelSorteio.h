#pragma once

#include "app/ui/TileContent.h"
#include "draw/Opcoes.h"
#include "draw/Sorteio.h"
#include "session/Session.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QTimer>
#include <QWidget>
#include <array>
#include <deque>
#include <functional>
#include <memory>

namespace draw
{
class TFormPar;
class TFormSantinho;
} // namespace draw

namespace draw::ui
{

class ControleSorteio;
class PainelInicio;
class PainelOpcoes;
class PainelPedras;
class TFormConf;
class TFormSorteios;
class TFormVenc;

// The draw screen of the main window. It feeds the draw engine with the operator's clicks and
// the two timers, and shows what the engine holds: the board, the counts, the last ball, the
// draw order, the draw memo and the options in play.
class PanelSorteio : public QWidget, public app::TileContent
{
    Q_OBJECT
public:
    explicit PanelSorteio(session::Session& session, QWidget* parent = nullptr);
    ~PanelSorteio() override;

    Sorteio& engine() { return m_s; }
    session::Session& session() { return m_session; }
    TFormVenc* formVenc() const { return m_venc; }
    TFormConf* formConf() const { return m_conf; }
    TFormSorteios* formSorteios() const { return m_sorteios; }
    TFormPar* formPar() const { return m_par.get(); }
    TFormSantinho* formSantinho() const { return m_santinho.get(); }
    PainelPedras* board() const { return m_board; }
    QTimer* timer() const;
    ControleSorteio* controle() const { return m_controle; }
    QTimer* timerFimJogo() const { return m_timerFimJogo; }

    // Opening the draw tile (ImagemSortearClick): builds the competing cards, asks the operator
    // to confirm their count, and on Yes shows the screen on its start panel. False on No.
    Q_INVOKABLE bool abre();
    // The main window opened the draw tile: the screen covers the menu and asks as abre() does;
    // on No it goes away again.
    void tileOpened() override;

    // The options as the screen shows them.
    Opcoes opcoesDaTela() const;

public slots:
    void ButtonManualClick(bool eletronico);
    void RBPedraaPedraClick();
    void RBAutomaticoClick();
    void ButtonOKIntClick();
    void ButtonAleaClick();
    void TimerTimer();
    void P1Click(int ball);
    void ButtonPausaClick();
    void ButtonContClick();
    void ButtonFimClick();
    void ButtonSairClick();
    void TimerFimJogoTimer();
    void ButtonParClick();
    void ButtonRelClick();
    void ButtonConfClick();
    void ButtonUltimaClick();

signals:
    // "Sai" of the start panel: the main window puts its menu back.
    void fechado();
    // A new ball is on the board, in the last-ball display, the draw order and the counts (its
    // pass has not run yet).
    void pedraApresentada(int ball);
    // What the screen shows of the draw changed (balls, results, options, the end of the draw).
    void estadoMudou();

protected:
    void resizeEvent(QResizeEvent* e) override;
    // In a manual draw a ball may be typed ("B7", "7", "07") and marked with ENTER.
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void montaAcompanha();
    void montaFora();
    void montaFlutuantes();

    void sincronizaOpcoes();
    void mostraOpcoes(const Opcoes& o);

    // What the engine holds after a change of the drawn balls.
    void mostraPedras();
    // The results of a pass; avisos: what the call that ran it told besides.
    void mostraPasso(const ResultadoPasso& r, const app::Outcome& avisos = {});
    // Shows "Continua o sorteio" (paused) or "Pausar o sorteio" (running).
    void mostraContinua(bool pausado);
    void mostraDigitada();
    void tocaPedra(int b);
    void apresentaImagem(int b, bool manual);
    void sorteiaUma();
    void marcaPedra(int ball, Sorteio::Origem origem);
    void desempateComecou();
    void desempateTerminou();
    // The tables of the pass on disk; a long write (the partial results of a big event) shows
    // the busy panel meanwhile. Then whatever the engine has to tell the operator.
    void gravaComEspera(const std::function<app::Outcome(const std::function<void(qint64, qint64)>&)>& grava);
    // A rectangle of the screen as designed (1316 x 661), in proportion to the screen's size.
    QRect emEscala(int x, int y, int w, int h) const;
    // The draw order in the largest letters (up to the screen's scale) that show all of it.
    void ajustaOrdem();
    // The draw memo's lines wrapped to its width.
    void mostraMemo();
    // Smaller letters for a caption that would not fit its room.
    void encaixa(QWidget* w);
    void encaixaOpcoes();
    QList<QAbstractButton*> botoesQueEncaixam() const;

    session::Session& m_session;
    Sorteio& m_s;
    ControleSorteio* m_controle = nullptr; // the queue of balls and the running of the passes
    QString m_digitada;                    // a ball being typed in a manual draw
    bool m_focoNoSortear = false;          // "Sortear pedra" had the focus when its ball was drawn
    bool m_aleaAntes = false;              // "Sortear pedra" was enabled when the tie-break began

    PainelInicio* m_inicio = nullptr;
    PainelOpcoes* m_opcoes = nullptr;

    // Electronic choice and interval.
    QFrame* m_panelEletro = nullptr;
    QRadioButton* m_rbPedra = nullptr;
    QRadioButton* m_rbAuto = nullptr;
    QFrame* m_panelInt = nullptr;
    QLineEdit* m_editInt = nullptr;
    QPushButton* m_btOKInt = nullptr;

    PainelPedras* m_board = nullptr;

    // Follow-up panel.
    QFrame* m_acompanha = nullptr;
    QFrame* m_ultima = nullptr;
    QFrame* m_opcoesFora = nullptr;
    QWidget* m_escolha = nullptr; // the room of the line and column choice
    QWidget* m_botoes = nullptr;
    QPushButton* m_btTelaCheia = nullptr;
    QLabel* m_lblNoSorteio = nullptr;
    QLabel* m_lblSorteadas = nullptr;
    QLabel* m_lblRestam = nullptr;
    QList<QLabel*> m_titulosContagem;
    QLabel* m_tituloUltima = nullptr;
    QPushButton* m_btUltima = nullptr;
    QListView* m_memo1 = nullptr;
    QStringListModel* m_memoLinhas = nullptr;
    QStringList m_memoTexto; // the memo's lines as the engine wrote them
    QLabel* m_lblMemo1 = nullptr;
    QLabel* m_lblCAF = nullptr;
    QLabel* m_lblPAS = nullptr;
    QPushButton* m_btAlea = nullptr;
    QPushButton* m_btConf = nullptr;
    QPushButton* m_btFim = nullptr;
    QPushButton* m_btPausa = nullptr;
    QPushButton* m_btSorteios = nullptr;
    QPushButton* m_btRel = nullptr;
    QPushButton* m_btPar = nullptr;

    // Outside the follow-up panel.
    QFrame* m_fora = nullptr;
    QPushButton* m_btCont = nullptr;
    QCheckBox* m_checkCV = nullptr;
    QCheckBox* m_checkSom = nullptr;
    QCheckBox* m_checkImagem = nullptr;
    QCheckBox* m_cbArmadas = nullptr;
    QPlainTextEdit* m_memoOrdem = nullptr;
    QLabel* m_produto = nullptr;

    // Busy panel of a long write.
    QFrame* m_panelGravando = nullptr;
    QLabel* m_lblGravando = nullptr;
    QProgressBar* m_barraGravando = nullptr;

    // Ball picture.
    QFrame* m_panelImagem = nullptr;
    QLabel* m_imagem = nullptr;

    QTimer* m_timerFimJogo = nullptr;

    TFormVenc* m_venc = nullptr;
    TFormConf* m_conf = nullptr;
    TFormSorteios* m_sorteios = nullptr;
    std::unique_ptr<TFormPar> m_par;
    std::unique_ptr<TFormSantinho> m_santinho;
};

} // namespace draw::ui
