/*
 * Declares a read-only table model whose columns are described by ColumnSpec: which record field
 * to show, the header title, the alignment and an optional background colour. The model keeps its
 * own vector of records, replaced whole by setRecords and exposed read-only by records().
 */
#pragma once

#include "validation/TableVali.h"

#include <QAbstractTableModel>
#include <QColor>
#include <vector>

namespace validation
{

// A read-only grid on validated records (or the records of an import file).
class ValiGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum class Column { Numero, Lote, Lan };
    struct ColumnSpec {
        // Unless the caller says otherwise, a column is right aligned, vertically centred and has
        // no background.
        ColumnSpec(Column c, QString t, Qt::Alignment a = Qt::AlignRight | Qt::AlignVCenter,
                   QColor bg = QColor())
            : column(c), title(std::move(t)), alignment(a), background(bg)
        {
        }
        Column column;
        QString title;
        Qt::Alignment alignment;
        QColor background; // invalid: none
    };

    ValiGridModel(std::vector<ColumnSpec> columns, QObject* parent = nullptr);
    void setRecords(std::vector<ValiRecord> records);
    const std::vector<ValiRecord>& records() const { return m_records; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<ColumnSpec> m_columns;
    std::vector<ValiRecord> m_records;
};

} // namespace validation
