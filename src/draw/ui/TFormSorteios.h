#pragma once

#include "session/Session.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <array>
#include <vector>

namespace draw::ui
{

// A 5 x 5 picture of a pattern, its cells in maroon and the free centre left empty.
class FiguraPadrao : public QWidget
{
    Q_OBJECT
public:
    FiguraPadrao(const QString& legenda, std::vector<int> celulas, QWidget* parent);
    QSize sizeHint() const override { return {92, 108}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_legenda;
    std::vector<int> m_celulas;
};

// A cell of the custom pattern grid (TP1..TP24): clicking toggles it between marked (maroon)
// and unmarked (window face).
class CelulaPer : public QWidget
{
    Q_OBJECT
public:
    CelulaPer(int k, QWidget* parent);
    bool marcada() const { return m_marcada; }
    void setMarcada(bool m);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool m_marcada = false;
};

// "Marcar outros tipos de sorteio": pictures of the fixed patterns and the custom pattern's name
// and cells. Created once; closing only hides it and stores the pattern.
class TFormSorteios : public QWidget
{
    Q_OBJECT
public:
    explicit TFormSorteios(session::Session& session, QWidget* parent = nullptr);

    // The draw screen's option "Personalizado" (CBPer): its caption follows the stored name and
    // it is enabled only for a pattern of four or more cells.
    void setOpcao(QCheckBox* cbPer);
    // "Outros tipos de sorteio ": shows the window in front.
    void abre();

    CelulaPer* celula(int k) const { return m_cells[size_t(k - 1)]; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void carrega();
    void aplicaOpcao(bool avisa);

    QLineEdit* m_edit = nullptr;
    std::array<CelulaPer*, 24> m_cells{};
    QPointer<QCheckBox> m_cbPer;
    session::Session& m_session;
};

} // namespace draw::ui
