#pragma once

#include "draw/ConfereCartela.h"

#include <QLabel>
#include <QWidget>
#include <array>

namespace app
{
class SettingsRecord;
}

namespace draw::ui
{

// One ball of the board ("P1".."P75"), caption "01".."75", painted in one of three looks.
class BallPanel : public QWidget
{
    Q_OBJECT
public:
    BallPanel(int ball, QWidget* parent);
    int ball() const { return m_ball; }
    QString caption() const { return m_caption; }
    AparenciaCelula look() const { return m_look; }
    // The pixel size of the caption's digits: they grow with the panel.
    int tamanhoDigitos() const;
    void setLook(AparenciaCelula look);
    // A click on this ball waits for its turn (a pass or a tie-break is running): a dashed ring.
    bool emEspera() const { return m_emEspera; }
    void setEmEspera(bool on);

signals:
    void clicked(int ball);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int m_ball;
    QString m_caption;
    AparenciaCelula m_look = AparenciaCelula::NaoSorteada;
    bool m_emEspera = false;
};

// The board "PanelPedras": 75 balls in five rows of 15 (B 1-15 ... O 61-75), each row with its
// column letter on both sides (LB1..LO1 on the left, LB2..LO2 on the right). It grows with the
// window: balls and letters scale with the space given.
class PainelPedras : public QWidget
{
    Q_OBJECT
public:
    explicit PainelPedras(app::SettingsRecord& settings, QWidget* parent = nullptr);

    BallPanel* pedra(int ball) const { return m_balls[size_t(ball - 1)]; }
    void setLook(int ball, AparenciaCelula look);
    void setEmEspera(int ball, bool on) { pedra(ball)->setEmEspera(on); }
    // Every ball not drawn.
    void limpa();
    // The letter shown left of ball b's row (the letter of the last-ball text).
    QString letra(int ball) const;

signals:
    void pedraClicada(int ball);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    std::array<BallPanel*, 75> m_balls{};
    std::array<QLabel*, 10> m_letters{};
};

} // namespace draw::ui
