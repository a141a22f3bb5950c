/*
 * Builds the help texts as plain strings; programHelp embeds folderHelp between its own pieces, so
 * the folder section reads the same wherever it is shown.
 */
#include "app/ProgramHelp.h"

namespace app
{

QString folderHelp()
{
    // The first line is a section title at column 0 and the rest one paragraph of wrapped lines;
    // the text ends in a newline, so whatever is joined after it starts on a line of its own.
    return QStringLiteral(
        "Pasta do programa:\n"
        "Todos os arquivos de trabalho (premios.cds, Validadas.cds, Pedras.cds, os registros dos\n"
        "sorteios, ...) ficam na pasta do programa. Com --pasta PASTA, é essa pasta. Sem ela, o programa\n"
        "instalado usa a pasta de dados do usuário (~/.local/share/tombolaria, ou\n"
        "$XDG_DATA_HOME/tombolaria), criada na primeira abertura, que diz uma vez onde ela fica; o\n"
        "programa rodado da pasta em que foi compilado usa a pasta atual. Os arquivos opcionais (sons\n"
        "spNN.wav, figuras imNN.jpg, o arquivo complementar de cartelas compl91nb.cds e as figuras\n"
        "nomeadas na configuração) também são procurados ali.\n");
}

QString programHelp()
{
    // Three pieces are joined in order: name, synopsis and options, then the folder section, then
    // exit codes and see-also. The first piece ends with an empty line, and the third starts with
    // "\n" right after folderHelp's closing newline, so exactly one blank line separates every
    // section. The option lines keep two blanks before the option and two or more after it, so
    // they read back as items.
    return QStringLiteral("tombolaria - organiza eventos de bingo de 75 pedras\n"
                          "\n"
                          "Uso: tombolaria [--pasta PASTA]\n"
                          "\n"
                          "Mantém um jogo numerado de até 99 999 cartelas, imprime as cartelas em folhas,\n"
                          "registra as cartelas vendidas (validação), conduz o sorteio e encontra os\n"
                          "ganhadores a cada pedra, e faz o giro da sorte, a exportação para a gráfica e o\n"
                          "bingo empresarial. Só um programa roda em cada pasta: uma segunda abertura na\n"
                          "mesma pasta termina de imediato, sem mensagem.\n"
                          "\n"
                          "Opções:\n"
                          "  --pasta PASTA  usa PASTA (que precisa existir) como pasta do programa\n"
                          "  --ajuda  mostra este texto e termina\n"
                          "\n") +
           folderHelp() +
           QStringLiteral(
               "\n"
               "Códigos de saída:\n"
               "  0  o programa foi encerrado pelo operador, ou já estava aberto na pasta\n"
               "  1  a pasta do programa não pôde ser criada ou preparada (a mensagem diz por quê)\n"
               "  2  linha de comando errada\n"
               "\n"
               "Veja também:\n"
               "  tombolaria-cli(1)  as mesmas operações sem janelas\n");
}

} // namespace app
