// GCC 12 reports members as maybe uninitialised inside its own <regex>
// compiler when building with sanitizers: a false positive in the library's
// code. Compiling expressions here alone keeps the rest of the code under the
// warning.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include <memory>
#include <regex>
#include <string>

#include "app/script/Script.hpp"

namespace hunt::app {

std::shared_ptr<const std::regex> CompileRegex(const std::string& pattern) {
  return std::make_shared<const std::regex>(pattern, std::regex::ECMAScript);
}

}  // namespace hunt::app
