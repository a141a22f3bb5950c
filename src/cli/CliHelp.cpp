/*
 * Builds the help text of the command-line tool by joining a fixed introduction, one line per verb
 * usage, the options, the shared folder text and fixed sections on exit statuses and examples.
 */
#include "cli/CliHelp.h"

#include "app/ProgramHelp.h"
#include "cli/Verbs.h"

namespace cli
{

QString helpText()
{
    // The introduction's promise of the same preparation as program start matches the verbs
    // calling prepareFolder before they read cards or work files.
    QString text = QStringLiteral(
        "tombolaria-cli - as operações do Tombolaria sem janelas\n"
        "\n"
        "Uso: tombolaria-cli [--pasta PASTA] VERBO [argumentos]\n"
        "\n"
        "Roda as operações do programa sobre os mesmos arquivos de trabalho, com o mesmo código. Os\n"
        "resultados vão para a saída padrão, um item por linha; as mensagens do programa vão para a\n"
        "saída de erro. Todo verbo que lê cartelas ou arquivos de trabalho faz antes a mesma preparação\n"
        "da abertura do programa (e, como ela, esvazia os arquivos de cada sorteio). Nenhum verbo roda\n"
        "numa pasta em que o programa está aberto.\n"
        "\n"
        "Verbos:\n");
    // Each usage returned by verbUsages() gets a two-space indent and its own line. The "ajuda"
    // line is appended by hand after them.
    for (const QString& usage : verbUsages())
        text += QStringLiteral("  ") + usage + QLatin1Char('\n');
    text += QStringLiteral("  ajuda  mostra este texto\n"
                           "\n"
                           "Opções:\n"
                           "  --pasta PASTA  a pasta do programa (vem antes do verbo)\n"
                           "\n");
    // The folder section is shared text from app::folderHelp, placed between the options and the
    // exit statuses.
    text += app::folderHelp();
    // Keep these exit statuses in step with the verbs' returns: 2 for a bad command line checked
    // before any file is touched, and 1 for an operation refused or a file not written.
    text += QStringLiteral(
        "\n"
        "Códigos de saída:\n"
        "  0  a operação foi feita\n"
        "  1  a operação não foi feita, ou um arquivo não pôde ser gravado (a mensagem diz o arquivo e o "
        "motivo)\n"
        "  2  linha de comando errada: verbo desconhecido, argumento que falta ou inválido\n"
        "\n"
        "Exemplos:\n"
        "  tombolaria-cli --pasta /media/bingo prepara  prepara os arquivos de trabalho da pasta "
        "/media/bingo\n"
        "  tombolaria-cli valida 30-47  valida as cartelas de 30 a 47\n"
        "  tombolaria-cli lote 7 120 121 122  abre o lote 7 e valida as cartelas 120, 121 e 122\n"
        "  tombolaria-cli importa vendas.xlsx  valida as cartelas marcadas numa planilha\n"
        "  tombolaria-cli emite --modelo \"12 cartelas por folha\" --inicial 13 --quantidade 24 --pdf "
        "folhas.pdf\n"
        "      as folhas de 24 cartelas a partir da 13, num arquivo PDF\n"
        "  tombolaria-cli sorteio --pedras 3,25,53,75 --padroes linha,cantos\n"
        "      um sorteio manual sobre as cartelas validadas: o memorando e os ganhadores\n"
        "  tombolaria-cli sorteio --eletronico 40  um sorteio eletrônico de 40 pedras\n"
        "  tombolaria-cli verifica-sorteio Registro-20261213-083000.txt  confere o registro de um sorteio\n"
        "  tombolaria-cli contas preco 10,00  o preço de cada cartela vendida\n"
        "  tombolaria-cli contas premio 1 500,00  o valor do 1º prêmio\n"
        "  tombolaria-cli fechamento --pdf fechamento.pdf --csv contas\n"
        "      o fechamento do evento (cartelas impressas e vendidas, vendedores, prêmios, saldo) em PDF\n"
        "      e um CSV por tabela na pasta contas\n"
        "\n"
        "Veja também:\n"
        "  tombolaria(1)  o programa com janelas\n");
    return text;
}

} // namespace cli
