#pragma once

#include <QAbstractTableModel>
#include <functional>

namespace app
{
struct Outcome;
}

namespace empresarial
{
class EventoEmpresarial;
}

namespace empresarial::ui
{

// The grid of the companies: "Pedra" (read-only, centred) and the three name lines, bound to
// the company rows of the event. A cell is posted when its editor closes (the cell is left); a
// write that fails is handed to the refusal callback and the cell shows what the file holds; so
// is the notice about a name kept as typed (cut, or with characters the print shop's file cannot
// hold).
class EmpresasModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    EmpresasModel(EventoEmpresarial& evento, std::function<void(const app::Outcome&)> refusal,
                  QObject* parent = nullptr);
    // The rows again, after the event was opened.
    void reload();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    EventoEmpresarial& m_evento;
    std::function<void(const app::Outcome&)> m_refusal;
};

} // namespace empresarial::ui
