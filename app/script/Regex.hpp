#pragma once
// Regex: a script's regular expression, searched for anywhere in a text
// (anchor it with ^ and $). Matching takes time linear in the text whatever
// the pattern, and compiling takes bounded memory, so no pattern or field
// can hang a run or overflow the stack.
//
//   Regex::Compile(pattern)   throws RegexError with the reason when the pattern
//                             is over kMaxPatternBytes long or not valid
//   Search(text)              whether the pattern occurs in text
//
// The syntax is the common one (classes, groups, alternation, counted
// repetition up to 1000, \d \w \s, non-greedy forms); back-references and
// look-around are refused, since no linear-time matcher can offer them.
// Copies share the compiled pattern.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace re2 {
class RE2;
}

namespace hunt::app {

class RegexError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Regex {
 public:
  static constexpr std::size_t kMaxPatternBytes = 1000;

  static Regex Compile(std::string_view pattern);
  bool Search(std::string_view text) const;

 private:
  explicit Regex(std::shared_ptr<const re2::RE2> compiled) : compiled_(std::move(compiled)) {}
  std::shared_ptr<const re2::RE2> compiled_;
};

}  // namespace hunt::app
