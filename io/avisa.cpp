#include "io/avisa.h"

#include <atomic>
#include <cstdio>
#include <string>

#include "io/texto.h"

namespace tavrum {

namespace {

std::atomic<ColetaAvisos*> coleta_atual{nullptr};

void escreve_linha(const char* rotulo, std::string_view texto, std::string_view tipo) {
  const std::string linha = rotulo + ascii_visivel(texto) + "\n";
  // Standard error is the terminal's or a log's: a failure to write it is
  // not the run's failure.
  (void)std::fwrite(linha.data(), 1, linha.size(), stderr);
  (void)std::fflush(stderr);
  if (ColetaAvisos* c = coleta_atual.load()) c->guarda(tipo, texto);
}

}  // namespace

void avisa(std::string_view texto, std::string_view tipo) { escreve_linha("aviso: ", texto, tipo); }

// A note is kept with the warnings, as its own kind.
void anota(std::string_view texto) { escreve_linha("nota: ", texto, "nota"); }

ColetaAvisos::ColetaAvisos() : anterior_(coleta_atual.exchange(this)) {}

ColetaAvisos::~ColetaAvisos() { coleta_atual.store(anterior_); }

std::vector<AvisoDito> ColetaAvisos::ditos() const {
  const std::lock_guard<std::mutex> g(trava_);
  return ditos_;
}

void ColetaAvisos::guarda(std::string_view tipo, std::string_view texto) {
  const std::lock_guard<std::mutex> g(trava_);
  ditos_.push_back({.tipo = std::string(tipo), .texto = std::string(texto)});
}

}  // namespace tavrum
