#pragma once

#include "draw/Sorteio.h"
#include "support/ScriptedServices.h"
#include "support/TempFolder.h"

#include <QStringList>
#include <deque>
#include <gtest/gtest.h>
#include <initializer_list>

namespace drawtest
{

// A card whose columns hold consecutive balls from an offset (0, 5 or 10 give three cards
// without a common ball): B 1+o..5+o, I 16+o..20+o, N 31+o..34+o, G 46+o..50+o, O 61+o..65+o.
inline draw::Cartela carta(int numero, int o, int lote = 0, int lan = 0)
{
    draw::Cartela c;
    c.numero = numero;
    c.lote = lote;
    c.lan = lan;
    const int first[5] = {1, 16, 31, 46, 61};
    int k = 0;
    for (int col = 0; col < 5; ++col)
        for (int r = 0; r < (col == 2 ? 4 : 5); ++r)
            c.numeros[k++] = std::uint8_t(first[col] + o + r);
    return c;
}

// The ball at a named cell ("B1" .. "O5") of a card.
inline int bola(const draw::Cartela& c, const QString& cell)
{
    const int col = QStringLiteral("BINGO").indexOf(cell.at(0));
    const int row = cell.mid(1).toInt();
    const int pos = draw::posicao(col, row);
    EXPECT_GT(pos, 0) << cell.toStdString();
    return pos ? c.numeros[pos - 1] : 0;
}

inline std::vector<int> bolas(const draw::Cartela& c, const QString& cells)
{
    std::vector<int> out;
    for (const QString& cell : cells.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        out.push_back(bola(c, cell));
    return out;
}

inline std::vector<int> junta(std::vector<int> a, const std::vector<int>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Answers the draw's questions from a script (No once it runs out) and keeps what was asked.
struct Perguntas {
    std::deque<bool> respostas;
    std::vector<std::pair<draw::Pergunta, app::Message>> feitas;

    draw::Perguntador responde()
    {
        return [this](draw::Pergunta q, const app::Message& m) {
            feitas.emplace_back(q, m);
            if (respostas.empty()) return false;
            const bool r = respostas.front();
            respostas.pop_front();
            return r;
        };
    }
};

// A manual draw on the given cards in a fresh folder with scripted services.
struct Mesa {
    testing_support::ServiceScope services;
    testing_support::TempFolder folder;
    draw::Sorteio s;
    app::Outcome avisos; // what the clicks told, oldest first

    explicit Mesa(std::vector<draw::Cartela> cards, draw::Sorteio::Tipo tipo = draw::Sorteio::Tipo::Manual)
    {
        s.defineFolder(folder.path());
        s.defineConcorrentes(std::move(cards));
        draw::Sorteio::Inicio in;
        in.tipo = tipo;
        EXPECT_FALSE(s.inicia(in).recusa);
    }
    draw::Opcoes& op() { return s.opcoesMut(); }
    // Clicks each ball; the result of the last click.
    draw::Sorteio::ResultadoClique clica(const std::vector<int>& balls)
    {
        draw::Sorteio::ResultadoClique r;
        for (int b : balls) {
            r = s.clicaPedra(b);
            avisos.append(r);
        }
        return r;
    }
    draw::Sorteio::ResultadoClique clica(std::initializer_list<int> balls)
    {
        return clica(std::vector<int>(balls));
    }
    QStringList memo() const { return s.memo(); }
    QStringList ganhadores() const
    {
        QStringList out;
        for (const draw::Ganhador& g : s.ganhadores())
            out << QStringLiteral("%1;%2;%3").arg(g.numero).arg(g.tipo).arg(g.pedras);
        return out;
    }
};

inline void qualquerLinha(draw::Opcoes& o)
{
    o.linha = true;
    o.escolhaLinha = draw::Escolha::Qualquer;
    o.linhas.fill(true);
}
inline void qualquerColuna(draw::Opcoes& o)
{
    o.coluna = true;
    o.escolhaColuna = draw::Escolha::Qualquer;
    o.colunas.fill(true);
}

} // namespace drawtest
