#pragma once

#include "draw/EstadoSalao.h"

#include <QImage>
#include <QStringList>
#include <QWidget>

class QScreen;

namespace draw::ui
{

// "Tela do salão": the players' view of the draw on the hall's second monitor or projector.
// Frameless and full screen on the screen chosen (an ordinary window when it is the operator's
// own screen), never focused and never taking the operator's keys or clicks. It paints the
// picture it is given, laid out for 1920 x 1080 and scaled to any size: the board with the
// drawn balls, the last ball huge with its letter, the count, the last balls in order, the
// patterns in play as pictures, the event title, the winners of the ball, and the board's
// address on the hall's network with its QR code.
class TelaSalao : public QWidget
{
    Q_OBJECT
public:
    explicit TelaSalao(QWidget* owner);

    // Shows the window on the screen: full screen and frameless on another screen than the
    // operator's, an ordinary window on the operator's own.
    void abre(QScreen* tela, QScreen* telaDoOperador);

    void mostra(const EstadoSalao& e);
    const EstadoSalao& estado() const { return m_estado; }
    // The phone board's address ("" when it is off): shown with its QR code.
    void defineEndereco(const QString& url);
    const QString& endereco() const { return m_endereco; }

    // The texts of the last painting, in the order painted (what the hall reads).
    const QStringList& textosPintados() const { return m_textos; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void texto(QPainter& p, const QRectF& r, const QString& t, int px, const QColor& cor, bool negrito = true,
               int alinhamento = Qt::AlignCenter);
    void bola(QPainter& p, const QPointF& centro, double raio, int b, int estilo);
    void figura(QPainter& p, const QRectF& r, Mascara m);

    EstadoSalao m_estado;
    QString m_endereco;
    QImage m_qr;
    QStringList m_textos;
};

} // namespace draw::ui
