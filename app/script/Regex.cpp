#include "app/script/Regex.hpp"

#include <re2/re2.h>

namespace hunt::app {
namespace {

// Memory for one compiled pattern: plenty for any pattern a script needs,
// and a bound on what a hostile one can take.
constexpr int64_t kMaxCompiledBytes = int64_t{4} << 20;

}  // namespace

Regex Regex::Compile(std::string_view pattern) {
  if (pattern.size() > kMaxPatternBytes) {
    throw RegexError("it is " + std::to_string(pattern.size()) + " bytes long, more than the " +
                     std::to_string(kMaxPatternBytes) + " a pattern may have");
  }
  RE2::Options options;
  options.set_log_errors(false);
  options.set_max_mem(kMaxCompiledBytes);
  auto compiled = std::make_shared<const RE2>(re2::StringPiece(pattern.data(), pattern.size()), options);
  if (!compiled->ok()) throw RegexError(compiled->error());
  return Regex(std::move(compiled));
}

bool Regex::Search(std::string_view text) const {
  return RE2::PartialMatch(re2::StringPiece(text.data(), text.size()), *compiled_);
}

}  // namespace hunt::app
