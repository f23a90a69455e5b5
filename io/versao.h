#pragma once
// The program's version, shown by --versao and written in the thrust-curve
// file.

namespace tavrum {

inline constexpr const char* versao = "1.5";

}  // namespace tavrum
