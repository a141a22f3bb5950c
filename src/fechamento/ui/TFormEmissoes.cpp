/*
 * A read-only table of the print-run log read from the folder, one row per entry in the order the
 * read returns them, in six columns. If the read fails, the operator is told, and the table shows
 * whatever rows the read left, possibly none. Only a close button is offered.
 */
#include "fechamento/ui/TFormEmissoes.h"

#include "app/Messages.h"
#include "app/Services.h"
#include "fechamento/Emissoes.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace fechamento::ui
{

TFormEmissoes::TFormEmissoes(const QString& folder, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormEmissoes"));
    setWindowTitle(QStringLiteral("Registro de emissões"));
    std::vector<Emissao> rows;
    QString error;
    if (!Emissoes::le(folder, &rows, &error))
        app::dialogs().inform(
            QStringLiteral("Não foi possível ler o arquivo Emissoes.cds. %1").arg(error).trimmed(),
            app::errorCaption(), app::Icon::Error);
    auto* v = new QVBoxLayout(this);
    // The row count is fixed up front from rows.size(), so the setItem calls below fill rows that
    // already exist.
    auto* grid = new QTableWidget(int(rows.size()), 6, this);
    grid->setObjectName(QStringLiteral("GridEmissoes"));
    grid->setHorizontalHeaderLabels({QStringLiteral("Data"), QStringLiteral("Modelo"),
                                     QStringLiteral("Cartelas"), QStringLiteral("Folhas"),
                                     QStringLiteral("Impressora ou arquivo"), QStringLiteral("Situação")});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    for (int r = 0; r < int(rows.size()); ++r) {
        const Emissao& e = rows[std::size_t(r)];
        // These values must follow the header order above. Time is day/month/year with 24-hour
        // clock. A run with inicial 101 and final 150 shows "101 a 150".
        const QStringList c{e.quando.toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                            e.modelo,
                            QStringLiteral("%1 a %2").arg(e.inicial).arg(e.final),
                            QString::number(e.folhas),
                            e.saida,
                            Emissoes::situacao(e.completa)};
        for (int k = 0; k < c.size(); ++k)
            grid->setItem(r, k, new QTableWidgetItem(c[k]));
    }
    // Columns are fitted to their contents first, and then the last column, "Situação", takes
    // whatever width is left.
    grid->resizeColumnsToContents();
    grid->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(grid);
    // The Close button carries the reject role, so its click emits rejected(). Only its caption
    // and object name are changed.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Fecha"));
    buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("ButtonFecha"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    v->addWidget(buttons);
    resize(900, 420);
}

} // namespace fechamento::ui
