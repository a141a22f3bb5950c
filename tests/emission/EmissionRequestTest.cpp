/*
 * Tests the emission request: each test calls the fixture's emitir with a model name and typed
 * start, quantity and board count, then checks the outcome, the messages kept by the fake dialogs,
 * the previews and prints kept by the fake previewer, and whether Cartelas.cds is left in the work
 * directory. Refusals must explain themselves and build no file. An accepted run previews, asks,
 * prints and removes the cards. Designer models keep the cards for their designer. Each Emissao
 * context keeps its own forms and hand-overs. Cancelling leaves nothing behind, and every
 * suggested start or quantity is accepted when typed back.
 */
#include "EmissionFixture.h"

#include "cards/BuiltinCards.h"
#include "emission/SheetModel.h"
#include "report/Report.h"
#include "store/WorkFile.h"

#include <QDir>
#include <QRegularExpression>

using emission::EmissionOutcome;

// Worked suggestions from the table: with 6 a sheet, starts must be one past a multiple of 6, so 8
// suggests 7. From card 1, 2147483647 cards of 12 a sheet cannot fit, and 99996 = 12 × 8333 is the
// largest multiple ending at or below 99999. From 99985 only 12 cards fit: they end at 99996, and
// 24 would end at 100008. From 8990, 20 cards run to 9009, and the message names only the missing
// span from 9000.
TEST_F(EmissionTest, RefusalsSayWhyAndBuildNothing)
{
    // One refusal case: the model, the three typed boxes, and the message text and caption
    // expected for it.
    const struct {
        const char* model;
        const char* start;
        const char* quantity;
        const char* boards;
        const char* text;
        const char* caption;
    } cases[] = {
        {"6 cartelas por folha", "8", "12", "",
         "A cartela inicial deve ser o inicio de multiplo de 6. Pode ser 7 por exemplo.",
         "Cartela inicial inválida"},
        {"12 cartelas por folha", "1", "30", "", "A quantidade deve multiplo de 12. Pode ser 36 por exemplo.",
         "Quantidade inválida"},
        {"4 cartelas grandes por folha", "0", "4", "",
         "A cartela inicial deve ser o inicio de multiplo de 4. Pode ser 1 por exemplo.",
         "Cartela inicial inválida"},
        {"Rifa - 5 cartelas por folha", " 6 ", "7", "",
         "A quantidade deve multiplo de 5. Pode ser 10 por exemplo.", "Quantidade inválida"},
        // The next multiple runs past the highest card: the largest one that fits is suggested.
        {"12 cartelas por folha", "1", "2147483647", "",
         "A quantidade deve multiplo de 12. Pode ser 99996 por exemplo.", "Quantidade inválida"},
        {"12 cartelas por folha", "99985", "20", "",
         "A quantidade deve multiplo de 12. Pode ser 12 por exemplo.", "Quantidade inválida"},
        // Without the complement file the cards above 8999 do not exist.
        {"6 cartelas por folha", "9001", "6", "",
         "As cartelas 9001 a 9006 não existem: falta o arquivo de cartelas complementares.",
         "Cartelas inexistentes"},
        {"1 cartela com 1 a 9 quadros", "8990", "20", "4",
         "As cartelas 9000 a 9009 não existem: falta o arquivo de cartelas complementares.",
         "Cartelas inexistentes"},
        {"1 cartela com 1 a 3 quadros", "", "5", "1", "Defina uma cartela inicial e uma quantidade a emitir ",
         "Nada a emitir"},
        {"1 cartela com 10 a 12 quadros", "4", "0", "12",
         "Defina uma cartela inicial e uma quantidade a emitir ", "Nada a emitir"},
        {"1 cartela com 1 a 3 quadros", "99990", "20", "1",
         "As cartelas vão de 1 a 99999. Não é possível emitir da cartela 99990 até a cartela 100009.",
         "Faixa de cartelas inválida"},
        {"1 cartela com 4 a 6 quadros em linha", "-5", "3", "4",
         "As cartelas vão de 1 a 99999. Não é possível emitir da cartela -5 até a cartela -3.",
         "Faixa de cartelas inválida"},
        {"12 cartelas por folha", "1", "-12", "",
         "As cartelas vão de 1 a 99999. Não é possível emitir da cartela 1 até a cartela -12.",
         "Faixa de cartelas inválida"},
        {"1 cartela com 1 a 3 quadros", "abc", "5", "1", "'abc' não é um valor inteiro válido.", "Erro"},
        {"1 cartela com 1 a 3 quadros", "1", "5", "dois", "'dois' não é um valor inteiro válido.", "Erro"},
    };
    for (const auto& c : cases) {
        // Messages pile up across requests, so each case starts empty and the size check below
        // counts only its own refusal.
        services.dialogs->clear();
        const auto r = emitir(QString::fromUtf8(c.model), QLatin1String(c.start), QLatin1String(c.quantity),
                              QLatin1String(c.boards));
        // The expected text is streamed so that a failure names its case.
        EXPECT_EQ(r.outcome, EmissionOutcome::Refused) << c.text;
        ASSERT_EQ(services.dialogs->messages.size(), 1u) << c.text;
        EXPECT_EQ(services.dialogs->messages[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(services.dialogs->messages[0].caption, QString::fromUtf8(c.caption));
        EXPECT_FALSE(services.dialogs->messages[0].question);
        // A refusal happens before the cards file is built, so no case may leave it behind.
        EXPECT_FALSE(dir.exists(QStringLiteral("Cartelas.cds"))) << c.text;
        // The model is stored before anything is checked.
        EXPECT_EQ(session.settings().text(QStringLiteral("NomeMod")), QString::fromUtf8(c.model));
    }
    // No refused case may reach the previewer at all.
    EXPECT_TRUE(preview.previewer->previews.empty());
    EXPECT_TRUE(preview.previewer->prints.empty());
}

// Cards 7 to 36 of the 6-a-sheet model make 5 sheets. The preview is asked for one page but
// reports 2, while the confirmed print covers all 5.
TEST_F(EmissionTest, PreviewsTwoSheetsAsksAndPrintsTheWholeRange)
{
    QString seenDuringQuestion;
    // Runs while the confirmation question is open, recording whether the cards file exists at
    // that moment.
    services.dialogs->onMessage = [&](const testing_support::Message&) {
        seenDuringQuestion =
            dir.exists(QStringLiteral("Cartelas.cds")) ? QStringLiteral("existe") : QString();
    };
    const auto r = emitir(QStringLiteral("6 cartelas por folha"), QStringLiteral("7"), QStringLiteral("30"));
    EXPECT_EQ(r.outcome, EmissionOutcome::Printed);
    EXPECT_EQ(r.form, QStringLiteral("TFormCar6"));
    ASSERT_EQ(preview.previewer->previews.size(), 1u);
    EXPECT_EQ(preview.previewer->previews[0].pageLimit, 1);
    EXPECT_EQ(preview.previewer->previews[0].pages, 2);
    // The preview offers no printing of its own: the confirmed run below is the only one.
    EXPECT_EQ(preview.previewer->previews[0].purpose, report::PreviewPurpose::BeforePrint);
    EXPECT_EQ(preview.previewer->previews[0].title, QStringLiteral("6 cartelas por folha"));
    EXPECT_EQ(preview.previewer->printerChoices, 1);
    ASSERT_EQ(services.dialogs->messages.size(), 1u);
    const auto& q = services.dialogs->messages[0];
    EXPECT_TRUE(q.question);
    EXPECT_EQ(q.text, QStringLiteral("Confirma a emissão das cartelas?"));
    EXPECT_EQ(q.caption, QStringLiteral("Emissão das cartelas"));
    // The cards file exists while the question is asked, and is gone afterwards along with its
    // journal.
    EXPECT_EQ(seenDuringQuestion, QStringLiteral("existe"));
    ASSERT_EQ(preview.previewer->prints.size(), 1u);
    EXPECT_EQ(preview.previewer->prints[0].pages, 5); // cards 7 to 36, six a sheet
    EXPECT_FALSE(dir.exists(QStringLiteral("Cartelas.cds")));
    EXPECT_FALSE(dir.exists(QStringLiteral("Cartelas.cds-journal")));
}

// Answering no still shows the preview once, prints nothing and removes the cards file.
TEST_F(EmissionTest, NoAtTheQuestionPrintsNothingAndStillRemovesTheCards)
{
    services.dialogs->defaultAnswer = false;
    const auto r = emitir(QStringLiteral("1 cartela com 1 a 3 quadros"), QStringLiteral("1"),
                          QStringLiteral("3"), QStringLiteral("2"));
    EXPECT_EQ(r.outcome, EmissionOutcome::NotPrinted);
    EXPECT_EQ(r.form, QStringLiteral("TFormCar2"));
    EXPECT_EQ(preview.previewer->previews.size(), 1u);
    EXPECT_TRUE(preview.previewer->prints.empty());
    EXPECT_FALSE(dir.exists(QStringLiteral("Cartelas.cds")));
}

// Typed boards 1 to 3 pick TFormCar, TFormCar2 or TFormCar3. The 7 and 0 cases show a count
// outside that span coming back as 3 in the result.
TEST_F(EmissionTest, BoardCountChoosesTheFormAndIsStored)
{
    const struct {
        const char* typed;
        const char* form;
        const char* after;
    } cases[] = {{"1", "TFormCar", "1"},
                 {"2", "TFormCar2", "2"},
                 {"3", "TFormCar3", "3"},
                 {"7", "TFormCar3", "3"},
                 {"0", "TFormCar3", "3"}};
    for (const auto& c : cases) {
        const auto r = emitir(QStringLiteral("1 cartela com 1 a 3 quadros"), QStringLiteral("5"),
                              QStringLiteral("1"), QLatin1String(c.typed));
        EXPECT_EQ(r.form, QLatin1String(c.form)) << c.typed;
        EXPECT_EQ(r.boards, QLatin1String(c.after)) << c.typed;
        // The setting NP keeps the number as typed, 7 or 0, not the corrected count in r.boards.
        EXPECT_EQ(session.settings().integer(QStringLiteral("NP")), QString::fromLatin1(c.typed).toInt());
    }
}

// An empty model name stops the request before any dialog, preview or file.
TEST_F(EmissionTest, WithoutAModelNothingIsShown)
{
    const auto r = emitir(QString(), QStringLiteral("1"), QStringLiteral("10"));
    EXPECT_EQ(r.outcome, EmissionOutcome::NoModel);
    EXPECT_TRUE(services.dialogs->messages.empty());
    EXPECT_TRUE(preview.previewer->previews.empty());
    EXPECT_FALSE(dir.exists(QStringLiteral("Cartelas.cds")));
}

// The trailing blank is part of the designer model's name. A typed 9 reaches the hand-over as 6,
// and the cards stay in an open table of 4 records, with the file kept on disk.
TEST_F(EmissionTest, DesignerModelsKeepTheCardsForTheirDesigner)
{
    QString handed;
    int handedBoards = 0;
    emissao.setDesignerHandOver([&](const emission::SheetModel& m, int n) {
        handed = m.name;
        handedBoards = n;
    });
    const auto r = emitir(QStringLiteral("1 cartela com 1 a 6 quadros "), QStringLiteral("1"),
                          QStringLiteral("4"), QStringLiteral("9"));
    EXPECT_EQ(r.outcome, EmissionOutcome::HandedOver);
    EXPECT_EQ(handed, QStringLiteral("1 cartela com 1 a 6 quadros "));
    EXPECT_EQ(handedBoards, 6);
    EXPECT_TRUE(dir.exists(QStringLiteral("Cartelas.cds")));
    ASSERT_TRUE(emissao.tableCart());
    EXPECT_EQ(emissao.tableCart()->count(), 4);
}

// Each owner of emissions (a main window's panel, a verb, a test) has its own context: the forms
// as its last emission prepared them, its cards dataset and its hand-overs are not shared.
TEST_F(EmissionTest, EachContextKeepsItsOwnFormsCardsAndHandOvers)
{
    // Premio1 should end up in LabelP1 of TFormCar3, but only in the context that emits.
    session.settings().setValue(QStringLiteral("Premio1"), QStringLiteral("Bicicleta"));
    // A second context over the same directory, cards and settings, so that any difference comes
    // from per-context state alone.
    emission::Emissao other(dir.path(), session.cards(), session.settings());
    int handedToOther = 0;
    other.setDesignerHandOver([&](const emission::SheetModel&, int) { ++handedToOther; });
    int handedHere = 0;
    emissao.setDesignerHandOver([&](const emission::SheetModel&, int) { ++handedHere; });

    ASSERT_EQ(emitir(QStringLiteral("1 cartela com 1 a 3 quadros"), QStringLiteral("1"), QStringLiteral("1"),
                     QStringLiteral("3"))
                  .outcome,
              EmissionOutcome::Printed);
    // Reads the first prize label of TFormCar3 as the given context's own form holds it.
    const auto caption = [](emission::Emissao& e) {
        return e.useForm(QStringLiteral("TFormCar3")).report().element(QStringLiteral("LabelP1"))->text;
    };
    EXPECT_EQ(caption(emissao), QStringLiteral("Bicicleta"));
    EXPECT_EQ(caption(other), QString());

    // The 1-to-9 model hands over. Only this context's hand-over runs, and only it holds a cards
    // table.
    EXPECT_EQ(emitir(QStringLiteral("1 cartela com 1 a 9 quadros"), QStringLiteral("1"), QStringLiteral("2"))
                  .outcome,
              EmissionOutcome::HandedOver);
    EXPECT_EQ(handedHere, 1);
    EXPECT_EQ(handedToOther, 0);
    EXPECT_TRUE(emissao.tableCart());
    EXPECT_FALSE(other.tableCart());
}

// The catalogue has 15 models, and names match exactly, including trailing blanks.
TEST(SheetModels, CatalogueNamesAndSheetWarning)
{
    EXPECT_EQ(emission::sheetModels().size(), 15u);
    ASSERT_TRUE(emission::findModel(QStringLiteral("1 cartela com 1 a 6 quadros ")));
    EXPECT_FALSE(emission::findModel(QStringLiteral("1 cartela com 1 a 6 quadros")));
    const struct {
        const char* model;
        const char* quantity;
        bool warns;
    } cases[] = {{"6 cartelas por folha", "700", true},
                 {"6 cartelas por folha", "600", false},
                 {"1 cartela com 1 a 3 quadros", "101", true},
                 {"1 cartela com 1 a 3 quadros", " 100 ", false},
                 {"12 cartelas por folha", "1212", true},
                 {"Bingo Empresarial", "202", true},
                 {"1 cartela com 1 a 2 quadros em 1/3 de folha", "300", false},
                 {"6 cartelas por folha", "x", false}};
    for (const auto& c : cases)
        EXPECT_EQ(emission::tooManySheets(QString::fromUtf8(c.model), QLatin1String(c.quantity)), c.warns)
            << c.model << " " << c.quantity;
}

TEST_F(EmissionTest, CancellingTheRunPrintsNothingMoreAndLeavesNoFile)
{
    // Through the printer: the progress counts the sheets and "Cancelar" stops the run.
    services.dialogs->cancelAtUpdate = 3; // (0 of 0), (0 of 5), (1 of 5)
    auto r = emitir(QStringLiteral("6 cartelas por folha"), QStringLiteral("1"), QStringLiteral("30"));
    EXPECT_EQ(r.outcome, EmissionOutcome::NotPrinted);
    EXPECT_TRUE(preview.previewer->prints.empty());
    ASSERT_EQ(services.dialogs->progresses.size(), 1u);
    EXPECT_EQ(services.dialogs->progresses[0].caption, QStringLiteral("6 cartelas por folha"));
    EXPECT_EQ(services.dialogs->progresses[0].updates.back(), std::make_pair(1, 5));
    EXPECT_FALSE(dir.exists(QStringLiteral("Cartelas.cds")));

    // Into a PDF file (the command-line tool's way): no half file.
    report::PdfPreviewer* pdf = new report::PdfPreviewer(dir.file(QStringLiteral("folhas.pdf")));
    report::installPreviewer(pdf);
    // Routes the PDF renderer's progress through the fake dialogs, so cancelAtUpdate applies to it
    // as well.
    pdf->setProgress([](const QString& caption, const QString& text) -> report::Renderer::Progress {
        std::shared_ptr<app::Progress> window = app::dialogs().progress(caption, text);
        return [window](int done, int total) { return window->update(done, total); };
    });
    services.dialogs->progresses.clear();
    r = emitir(QStringLiteral("6 cartelas por folha"), QStringLiteral("1"), QStringLiteral("30"));
    EXPECT_EQ(r.outcome, EmissionOutcome::NotPrinted);
    EXPECT_TRUE(pdf->lastError().isEmpty());
    // A cancelled PDF run must leave no file starting with folhas, not even a partial one.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("folhas*")}, QDir::Files).size(), 0);
    // With 0 the same run is not cancelled and completes, writing folhas.pdf.
    services.dialogs->cancelAtUpdate = 0;
    r = emitir(QStringLiteral("6 cartelas por folha"), QStringLiteral("1"), QStringLiteral("30"));
    EXPECT_EQ(r.outcome, EmissionOutcome::Printed);
    EXPECT_TRUE(dir.exists(QStringLiteral("folhas.pdf")));
}

// Whatever was typed, a start or a quantity the request suggests is one it then takes.
TEST_F(EmissionTest, EverySuggestionIsAcceptedWhenTypedBack)
{
    // Every card exists (as with the complement file), so that only the boxes decide.
    for (int n = cards::BuiltinCardCount + 1; n <= cards::MaxCardNumber; ++n)
        session.cards().setRecord(n, session.cards().record(n % cards::BuiltinCardCount + 1));
    services.dialogs->defaultAnswer = false; // previewed, then not printed
    struct Case {
        int start;
        qint64 quantity;
    };
    // Runs that reach the highest card (each builds a dataset of up to 99 999 cards) matter
    // only where the quantity is a multiple of the sheet; the other models suggest nothing.
    const std::vector<Case> small{{1, 30},     {5, 20},    {13, 7},    {0, 4},      {-5, 3},   {1, -7},
                                  {99985, 20}, {99997, 5}, {99990, 3}, {100010, 4}, {99999, 1}};
    std::vector<Case> all = small;
    all.insert(all.end(), {{1, 99998}, {1, 2147483647}, {89999, 10001}});
    for (const emission::SheetModel& model : emission::sheetModels()) {
        // Models without a sheet multiple suggest nothing, so the huge runs would only cost time
        // there.
        for (const Case& c : model.multiple > 0 ? all : small) {
            QString start = QString::number(c.start);
            QString quantity = QString::number(c.quantity);
            SCOPED_TRACE(QStringLiteral("%1: %2 + %3").arg(model.name, start, quantity).toStdString());
            QString refusedFor;
            // At most three requests: as typed, then after each of up to two suggestions. A
            // corrected start may still need its quantity corrected.
            for (int typed = 0; typed < 3; ++typed) {
                services.dialogs->clear();
                const auto r = emitir(model.name, start, quantity, QStringLiteral("4"));
                // Closes the cards table a hand-over keeps open, so the next request can build a
                // fresh one.
                emissao.closeTableCart(true); // a designer or the company panel would take them
                // A quantity that has just been suggested must not be refused for any reason.
                ASSERT_FALSE(refusedFor == QLatin1String("Quantidade inválida") &&
                             r.outcome == EmissionOutcome::Refused)
                    << "the suggested quantity " << quantity.toStdString()
                    << " was refused: " << services.dialogs->texts().join(' ').toStdString();
                if (r.outcome != EmissionOutcome::Refused) break;
                ASSERT_EQ(services.dialogs->messages.size(), 1u);
                const auto& m = services.dialogs->messages[0];
                // A suggested start is never refused as a start again.
                ASSERT_FALSE(refusedFor == QLatin1String("Cartela inicial inválida") &&
                             m.caption == refusedFor)
                    << m.text.toStdString();
                // Captures the suggested number, sign included.
                static const QRegularExpression suggestion(QStringLiteral("Pode ser (-?\\d+) por exemplo"));
                const auto found = suggestion.match(m.text);
                if (!found.hasMatch()) break; // refused for another reason: nothing was suggested
                // Only models with a sheet multiple may make a suggestion.
                EXPECT_GT(model.multiple, 0);
                refusedFor = m.caption;
                (m.caption == QLatin1String("Cartela inicial inválida") ? start : quantity) =
                    found.captured(1);
            }
        }
    }
}
