/*
 * A table model over the company rows of the event. Column 0 shows the "Pedra" value, centred, and
 * columns 1 to 3 show the three name lines; every read goes straight to the event, so the model
 * keeps no rows of its own. An edit goes through setData, which rebuilds the full three-line name
 * with only the typed line replaced and hands it to the event's gravaEmpresa. The cell is then
 * redrawn from the event, and any message is passed to the refusal callback. reload only tells the
 * views to read everything again.
 */
#include "empresarial/ui/EmpresasModel.h"

#include "empresarial/EventoEmpresarial.h"

namespace empresarial::ui
{

EmpresasModel::EmpresasModel(EventoEmpresarial& evento, std::function<void(const app::Outcome&)> refusal,
                             QObject* parent)
    : QAbstractTableModel(parent), m_evento(evento), m_refusal(std::move(refusal))
{
}

void EmpresasModel::reload()
{
    beginResetModel();
    endResetModel();
}

int EmpresasModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: an index with a valid parent has no children.
    return parent.isValid() ? 0 : int(m_evento.empresas().size());
}

int EmpresasModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant EmpresasModel::data(const QModelIndex& index, int role) const
{
    // Guards against an index past the rows the event holds, for example one a view still has
    // before reload runs.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const Empresa& e = m_evento.empresas()[size_t(index.row())];
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return index.column() == 0 ? QVariant(e.pedra) : QVariant(e.nome[size_t(index.column() - 1)]);
    if (role == Qt::TextAlignmentRole && index.column() == 0) return int(Qt::AlignCenter);
    return {};
}

bool EmpresasModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only the three name columns are written. Column 0 is the key passed to gravaEmpresa, so it
    // is refused here, as is any role other than EditRole.
    if (role != Qt::EditRole || index.column() < 1 || index.row() >= rowCount()) return false;
    const Empresa& e = m_evento.empresas()[size_t(index.row())];
    // A copy of all three lines, so that the two lines not typed in are written back unchanged.
    // For example, typing in column 2 replaces only nome[1].
    std::array<QString, 3> nome = e.nome;
    const QString typed = value.toString();
    // An unchanged text writes nothing and counts as accepted, so leaving a cell untouched raises
    // no message.
    if (nome[size_t(index.column() - 1)] == typed) return true;
    nome[size_t(index.column() - 1)] = typed;
    const app::Outcome o = m_evento.gravaEmpresa(e.pedra, nome);
    // Emitted whether or not the write worked, so the view reads the cell back from the event and
    // shows what it holds.
    emit dataChanged(index, index);
    if (!o.messages.empty() && m_refusal) m_refusal(o); // a refusal, or a notice about what was kept
    // False tells the view the edit was not taken; messages can still arrive with ok, as notices.
    return o.ok;
}

Qt::ItemFlags EmpresasModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // The same columns that setData writes; column 0 keeps the base flags only.
    if (index.column() >= 1) f |= Qt::ItemIsEditable;
    return f;
}

QVariant EmpresasModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char* titles[] = {"Pedra", "Nome - linha 1", "Nome - linha 2", "Nome - linha3"};
    return section >= 0 && section < 4 ? QString::fromUtf8(titles[section]) : QVariant();
}

} // namespace empresarial::ui
