#pragma once
// A cheap pass over tavrum.toml before the TOML reader sees it. The reader
// descends once for every part of a dotted key or table header and for
// every array or inline table inside another, so that a file of a few
// hundred kilobytes (one header of 250,000 parts) overflows the stack; the
// settings need a handful of each. This pass reads the text once, in a loop,
// knowing strings and comments, and says where the first thing past those
// bounds starts.

#include <cstdint>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tavrum {

// Most parts in a dotted key or a table header.
inline constexpr std::size_t partes_maximas = 32;
// Deepest nesting of arrays and inline tables.
inline constexpr std::size_t aninhamento_maximo = 64;

struct ExcessoToml {
  uint32_t linha, coluna;  // from 1; the column in characters
  std::string texto;       // what is too much, in plain ASCII; empty for a byte (below)
  // Where a byte past ASCII stands outside a string and a comment, where
  // TOML allows none: the reader's test for blanks fails on some such
  // characters (U+03A6 reaches code it marks unreachable), so they never
  // reach it.
  std::size_t byte = 0;
  // That byte follows a backslash, or a line-ending backslash and its
  // blanks, in a multi-line string, where the reader tests it the same way.
  bool apos_barra = false;
};

// The first key or header of more than partes_maximas parts, or array or
// inline table deeper than aninhamento_maximo, or byte past ASCII outside a
// string and a comment, or nothing. The text need not
// be valid TOML: whatever this pass makes of a malformed part, it never
// counts fewer parts or levels than the reader would meet before it stops.
std::optional<ExcessoToml> excesso_toml(std::string_view texto);

}  // namespace tavrum
