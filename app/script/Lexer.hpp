#pragma once
// The words of one script line. Words are separated by spaces or tabs; a `#`
// at the start of a word starts a comment; double quotes group a part of a
// word with spaces in it (`\"` and `\\` inside, nothing else escapes), and a
// word may join bare and quoted parts (`msg="a b"`).
//
//   SplitLine(line, lineNo, file)   the words; ScriptError on an unterminated
//                                   quote or an unknown escape

#include <string>
#include <string_view>
#include <vector>

namespace hunt::app {

struct Word {
  std::string text;                       // quotes and escapes removed
  int column = 0;                         // 1-based, of the word's first byte
  int endColumn = 0;                      // 1-based, just past the word's last byte
  size_t quotedFrom = std::string::npos;  // offset in text where the first quoted part starts
  bool quoted() const { return quotedFrom != std::string::npos; }
  bool bare(std::string_view s) const { return !quoted() && text == s; }
};

std::vector<Word> SplitLine(std::string_view line, int lineNo, const std::string& file);

}  // namespace hunt::app
