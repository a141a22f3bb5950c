/*
 * Shows a list of validation records in a view, using column specs chosen by the caller. Each spec
 * picks a record field, its alignment and an optional background. setRecords replaces the whole
 * list inside a model reset so attached views reload. Rows and columns exist only under the root
 * index, so the model is a flat table.
 */
#include "validation/ui/ValiGridModel.h"

namespace validation
{

ValiGridModel::ValiGridModel(std::vector<ColumnSpec> columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns))
{
}

void ValiGridModel::setRecords(std::vector<ValiRecord> records)
{
    beginResetModel();
    m_records = std::move(records);
    endResetModel();
}

int ValiGridModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent has no children, which keeps the model flat.
    return parent.isValid() ? 0 : int(m_records.size());
}

int ValiGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant ValiGridModel::data(const QModelIndex& index, int role) const
{
    // Rows past the end of the list give an empty value.
    if (!index.isValid() || index.row() >= int(m_records.size())) return {};
    const ValiRecord& r = m_records[size_t(index.row())];
    const ColumnSpec& c = m_columns[size_t(index.column())];
    if (role == Qt::DisplayRole) {
        switch (c.column) {
        case Column::Numero:
            return r.numero;
        case Column::Lote:
            // An absent Lote or Lan shows as an empty string instead of a number.
            return r.lote ? QVariant(*r.lote) : QVariant(QString());
        case Column::Lan:
            return r.lan ? QVariant(*r.lan) : QVariant(QString());
        }
    }
    // Alignment and background come from the column spec alone, the same for every row.
    if (role == Qt::TextAlignmentRole) return int(c.alignment);
    if (role == Qt::BackgroundRole && c.background.isValid()) return c.background;
    return {};
}

QVariant ValiGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= int(m_columns.size())) return {};
    if (role == Qt::DisplayRole) return m_columns[size_t(section)].title;
    // Header titles are always centred, whatever the column alignment.
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    return {};
}

} // namespace validation
