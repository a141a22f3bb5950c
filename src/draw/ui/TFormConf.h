#pragma once

#include "session/Session.h"

#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <array>
#include <functional>

namespace draw::ui
{

class CardView;

// "Confere cartela": the operator types (or scans) a card number and ENTER; the window tells
// whether the card is validated and shows it with the balls drawn marked. It changes nothing.
class TFormConf : public QWidget
{
    Q_OBJECT
public:
    explicit TFormConf(session::Session& session, QWidget* parent = nullptr);

    // Where the drawn balls come from: drawn[b] for b in 1..75 and the last ball drawn.
    struct Sorteio {
        std::array<bool, 76> drawn{};
        int ultima = 0;
    };
    void setFonteSorteio(std::function<Sorteio()> fonte) { m_fonte = std::move(fonte); }

    // "Confere cartela" of the draw screen: empties the window, shows it in front, focus in the box.
    void abre();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void confere();

    QLineEdit* m_edit = nullptr;
    QLabel* m_val = nullptr;
    CardView* m_card = nullptr;
    session::Session& m_session;
    std::function<Sorteio()> m_fonte;
};

} // namespace draw::ui
