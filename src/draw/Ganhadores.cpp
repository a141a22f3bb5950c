/*
 * Keeps the winners list: anota adds one row per card and type and refuses a pair already in
 * m_chaves, while retiraDaPedra drops the rows found at a given ball count. Type names map to ids
 * in m_tipos, which starts from the fixed types and grows through tipoId. Tie-break numbers are
 * set on rows already noted, and ordenados returns a sorted copy.
 */
#include "draw/Ganhadores.h"

#include "draw/Padroes.h"

#include <algorithm>
#include <unordered_map>

namespace draw
{

Ganhadores::Ganhadores() : m_tipos(tiposFixos()) {}

const QStringList& Ganhadores::tiposFixos()
{
    // Built once: the pattern types without repeats, then three more, so fixed ids never shift.
    static const QStringList t = [] {
        QStringList l;
        for (int i = 0; i < QtdPadroes; ++i) {
            const QString tipo = QString::fromUtf8(padrao(i).tipo.data(), int(padrao(i).tipo.size()));
            if (!l.contains(tipo)) l << tipo;
        }
        l << QStringLiteral("Pedras") << QStringLiteral("2 Li/Co/Di") << QStringLiteral("Cheia");
        return l;
    }();
    return t;
}

int Ganhadores::idFixo(const char* tipo)
{
    // Gives -1 for a type that is not fixed.
    return int(tiposFixos().indexOf(QString::fromUtf8(tipo)));
}

void Ganhadores::limpa()
{
    m_linhas.clear();
    m_chaves.clear();
    // Drops types tipoId added, so ids restart from the fixed list.
    m_tipos = tiposFixos();
}

int Ganhadores::tipoId(const QString& tipo)
{
    const int i = int(m_tipos.indexOf(tipo));
    if (i >= 0) return i;
    m_tipos << tipo;
    // An unknown type is appended, so its id is the new last index.
    return int(m_tipos.size()) - 1;
}

bool Ganhadores::anota(int numero, int lote, int lan, int tipo, int pedras)
{
    // A card wins each type once; a repeat changes nothing and returns false.
    if (!m_chaves.insert(chave(numero, tipo)).second) return false;
    ++m_anotados;
    m_novo = true;
    Ganhador g;
    g.numero = numero;
    g.tipo = m_tipos.at(tipo);
    g.pedras = pedras;
    g.lote = lote;
    g.lan = lan;
    m_linhas.push_back(std::move(g));
    return true;
}

bool Ganhadores::retiraDaPedra(int pedras)
{
    const std::size_t before = m_linhas.size();
    std::erase_if(m_linhas, [&](const Ganhador& g) { return g.pedras == pedras; });
    if (m_linhas.size() == before) return false;
    // Keys are rebuilt from the rows left, so a removed card and type can be noted again.
    m_chaves.clear();
    for (const Ganhador& g : m_linhas)
        m_chaves.insert(chave(g.numero, tipoId(g.tipo)));
    return true;
}

int Ganhadores::defineDesempate(int numero, const QString& tipo, std::optional<int> pedra,
                                std::optional<int> pedraDec)
{
    int maior = -1;
    for (std::size_t i = 0; i < m_linhas.size(); ++i) {
        Ganhador& g = m_linhas[i];
        if (g.numero != numero || g.tipo != tipo) continue;
        g.pedra = pedra;
        g.pedraDec = pedraDec;
        // Every matching row gets the numbers; the result is the last match's index, or -1.
        maior = int(i);
    }
    return maior;
}

void Ganhadores::defineDesempates(const std::vector<Ganhador>& rows)
{
    std::unordered_map<std::uint64_t, const Ganhador*> porChave;
    for (const Ganhador& g : rows)
        porChave[chave(g.numero, tipoId(g.tipo))] = &g;
    for (Ganhador& g : m_linhas) {
        const auto it = porChave.find(chave(g.numero, tipoId(g.tipo)));
        if (it == porChave.end()) continue;
        g.pedra = it->second->pedra;
        g.pedraDec = it->second->pedraDec;
    }
}

std::vector<Ganhador> Ganhadores::ordenados() const
{
    std::vector<Ganhador> v = m_linhas;
    // Sorted by balls drawn, then type name, then card number.
    std::stable_sort(v.begin(), v.end(), [](const Ganhador& a, const Ganhador& b) {
        if (a.pedras != b.pedras) return a.pedras < b.pedras;
        const int c = QString::compare(a.tipo, b.tipo, Qt::CaseSensitive);
        if (c != 0) return c < 0;
        return a.numero < b.numero;
    });
    return v;
}

} // namespace draw
