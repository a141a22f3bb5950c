// A kill at a chosen moment of a draw, for the command-line tool run as a child process with this
// library in LD_PRELOAD. TOMBOLARIA_TESTE_MATA says when, as "MOMENTO:N":
//   depois-da-linha:N  the N-th write of a "Pedra marcada" line to the draw's record has reached
//                      the disk (its sync returned): killed before anything else happens;
//   antes-da-seguinte:N killed as the record's next write after that line begins, before a byte
//                      of it is written (the ball is stored, shown, its pass run).
// The process gets SIGKILL: no destructor, no flush, as a crash or a pulled plug would leave it.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <sys/types.h>
#include <unistd.h>

namespace
{

struct Alvo {
    enum Momento { Nenhum, DepoisDaLinha, AntesDaSeguinte } momento = Nenhum;
    long n = 0;
};

const Alvo& alvo()
{
    static const Alvo a = [] {
        Alvo x;
        const char* e = std::getenv("TOMBOLARIA_TESTE_MATA");
        if (!e) return x;
        const std::string s(e);
        const auto dois = s.find(':');
        if (dois == std::string::npos) return x;
        const std::string m = s.substr(0, dois);
        x.n = std::atol(s.c_str() + dois + 1);
        if (m == "depois-da-linha") x.momento = Alvo::DepoisDaLinha;
        if (m == "antes-da-seguinte") x.momento = Alvo::AntesDaSeguinte;
        return x;
    }();
    return a;
}

long linhasVistas = 0;
int fdArmado = -1; // the record, once the N-th line went into it

bool ehRegistro(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[4096];
    const ssize_t n = readlink(link, path, sizeof path - 1);
    if (n <= 0) return false;
    path[n] = '\0';
    const char* base = std::strrchr(path, '/');
    base = base ? base + 1 : path;
    return std::strncmp(base, "Registro-", 9) == 0;
}

[[noreturn]] void mata()
{
    std::raise(SIGKILL);
    std::_Exit(137);
}

} // namespace

extern "C" ssize_t write(int fd, const void* buf, size_t count)
{
    using Real = ssize_t (*)(int, const void*, size_t);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "write"));
    const Alvo& a = alvo();
    if (a.momento == Alvo::Nenhum || fd <= 2 || !ehRegistro(fd)) return real(fd, buf, count);
    if (fdArmado == fd && a.momento == Alvo::AntesDaSeguinte) mata();
    const bool marcada = memmem(buf, count, "Pedra marcada", 13) != nullptr;
    const ssize_t r = real(fd, buf, count);
    if (marcada && ++linhasVistas == a.n) fdArmado = fd;
    return r;
}

extern "C" int fdatasync(int fd)
{
    using Real = int (*)(int);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "fdatasync"));
    const int r = real(fd);
    if (fd == fdArmado && alvo().momento == Alvo::DepoisDaLinha) mata();
    return r;
}
