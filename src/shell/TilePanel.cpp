/*
 * One menu tile: a white rounded frame holding its picture, a bold caption, a hidden content area
 * and, for every tile but Sortear, a hidden Sai button. setOpen and setEscala change state and
 * then rerun arrange, which also runs on every resize. arrange lays out either the closed form,
 * picture over caption, or the open form, a header above the content, with header parts sized by
 * the scale.
 */
#include "shell/TilePanel.h"

#include "shell/TilePictures.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <cmath>

namespace shell
{

using app::Tile;

namespace
{
const char* panelName(Tile tile)
{
    switch (tile) {
    case Tile::Emissao:
        return "Emissao";
    case Tile::Valida:
        return "Valida";
    case Tile::Sortear:
        return "Sortear";
    case Tile::Girar:
        return "Girar";
    case Tile::Exportar:
        return "Exportar";
    case Tile::Informar:
        return "Informar";
    }
    return "";
}
} // namespace

TilePanel::TilePanel(Tile tile, QWidget* parent) : QFrame(parent), m_tile(tile)
{
    const QString name = QLatin1String(panelName(tile));
    // The object names combine a fixed prefix with the tile's name, giving names such as
    // PanelEmissao and ButtonSaiEmissao.
    setObjectName(QStringLiteral("Panel") + name);
    setFrameShape(QFrame::NoFrame);
    m_picture = new TileImage(tile, this);
    m_caption = new QLabel(tileCaption(tile), this);
    m_caption->setObjectName(QStringLiteral("LabelTitulo") + name);
    QFont f = m_caption->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    m_caption->setFont(f);
    // The caption font is kept unscaled so setEscala always scales from it, never from an already
    // scaled font.
    m_fonteTitulo = f;
    m_caption->setStyleSheet(QStringLiteral("color: #1f3a68;"));

    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("Conteudo") + name);
    m_content->hide();
    if (tile != Tile::Sortear) {
        m_sai = new QPushButton(QStringLiteral("Sai"), this);
        m_sai->setObjectName(QStringLiteral("ButtonSai") + name);
        m_sai->hide();
    }
    arrange();
}

void TilePanel::setOpen(bool open)
{
    m_open = open;
    m_content->setVisible(open);
    if (m_sai) m_sai->setVisible(open);
    arrange();
}

void TilePanel::setEscala(double escala)
{
    // An unchanged scale returns before fonts or layout are touched.
    if (escala == m_escala) return;
    m_escala = escala;
    QFont f = m_fonteTitulo;
    // Example: a 13-point caption at scale 0.75 becomes 9.75 points, and going back to 1 restores
    // 13 exactly.
    f.setPointSizeF(m_fonteTitulo.pointSizeF() * escala);
    m_caption->setFont(f);
    if (m_sai) {
        QFont s = QApplication::font();
        s.setPointSizeF(s.pointSizeF() * escala);
        m_sai->setFont(s);
    }
    arrange();
}

void TilePanel::paintEvent(QPaintEvent*)
{
    // White, with a thin rounded border (drawn here: a style sheet would stop the window's font
    // from reaching the content).
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xc8, 0xcf, 0xdb), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}

void TilePanel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    arrange();
}

void TilePanel::arrange()
{
    const int w = width(), h = height();
    // Converts design pixels to scaled pixels. At scale 0.75, px(50) = R(37.5) = 38.
    const auto px = [this](int designed) { return int(std::lround(designed * m_escala)); };
    if (!m_open) {
        // Closed (and while growing): the picture over its caption.
        m_picture->setGeometry(12, 10, qMax(0, w - 24), qMax(0, h - 12 - px(50)));
        m_caption->setAlignment(Qt::AlignCenter);
        m_caption->setGeometry(0, qMax(0, h - px(50)), w, px(40));
        return;
    }
    // Open: a header with the picture, the caption and "Sai"; the content below.
    const int header = px(56);
    m_picture->setGeometry(10, 6, px(64), header);
    m_caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The caption sits between the picture, which ends before 84, and the 110 scaled pixels kept
    // for Sai at the right.
    m_caption->setGeometry(px(84), 6, qMax(0, w - px(84) - px(110)), header);
    // Sai is centred vertically in the header.
    if (m_sai) m_sai->setGeometry(w - px(104), 6 + (header - px(36)) / 2, px(92), px(36));
    // The content starts 12 pixels below the header and keeps 8-pixel margins.
    m_content->setGeometry(8, header + 12, qMax(0, w - 16), qMax(0, h - header - 20));
}

} // namespace shell
