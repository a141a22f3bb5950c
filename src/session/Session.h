#pragma once

#include "app/SettingsRecord.h"
#include "cards/CardTable.h"
#include "draw/Sorteio.h"
#include "draw/TiposPer.h"
#include "validation/TableVali.h"

#include <QString>
#include <memory>

namespace session
{

// The program's state for one run on one program folder: the folder, the settings record, the
// card table, the validated set, the custom pattern and the draw. Each main (the program, the
// command-line tool, the tools and benchmarks) makes one and hands its parts down; each test
// makes its own, so no state outlives the test that made it.
class Session
{
public:
    // folder: the program folder (made absolute); the current folder when empty.
    explicit Session(const QString& folder = QString());
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const QString& folder() const { return m_folder; }
    // A file of the program folder by its bare name, letter case ignored (app::findInFolder).
    QString file(const QString& name) const;

    app::SettingsRecord& settings();
    cards::CardTable& cards();
    // The validated set of the folder, opened on first use; nullptr when it cannot be opened.
    validation::TableVali* validated();
    // Closes the validated set (the next validated() opens it again).
    void closeValidated();
    draw::TiposPer& customPattern();
    draw::Sorteio& draw();

private:
    QString m_folder;
    app::SettingsRecord m_settings;
    cards::CardTable m_cards;
    std::unique_ptr<validation::TableVali> m_validated;
    draw::TiposPer m_customPattern;
    draw::Sorteio m_draw;
};

} // namespace session
