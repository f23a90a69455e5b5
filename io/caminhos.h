#pragma once
// Where the program's files go: every path it writes is formed here. Results
// go to ./output, named after the trimmed case title; the activation-front
// grain's frame files go to ./temp. The program creates neither folder.

#include <string>
#include <string_view>

namespace tavrum {

// The title as it stands in file names and in the paths inside the scripts:
// each '/' and '\' written as '-', so that a title such as KNSu 65/35 names
// a file of output/ and no title reaches another folder.
std::string titulo_no_caminho(std::string_view titulo);

// "./output/" + the title as above + `sufixo`: the time series (".txt"), the
// summary ("_resultados.txt"), the scripts and the pictures they name.
std::string caminho_saida(std::string_view titulo, std::string_view sufixo);

// "./temp/" + `nome`: a frame file or the grain outline.
std::string caminho_temp(std::string_view nome);

}  // namespace tavrum
