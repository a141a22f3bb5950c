#pragma once

#include "draw/Sorteio.h"
#include "session/Session.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QWidget>
#include <functional>
#include <vector>

namespace draw::ui
{

class CardView;
class ModeloGanhadores;

// "Cartelas ganhadoras": the winners list, the card of the current row with its drawn numbers and
// the winning pattern in green, and the tie-break "Sortear pedra maior".
class TFormVenc : public QWidget
{
    Q_OBJECT
public:
    explicit TFormVenc(session::Session& session, QWidget* parent = nullptr);

    // Reads the winners list again, keeping the list's order and current row where possible.
    void recarrega();
    // Shows the window in front on the last row (a new winner, or "Apresentar cartelas
    // ganhadoras" ticked).
    void apresenta();
    // What the window leaves in sight when it opens (global coordinates): the board and the
    // last ball.
    void setAreaProtegida(std::function<QRect()> area) { m_protegida = std::move(area); }
    // Places the window beside the protected area in `area` (by default the available area of
    // its owner's screen), shrunk to the room there; centred on the owner where there is none.
    void posiciona(const QRect& area = QRect());
    // The draw ended: the list is closed and the card display emptied.
    void fechaLista();
    // While raised, the card display does not follow the current row.
    void setQuieto(bool quieto) { m_quieto = quieto; }

    const std::vector<Ganhador>& linhas() const { return m_rows; }
    // "Sortear pedra maior" is revealing its numbers.
    bool desempateEmCurso() const { return m_revelando; }
    int linhaAtual() const { return m_atual; }
    void vaiPara(int row);

public slots:
    void ButtonPMClick();

signals:
    // The tie-break began or ended: while it runs, nothing may change the winners list.
    void desempateComecou();
    void desempateTerminou();

private:
    std::function<QRect()> m_protegida;
    void preencheGrade();
    void preencheLinha(int row);
    void linhaMudou(int row);
    void mostraCartela();
    void limpaCartela();

    session::Session& m_session;
    Sorteio& m_s;
    std::vector<Ganhador> m_rows;
    bool m_ordemDesempate = false;
    bool m_quieto = false;
    bool m_revelando = false;
    int m_versao = 0; // counts the times the list was read anew or closed
    int m_atual = -1;

    QTableView* m_grid = nullptr;
    ModeloGanhadores* m_modelo = nullptr;
    QLabel* m_labelCart = nullptr;
    QLabel* m_lblPedraMaior = nullptr; // the card that won the last tie-break
    CardView* m_card = nullptr;
    QRadioButton* m_rbPSTipo = nullptr;
    QRadioButton* m_rbPS = nullptr;
    QRadioButton* m_rbTodas = nullptr;
    QPushButton* m_btPM = nullptr;
};

} // namespace draw::ui
