#pragma once

#include <QString>

// The help texts of the program and of the command-line tool. They are printed by
// "tombolaria --ajuda" and "tombolaria-cli ajuda", and the manual pages are made from that output
// at build time, so the pages never say anything the programs do not.
//
// The layout is read back by the manual page generator (tools/gen_manpage.cpp):
//   first line              "NAME - what it is"
//   "Uso: ..."              the synopsis
//   "Title:" at column 0    a section
//   text at column 0        a paragraph
//   "  TERM  DESCRIPTION"   an item (two blanks before it, two or more after the term)
//   deeper indentation      the previous item's description goes on
namespace app
{

// "tombolaria --ajuda".
QString programHelp();

// The section on where the working files live, shared by both texts.
QString folderHelp();

} // namespace app
