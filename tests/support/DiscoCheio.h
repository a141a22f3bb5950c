#pragma once

#include <string>

// A full disk for the working files whose names begin with a given text: every write to them
// (the file and its journal, or a plain file) fails as the system fails it when no space is left (ENOSPC).
//
// In a test program: a DiscoCheio object arms it for its lifetime. For the command-line tool run
// as a child process: the library disco_cheio (TOMBOLARIA_DISCO_CHEIO_SO) in LD_PRELOAD and the
// names' beginning in the environment variable TOMBOLARIA_TESTE_DISCO_CHEIO. The disk may fill
// after a number of writes to those files that still find room (escritasQueCabem, or the
// variable TOMBOLARIA_TESTE_DISCO_CHEIO_APOS): a draw that fails at its third ball.
namespace testing_support
{

class DiscoCheio
{
public:
    explicit DiscoCheio(const std::string& inicioDoNome, long escritasQueCabem = 0);
    ~DiscoCheio();
    DiscoCheio(const DiscoCheio&) = delete;
    DiscoCheio& operator=(const DiscoCheio&) = delete;
};

} // namespace testing_support
