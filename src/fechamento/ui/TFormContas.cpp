/*
 * A dialog for the event's amounts. It reads Contas from the folder, then shows one box for the
 * card price and one box for each of prizes 1 to 12, labelled with the settings' prize captions.
 * "Grava" checks every box and writes Contas back to the folder. The dialog closes only when both
 * the check and the write succeed. If the read fails, the dialog still opens, with the boxes of a
 * default Contas.
 */
#include "fechamento/ui/TFormContas.h"

#include "app/Messages.h"
#include "app/Services.h"
#include "app/SettingsRecord.h"
#include "fechamento/Contas.h"
#include "fechamento/Dinheiro.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace fechamento::ui
{

namespace
{
// An absent amount becomes an empty box. This matches how the boxes are read back, where an empty
// box leaves the amount unset.
QString texto(const std::optional<qint64>& v)
{
    return v ? valor(*v) : QString();
}
} // namespace

TFormContas::TFormContas(const QString& folder, const app::SettingsRecord& settings, QWidget* parent)
    : QDialog(parent), m_folder(folder)
{
    setObjectName(QStringLiteral("TFormContas"));
    setWindowTitle(QStringLiteral("Valores do evento"));
    Contas c;
    QString error;
    // On a failed read the operator is told, and the form carries on with the default-constructed
    // Contas. trimmed() drops the trailing space when error is empty.
    if (!Contas::le(folder, &c, &error))
        app::dialogs().inform(
            QStringLiteral("Não foi possível ler o arquivo Contas.cds. %1").arg(error).trimmed(),
            app::errorCaption(), app::Icon::Error);

    auto* v = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(3);
    m_preco = new QLineEdit(texto(c.preco), this);
    m_preco->setObjectName(QStringLiteral("EditPreco"));
    grid->addWidget(new QLabel(QStringLiteral("Preço da cartela (R$)"), this), 0, 0);
    grid->addWidget(m_preco, 0, 1);
    // The index runs from 1 to 12, so each box's slot matches its prize number, and slot 0 of
    // m_valores stays null.
    for (int i = 1; i <= 12; ++i) {
        const QString legenda = settings.premio(i).trimmed();
        // With caption "X" for prize 3 this gives "3º prêmio: X (R$)". A blank caption gives "3º
        // prêmio (R$)".
        auto* label = new QLabel(QStringLiteral("%1º prêmio%2 (R$)")
                                     .arg(i)
                                     .arg(legenda.isEmpty() ? QString() : QStringLiteral(": ") + legenda),
                                 this);
        auto* e = new QLineEdit(texto(c.premio[std::size_t(i)]), this);
        e->setObjectName(QStringLiteral("EditValor%1").arg(i));
        label->setBuddy(e);
        grid->addWidget(label, i, 0);
        grid->addWidget(e, i, 1);
        m_valores[std::size_t(i)] = e;
    }
    v->addLayout(grid);
    v->addWidget(new QLabel(QStringLiteral("Deixe em branco o valor que não souber. Ex.: 1.234,50"), this));
    auto* buttons = new QDialogButtonBox(this);
    auto* grava = buttons->addButton(QStringLiteral("Grava"), QDialogButtonBox::AcceptRole);
    grava->setObjectName(QStringLiteral("ButtonGrava"));
    auto* fecha = buttons->addButton(QStringLiteral("Fecha"), QDialogButtonBox::RejectRole);
    fecha->setObjectName(QStringLiteral("ButtonFecha"));
    // accept() runs only after a successful save. Otherwise the dialog stays open with the boxes
    // as they were typed.
    connect(grava, &QPushButton::clicked, this, [this] {
        if (ButtonGravaClick()) accept();
    });
    connect(fecha, &QPushButton::clicked, this, &QDialog::reject);
    v->addWidget(buttons);
}

bool TFormContas::ButtonGravaClick()
{
    Contas c;
    // An empty box returns true and leaves the amount unset in the fresh Contas. An unparseable
    // box tells the operator, takes focus, and stops the check.
    const auto le = [&](QLineEdit* e, std::optional<qint64>* out) {
        const QString t = e->text().trimmed();
        if (t.isEmpty()) return true;
        *out = leReais(t);
        if (*out) return true;
        app::dialogs().inform(valorInvalido(t), QStringLiteral("Valor inválido"), app::Icon::Information);
        e->setFocus();
        return false;
    };
    // The price is checked first, then the prizes in ascending order. The first bad box ends the
    // check before anything is written.
    if (!le(m_preco, &c.preco)) return false;
    for (int i = 1; i <= 12; ++i)
        if (!le(m_valores[std::size_t(i)], &c.premio[std::size_t(i)])) return false;
    QString error;
    // The file is written only after every box has passed.
    if (!c.grava(m_folder, &error)) {
        app::dialogs().inform(app::fileCreateErrorMessage(QStringLiteral("Contas.cds"), error),
                              app::errorCaption(), app::Icon::Error);
        return false;
    }
    return true;
}

} // namespace fechamento::ui
