/*
 * Edits the settings record's column letters and twelve prize captions in two group boxes. load
 * copies the record into the boxes, and showEvent reloads them unless an edit is under way.
 * focusMoved watches focus across the application: entering a box sets m_editing, and leaving it
 * calls PanelPremiosExit, which writes every box back and runs AplicaLetras.
 */
#include "shell/PainelPremios.h"

#include "app/SettingsRecord.h"
#include "app/ui/Janelas.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cmath>

namespace shell
{

using namespace app;

namespace
{
// Index i pairs a settings field with its letter box: "Lb" goes with DBB, "Lo" with DBO.
const char* const LetterFields[5] = {"Lb", "Li", "Ln", "Lg", "Lo"};
const char* const LetterBoxes[5] = {"DBB", "DBI", "DBN", "DBG", "DBO"};

// A null widget, meaning focus came from or went to nowhere, is never inside a box.
bool inside(const QWidget* w, const QWidget* box)
{
    return w && box && (w == box || box->isAncestorOf(w));
}

// An empty box is an empty field.
QVariant fieldValue(const QLineEdit* e)
{
    return e->text().isEmpty() ? QVariant() : QVariant(e->text());
}
} // namespace

void PainelPremios::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::FontChange) return;
    // The letters of the board's title, large and bold, in the window's scale.
    const double f = ui::escalaDaFonte(this);
    // px rounds a designed size to the font scale: at 1.25, the 34-pixel letter width becomes 43
    // (42.5 rounded away from zero), and it never falls below 12.
    const auto px = [f](int designed) { return int(std::lround(designed * f)); };
    m_palavra->layout()->setSpacing(px(6));
    m_palavra->layout()->setContentsMargins(px(9), px(9), px(9), px(9));
    m_premios->layout()->setContentsMargins(px(9), px(9), px(9), px(9));
    for (QLineEdit* e : m_letters) {
        e->setFixedWidth(std::max(12, px(34)));
        QFont letter = font();
        letter.setBold(true);
        letter.setPointSizeF(letter.pointSizeF() + 3 * f);
        e->setFont(letter);
    }
}

PainelPremios::PainelPremios(SettingsRecord& settings, QWidget* parent)
    : QWidget(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("PainelPremios"));

    m_palavra = new QGroupBox(QStringLiteral("Título do quadro"), this);
    m_palavra->setObjectName(QStringLiteral("PanelPalavra"));
    auto* letters = new QHBoxLayout(m_palavra);
    for (int i = 0; i < 5; ++i) {
        auto* e = new QLineEdit(m_palavra);
        e->setObjectName(QLatin1String(LetterBoxes[i]));
        e->setMaxLength(1);
        e->setAlignment(Qt::AlignCenter);
        letters->addWidget(e);
        m_letters[size_t(i)] = e;
    }
    letters->addStretch(1);

    m_premios = new QGroupBox(QStringLiteral("Descrição dos prêmios dos quadros:"), this);
    m_premios->setObjectName(QStringLiteral("PanelPremios"));
    auto* grid = new QGridLayout(m_premios);
    grid->setVerticalSpacing(3);
    for (int i = 0; i < 12; ++i) {
        auto* label = new QLabel(QStringLiteral("%1º prêmio").arg(i + 1), m_premios);
        auto* e = new QLineEdit(m_premios);
        e->setObjectName(QStringLiteral("DBEdit%1").arg(i + 1));
        e->setMaxLength(30);
        label->setBuddy(e);
        grid->addWidget(label, i, 0);
        grid->addWidget(e, i, 1);
        m_prizes[size_t(i)] = e;
    }

    // Sizes the boxes now. It must come after both boxes and the letters exist, since changeEvent
    // touches their layouts.
    QEvent fontChange(QEvent::FontChange);
    changeEvent(&fontChange);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_palavra);
    column->addWidget(m_premios);
    column->addStretch(1);

    // Because focus is watched application-wide, leaving a box for another window also posts the
    // record.
    connect(qApp, &QApplication::focusChanged, this, &PainelPremios::focusMoved);
    load();
}

void PainelPremios::load()
{
    const SettingsRecord& s = m_settings;
    for (int i = 0; i < 5; ++i)
        m_letters[size_t(i)]->setText(s.text(QLatin1String(LetterFields[i])));
    for (int i = 0; i < 12; ++i)
        m_prizes[size_t(i)]->setText(s.premio(i + 1));
}

void PainelPremios::mostraPremios(bool shown)
{
    m_premios->setVisible(shown);
}

void PainelPremios::showEvent(QShowEvent* event)
{
    // Reloading during an edit would overwrite what the operator typed but has not yet posted.
    if (!m_editing) load();
    QWidget::showEvent(event);
}

void PainelPremios::focusMoved(QWidget* from, QWidget* to)
{
    // Moving focus straight from a letter to a prize box first posts the record on leaving the
    // letters, clearing m_editing, and then sets m_editing again on entering the prizes.
    for (QGroupBox* box : {m_palavra, m_premios}) {
        // Entering a box: the record is being edited until the box is left.
        if (inside(to, box) && !inside(from, box)) m_editing = true;
        if (inside(from, box) && !inside(to, box)) PanelPremiosExit();
    }
}

void PainelPremios::PanelPremiosExit()
{
    QVariantMap values;
    // Every box is written, empty ones as null values, so clearing a box clears its field.
    for (int i = 0; i < 5; ++i)
        values.insert(QLatin1String(LetterFields[i]), fieldValue(m_letters[size_t(i)]));
    for (int i = 0; i < 12; ++i)
        values.insert(QStringLiteral("premio%1").arg(i + 1), fieldValue(m_prizes[size_t(i)]));
    m_settings.setValues(values);
    m_editing = false;
    m_settings.AplicaLetras();
}

} // namespace shell
