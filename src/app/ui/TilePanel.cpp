/*
 * Builds one menu tile as a white framed box holding its picture, its caption, a hidden content
 * area and, on every tile but the draw tile, a hidden "Sai" button. setOpen shows or hides the
 * content and the button, and arrange lays the children out for the closed or open state after
 * every such change and every resize.
 */
#include "app/ui/TilePanel.h"

#include "app/ui/TilePictures.h"

#include <QLabel>
#include <QPushButton>

namespace app
{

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
    // The suffix names the panel and its children: Tile::Valida gives "PanelValida",
    // "LabelTituloValida", "ConteudoValida" and "ButtonSaiValida". The style sheet is keyed on the
    // panel's own name, so its rounded border does not reach the children.
    const QString name = QLatin1String(panelName(tile));
    setObjectName(QStringLiteral("Panel") + name);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setStyleSheet(
        QStringLiteral("#Panel%1 { background: white; border: 1px solid #c8cfdb; border-radius: 6px; }")
            .arg(name));

    m_picture = new TileImage(tile, this);
    m_caption = new QLabel(tileCaption(tile), this);
    m_caption->setObjectName(QStringLiteral("LabelTitulo") + name);
    QFont f = m_caption->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    m_caption->setFont(f);
    m_caption->setStyleSheet(QStringLiteral("color: #1f3a68;"));

    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("Conteudo") + name);
    m_content->hide();
    // The draw tile gets no button, so m_sai stays null there and every later use checks it.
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

void TilePanel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    arrange();
}

void TilePanel::arrange()
{
    const int w = width(), h = height();
    if (!m_open) {
        // Closed (and while growing): the picture over its caption.
        m_picture->setGeometry(12, 10, qMax(0, w - 24), qMax(0, h - 62));
        m_caption->setAlignment(Qt::AlignCenter);
        m_caption->setGeometry(0, qMax(0, h - 50), w, 40);
        return;
    }
    // Open: a header with the picture, the caption and "Sai"; the content below.
    m_picture->setGeometry(10, 6, 64, 56);
    m_caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_caption->setGeometry(84, 6, qMax(0, w - 84 - 110), 56);
    if (m_sai) m_sai->setGeometry(w - 104, 14, 92, 36);
    m_content->setGeometry(8, 68, qMax(0, w - 16), qMax(0, h - 76));
}

} // namespace app
