#pragma once
// The free-form reader: the one set of rules by which every input file (the
// command file, the case file, the burn-rate table) is read.
//
// A file is a sequence of records, one per line; a record ends at a line feed,
// and a carriage return right before it is dropped. Each read starts at the
// beginning of the next record, takes the values it asks for (passing over
// record ends as blanks) and discards the rest of the last record it touched,
// which is how the comment after each case-file value goes unread.
//
// Values are separated by blanks, tabs, a comma (with or without blanks around
// it) or a record end. A comma where a value should begin is a null value and
// a slash ends the whole read: either way the field keeps what it held. r*v
// stands for r copies of v, r* for r nulls. Text may be delimited by
// apostrophes or double quotes (the delimiter doubled inside stands for one,
// and the value may run over a record end) or undelimited, up to the next
// blank, comma, slash or record end. A number is never delimited: a quote
// where one begins is a syntax error at once.
//
// The reader streams: it holds one value (at most 2049 characters) and the
// first 60 characters of the current record, for the error message, whatever
// the length of a record; the rest of a record is skipped unread. A fatal
// reading error carries a second line that says where: the record's number
// in the file, the field being read and the start of the record.

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "io/erro.h"

namespace tavrum {

// A number in integer form written directly against a comma and a digit, as
// "0,0056" or "1800,5": the comma ended the value, as a separator does, and
// what follows it went unread. Most likely a decimal comma.
struct VirgulaColada {
  int64_t registro;    // the record of the value
  std::string valor;   // the value as read: "0"
  std::string depois;  // the number characters right after the comma: "0056"
};

class Leitor {
 public:
  // Opens `caminho` (an absent file is created empty).
  explicit Leitor(const std::string& caminho);
  ~Leitor();
  Leitor(const Leitor&) = delete;
  Leitor& operator=(const Leitor&) = delete;

  // A field to be filled by one read.
  struct Campo {
    enum Tipo { texto, inteiro, real } tipo;
    void* destino;     // std::string (of the field's length), int32_t or double
    const char* nome;  // what an error message calls it ("campo Dg"), or nullptr
  };
  static Campo campo(std::string& texto, const char* nome = nullptr) {
    return {Campo::texto, &texto, nome};
  }
  static Campo campo(int32_t& inteiro, const char* nome = nullptr) {
    return {Campo::inteiro, &inteiro, nome};
  }
  static Campo campo(double& real, const char* nome = nullptr) {
    return {Campo::real, &real, nome};
  }

  // Fills `campos` in order from the next record on. A message names a field
  // by `contexto` and its name ("linha de dados 2, coluna n") when a context
  // is given.
  void le(std::initializer_list<Campo> campos, std::string_view contexto = {});
  // Consumes one record whatever it holds; at the end of the file that is the
  // end-of-file error, naming `o_que` as the record that was wanted.
  void pula_registro(std::string_view o_que = {});
  // As pula_registro, but false at the end of the file instead of the error.
  bool tenta_pular_registro();
  // The end-of-file error after the records read so far, `o_que` being the
  // first value that is missing.
  [[noreturn]] void falta(std::string_view o_que);
  // Set by the last read when its last value was a number written against a
  // comma and a digit.
  const std::optional<VirgulaColada>& virgula_colada() const { return virgula_colada_; }
  // The number of the record the last read ended in (from 1; 0 before the
  // first): the record that holds its last value.
  int64_t registro() const { return registro_; }
  void fecha();

 private:
  // The file's bytes, a buffer at a time; EOF at the end.
  int byte();
  int espia_byte();
  // The characters of the current record.
  int proximo_caractere();
  int espia();
  void avanca() { atual_ = nao_lido; }
  // Records.
  bool proximo_registro();
  void descarta_resto();
  void exige_registro();
  // Values.
  bool acha_valor();
  void toma();
  void le_valor(bool numerico);
  void le_token();
  void le_delimitado(int aspa);
  int64_t contagem_repeticao();
  void converte(const Campo& campo);
  void nota_virgula();
  // Errors.
  std::string o_que() const;
  [[noreturn]] void erro(TipoErro tipo);
  [[noreturn]] void erro_fim(std::string_view falta);

  // The current character is not taken from the file yet.
  static constexpr int nao_lido = -2;
  // The current record is used up.
  static constexpr int fim_registro = -1;
  // How much of a record an error message shows.
  static constexpr std::size_t tamanho_inicio = 60;

  std::FILE* arquivo_ = nullptr;
  std::string caminho_;
  bool criado_ = false;  // the file was absent and was created empty
  char buffer_[1 << 14] = {};
  std::size_t lidos_ = 0;  // bytes in the buffer
  std::size_t usados_ = 0;  // of which taken
  int64_t registro_ = 0;  // number of the current record, 0 before the first
  bool resta_ = false;    // bytes of the current record still in the file
  int atual_ = fim_registro;
  char inicio_[tamanho_inicio] = {};  // the start of the current record
  std::size_t guardados_ = 0;    // characters in inicio_
  bool cortado_ = false;         // the record holds more than its start
  std::string valor_;     // the value being read
  bool delimitado_ = false;
  // True right after a value: a comma met now is that value's separator,
  // not a null.
  bool virgula_separa_ = false;
  // What the error message calls the field being read.
  std::string contexto_;
  const char* nome_ = nullptr;
  std::optional<VirgulaColada> virgula_colada_;
};

// Length of every text field the program reads.
constexpr std::size_t tamanho_texto = 128;

}  // namespace tavrum
