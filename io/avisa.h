#pragma once
// Warnings: where the input or a run's outcome makes the results doubtful,
// one line on standard error, "aviso: " and the text, in plain ASCII. A
// warning changes no output file, no console line and no exit status.

#include <string_view>

namespace tavrum {

// Writes "aviso: " + texto as one line; bytes outside printable ASCII (a
// title's, say) go out as \xHH.
void avisa(std::string_view texto);

}  // namespace tavrum
