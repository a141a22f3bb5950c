#include "DiscoCheio.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <sys/types.h>
#include <unistd.h>

// SQLite writes its files with pwrite64, plain files (QFile) go out with write. Defined here,
// both stand in front of the C library's for every library of the process (or of the child that
// preloads this file), and pass each write on unless it goes to an armed file.
namespace
{

std::string& inicio()
{
    static std::string s = [] {
        const char* e = std::getenv("TOMBOLARIA_TESTE_DISCO_CHEIO");
        return std::string(e ? e : "");
    }();
    return s;
}

// How many more writes to the armed files still find room before the disk is full.
long& aindaCabem()
{
    static long n = [] {
        const char* e = std::getenv("TOMBOLARIA_TESTE_DISCO_CHEIO_APOS");
        return e ? std::atol(e) : 0L;
    }();
    return n;
}

bool cheio(int fd)
{
    const std::string& prefixo = inicio();
    if (prefixo.empty()) return false;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[4096];
    const ssize_t n = readlink(link, path, sizeof path - 1);
    if (n <= 0) return false;
    path[n] = '\0';
    const char* base = std::strrchr(path, '/');
    base = base ? base + 1 : path;
    if (std::strncmp(base, prefixo.c_str(), prefixo.size()) != 0) return false;
    if (aindaCabem() > 0) {
        --aindaCabem();
        return false;
    }
    return true;
}

} // namespace

extern "C" ssize_t pwrite64(int fd, const void* buf, size_t count, off64_t offset)
{
    using Real = ssize_t (*)(int, const void*, size_t, off64_t);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "pwrite64"));
    if (cheio(fd)) {
        errno = ENOSPC;
        return -1;
    }
    return real(fd, buf, count, offset);
}

extern "C" ssize_t write(int fd, const void* buf, size_t count)
{
    using Real = ssize_t (*)(int, const void*, size_t);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "write"));
    if (fd > 2 && cheio(fd)) {
        errno = ENOSPC;
        return -1;
    }
    return real(fd, buf, count);
}

namespace testing_support
{

DiscoCheio::DiscoCheio(const std::string& inicioDoNome, long escritasQueCabem)
{
    inicio() = inicioDoNome;
    aindaCabem() = escritasQueCabem;
}
DiscoCheio::~DiscoCheio()
{
    inicio().clear();
    aindaCabem() = 0;
}

} // namespace testing_support
