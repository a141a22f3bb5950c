/*
 * Answers questions about the draw options: which lines and columns are in play, whether any
 * pattern is ticked, and the captions of the ticked ones. It also reads N of "Bate com " and
 * unticks the pattern boxes.
 */
#include "draw/Opcoes.h"

namespace draw
{

int Opcoes::nDeBateCom(const QString& text)
{
    bool ok = false;
    // Blanks around the number are ignored, so " 7 " gives 7 and "24" gives 0. A negative number
    // is returned as it is, and bateComEmJogo then keeps the option out of play.
    const int n = text.trimmed().toInt(&ok, 10);
    if (!ok || n > 23) return 0;
    return n;
}

bool Opcoes::linhaEmJogo(int r) const
{
    if (!linha) return false;
    // Under Escolha::Nenhuma a ticked Linha plays no line. r is 1-based while linhas is 0-based.
    return escolhaLinha == Escolha::Qualquer || (escolhaLinha == Escolha::Selecionar && linhas[r - 1]);
}

bool Opcoes::colunaEmJogo(int c) const
{
    if (!coluna) return false;
    return escolhaColuna == Escolha::Qualquer || (escolhaColuna == Escolha::Selecionar && colunas[c]);
}

bool Opcoes::algumPadrao() const
{
    // Unlike desmarcaPadroes, this also counts "Bate com " and the custom pattern.
    return linha || coluna || te || janelao || cruz || xis || diagonal || aranha || janelinha || bin || u ||
           porta || ele || bateCom || duasLCD || cantos || personalizado;
}

void Opcoes::desmarcaPadroes()
{
    linha = coluna = te = janelao = cruz = xis = diagonal = aranha = janelinha = bin = u = porta = ele =
        cantos = duasLCD = false;
}

QStringList Opcoes::legendasMarcadas() const
{
    QStringList out;
    if (linha) {
        out << QStringLiteral("Linha");
        // Under Qualquer only the main caption is listed.
        if (escolhaLinha == Escolha::Selecionar)
            for (int r = 0; r < 5; ++r)
                if (linhas[r]) out << QStringLiteral("Linha %1").arg(r + 1);
    }
    if (coluna) {
        out << QStringLiteral("Coluna");
        static const char* const nomes[5] = {"Coluna B", "Coluna  I", "Coluna N", "Coluna G", "Coluna O"};
        if (escolhaColuna == Escolha::Selecionar)
            for (int c = 0; c < 5; ++c)
                if (colunas[c]) out << QString::fromUtf8(nomes[c]);
    }
    // This is screen order, not the catalogue's check order, and the "Bate com " caption keeps its
    // trailing blank.
    const std::pair<bool, const char*> rest[] = {{te, "Tê"},
                                                 {cruz, "Cruz"},
                                                 {xis, "Xis"},
                                                 {janelao, "Janelão"},
                                                 {janelinha, "Janelinha"},
                                                 {aranha, "Aranha"},
                                                 {diagonal, "Diagonal"},
                                                 {bin, "Bin"},
                                                 {porta, "Porta"},
                                                 {ele, "Ele"},
                                                 {u, "U"},
                                                 {cantos, "Cantos"},
                                                 {bateCom, "Bate com "},
                                                 {duasLCD, "2 Li/Co/Di"}};
    for (const auto& [on, caption] : rest)
        if (on) out << QString::fromUtf8(caption);
    // The custom pattern is listed by its stored name, blanks included.
    if (personalizado) out << padrao.nome;
    return out;
}

} // namespace draw
