/*
 * Splits a script line into words in one left-to-right pass, joining bare and quoted parts and
 * noting columns for error messages. A pair of empty quotes still yields a word, with empty text.
 */
#include "app/script/Lexer.hpp"

#include "app/script/ScriptError.hpp"

namespace hunt::app {

std::vector<Word> SplitLine(std::string_view line, int lineNo, const std::string& file) {
  std::vector<Word> words;
  size_t i = 0;
  const size_t n = line.size();
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (i < n) {
    while (i < n && space(line[i])) ++i;
    if (i >= n || line[i] == '#') break;
    Word w;
    w.column = static_cast<int>(i) + 1;
    while (i < n && !space(line[i])) {
      if (line[i] != '"') {
        w.text += line[i++];
        continue;
      }
      const size_t open = i++;
      // Only the first quote sets the offset: in msg="a b" it is 4, just after the equals sign.
      if (!w.quoted()) w.quotedFrom = w.text.size();
      bool closed = false;
      while (i < n) {
        const char c = line[i];
        if (c == '"') {
          closed = true;
          ++i;
          break;
        }
        if (c == '\\') {
          if (i + 1 < n && (line[i + 1] == '"' || line[i + 1] == '\\')) {
            w.text += line[i + 1];
            i += 2;
            continue;
          }
          throw ScriptError(file, lineNo, static_cast<int>(i) + 1,
                            "\\\" or \\\\ after a backslash in quotes");
        }
        w.text += c;
        ++i;
      }
      if (!closed) {
        throw ScriptError(file, lineNo, static_cast<int>(open) + 1,
                          "a closing \" for the quote that starts here");
      }
    }
    // Columns count bytes of the line, not of the text: "a b" in quotes at the line's start spans
    // columns 1 to 6, though its text has three characters.
    w.endColumn = static_cast<int>(i) + 1;
    words.push_back(std::move(w));
  }
  return words;
}

}  // namespace hunt::app
