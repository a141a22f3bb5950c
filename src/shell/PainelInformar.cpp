/*
 * Builds the information tile: a frameless QTextBrowser that fills the widget without margins. It
 * shows the fixed rich text of text() in a font one and a half points larger than the browser's
 * own.
 */
#include "shell/PainelInformar.h"

#include <QTextBrowser>
#include <QVBoxLayout>

namespace shell
{

QString PainelInformar::text()
{
    // The Portuguese text covers four points. WAV files sp01.wav to sp75.wav in the program folder
    // announce each drawn ball, with sompedra.wav as the fallback. Pictures im01.jpg to im75.jpg
    // show the drawn ball. Cards above 8690 need the complement file compl91nb.cds or
    // compl51nb.cds. Company bingo prints a sponsor's name or logo in each square.
    return QStringLiteral(
        "<h3>Sons das pedras</h3>"
        "<p>Cada pedra sorteada pode ser anunciada com um som. Basta colocar na pasta do programa "
        "arquivos WAV com os nomes <b>sp01.wav</b> a <b>sp75.wav</b>: o arquivo <b>sp07.wav</b> toca "
        "quando sai a pedra 7, e assim por diante. Quando uma pedra não tem o seu próprio arquivo, o "
        "programa toca <b>sompedra.wav</b>, se ele existir. Sem nenhum desses arquivos o sorteio corre em "
        "silêncio. Os sons podem ser gravados ou trocados pelo organizador a qualquer momento.</p>"
        "<h3>Imagens das pedras</h3>"
        "<p>Da mesma forma, as imagens <b>im01.jpg</b> a <b>im75.jpg</b>, colocadas na pasta do "
        "programa, aparecem na tela do sorteio quando a pedra correspondente é sorteada (<b>im07.jpg</b> "
        "para a pedra 7). São opcionais: a pedra que não tem imagem é mostrada só no painel de "
        "pedras.</p>"
        "<h3>Cartelas acima de 8690</h3>"
        "<p>Para emitir, validar e sortear cartelas com número acima de 8690 é preciso ter, na pasta do "
        "programa, o arquivo de cartelas complementares <b>compl91nb.cds</b> (ou <b>compl51nb.cds</b>). "
        "O arquivo é distribuído à parte e é lido a cada abertura do programa.</p>"
        "<h3>O que é o bingo empresarial</h3>"
        "<p>No bingo empresarial cada uma das 75 pedras é patrocinada por uma empresa. O nome da "
        "empresa, em até três linhas curtas, ou o seu logotipo, é impresso junto com o número em cada "
        "casa da cartela, e a folha traz também os dados do evento: título, promotor, local, data, hora "
        "e valor. Cada pedra cantada divulga o seu patrocinador, e a venda das cotas de patrocínio ajuda "
        "a pagar os prêmios e a festa.</p>");
}

PainelInformar::PainelInformar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PainelInformar"));
    auto* view = new QTextBrowser(this);
    view->setObjectName(QStringLiteral("MemoInformar"));
    view->setHtml(text());
    view->setFrameShape(QFrame::NoFrame);
    // The font is taken from the view and set back on it, so only the browser and its children get
    // the larger size, not the panel.
    QFont f = view->font();
    f.setPointSizeF(f.pointSizeF() + 1.5);
    view->setFont(f);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
}

} // namespace shell
