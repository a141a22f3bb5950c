#pragma once

#include "draw/ConfereCartela.h"
#include "session/Session.h"

#include <QLabel>
#include <QWidget>
#include <array>
#include <vector>

namespace draw::ui
{

// A card on a 5 x 5 grid: the column letters on top, cells C1..C24 at their grid places and
// the centre picture ImageCuringa at N3. Letters are named prefix + B/I/N/G/O + suffix
// ("LB1" ... or "LB" ...) and follow the settings record's letters.
class CardView : public QWidget
{
    Q_OBJECT
public:
    CardView(session::Session& session, const QString& letterSuffix, QWidget* parent = nullptr);

    // Every cell empty, not-drawn colours, no green.
    void limpa();
    // Shows the cells; green cells (positions 1..24) get a green background.
    void mostra(const CartelaVista& celulas, const std::vector<int>& verdes = {});

    QLabel* celula(int k) const { return m_cells[size_t(k - 1)]; }
    // Cell k carries the winning frame (besides its green).
    bool destacada(int k) const;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void pinta(int k, AparenciaCelula a, bool verde);

    std::array<QLabel*, 24> m_cells{};
    std::array<QWidget*, 24> m_molduras{};
    std::array<QLabel*, 5> m_letters{};
    QLabel* m_curinga = nullptr;
    session::Session& m_session;
};

// The centre picture of cards: the picture file when it can be read (file empty: none), else a
// star of our own.
QPixmap pictureCuringa(const QString& file, const QSize& size);

} // namespace draw::ui
