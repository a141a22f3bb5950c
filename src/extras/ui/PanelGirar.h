#pragma once

#include "app/ui/TileContent.h"
#include "session/Session.h"

#include <QWidget>
#include <array>
#include <memory>

class QLabel;
class QPushButton;
class QTableView;
class QStandardItemModel;
class QModelIndex;

namespace extras
{
class Giro;
struct PremioGiro;
class TFormRelGiro;

namespace ui
{

// The spin tile: the note, five digit boxes (LabelS1..LabelS5) over the drawn number wheels
// (ImagemGiro), the prize box (ButtonNo), "Sorteia" (ButtonGS), "Imprime" (ButtonImpGS),
// "Limpa" (ButtonLimpaGS) and the grid on the spin list (DBGrid2). The tile gives "Sai".
class PanelGirar : public QWidget, public app::TileContent
{
    Q_OBJECT
public:
    explicit PanelGirar(session::Session& session, QWidget* parent = nullptr);
    ~PanelGirar() override;

    // The tile opened: the grid is read again and "Sorteia" takes the focus.
    void tileOpened() override;

    void ButtonGSClick();
    void ButtonImpGSClick();
    void ButtonLimpaGSClick();
    void DBGrid2DblClick(const QModelIndex& index);
    // Rolls the five digits into place, rightmost first; false when the window went away.
    bool AnimaGiro(const QString& numero);
    bool AnimaDigito(int d, QChar digito);

private:
    Giro* giro();
    void refreshGrid();
    void showPremio(const PremioGiro& p);
    void clearDisplay();

    std::unique_ptr<Giro> m_giro;
    std::unique_ptr<TFormRelGiro> m_relatorio; // the spin list's report, made on first use
    std::array<QLabel*, 5> m_digits{};
    QPushButton* m_premio = nullptr;
    QPushButton* m_sorteia = nullptr;
    QTableView* m_grid = nullptr;
    QStandardItemModel* m_model = nullptr;
    bool m_rolling = false;
    session::Session& m_session;
};

} // namespace ui
} // namespace extras
