#pragma once
// A plot script as the plotter is to read it. The script files keep the
// bytes the program writes for them; what the plotter is handed differs
// where those bytes would let the title or the line ends speak to it:
//
// - the carriage return that ends each line is left out: on POSIX the
//   plotter would read it as part of the line;
// - a record that holds the title and wrapped at 80 columns (the free-form
//   writer goes on in a new record that begins with one blank) is joined
//   back into one line: otherwise the plotter reads whatever of the title
//   landed on the next line as a command of its own;
// - every apostrophe of the title is doubled inside the quoted names: the
//   plotter reads two apostrophes inside an apostrophe-quoted name as one,
//   and runs nothing inside such a name;
// - "set time" is written "set timestamp", the plotter's present name for
//   the date stamp that record asks for.

#include <cstdio>
#include <string>
#include <string_view>

namespace tavrum {

struct ScriptSeguro {
  std::string texto;      // the script to hand the plotter
  bool quebrado = false;  // a record that holds the title had wrapped
};

// `script`: the bytes of a script written by this program; `titulo`: the
// title as it stands in the script's paths (titulo_no_caminho).
ScriptSeguro script_seguro(std::string_view script, std::string_view titulo);

// Every record that can hold the title stands in the first lines of a
// script the program writes: the picture's record (three lines at most,
// wrapped) and the plot record. The animation script then goes on with two
// records per frame, which hold no title.
inline constexpr int linhas_com_titulo = 16;

// The script file `caminho` as the plotter is to read it, a piece at a time,
// so that a long animation script is never held whole: its first lines made
// safe as above, then every further line without the carriage return that
// ends it. An empty script when the file cannot be read.
class LeitorScriptSeguro {
 public:
  LeitorScriptSeguro(const std::string& caminho, std::string_view titulo);
  ~LeitorScriptSeguro();
  LeitorScriptSeguro(const LeitorScriptSeguro&) = delete;
  LeitorScriptSeguro& operator=(const LeitorScriptSeguro&) = delete;

  // A record that holds the title had wrapped.
  bool quebrado() const { return quebrado_; }
  // The next piece into `pedaco`; false at the end of the script.
  bool proximo(std::string& pedaco);

 private:
  std::FILE* arquivo_ = nullptr;
  std::string cabeca_;  // the first lines, made safe, until handed out
  bool quebrado_ = false;
};

}  // namespace tavrum
