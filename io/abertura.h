#pragma once
// The system calls behind the program's files, one source per platform
// (abertura_posix.cpp, abertura_windows.cpp). io/arquivo.h builds its rules
// on them; nothing else calls them.
//
// A folder passed around by others may hold, under the name of a file the
// run writes, a link to any file of the user's, a FIFO (whose opening waits
// for a reader forever) or a device. An output file is therefore opened
// without following a link, without waiting and without truncating, and
// only a regular file of one name is then truncated and written; anything
// else is the open failure (30) naming it.

#include <cstdio>
#include <string>

namespace tavrum {

// Creates or replaces the regular file `caminho` for writing, binary.
// Kind 29 when its folder is missing, 30 for a link, a file with more than
// one name, a FIFO, a socket, a device or a folder in its place.
std::FILE* abre_escrita_regular(const std::string& caminho);

// Creates the new regular file `caminho` for writing, binary, never through
// a link; nullptr when something of that name is already there. Kind 29
// when its folder is missing, 30 for any other failure.
std::FILE* abre_escrita_nova(const std::string& caminho);

// Opens the existing file `caminho` for reading, binary; nullptr when there
// is nothing of that name (a dangling link included). Anything but a
// regular file once links are followed is the open failure (30): reading a
// FIFO or a terminal waits for a writer, a device such as /dev/zero never
// ends, a folder cannot be read.
std::FILE* abre_leitura_existente(const std::string& caminho);

// Creates `caminho` empty, never through a link; false when something of
// that name appeared first.
bool cria_vazio(const std::string& caminho);

// Whether a program may write the file `caminho` as the run writes its own:
// nothing there yet, or a regular file of one name that is not a link. The
// open failure (30) otherwise.
void confere_destino_regular(const std::string& caminho);

}  // namespace tavrum
