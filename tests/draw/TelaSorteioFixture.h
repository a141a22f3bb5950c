#pragma once

// The draw screen as the operator finds it: a program folder with validated cards (and, when
// given, the event's title), its session and draw, and the screen opened on its start panel with
// the competing cards confirmed. The draw screen's tests and the hall's tests start from here.
#include "cards/CardTable.h"
#include "draw/Sorteio.h"
#include "draw/UiDriver.h"
#include "draw/ui/PainelPedras.h"
#include "draw/ui/PanelSorteio.h"
#include "session/Session.h"
#include "store/Schemas.h"
#include "store/WorkFile.h"
#include "support/ScriptedServices.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

namespace drawtest
{

struct TelaDeSorteio {
    testing_support::TempFolder dir;
    testing_support::ServiceScope s;
    session::Session session{dir.path()};
    draw::Sorteio& eng = session.draw();
    std::unique_ptr<draw::ui::PanelSorteio> panel;

    explicit TelaDeSorteio(std::initializer_list<int> validadas, const QString& titulo = {})
    {
        session.cards().clear();
        session.cards().loadBuiltin();
        auto f = store::WorkFile::create(dir.file(store::schemas::Validadas), store::schemas::validadas());
        for (int n : validadas)
            f->insertNamed({{"Numero", n}});
        f.reset();
        if (!titulo.isEmpty()) {
            auto d = store::WorkFile::create(dir.file(store::schemas::Dados), store::schemas::dados());
            d->insertNamed({{"Titulo", titulo}});
        }
        panel = std::make_unique<draw::ui::PanelSorteio>(session);
        panel->resize(1316, 661);
        s.dialogs->answers.push_back(true); // "Cartelas concorrendo ao sorteio = N. Confere?"
        EXPECT_TRUE(panel->abre());
        s.dialogs->clear();
    }
    ~TelaDeSorteio() { panel.reset(); }

    template <class T = QWidget> T* w(const char* name) const
    {
        T* x = panel->findChild<T*>(QLatin1String(name));
        EXPECT_TRUE(x) << name;
        return x;
    }
    void clica(const char* name) const { testing_support::clica(w(name)); }
    void pedra(int b) const { testing_support::clica(panel->board()->pedra(b)); }
};

// An empty file of that name in the folder (a ball's sound, the end-of-game sound, ...).
inline void toca(const QString& folder, const QString& name)
{
    QFile f(folder + "/" + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

} // namespace drawtest
