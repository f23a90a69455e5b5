#pragma once
// Warnings: where the input or a run's outcome makes the results doubtful,
// one line on standard error, "aviso: " and the text, in plain ASCII. A
// warning changes no output file, no console line and no exit status.

#include <string_view>

namespace tavrum {

// Writes "aviso: " + texto as one line; bytes outside printable ASCII (a
// title's, say) go out as \xHH.
void avisa(std::string_view texto);

// Writes "nota: " + texto as one line, the same way: what the user should
// know of every run of a kind, which is not a doubt about this run's results
// and is not counted with the warnings.
void anota(std::string_view texto);

}  // namespace tavrum
