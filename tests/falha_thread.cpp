// Loaded into the program under test (LD_PRELOAD) by the study tests: after
// TAVRUM_TESTE_THREADS_MAXIMAS threads have started, every new one fails
// as it does when the system has no more to give (EAGAIN).

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attr,
                              void* (*inicio)(void*), void* arg) {
  using Criador = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
  static const Criador original = reinterpret_cast<Criador>(dlsym(RTLD_NEXT, "pthread_create"));
  static const long maximas = [] {
    const char* v = std::getenv("TAVRUM_TESTE_THREADS_MAXIMAS");
    return v ? std::strtol(v, nullptr, 10) : -1;
  }();
  static std::atomic<long> criadas{0};
  if (maximas >= 0 && criadas.fetch_add(1) >= maximas) return EAGAIN;
  return original(thread, attr, inicio, arg);
}
