/*
 * Opens the closing windows (the money form, the print-run log and the event closing) on a program
 * folder prepared by Startup. It checks that each fits the smallest screen, and saves a picture of
 * it when asked. One test types amounts into the money form and reads back what Contas stored; the
 * other writes two log rows with Emissoes and checks how the log grid and the closing memo show
 * them.
 */
#include "app/SettingsRecord.h"
#include "app/Startup.h"
#include "fechamento/Contas.h"
#include "fechamento/Emissoes.h"
#include "fechamento/ui/TFormContas.h"
#include "fechamento/ui/TFormEmissoes.h"
#include "fechamento/ui/TFormFechamentoEvento.h"
#include "session/Session.h"
#include "support/ScriptedServices.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

using testing_support::TempFolder;

namespace
{

struct Janelas : ::testing::Test {
    TempFolder dir;
    testing_support::ServiceScope services;
    session::Session session{dir.path()};
    void SetUp() override
    {
        // Each test starts from a folder Startup has prepared; TearDown closes the settings it
        // opened.
        ASSERT_TRUE(app::Startup(dir.path(), session.cards(), session.settings()).run().ok);
    }
    void TearDown() override { session.settings().close(); }

    // Every window fits the smallest screen the program runs on; with TOMBOLARIA_RETRATOS set,
    // its picture is left there for a look.
    void olha(QWidget& w, const char* nome)
    {
        w.show();
        QApplication::processEvents();
        EXPECT_LE(w.width(), 1316);
        EXPECT_LE(w.height(), 661);
        const QByteArray pasta = qgetenv("TOMBOLARIA_RETRATOS");
        // With the variable unset or empty, no picture is saved.
        if (!pasta.isEmpty())
            w.grab().save(QString::fromLocal8Bit(pasta) + QLatin1Char('/') + QLatin1String(nome));
    }
};

} // namespace

TEST_F(Janelas, TheMoneyWindowRefusesAWrongAmountAndWritesTheGoodOnes)
{
    fechamento::ui::TFormContas w(dir.path(), session.settings());
    olha(w, "contas.png");
    w.findChild<QLineEdit*>(QStringLiteral("EditPreco"))->setText(QStringLiteral("5,00"));
    w.findChild<QLineEdit*>(QStringLiteral("EditValor2"))->setText(QStringLiteral("dez reais"));
    // One unreadable amount refuses the whole save, the good price included.
    EXPECT_FALSE(w.ButtonGravaClick());
    ASSERT_EQ(services.dialogs->messages.size(), 1u);
    EXPECT_EQ(services.dialogs->messages[0].caption, QStringLiteral("Valor inválido"));
    fechamento::Contas c;
    QString error;
    ASSERT_TRUE(fechamento::Contas::le(dir.path(), &c, &error));
    // Contas reads with no price as zero, which shows the refused save wrote nothing.
    EXPECT_FALSE(c.preco); // nothing written

    w.findChild<QLineEdit*>(QStringLiteral("EditValor2"))->setText(QStringLiteral("1.500,00"));
    w.findChild<QPushButton*>(QStringLiteral("ButtonGrava"))->click();
    ASSERT_TRUE(fechamento::Contas::le(dir.path(), &c, &error));
    // Amounts are kept in centavos: "5,00" is 500 and "1.500,00" is 150000.
    EXPECT_EQ(c.preco, 500);
    EXPECT_EQ(c.premio[2], 150000);
    // A prize box left alone stays zero.
    EXPECT_FALSE(c.premio[1]);
}

TEST_F(Janelas, TheLogAndTheClosingShowWhatTheFilesHold)
{
    // A complete run of 1-120 and a cancelled run of 121-240.
    fechamento::Emissoes::anota(dir.path(),
                                {QDateTime(QDate(2026, 12, 1), QTime(19, 30)),
                                 QStringLiteral("12 cartelas por folha"), 1, 120, 10,
                                 QStringLiteral("/tmp/folhas.pdf"), true},
                                nullptr);
    fechamento::Emissoes::anota(dir.path(),
                                {QDateTime(QDate(2026, 12, 1), QTime(19, 40)),
                                 QStringLiteral("12 cartelas por folha"), 121, 240, 3,
                                 QStringLiteral("Impressora do salão"), false},
                                nullptr);
    fechamento::ui::TFormEmissoes log(dir.path());
    olha(log, "emissoes.png");
    auto* grid = log.findChild<QTableWidget*>(QStringLiteral("GridEmissoes"));
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("01/12/2026 19:30"));
    EXPECT_EQ(grid->item(1, 2)->text(), QStringLiteral("121 a 240"));
    // The second run was not completed, so its outcome shows as cancelled.
    EXPECT_EQ(grid->item(1, 5)->text(), QStringLiteral("Cancelada"));

    fechamento::ui::TFormFechamentoEvento f(dir.path());
    olha(f, "fechamento.png");
    const QString memo = f.findChild<QPlainTextEdit*>(QStringLiteral("MemoFechamento"))->toPlainText();
    // Only the complete run counts as printed: 120 cards and no reprints.
    EXPECT_TRUE(memo.contains(QStringLiteral("Cartelas impressas: 120 (reimpressões: 0)")))
        << memo.toStdString();
    EXPECT_TRUE(memo.contains(QStringLiteral("O preço da cartela não foi informado")));
    f.findChild<QPushButton*>(QStringLiteral("ButtonCsv"))->click();
    // The CSV files go into the folder the window was opened on, and a message names that folder.
    EXPECT_TRUE(dir.exists(QStringLiteral("Fechamento-papel.csv")));
    ASSERT_FALSE(services.dialogs->messages.empty());
    EXPECT_TRUE(
        services.dialogs->messages.back().text.startsWith(QStringLiteral("Arquivos gravados na pasta")));
}
