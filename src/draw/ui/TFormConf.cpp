/*
 * Window where the operator types a card number and presses Enter to check it. The filter on the
 * text box clears the previous verdict on each key and runs confere on Return or Enter. confere
 * takes the current draw from the source set with setFonteSorteio, asks confereCartela for a
 * verdict, then paints the verdict, blue or red, and the card's cells. abre empties all three
 * parts before showing the window.
 */
#include "draw/ui/TFormConf.h"

#include "app/ui/Janelas.h"

#include "draw/ConfereCartela.h"
#include "draw/ui/CardView.h"
#include "draw/ui/Cores.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace draw::ui
{

TFormConf::TFormConf(session::Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), m_session(session)
{
    setObjectName(QStringLiteral("FormConf"));
    setWindowTitle(QStringLiteral("Confere cartela"));
    app::ui::fechaComEsc(this);
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelConf"));
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(panel);
    auto* v = new QVBoxLayout(panel);

    auto* linha = new QHBoxLayout;
    auto* lbl = new QLabel(QStringLiteral("Cartela"), panel);
    QFont big = font();
    big.setPointSize(16);
    big.setBold(true);
    lbl->setFont(big);
    m_edit = new QLineEdit(QStringLiteral("0"), panel);
    m_edit->setObjectName(QStringLiteral("EditConf"));
    m_edit->setFont(big);
    m_edit->setMaximumWidth(160);
    // The filter sees each key before the text box does.
    m_edit->installEventFilter(this);
    linha->addWidget(lbl);
    linha->addWidget(m_edit);
    linha->addStretch();
    v->addLayout(linha);

    m_val = new QLabel(panel);
    m_val->setObjectName(QStringLiteral("LabelVal"));
    m_val->setFont(big);
    v->addWidget(m_val);

    m_card = new CardView(m_session, QString(), panel);
    m_card->setMinimumSize(300, 320);
    v->addWidget(m_card, 1);
    resize(380, 470);
}

void TFormConf::abre()
{
    // FormActivate: a clean window with the focus in the box.
    m_edit->clear();
    m_val->clear();
    m_card->limpa();
    app::ui::abreJanela(this);
    m_edit->setFocus();
}

bool TFormConf::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_edit && e->type() == QEvent::KeyPress) {
        // Any key clears the old verdict, so it never stands beside a number being changed.
        m_val->clear();
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            confere();
            // Consuming Enter keeps it from reaching the text box.
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void TFormConf::confere()
{
    // With no source set, the card is checked against an empty draw: no balls drawn and ultima 0.
    const Sorteio s = m_fonte ? m_fonte() : Sorteio{};
    const QString folder = m_session.folder();
    const auto r = confereCartela(
        m_edit->text(), m_session.cards(), [&](int n) { return cartelaValidada(folder, n); }, s.drawn,
        s.ultima);
    // When there is no result the window stays as it is; the key press has already cleared the
    // verdict.
    if (!r) return;
    m_card->limpa();
    m_val->setText(r->veredito);
    // A card that may not win stands out from the validated ones.
    QPalette pal = m_val->palette();
    pal.setColor(QPalette::WindowText, r->validada ? cores::navy() : cores::vermelho());
    m_val->setPalette(pal);
    m_card->mostra(r->celulas);
}

} // namespace draw::ui
