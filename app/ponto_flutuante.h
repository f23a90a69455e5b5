#pragma once
// Denormal results flushed to zero and denormal operands read as zero, for
// the whole run: the results compared bit for bit were made that way.

namespace tavrum {

void desliga_denormais();

}  // namespace tavrum
