#pragma once

#include <QFrame>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace draw::ui
{

// The start panel of the draw screen ("PanelInicio"): "Sorteio manual", "Sorteio eletrônico",
// "Sai", the rounds ("Habilita sorteio por rodadas" with its help, the cards per sheet and the
// prizes of the round) and, after a draw, its verification code.
class PainelInicio : public QFrame
{
    Q_OBJECT
public:
    explicit PainelInicio(QWidget* parent);

    bool rodadas() const;
    QString cartelasPorFolha() const; // EditCAF
    QString premios() const;          // EditPAS
    // The verification code of the draw that ended ("" hides it).
    void mostraCodigo(const QString& codigo);
    // Letters in proportion to the screen (f: the screen's scale, 1 as designed).
    void escala(double f, const QFont& base);

signals:
    void manual();
    void eletronico();
    void sair();

private:
    QPushButton* m_btManual = nullptr;
    QPushButton* m_btEletronico = nullptr;
    QPushButton* m_btSair = nullptr;
    QLabel* m_titulo = nullptr;
    QCheckBox* m_cbHabilita = nullptr;
    QPlainTextEdit* m_memo8 = nullptr;
    QFrame* m_panelDist = nullptr;
    QLabel* m_lblDist = nullptr;
    QLineEdit* m_editCAF = nullptr;
    QLineEdit* m_editPAS = nullptr;
    QLabel* m_lblCodigo = nullptr;
};

} // namespace draw::ui
