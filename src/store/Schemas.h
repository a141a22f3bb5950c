#pragma once

#include "store/Field.h"

// The fields of every working file, in order, with their names, types and sizes.
// Every subsystem takes its files' layouts from here so that one file always has one layout.
namespace store::schemas
{

// File names in the program folder.
inline constexpr const char* Premios = "premios.cds";
inline constexpr const char* Dados = "dados.cds";
inline constexpr const char* Empresas = "empresas.cds";
inline constexpr const char* Validadas = "Validadas.cds";
inline constexpr const char* OldVali = "OldVali.cds";
inline constexpr const char* Sorteadas = "sorteadas.cds";
inline constexpr const char* Parcial = "parcial.cds";
inline constexpr const char* Sorteio = "Sorteio.cds";
inline constexpr const char* RodaSorte = "RodaSorte.cds";
inline constexpr const char* Pedras = "Pedras.cds";
inline constexpr const char* Pas = "pas.cds";
inline constexpr const char* Ganhadoras = "ganhadoras.cds";
inline constexpr const char* Menos = "Menos.cds";
inline constexpr const char* TiposPer = "tiposper.cds";
inline constexpr const char* Cartelas = "Cartelas.cds";
inline constexpr const char* CartEmp = "CartEmp.cds";
inline constexpr const char* Compl91 = "compl91nb.cds";
inline constexpr const char* Compl51 = "compl51nb.cds";
inline constexpr const char* Emissoes = "Emissoes.cds"; // log of print runs
inline constexpr const char* Contas = "Contas.cds";     // event money: card price, prize values

// The primary, unique index of the validated set on "Numero" (kept in "Validadas.cds").
inline constexpr const char* ValidadasIndex = "registros_Numero";
inline constexpr const char* ValidadasIndexSql =
    "CREATE UNIQUE INDEX IF NOT EXISTS registros_Numero ON registros(\"Numero\")";

Schema premios();     // settings record (TablePre)
Schema dados();       // event data (TableDados)
Schema empresas();    // sponsoring companies (TableEmp)
Schema validadas();   // validated set (TableVali)
Schema sorteadas();   // near-full cards (TableSorteio)
Schema parcial();     // partial results (TablePar)
Schema sorteio();     // draw options record (TableSor)
Schema rodaSorte();   // spin list (TableRod)
Schema pedras();      // balls of the last draw (TablePedras)
Schema pas();         // prize numbers of the round (TablePAS)
Schema ganhadoras();  // winners list (TableGanha)
Schema menos();       // result list (TableMenos)
Schema tiposPer();    // custom pattern (TableTiposPer)
Schema cartelas();    // cards handed to the sheet forms (TableCart)
Schema cartEmp();     // company cards (TableImp): "Numero", "N1".."N24", "E011".."E243"
Schema complemento(); // complement card file: "Cartela", "Todas"
Schema emissoes();    // one row per print run of cards
Schema contas();      // one record: card price and prize values, in centavos

} // namespace store::schemas
