// Loaded before the C library into the program under test (LD_PRELOAD) by
// the memory tests: every allocation larger than TAVRUM_TESTE_ALOCACAO_MAXIMA
// bytes fails as it does when memory runs out, whatever asked for it.

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" void* __libc_malloc(std::size_t n);

extern "C" void* malloc(std::size_t n) {
  static const std::size_t maxima = [] {
    const char* v = std::getenv("TAVRUM_TESTE_ALOCACAO_MAXIMA");
    return v ? static_cast<std::size_t>(std::strtoull(v, nullptr, 10)) : SIZE_MAX;
  }();
  if (n > maxima) {
    errno = ENOMEM;
    return nullptr;
  }
  return __libc_malloc(n);
}
