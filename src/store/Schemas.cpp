/*
 * Builds the ordered column list of each working file. The order of the push_back calls is the
 * column order, which a positional insert such as sql::insertRow(int) fills as it stands. Each
 * call returns a fresh Schema, so a caller may change its copy freely. The text sizes are the
 * lengths Field::normalise cuts values to.
 */
#include "store/Schemas.h"

namespace store::schemas
{

namespace
{
void addNumbers(Schema& s)
{
    // N1..N24 as two-character texts, shared by cartelas, validadas and cartEmp.
    for (int k = 1; k <= 24; ++k)
        s.push_back(textField(QStringLiteral("N%1").arg(k), 2));
}
} // namespace

Schema premios()
{
    Schema s;
    // premio1..premio12 come first, then five one-letter flags, the colours, the texts and the
    // relay fields: 27 fields in all.
    for (int i = 1; i <= 12; ++i)
        s.push_back(textField(QStringLiteral("premio%1").arg(i), 30));
    for (const char* l : {"Lb", "Li", "Ln", "Lg", "Lo"})
        s.push_back(textField(QLatin1String(l), 1));
    s.push_back(integerField(QStringLiteral("CorDezena")));
    s.push_back(integerField(QStringLiteral("CorFundo")));
    s.push_back(textField(QStringLiteral("NomeMod"), 50));
    s.push_back(integerField(QStringLiteral("NP")));
    s.push_back(integerField(QStringLiteral("Dezenas")));
    s.push_back(textField(QStringLiteral("CApresenta"), 50));
    s.push_back(textField(QStringLiteral("CCuringa"), 50));
    s.push_back(textField(QStringLiteral("CFundo"), 50));
    // "Publicar o painel num servidor": the relay's address and its secret.
    s.push_back(textField(QStringLiteral("ServPainel"), 120));
    s.push_back(textField(QStringLiteral("SegPainel"), 128));
    return s;
}

Schema dados()
{
    // Eight fields, then Obs1..Obs5 and Valor, the only real: 14 fields in all.
    Schema s{textField(QStringLiteral("Titulo"), 50),   textField(QStringLiteral("Promotor"), 40),
             textField(QStringLiteral("Curinga"), 10),  textField(QStringLiteral("Curinga2"), 10),
             textField(QStringLiteral("Curinga3"), 10), dateField(QStringLiteral("Data")),
             textField(QStringLiteral("Local"), 60),    textField(QStringLiteral("Hora"), 10)};
    for (int i = 1; i <= 5; ++i)
        s.push_back(textField(QStringLiteral("Obs%1").arg(i), 70));
    s.push_back(realField(QStringLiteral("Valor")));
    return s;
}

Schema empresas()
{
    return {integerField(QStringLiteral("Pedra")), textField(QStringLiteral("Nome1"), 15),
            textField(QStringLiteral("Nome2"), 15), textField(QStringLiteral("Nome3"), 15)};
}

Schema cartEmp()
{
    Schema s{integerField(QStringLiteral("Numero"))};
    // The 72 company name fields follow the numbers: p=1, l=1 gives "E011" and p=24, l=3 gives
    // "E243", with all 24 first lines before any second line, for 97 fields in all.
    addNumbers(s);
    // The name line l of the company in position p is "E", p as two digits, l; first lines first.
    for (int l = 1; l <= 3; ++l)
        for (int p = 1; p <= 24; ++p)
            s.push_back(textField(QStringLiteral("E%1%2").arg(p, 2, 10, QLatin1Char('0')).arg(l), 15));
    return s;
}

Schema validadas()
{
    // Lote and Lan sit between Numero and the numbers, so N1 is field 3 here but field 1 in
    // cartelas.
    Schema s{integerField(QStringLiteral("Numero")), integerField(QStringLiteral("Lote")),
             integerField(QStringLiteral("Lan"))};
    addNumbers(s);
    return s;
}

Schema sorteadas()
{
    // cartela is a six-character text here, not an integer like Numero in other files.
    return {textField(QStringLiteral("cartela"), 6), integerField(QStringLiteral("pedras")),
            integerField(QStringLiteral("decres")),  integerField(QStringLiteral("Lote")),
            integerField(QStringLiteral("Lan")),     textField(QStringLiteral("FaltaPedra"), 2)};
}

Schema parcial()
{
    // Eight fields; Falta holds up to 75 characters, the longest text of this file.
    return {textField(QStringLiteral("Tipo"), 35),  textField(QStringLiteral("cartela"), 6),
            integerField(QStringLiteral("Lote")),   integerField(QStringLiteral("Lan")),
            integerField(QStringLiteral("pedras")), integerField(QStringLiteral("Acertos")),
            textField(QStringLiteral("Falta"), 75), integerField(QStringLiteral("decres"))};
}

Schema sorteio()
{
    // 105 fields: Tipos, Cheia, 18 three-character fields, five one-letter flags lb..lo in lower
    // case, unlike premios, then Col1..Col5 and P1..P75 as booleans.
    Schema s{textField(QStringLiteral("Tipos"), 10), textField(QStringLiteral("Cheia"), 3)};
    for (const char* f : {"Linha", "Coluna", "Te", "Janelao", "Cruz", "Xis", "Dia", "Aranha", "Janelinha",
                          "Bin", "U", "Porta", "Ele", "Cantos", "DuasLCD", "Cinquina", "Pedras", "Ultima"})
        s.push_back(textField(QLatin1String(f), 3));
    for (const char* l : {"lb", "li", "ln", "lg", "lo"})
        s.push_back(textField(QLatin1String(l), 1));
    for (int i = 1; i <= 5; ++i)
        s.push_back(booleanField(QStringLiteral("Col%1").arg(i)));
    for (int i = 1; i <= 75; ++i)
        s.push_back(booleanField(QStringLiteral("P%1").arg(i)));
    return s;
}

Schema rodaSorte()
{
    // Unlike the other files, Lote and Lan are texts here, of 4 and 3 characters.
    Schema s{integerField(QStringLiteral("PremioRod")), textField(QStringLiteral("Numero"), 8)};
    for (int i = 1; i <= 5; ++i)
        s.push_back(textField(QStringLiteral("S%1").arg(i), 1));
    s.push_back(textField(QStringLiteral("Lote"), 4));
    s.push_back(textField(QStringLiteral("Lan"), 3));
    return s;
}

Schema pedras()
{
    return {integerField(QStringLiteral("Pedra")), textField(QStringLiteral("Ordem"), 20)};
}

Schema pas()
{
    return {integerField(QStringLiteral("Premio"))};
}

Schema ganhadoras()
{
    // Seven fields; Tipo has the same 15-character size as in tiposPer.
    return {integerField(QStringLiteral("Numero")),   textField(QStringLiteral("Tipo"), 15),
            integerField(QStringLiteral("Pedras")),   integerField(QStringLiteral("Pedra")),
            integerField(QStringLiteral("PedraDec")), integerField(QStringLiteral("Lote")),
            integerField(QStringLiteral("Lan"))};
}

Schema menos()
{
    // Ordem holds 40 characters here, twice the 20 of Ordem in pedras.
    return {textField(QStringLiteral("Ordem"), 40), integerField(QStringLiteral("Numero")),
            integerField(QStringLiteral("Lote")), integerField(QStringLiteral("Lan"))};
}

Schema tiposPer()
{
    Schema s{textField(QStringLiteral("Tipo"), 15)};
    // The same names N1..N24 as in cartelas, but booleans rather than two-character texts.
    for (int k = 1; k <= 24; ++k)
        s.push_back(booleanField(QStringLiteral("N%1").arg(k)));
    return s;
}

Schema cartelas()
{
    Schema s{integerField(QStringLiteral("Numero"))};
    addNumbers(s);
    return s;
}

Schema complemento()
{
    return {integerField(QStringLiteral("Cartela")), textField(QStringLiteral("Todas"), 60)};
}

// Quando's size of 19 is exactly the length of a "yyyy-MM-dd HH:mm:ss" text, so no time is cut.
Schema emissoes()
{
    // "Quando" is "yyyy-MM-dd HH:mm:ss", so the rows sort by it; "Situacao" is "Completa" or
    // "Cancelada"; "Saida" names the printer or the file.
    return {textField(QStringLiteral("Quando"), 19),  textField(QStringLiteral("Modelo"), 50),
            integerField(QStringLiteral("Inicial")),  integerField(QStringLiteral("Final")),
            integerField(QStringLiteral("Folhas")),   textField(QStringLiteral("Saida"), 200),
            textField(QStringLiteral("Situacao"), 10)};
}

Schema contas()
{
    // Money in centavos; an empty value is one the organiser has not given.
    Schema s{integerField(QStringLiteral("Preco"))};
    // Preco then Valor1..Valor12: 13 integer fields.
    for (int i = 1; i <= 12; ++i)
        s.push_back(integerField(QStringLiteral("Valor%1").arg(i)));
    return s;
}

} // namespace store::schemas
