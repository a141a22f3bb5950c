/*
 * Builds the designer window for freely placed numbers. A group of labels shows the numbers' font
 * name, size, bold flag, colour and cell colour, with a button to change them, plus a "Procede a
 * emissão" button. FormCreate is called only after every widget is added. ButtonFonteClick writes
 * the choices into the designer, and syncExtras copies the designer's values back into the labels.
 */
#include "emission/ui/TFormDVar.h"

#include "app/Services.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace emission::ui
{

TFormDVar::TFormDVar(Emissao& emissao, QWidget* owner) : DesignerWindow(DesignerKind::DVar, emissao, owner)
{
    auto* panel = new QGroupBox(QStringLiteral("Fonte dos números:"), this);
    panel->setObjectName(QStringLiteral("PanelFonte"));
    auto* grid = new QGridLayout(panel);
    auto label = [panel](const char* name) {
        auto* l = new QLabel(panel);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    m_fonte = label("LabelFonte");
    m_tamanho = label("LabelTamanho");
    m_negrito = label("LabelNegrito");
    m_cor = label("LabelCor");
    m_fundo = label("LabelFundo");
    // The "88" text is a sample: syncExtras paints it in the numbers' colour on the cells' colour.
    m_cor->setText(QStringLiteral("88"));
    // Without auto-fill, a label does not paint the Window colour set in its palette, so neither
    // colour swatch would show.
    m_cor->setAutoFillBackground(true);
    m_fundo->setAutoFillBackground(true);
    m_fundo->setMinimumSize(40, 20);
    grid->addWidget(m_fonte, 0, 0);
    grid->addWidget(m_tamanho, 0, 1);
    grid->addWidget(m_negrito, 0, 2);
    grid->addWidget(m_cor, 1, 0);
    grid->addWidget(m_fundo, 1, 1);
    auto* fonte = new QPushButton(QStringLiteral("Seleciona fonte"), panel);
    fonte->setObjectName(QStringLiteral("ButtonFonte"));
    connect(fonte, &QPushButton::clicked, this, [this] { ButtonFonteClick(); });
    grid->addWidget(fonte, 2, 0, 1, 3);
    extras()->addWidget(panel);
    addButton("Button11", QStringLiteral("Procede a emissão"), Designer::Sender::ProcedeEmissao);
    FormCreate();
}

void TFormDVar::ButtonFonteClick()
{
    // The font dialog has no colour of its own: the numbers' colour is asked next, then the
    // cells' colour.
    Designer& d = designer();
    if (std::optional<QFont> f =
            app::dialogs().chooseFont(d.fontShown(), QStringLiteral("Fonte dos números")))
        d.takeFont(*f);
    if (std::optional<QColor> c = app::dialogs().chooseColor(d.cor, QStringLiteral("Cor dos números")))
        d.cor = *c;
    // applyFont runs once the font and the numbers' colour are taken, and before the cell colour
    // is asked.
    d.applyFont();
    if (std::optional<QColor> c =
            app::dialogs().chooseColor(d.fundo, QStringLiteral("Cor de fundo das dezenas")))
        d.fundo = *c;
    // sync runs once, after all three choices, so the window is refreshed a single time.
    sync();
}

void TFormDVar::syncExtras()
{
    const Designer& d = designer();
    m_fonte->setText(d.fonte);
    m_tamanho->setText(QString::number(d.tamanho));
    // The bold flag is shown as "Sim" or "Nao".
    m_negrito->setText(d.negrito ? QStringLiteral("Sim") : QStringLiteral("Nao"));
    QPalette p = m_cor->palette();
    p.setColor(QPalette::WindowText, d.cor);
    // The sample label gets both colours, while the fundo label below gets only the cell colour.
    p.setColor(QPalette::Window, d.fundo);
    m_cor->setPalette(p);
    QPalette f = m_fundo->palette();
    f.setColor(QPalette::Window, d.fundo);
    m_fundo->setPalette(f);
}

} // namespace emission::ui
