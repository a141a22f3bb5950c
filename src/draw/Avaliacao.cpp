/*
 * Evaluates the competing cards after each ball. For each card it keeps a mask of covered cells
 * and a hit count, updated ball by ball through an index from each ball number to the (card, cell)
 * entries that hold it. passo runs one pass: it checks the full card and each pattern in play,
 * notes new winners in Ganhadores, and rebuilds the pass's tables (cards by missing count, pattern
 * rows, pé frio, Menos) and its memo text lines. defineConcorrentes must come first, then marca or
 * desmarca for each ball and passo after it; the options and winners pointers are set only while
 * passo runs. Generation counters rise whenever a table is rebuilt, so the file writer can tell
 * what changed.
 */
#include "draw/Avaliacao.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <iterator>
#include <numeric>

namespace draw
{

namespace
{

// Marks an ItemPar that has no fixed pattern index (the full card, the custom pattern, 2
// Li/Co/Di); acrescentaFalta then lists the missing cells in card order.
constexpr std::uint8_t SemIndice = 255;
// The custom pattern's rows and counters use the Personalizado group; its label is its name.
constexpr int GrupoPer = static_cast<int>(Grupo::Personalizado);

// Appends the decimal text of v without allocating; 24 chars hold any long.
void acrescentaNumero(std::string& s, long v)
{
    char buf[24];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    s.append(buf, p);
}

// Decimal text of v + base without its first character: fixed width with leading zeros.
QString comZeros(int v, int base)
{
    // Width is the digit count of base minus one, for 0 <= v < base: v=7, base=100000 gives
    // "100007", then "00007".
    return QString::number(v + base).mid(1);
}
// Same as comZeros into a std::string: the number plus base is formatted, then the first character
// is skipped.
void acrescentaComZeros(std::string& s, int v, int base)
{
    char buf[24];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v + base);
    s.append(buf + 1, p);
}

// The two-digit ball text: 5 gives "05".
QString doisDigitos(int b)
{
    return comZeros(b, 100);
}

// The fixed type ids are looked up once; anotaCartela keeps ids below 32 as per-card bits.
const int TipoPedras = Ganhadores::idFixo("Pedras");
const int TipoDuasLCD = Ganhadores::idFixo("2 Li/Co/Di");
const int TipoCheia = Ganhadores::idFixo("Cheia");

// The missing count of a set of cells when it is 0, 1 or 2; 3 for anything above.
inline int faltaAteDois(Mascara x)
{
    // x & (x-1) clears the lowest set bit, so y holds the bits after the first; y & (y-1) is
    // nonzero only when three or more bits are set. Example: x=0b1011 gives y=0b1010 and then
    // 0b1000, so 3; x=0b0110 gives y=0b0100 and then 0, so 1+1=2.
    const Mascara y = x & (x - 1);
    if (y & (y - 1)) return 3;
    return (x != 0) + (y != 0);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Cartela

QByteArray Cartela::entrada() const
{
    // Layout: the 24 numbers at two digits each (48 chars), the card number in 5, the lot in 4 and
    // the sequence in 3, 60 bytes in all; deEntrada reads the same offsets.
    QByteArray e;
    e.reserve(60);
    for (std::uint8_t n : numeros) {
        e.append(char('0' + n / 10));
        e.append(char('0' + n % 10));
    }
    e += comZeros(numero, 100000).toLatin1();
    e += comZeros(lote, 10000).toLatin1();
    e += comZeros(lan, 1000).toLatin1();
    return e;
}

bool Cartela::deEntrada(const QByteArray& entry, Cartela* out)
{
    // A shorter entry is rejected and anything past byte 60 is ignored; each number must be
    // 01..75.
    if (entry.size() < 60) return false;
    Cartela c;
    for (int k = 0; k < 24; ++k) {
        const char a = entry[2 * k], b = entry[2 * k + 1];
        if (a < '0' || a > '9' || b < '0' || b > '9') return false;
        const int v = (a - '0') * 10 + (b - '0');
        if (v < 1 || v > 75) return false;
        c.numeros[k] = std::uint8_t(v);
    }
    bool ok1 = false, ok2 = false, ok3 = false;
    // The three fixed slices must parse as integers, or out is left untouched and false is
    // returned.
    c.numero = entry.mid(48, 5).toInt(&ok1);
    c.lote = entry.mid(53, 4).toInt(&ok2);
    c.lan = entry.mid(57, 3).toInt(&ok3);
    if (!ok1 || !ok2 || !ok3) return false;
    *out = c;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Cards and balls

void Avaliacao::defineConcorrentes(std::vector<Cartela> list, const std::array<bool, 76>& sorteadas)
{
    // Each m_porPedra[b] entry packs card index << 5 | cell, since the cell (0..23) fits in 5
    // bits: card 3, cell 10 gives 106. Coverage starts from the balls already drawn, so a draw
    // taken up midway carries on; the per-card win bits are cleared.
    m_cartelas = std::move(list);
    for (auto& v : m_porPedra)
        v.clear();
    m_cobertas.assign(m_cartelas.size(), 0);
    m_acertos.assign(m_cartelas.size(), 0);
    m_ganhou.assign(m_cartelas.size(), 0u);
    for (std::uint32_t i = 0; i < m_cartelas.size(); ++i)
        for (std::uint32_t k = 0; k < 24; ++k) {
            const int b = m_cartelas[i].numeros[k];
            m_porPedra[b].push_back((i << 5) | k);
            if (sorteadas[b]) {
                m_cobertas[i] |= Mascara(1) << k;
                ++m_acertos[i];
            }
        }
}

void Avaliacao::marca(int b)
{
    // Calls must pair with desmarca: marking the same ball twice leaves the mask as it was but
    // counts its hits twice.
    for (std::uint32_t e : m_porPedra[b]) {
        m_cobertas[e >> 5] |= Mascara(1) << (e & 31);
        ++m_acertos[e >> 5];
    }
}

void Avaliacao::desmarca(int b)
{
    // Undoes marca; the ball must have been marked, or the hit counts go wrong.
    for (std::uint32_t e : m_porPedra[b]) {
        m_cobertas[e >> 5] &= ~(Mascara(1) << (e & 31));
        --m_acertos[e >> 5];
    }
}

void Avaliacao::limpaPedras()
{
    // Clears coverage only; the ball index and the win bits stay.
    std::fill(m_cobertas.begin(), m_cobertas.end(), 0);
    std::fill(m_acertos.begin(), m_acertos.end(), 0);
}

void Avaliacao::esqueceGanhos()
{
    std::fill(m_ganhou.begin(), m_ganhou.end(), 0u);
}

void Avaliacao::esqueceQuaseCheias()
{
    for (auto& v : m_sorteio)
        v.clear();
}

// ---------------------------------------------------------------------------------------------
// The pass

void Avaliacao::reinicia()
{
    // Resets the pass state for a new draw: counts, tables, pé frio, Menos and memo. Card coverage
    // and the win bits are left alone.
    m_houveCheia = false;
    m_faltandoUma = 0;
    m_armadasPorPedra.fill(0);
    m_contagemCheia.fill(0);
    for (auto& g : m_contagemTipo)
        g.fill(0);
    for (auto& v : m_sorteio)
        v.clear();
    m_par.clear();
    for (auto& v : m_parUm)
        v.clear();
    m_peFrio.clear();
    m_menos.clear();
    m_memo.clear();
    m_memoLinhas = 0;
}

bool Avaliacao::anotaCartela(std::uint32_t idx, int tipo)
{
    // The fixed winner types of each card are kept as bits: the pass asks about a card's wins
    // far more often than it finds a new one.
    const bool bit = tipo < 32;
    // A set bit means the card already won this type, so Ganhadores is not asked. Types 32 and
    // above (such as the custom one) go to Ganhadores each time, and its anota decides whether the
    // win is new.
    if (bit && (m_ganhou[idx] & (1u << tipo))) return false;
    const Cartela& c = m_cartelas[idx];
    const bool novo = m_ganhadores->anota(c.numero, c.lote, c.lan, tipo, m_qtd);
    if (bit) m_ganhou[idx] |= 1u << tipo;
    return novo;
}

void Avaliacao::linhaMemo(std::string_view s)
{
    m_memo.append(s);
    m_memo.push_back('\n');
    ++m_memoLinhas;
}

// Ends a memo line: the lot and its sequence when the card was sold in a lot.
void Avaliacao::fechaLinha(const Cartela& c)
{
    // A lot of 0 means the card was not sold in a lot, and the line ends at the card number.
    if (c.lote > 0) {
        m_memo.append(" Lote:");
        acrescentaNumero(m_memo, c.lote);
        m_memo.append(" Seq:");
        acrescentaNumero(m_memo, c.lan);
    }
    m_memo.push_back('\n');
    ++m_memoLinhas;
}

void Avaliacao::linhaGanho(const Cartela& c, std::string_view memo)
{
    m_memo.append("CARTELA ");
    acrescentaNumero(m_memo, c.numero);
    m_memo.append(memo);
    fechaLinha(c);
}

ResultadoAvaliacao Avaliacao::passo(const EntradaPasso& in, Opcoes& o, Ganhadores& g)
{
    ResultadoAvaliacao r;
    // Only the per-pass fields are reset here; the tables are cleared in conferePasso, so a pass
    // that does not evaluate keeps the last tables.
    m_parBateu = false;
    m_faltandoUma = 0;
    m_armadasPorPedra.fill(0);
    m_memo.clear();
    m_memoLinhas = 0;

    // What the pass reads, for the loop over the cards.
    m_qtd = in.qtd;
    m_modoRelatorio = in.modoRelatorio;
    m_rodadas = in.rodadas;
    m_opcoes = &o;
    m_ganhadores = &g;

    // Cards are evaluated at 22 balls or more once the skip counter has run down, in report mode,
    // or whenever a pattern is in play. conferePasso sets m_pula to 5 after the decrement here, so
    // the next five passes see 5..1 and the sixth sees 0 and evaluates.
    const bool avalia = (m_qtd >= 22 && m_pula <= 0) || m_modoRelatorio || o.algumPadrao();
    m_pula -= 1;
    if (avalia) {
        // conferePasso comes first so that this ball's winners are noted before
        // desmarcaAposSorteado reads them; montaMenos then uses the full cards and pé frio of this
        // pass.
        conferePasso();
        if (o.desmarca) r.opcoesDesmarcadas = desmarcaAposSorteado();
        if (m_houveCheia) montaMenos(in.textoOrdem);
        m_faltandoUma = m_contagemCheia[1];
        apresentaArmadas();
        r.avaliou = true;
    }
    r.houveCheia = m_houveCheia;
    // The options and winners are only lent for the pass.
    m_opcoes = nullptr;
    m_ganhadores = nullptr;
    return r;
}

void Avaliacao::conferePasso()
{
    // Clears this pass's counts and tables; the rise in m_geracaoTabelas marks the sorteadas and
    // pattern tables as rebuilt.
    m_contagemCheia.fill(0);
    for (auto& g : m_contagemTipo)
        g.fill(0);
    m_contagemDuasLCD = 0;
    for (auto& v : m_sorteio)
        v.clear();
    m_par.clear();
    for (auto& v : m_parUm)
        v.clear();
    ++m_geracaoTabelas;

    // The patterns in play, in the order of the checks.
    const Opcoes& o = *m_opcoes;
    Ganhadores& g = *m_ganhadores;
    m_emJogo.clear();
    // Copies each pattern in play into EmJogo so the card loop reads masks and ids directly;
    // tipoId runs once per pattern per pass.
    auto joga = [&](int i) {
        const Padrao& p = padrao(i);
        m_emJogo.push_back(
            EmJogo{p.mascara, std::uint8_t(p.grupo), std::uint8_t(i), std::uint8_t(p.quantidade),
                   g.tipoId(QString::fromUtf8(p.tipo.data(), qsizetype(p.tipo.size()))), p.memo});
    };
    for (int c = 0; c < 5; ++c)
        if (o.colunaEmJogo(c)) joga(int(Indice::ColunaB) + c);
    for (int l = 1; l <= 5; ++l)
        if (o.linhaEmJogo(l)) joga(int(Indice::Linha1) + l - 1);
    // This order fixes the order of the checks and of each card's memo lines; diagonal enters two
    // patterns.
    const std::pair<bool, Indice> shapes[] = {{o.te, Indice::Te},
                                              {o.cruz, Indice::Cruz},
                                              {o.xis, Indice::Xis},
                                              {o.janelao, Indice::Janelao},
                                              {o.aranha, Indice::Aranha},
                                              {o.diagonal, Indice::Diagonal1},
                                              {o.diagonal, Indice::Diagonal2},
                                              {o.janelinha, Indice::Janelinha},
                                              {o.bin, Indice::Bin},
                                              {o.u, Indice::U},
                                              {o.porta, Indice::Porta},
                                              {o.ele, Indice::Ele},
                                              {o.cantos, Indice::Cantos}};
    for (const auto& [on, i] : shapes)
        if (on) joga(int(i));
    // The "Pedras" type is checked from one ball before nBateCom: with nBateCom=30, from the 29th
    // ball.
    m_bateComEmJogo = o.bateComEmJogo() && m_qtd + 1 >= o.nBateCom;
    m_nBateCom = o.nBateCom;
    // A custom pattern of fewer than 4 cells cannot be ticked on the screen; it is not played.
    m_personalizadoEmJogo = o.personalizado && o.padrao.marcadas() >= 4;
    m_mascaraPer = 0;
    // Cell k of the custom pattern becomes bit k-1, the same layout as the card coverage masks.
    for (int k = 1; k <= 24; ++k)
        if (o.padrao.celulas[k - 1]) m_mascaraPer |= Mascara(1) << (k - 1);
    m_nomeTipoPer = o.padrao.tipo();
    m_tipoPer = g.tipoId(m_nomeTipoPer);
    m_memoPer = " BATEU " + m_nomeTipoPer.toUpper().toStdString();
    m_rotuloPer = "*** " + m_nomeTipoPer.toStdString();
    m_duasLCDEmJogo = o.duasLCD;
    m_parEmJogo = m_modoRelatorio || o.armadas;

    // The full-card check runs from 4 balls up, or in report mode.
    const bool cheia = m_qtd >= 4 || m_modoRelatorio;
    bool contou = false;
    bool duasFaltando = false;
    bool peFrioNestePasso = false;
    int maior = 0;
    const int n = int(m_cartelas.size());
    for (int idx = 0; idx < n; ++idx) {
        const Cartela& c = m_cartelas[idx];
        // In a draw by rounds, a card outside the round is skipped whole: it is neither counted
        // nor checked for patterns.
        if (m_rodadas.ativa && !m_rodadas.concorre(c.numero)) continue;
        if (cheia) {
            contou = true;
            const Mascara m = m_cobertas[idx];
            const int falta = 24 - m_acertos[idx];
            // Once active, pé frio keeps the cards with the most cells missing in this pass; each
            // entry packs index << 5 | hits, and hits of at most 24 fit in 5 bits.
            if (m_peFrioAtivo) {
                if (!peFrioNestePasso) {
                    // The list holds this pass's cards only.
                    peFrioNestePasso = true;
                    m_peFrio.clear();
                }
                if (falta > maior) {
                    maior = falta;
                    m_peFrio.clear();
                }
                // Further cards tying once the list is full are left out (the result list reads 1000).
                if (falta == maior && m_peFrio.size() < 1000)
                    m_peFrio.push_back((std::uint32_t(idx) << 5) | std::uint32_t(24 - maior));
            }
            // Cards missing up to 5 cells are kept by missing count for the sorteio table and the
            // counts.
            if (falta <= 5) {
                ++m_contagemCheia[falta];
                ItemSorteio item{std::uint32_t(idx), std::uint8_t(falta), 0};
                if (falta == 1) {
                    // With one cell missing, the uncovered mask has a single bit and countr_zero
                    // gives its cell; item.falta then holds that ball's number, not a count. Cell
                    // 7 uncovered gives c.numeros[7].
                    const int pos = std::countr_zero(~m & CartelaInteira);
                    item.falta = c.numeros[pos];
                    ++m_armadasPorPedra[item.falta];
                }
                m_sorteio[falta].push_back(item);
            }
            if (falta == 2) duasFaltando = true;
            // In report mode every card gets a full-card row, with pedras = missing, acertos = 24
            // - missing and its uncovered cells.
            if (m_modoRelatorio)
                m_par.push_back(ItemPar{std::uint32_t(idx), std::uint8_t(Grupo::Cheia), std::uint8_t(falta),
                                        std::uint8_t(24 - falta), SemIndice, ~m & CartelaInteira});
            if (falta == 0) {
                m_houveCheia = true;
                anotaCartela(idx, TipoCheia);
            }
            if (duasFaltando) m_peFrioAtivo = true;
        }
        confereTipos(std::uint32_t(idx));
    }
    // Nothing was counted when fewer than 4 balls were drawn or every card was outside the round;
    // m_pula is then left as the decrement made it.
    if (contou) {
        const bool perto =
            std::any_of(m_contagemCheia.begin(), m_contagemCheia.end(), [](int v) { return v > 0; });
        // When no card misses 5 or fewer, the next five passes skip the full-card evaluation
        // (unless a pattern or report mode forces it).
        m_pula = (perto || m_modoRelatorio) ? 0 : 5;
    }
}

void Avaliacao::confereTipos(std::uint32_t idx)
{
    const Cartela& c = m_cartelas[idx];
    const Mascara naoCobertas = ~m_cobertas[idx] & CartelaInteira;
    // m_parUm[grupo] gets the index of each row missing one; indices rise as rows are appended,
    // which the merge in apresentaArmadas relies on.
    auto linha = [&](int grupo, int falta, int acertos, std::uint8_t indice, Mascara faltando)
        __attribute__((always_inline))
    {
        if (falta == 1) m_parUm[grupo].push_back(std::uint32_t(m_par.size()));
        m_par.push_back(
            ItemPar{idx, std::uint8_t(grupo), std::uint8_t(falta), std::uint8_t(acertos), indice, faltando});
    };

    if (m_bateComEmJogo) {
        // The balls still needed to reach nBateCom hits, never below 0: with nBateCom 30 and 28
        // hits, 2. Only 0 to 2 are counted.
        const int falta = std::max(0, m_nBateCom - int(m_acertos[idx]));
        if (falta <= 2) {
            ++m_contagemTipo[int(Grupo::Pedras)][falta];
            if (falta == 0) {
                linhaGanho(c, " BATEU PEDRAS");
                anotaCartela(idx, TipoPedras);
            }
        }
    }
    for (const EmJogo& p : m_emJogo) {
        // A pattern missing more than two cells is neither counted nor tabled.
        const Mascara faltando = p.mascara & naoCobertas;
        const int falta = faltaAteDois(faltando);
        if (falta > 2) continue;
        ++m_contagemTipo[p.grupo][falta];
        if (falta == 0) {
            linhaGanho(c, p.memo);
            anotaCartela(idx, p.tipo);
        }
        // acertos is the number of the pattern's cells covered.
        if (m_parEmJogo) linha(p.grupo, falta, p.quantidade - falta, p.indice, faltando);
    }
    if (m_personalizadoEmJogo) {
        const Mascara faltando = m_mascaraPer & naoCobertas;
        const int falta = faltaAteDois(faltando);
        if (falta <= 2) {
            ++m_contagemTipo[GrupoPer][falta];
            if (falta == 0) {
                linhaGanho(c, m_memoPer);
                anotaCartela(idx, m_tipoPer);
            }
            // Custom rows carry 0 hits and no fixed index, so their missing balls are listed in
            // card order.
            if (m_parEmJogo) linha(GrupoPer, falta, 0, SemIndice, faltando);
        }
    }
    if (m_duasLCDEmJogo) {
        int completas = 0;
        // The loop stops at the second complete line, column or diagonal; this type is only
        // counted as won, never as near.
        for (Mascara l : linhasDuasLCD())
            if ((l & naoCobertas) == 0 && ++completas == 2) break;
        if (completas >= 2) {
            ++m_contagemDuasLCD;
            linhaGanho(c, " BATEU 2 Li/Co/Di");
            anotaCartela(idx, TipoDuasLCD);
            if (m_parEmJogo) linha(int(Grupo::DuasLCD), 0, 0, SemIndice, 0);
        }
    }
}

// Turns off each option whose type was won with exactly the current ball count, that is on this
// ball, and returns whether any pattern flag changed.
bool Avaliacao::desmarcaAposSorteado()
{
    Opcoes& o = *m_opcoes;
    const Opcoes before = o;
    const QString per = o.padrao.tipo();
    for (const Ganhador& g : m_ganhadores->naOrdem()) {
        if (g.pedras != m_qtd) continue;
        const QString& t = g.tipo;
        if (t == QLatin1String("Pedras")) o.bateCom = false;
        static const char* const colunas[5] = {"Coluna B", "Coluna I", "Coluna N", "Coluna G", "Coluna O"};
        for (int i = 0; i < 5; ++i) {
            if (t == QLatin1String(colunas[i])) o.colunas[i] = false;
            if (t == QStringLiteral("Linha %1").arg(i + 1)) o.linhas[i] = false;
        }
        const std::pair<const char*, bool*> shapes[] = {{"Tê", &o.te},
                                                        {"Cruz", &o.cruz},
                                                        {"Xis", &o.xis},
                                                        {"Janelão", &o.janelao},
                                                        {"Aranha", &o.aranha},
                                                        {"Diagonal", &o.diagonal},
                                                        {"Janelinha", &o.janelinha},
                                                        {"U", &o.u},
                                                        {"Porta", &o.porta},
                                                        {"Ele", &o.ele},
                                                        {"Cantos", &o.cantos},
                                                        {"BIN", &o.bin},
                                                        {"2 Li/Co/Di", &o.duasLCD}};
        for (const auto& [name, box] : shapes)
            if (t == QString::fromUtf8(name)) *box = false;
        if (t == per) o.personalizado = false;

        // The column master flag goes off when Selecionar has no column left, or when Qualquer has
        // lost any column; lines follow the same rule.
        const bool anyCol = std::any_of(o.colunas.begin(), o.colunas.end(), [](bool b) { return b; });
        const bool allCol = std::all_of(o.colunas.begin(), o.colunas.end(), [](bool b) { return b; });
        if ((!anyCol && o.escolhaColuna == Escolha::Selecionar) ||
            (!allCol && o.escolhaColuna == Escolha::Qualquer))
            o.coluna = false;
        const bool anyLin = std::any_of(o.linhas.begin(), o.linhas.end(), [](bool b) { return b; });
        const bool allLin = std::all_of(o.linhas.begin(), o.linhas.end(), [](bool b) { return b; });
        if ((!anyLin && o.escolhaLinha == Escolha::Selecionar) ||
            (!allLin && o.escolhaLinha == Escolha::Qualquer))
            o.linha = false;
    }
    // Only the pattern flags are compared; any other option change is not reported.
    auto same = [](const Opcoes& a, const Opcoes& b) {
        return a.linha == b.linha && a.coluna == b.coluna && a.linhas == b.linhas && a.colunas == b.colunas &&
               a.te == b.te && a.cruz == b.cruz && a.xis == b.xis && a.janelao == b.janelao &&
               a.janelinha == b.janelinha && a.aranha == b.aranha && a.diagonal == b.diagonal &&
               a.bin == b.bin && a.porta == b.porta && a.ele == b.ele && a.u == b.u && a.cantos == b.cantos &&
               a.duasLCD == b.duasLCD && a.bateCom == b.bateCom && a.personalizado == b.personalizado;
    };
    return !same(before, o);
}

void Avaliacao::montaMenos(const QString& textoOrdem)
{
    // Builds the Menos table from the pé frio cards, the winners other than full cards, and the
    // cards missing 2, 1 or 0. It also writes a memo line for each full card.
    m_menos.clear();
    ++m_geracaoMenos;
    m_ordemResultado = textoOrdem;
    for (std::uint32_t e : m_peFrio) {
        const Cartela& c = m_cartelas[e >> 5];
        LinhaMenos l;
        // e & 31 is the card's hit count; the heading is padded or cut to 40 chars.
        l.ordem = (QStringLiteral("  PÉ FRIO. APENAS ") + QString::number(e & 31) +
                   QStringLiteral(" DEZENAS ACERTADAS:"))
                      .leftJustified(40, QLatin1Char(' '), true);
        l.numero = c.numero;
        if (c.lote != 0) {
            l.lote = c.lote;
            l.lan = c.lan;
        }
        m_menos.push_back(l);
    }
    for (const Ganhador& g : m_ganhadores->ordenados()) {
        if (g.tipo == QLatin1String("Cheia")) continue;
        LinhaMenos l;
        l.ordem = (QStringLiteral(" Bateu: ") + g.tipo + QStringLiteral(" com ") + QString::number(g.pedras) +
                   QStringLiteral(" pedras"))
                      .left(40);
        l.numero = g.numero;
        if (g.lote > 0) l.lote = g.lote;
        if (g.lan > 0) l.lan = g.lan;
        m_menos.push_back(l);
    }
    // Card numbers here are zero-padded to 5 digits, unlike linhaGanho.
    for (const ItemSorteio& s : m_sorteio[0]) {
        const Cartela& c = m_cartelas[s.cartela];
        m_memo.append("CARTELA ");
        acrescentaComZeros(m_memo, c.numero, 100000);
        m_memo.append(" BATEU CARTELA CHEIA");
        fechaLinha(c);
    }
    for (int falta = 2; falta >= 0; --falta)
        for (const ItemSorteio& s : m_sorteio[falta]) {
            const Cartela& c = m_cartelas[s.cartela];
            LinhaMenos l;
            l.ordem = falta == 0   ? QStringLiteral("  CARTELAS BATIDAS:")
                      : falta == 1 ? QStringLiteral("CARTELAS FALTANDO 1 PEDRA:")
                                   : QStringLiteral("CARTELAS FALTANDO 2 PEDRAS:");
            l.numero = c.numero;
            if (c.lote > 0) {
                l.lote = c.lote;
                l.lan = c.lan;
            }
            m_menos.push_back(l);
        }
    // Case-sensitive comparison by code units, then card number; stable, so ties keep insertion
    // order. Two leading spaces sort before one, so the order is "  CARTELAS BATIDAS:", "  PÉ
    // FRIO...", " Bateu...", then "CARTELAS FALTANDO 1", then "... 2".
    std::stable_sort(m_menos.begin(), m_menos.end(), [](const LinhaMenos& a, const LinhaMenos& b) {
        const int c = QString::compare(a.ordem, b.ordem, Qt::CaseSensitive);
        return c != 0 ? c < 0 : a.numero < b.numero;
    });
}

std::string_view Avaliacao::rotulo(int grupo) const
{
    // The custom group's label is built from its type name in conferePasso.
    return grupo == GrupoPer ? std::string_view(m_rotuloPer) : rotuloGrupo(static_cast<Grupo>(grupo));
}

void Avaliacao::apresentaArmadas()
{
    std::string line;
    auto count = [&](int n, std::string_view text) {
        line.clear();
        acrescentaNumero(line, n);
        line.append(text);
        linhaMemo(line);
    };
    auto detalhe = [&](int numero, std::string_view falta) {
        line.assign("     ");
        acrescentaComZeros(line, numero, 100000);
        line.append(" Armada na pedra ");
        line.append(falta);
        linhaMemo(line);
    };
    // Detail lines of the TablePar rows missing one ball whose label is that of group g (the
    // custom pattern may share a fixed group's label), in the table's order.
    auto detalhesDoRotulo = [&](int g) {
        const std::string_view label = rotulo(g);
        std::vector<std::uint32_t> rows = m_parUm[g];
        for (int other = 0; other < QtdGrupos; ++other) {
            if (other == g || m_parUm[other].empty() || rotulo(other) != label) continue;
            std::vector<std::uint32_t> merged;
            std::merge(rows.begin(), rows.end(), m_parUm[other].begin(), m_parUm[other].end(),
                       std::back_inserter(merged));
            rows.swap(merged);
        }
        std::string falta;
        for (std::uint32_t i : rows) {
            falta.clear();
            acrescentaFalta(falta, m_par[i]);
            detalhe(m_cartelas[m_par[i].cartela].numero, falta);
        }
    };

    const bool armadas = m_opcoes->armadas;
    // The full-card counts are shown only when no card was full in this pass.
    if (m_contagemCheia[0] == 0) {
        if (m_contagemCheia[1] > 0) {
            count(m_contagemCheia[1], " cartela(s) faltando 1 pedra.");
            if (armadas)
                for (const ItemSorteio& s : m_sorteio[1]) {
                    // s.falta is the missing ball number (at most 75), printed in two digits.
                    char two[3] = {char('0' + s.falta / 10), char('0' + s.falta % 10), 0};
                    detalhe(m_cartelas[s.cartela].numero, two);
                }
        }
        static const char* const mais[6] = {"",
                                            "",
                                            " cartela(s) faltando 2 pedras.",
                                            " cartela(s) faltando 3 pedras.",
                                            " cartela(s) faltando 4 pedras.",
                                            " cartela(s) faltando 5 pedras."};
        for (int m = 2; m <= 5; ++m)
            if (m_contagemCheia[m] > 0) count(m_contagemCheia[m], mais[m]);
    }

    struct Textos {
        Grupo g;
        const char* um;
        const char* dois;
    };
    static const Textos grupos[] = {
        {Grupo::Coluna, " coluna(s) faltando 1 pedra.", " coluna(s) faltando 2 pedras."},
        {Grupo::Linha, " linha(s) faltando 1 pedra.", " linha(s) faltando 2 pedras."},
        {Grupo::Te, " Te(es) faltando 1 pedra.", " Te(es) faltando 2 pedras."},
        {Grupo::Janelao, " Janelão(ões) faltando 1 pedra.", " Janelão(ões) faltando 2 pedras."},
        {Grupo::Cruz, " Cruz(es) faltando 1 pedra.", " Cruz(es) faltando 2 pedras."},
        {Grupo::Xis, " Xis(es) faltando 1 pedra.", " Xis(es) faltando 2 pedras."},
        {Grupo::Diagonal, " Diagonal(is) faltando 1 pedra.", " Diagonal(is) faltando 2 pedras."},
        {Grupo::Aranha, " Aranha(s) faltando 1 pedra.", " Aranha(s) faltando 2 pedras."},
        {Grupo::Janelinha, " Janelinha(s) faltando 1 pedra.", "  Janelinha(s) faltando 2 pedras."},
        {Grupo::Bin, " Bin(s) faltando 1 pedra.", "  Bin(s) faltando 2 pedras."},
        {Grupo::U, " U(s) faltando 1 pedra.", " U(s) faltando 2 pedras."},
        {Grupo::Porta, " Porta(s) faltando 1 pedra.", " Porta(s) faltando 2 pedras."},
        {Grupo::Ele, " Ele(s) faltando 1 pedra.", " Ele(s) faltando 2 pedras."},
        {Grupo::Cantos, " Cantos faltando 1 pedra.", " Cantos faltando 2 pedras."},
    };
    // A group is reported only when none of its patterns was won in the pass.
    for (const Textos& t : grupos) {
        const auto& ct = m_contagemTipo[int(t.g)];
        if (ct[0] != 0) continue;
        if (ct[1] > 0) {
            count(ct[1], t.um);
            if (armadas) detalhesDoRotulo(int(t.g));
        }
        if (ct[2] > 0) count(ct[2], t.dois);
    }

    const auto& per = m_contagemTipo[GrupoPer];
    if (per[0] == 0) {
        if (per[1] > 0) {
            count(per[1], " " + m_nomeTipoPer.toStdString() + " faltando 1 pedra.");
            if (armadas) detalhesDoRotulo(GrupoPer);
        }
        if (per[2] > 0) count(per[2], " " + m_opcoes->padrao.nome.toStdString() + " faltando 2 pedras.");
    }

    const auto& pedras = m_contagemTipo[int(Grupo::Pedras)];
    if (pedras[0] == 0) {
        if (pedras[1] > 0)
            count(pedras[1], " cartelas com " + std::to_string(m_opcoes->nBateCom - 1) + " pedras.");
        if (pedras[2] > 0)
            count(pedras[2], " cartelas com " + std::to_string(m_opcoes->nBateCom - 2) + " pedras.");
    }
}

void Avaliacao::acrescentaFalta(std::string& s, const ItemPar& item) const
{
    // Missing balls are listed in the pattern's cell order for a fixed pattern (cells are 1-based)
    // and in card order otherwise. A row with nothing missing reads "* Bateu *" only while
    // m_parBateu is set.
    const std::size_t inicio = s.size();
    const Cartela& c = m_cartelas[item.cartela];
    auto numero = [&](int v, const char* depois) {
        char buf[8];
        auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
        s.append(buf, p);
        s.append(depois);
    };
    if (item.grupo == std::uint8_t(Grupo::Cheia)) {
        for (int k = 0; k < 24; ++k)
            if (item.faltando & (Mascara(1) << k)) numero(c.numeros[k], " ");
    } else if (item.indice != SemIndice) {
        const Padrao& p = padrao(item.indice);
        for (int i = 0; i < p.quantidade; ++i) {
            const int pos = p.celulas[i];
            if (item.faltando & (Mascara(1) << (pos - 1))) numero(c.numeros[pos - 1], "  ");
        }
    } else {
        for (int k = 0; k < 24; ++k)
            if (item.faltando & (Mascara(1) << k)) numero(c.numeros[k], "  ");
    }
    if (s.size() == inicio && m_parBateu) s.append("* Bateu *");
}

QStringList Avaliacao::memo() const
{
    // Every memo line ends with '\n', so the last piece of the split is empty and is dropped.
    QStringList l = QString::fromUtf8(m_memo.data(), qsizetype(m_memo.size())).split(QLatin1Char('\n'));
    if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    return l;
}

std::vector<LinhaSorteio> Avaliacao::tabelaSorteio() const
{
    std::vector<LinhaSorteio> out;
    // Rows run from 5 missing down to 0, each group in card order. For one missing, faltaPedra is
    // the ball in two digits: ball 7 gives "07", decres 11.
    for (int falta = 5; falta >= 0; --falta)
        for (const ItemSorteio& s : m_sorteio[falta]) {
            const Cartela& c = m_cartelas[s.cartela];
            LinhaSorteio l;
            l.cartela = comZeros(c.numero, 100000);
            l.pedras = falta;
            l.decres = 12 - falta;
            l.lote = c.lote;
            l.lan = c.lan;
            if (falta == 1) l.faltaPedra = doisDigitos(s.falta);
            out.push_back(l);
        }
    return out;
}

bool Avaliacao::paraCadaLinhaPar(const std::function<bool(const LinhaParBytes&)>& fn) const
{
    // By label, then "pedras", then as they came: one key a row (the rank of its group's label,
    // its count, its index) sorted once.
    std::array<std::uint64_t, QtdGrupos> rank{};
    for (int g = 0; g < QtdGrupos; ++g)
        for (int h = 0; h < QtdGrupos; ++h)
            if (rotulo(h) < rotulo(g)) ++rank[std::size_t(g)];
    std::vector<std::uint64_t> order(m_par.size());
    for (std::size_t i = 0; i < m_par.size(); ++i)
        order[i] = rank[m_par[i].grupo] << 40 | std::uint64_t(std::uint8_t(m_par[i].pedras)) << 32 | i;
    std::sort(order.begin(), order.end());
    std::string falta, cartela;
    for (std::uint64_t chave : order) {
        const std::uint32_t i = std::uint32_t(chave);
        const ItemPar& it = m_par[i];
        const Cartela& c = m_cartelas[it.cartela];
        cartela.clear();
        acrescentaComZeros(cartela, c.numero, 100000);
        falta.clear();
        acrescentaFalta(falta, it);
        LinhaParBytes l;
        l.tipo = rotulo(it.grupo);
        l.cartela = cartela;
        l.lote = c.lote;
        l.lan = c.lan;
        l.pedras = it.pedras;
        l.acertos = it.acertos;
        l.falta = falta;
        l.decres = 12 - it.pedras;
        // Returns false as soon as fn asks to stop; true after every row.
        if (!fn(l)) return false;
    }
    return true;
}

std::vector<LinhaPar> Avaliacao::tabelaPar() const
{
    std::vector<LinhaPar> out;
    out.reserve(m_par.size());
    // Collects every row (the callback never stops early), turning the byte views into QString.
    auto texto = [](std::string_view v) { return QString::fromUtf8(v.data(), qsizetype(v.size())); };
    paraCadaLinhaPar([&](const LinhaParBytes& b) {
        out.push_back(
            {texto(b.tipo), texto(b.cartela), b.lote, b.lan, b.pedras, b.acertos, texto(b.falta), b.decres});
        return true;
    });
    return out;
}

QStringList Avaliacao::listaPeFrio() const
{
    QStringList out;
    // The same 40-char heading as in montaMenos, then the 5-digit card number, then the 4-digit
    // lot and 3-digit sequence, or 8 spaces when there is no lot: 53 chars.
    for (std::uint32_t e : m_peFrio) {
        const Cartela& c = m_cartelas[e >> 5];
        QString s = (QStringLiteral("  PÉ FRIO. APENAS ") + QString::number(e & 31) +
                     QStringLiteral(" DEZENAS ACERTADAS:"))
                        .leftJustified(40, QLatin1Char(' '), true);
        s += comZeros(c.numero, 100000);
        s += c.lote != 0 ? comZeros(c.lote, 10000) + comZeros(c.lan, 1000) : QString(8, QLatin1Char(' '));
        out << s;
    }
    return out;
}

} // namespace draw
