#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

namespace draw
{

// A row of the winners list (TableGanha, "ganhadoras.cds").
struct Ganhador {
    int numero = 0;
    QString tipo;
    int pedras = 0;
    std::optional<int> pedra; // tie-break number (winners window)
    std::optional<int> pedraDec;
    int lote = 0;
    int lan = 0;
};

// The winners of the draw in progress: each (card, winner type) pair once, in the order the
// passes noted them. Winner types are known by a small id; the catalogue's types, "Pedras",
// "2 Li/Co/Di" and "Cheia" have fixed ids (below 32), other names get theirs as they come.
class Ganhadores
{
public:
    Ganhadores();

    // The catalogue's winner types, then "Pedras", "2 Li/Co/Di" and "Cheia": ids 0, 1, ...
    static const QStringList& tiposFixos();
    static int idFixo(const char* tipo);

    // Empties the list; the ids of the names met so far are forgotten.
    void limpa();
    int tipoId(const QString& tipo);
    const QString& tipo(int id) const { return m_tipos.at(id); }

    // Notes (card, type) at ball count pedras; false when the pair was already there.
    bool anota(int numero, int lote, int lan, int tipo, int pedras);
    // Takes out the rows noted at ball count pedras (a ball taken back); true when any went.
    bool retiraDaPedra(int pedras);
    // The tie-break values of the rows of (numero, tipo); the highest index changed, or -1.
    int defineDesempate(int numero, const QString& tipo, std::optional<int> pedra,
                        std::optional<int> pedraDec);
    // The tie-break values of the rows given, matched by (numero, tipo).
    void defineDesempates(const std::vector<Ganhador>& rows);

    const std::vector<Ganhador>& naOrdem() const { return m_linhas; }
    // The list as the winners window shows it: "Pedras", then "Tipo", then "Numero".
    std::vector<Ganhador> ordenados() const;
    bool vazio() const { return m_linhas.empty(); }

    // How many pairs were noted since the list was made (a pass compares it before and after).
    std::uint64_t anotados() const { return m_anotados; }
    // A winner was noted that the screen has not presented yet.
    bool novo() const { return m_novo; }
    void defineNovo(bool v) { m_novo = v; }

private:
    static std::uint64_t chave(int numero, int tipo)
    {
        return (std::uint64_t(numero) << 16) | std::uint64_t(tipo);
    }

    std::vector<Ganhador> m_linhas;
    std::unordered_set<std::uint64_t> m_chaves; // (numero << 16) | type id
    QStringList m_tipos;                        // by type id
    std::uint64_t m_anotados = 0;
    bool m_novo = false;
};

} // namespace draw
