#pragma once

#include "app/ProgramFolder.h"
#include "app/SettingsRecord.h"
#include "app/Startup.h"
#include "cards/CardTable.h"
#include "empresarial/EventoEmpresarial.h"
#include "empresarial/TFormEmpE.h"
#include "session/Session.h"
#include "store/WorkFile.h"
#include "support/ScriptedPreviewer.h"
#include "support/ScriptedServices.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

// A prepared program folder (event data and 75 empty companies), the card table, the event
// open, and scripted services and previewer.
class EmpresarialTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app::Startup(dir.path(), session.cards(), session.settings()).run().ok);
        session.cards().fill(dir.path());
        ASSERT_TRUE(evento.open(dir.path()).ok);
    }
    void TearDown() override
    {
        evento.close();
        session.settings().close();
    }

    // The cards dataset of the emission request for first..last, as "Emite" leaves it.
    std::unique_ptr<store::WorkFile> cartelas(int first, int last)
    {
        EXPECT_TRUE(cards::buildCardsDataset(session.cards(), dir.path(), first, last));
        return store::WorkFile::open(dir.file(QStringLiteral("Cartelas.cds")));
    }
    // The first card whose number in position 1 is the given two digits.
    int cardStartingWith(const char* twoDigits)
    {
        for (int n = 1; n <= 8999; ++n)
            if (session.cards().number(n, 1) == QByteArray(twoDigits)) return n;
        return 0;
    }

    testing_support::TempFolder dir;
    session::Session session{dir.path()};
    testing_support::ServiceScope services;
    testing_support::PreviewScope preview;
    empresarial::EventoEmpresarial evento;
};
