// What the organiser reads on the tiles' windows is spelled right: every label, button, tick
// box and frame title of every tile content, against the misspellings that once slipped in.
#include "app/ui/TileRegistry.h"
#include "session/Session.h"
#include "shell/TileContents.h"
#include "support/FakeTileHost.h"
#include "support/ScriptedServices.h"
#include "support/TempFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

QStringList captionsOf(const QWidget& w)
{
    QStringList texts;
    for (const QLabel* l : w.findChildren<QLabel*>())
        texts << l->text();
    for (const QAbstractButton* b : w.findChildren<QAbstractButton*>())
        texts << b->text();
    for (const QGroupBox* g : w.findChildren<QGroupBox*>())
        texts << g->title();
    return texts;
}

} // namespace

TEST(Captions, NoTileShowsAKnownMisspelling)
{
    testing_support::TempFolder dir;
    testing_support::ServiceScope services;
    session::Session session(dir.path());
    session.settings().open(dir.path());
    session.cards().fill(dir.path());
    const std::vector<app::Tile> tiles{app::Tile::Emissao, app::Tile::Valida,   app::Tile::Sortear,
                                       app::Tile::Girar,   app::Tile::Exportar, app::Tile::Informar};
    shell::installTileContents(session);
    // The factories are the process's: none may outlive this test's session.
    const auto forget = qScopeGuard([&] {
        for (app::Tile t : tiles)
            app::registerTileContent(t, nullptr);
    });
    testing_support::FakeTileHost host;

    // Each misspelling, as a pattern, with the word it should have been.
    const struct {
        const char* wrong;
        const char* right;
    } misspellings[] = {
        {"relatóiro", "relatório"},
        {"\\b[Ee]xcell\\b", "Excel"},
        {"Cantos\\(s\\)", "Cantos"},
    };

    QStringList seen;
    int made = 0;
    for (app::Tile t : tiles) {
        QWidget parent;
        std::unique_ptr<QWidget> content(app::createTileContent(t, host, &parent));
        if (!content) continue;
        ++made;
        content->setParent(nullptr);
        seen << captionsOf(*content);
    }
    EXPECT_GE(made, 5);
    // The words the misspellings stood for are there, spelled right.
    EXPECT_TRUE(seen.contains(QStringLiteral("Gerar relatório")));
    EXPECT_TRUE(seen.contains(QStringLiteral("Importar validações de planilha Excel")));
    EXPECT_TRUE(seen.contains(
        QStringLiteral("Este procedimento gera o arquivo CARTGRAF.CSV para abrir no Excel/Corel/Word")));
    for (const auto& m : misspellings) {
        const QRegularExpression wrong(QString::fromUtf8(m.wrong));
        for (const QString& text : seen)
            EXPECT_FALSE(wrong.match(text).hasMatch()) << text.toStdString() << " (" << m.right << ")";
    }
    session.settings().close();
}
