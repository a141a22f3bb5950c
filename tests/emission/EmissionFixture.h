/*
 * Gives each emission test a temporary program folder with opened settings and a filled card
 * table, scripted dialogs that answer yes by default, a scripted previewer and an Emissao of its
 * own on that folder. emitir fills an EmissionInput and runs it through ButtonOKClick, as the
 * Emite button would.
 */
#pragma once

#include "app/ProgramFolder.h"
#include "app/SettingsRecord.h"
#include "cards/CardTable.h"
#include "emission/Emissao.h"
#include "emission/EmissionRequest.h"
#include "emission/SheetForm.h"
#include "emission/SheetModel.h"
#include "session/Session.h"
#include "support/Relay.h"
#include "support/ScriptedPreviewer.h"
#include "support/ScriptedServices.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

// A program folder with the card table filled, scripted services and previewer, and an
// emission context of its own (no report form or cards dataset left from another test).
class EmissionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        session.settings().open(dir.path());
        session.cards().fill(dir.path());
        services.dialogs->defaultAnswer = true;
    }
    // Settings are closed here; the folder and the other members are released by their
    // destructors.
    void TearDown() override { session.settings().close(); }

    emission::EmissionResult emitir(const QString& model, const QString& start, const QString& quantity,
                                    const QString& boards = QString(), bool footer = false)
    {
        emission::EmissionInput in;
        in.modelName = model;
        in.start = start;
        in.quantity = quantity;
        in.boards = boards;
        in.footer = footer;
        // "Nenhum" is the stored value for no picture.
        in.backgroundPicture = QStringLiteral("Nenhum");
        return testing_support::shown(
            emission::ButtonOKClick(emissao, in, testing_support::askDialogs(&emission::defaultAnswer)));
    }

    // Declared first so it is built before session and emissao, which take its path.
    testing_support::TempFolder dir;
    session::Session session{dir.path()};
    testing_support::ServiceScope services;
    testing_support::PreviewScope preview;
    emission::Emissao emissao{dir.path(), session.cards(), session.settings()};
};
