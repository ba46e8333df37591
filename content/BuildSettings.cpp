/*
 * Turns build JSON into checked BuildSettings in three passes: read the text, let environment
 * variables replace identifiers and keys, then require that each of these is set. The last two
 * passes share the Identifiers visitor, so a field listed there can be replaced and is required
 * with no further code. The checks throw ContentError, so a caller does not receive settings that
 * failed them.
 */
#include "content/BuildSettings.hpp"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/engine/text/JsonStrict.hpp"

// Declared outside the namespace, as its definition must be. Load passes it as a string_view, so
// the text ends at its first zero byte.
extern const char kBuildSettingsJson[];

namespace hunt::content {
namespace {

// Whether text is well-formed UTF-8: no stray or missing continuation bytes,
// no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 1;
    uint32_t code = lead;
    if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      code = lead & 0x07u;
    } else if (lead >= 0xE0) {
      length = 3;
      code = lead & 0x0Fu;
    } else if (lead >= 0xC2 && lead < 0xE0) {
      length = 2;
      code = lead & 0x1Fu;
    } else if (lead >= 0x80) {
      // Reached by 0x80 to 0xC1: stray continuation bytes, and the leads C0 and C1, which could
      // only start overlong forms.
      return false;
    }
    if (length > 1) {
      // Leads from F5 up took the three-byte branch and are turned away here. So is a sequence cut
      // short by the end of the text, before a byte past it is read.
      if (lead > 0xF4 || text.size() - i < length) return false;
      for (size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0u) != 0x80u) return false;
        code = (code << 6) | (next & 0x3Fu);
      }
      static constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
      // E0 80 80 decodes to 0, below the 0x800 a three-byte form must reach; ED A0 80 gives
      // 0xD800, a surrogate; F4 90 80 80 gives 0x110000, past the last code point.
      if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    }
    i += length;
  }
  return true;
}

// What is wrong with an override's value, or nothing. Identifiers and keys
// are single words of printable text.
std::optional<std::string> Fault(std::string_view value) {
  if (value.empty()) return "is empty";
  for (const char c : value) {
    const auto u = static_cast<unsigned char>(c);
    if (u == ' ' || u == '\t') return "holds white space";
    if (u < 0x20 || u == 0x7F) return "holds a control character";
  }
  if (!IsUtf8(value)) return "is not valid UTF-8";
  return std::nullopt;
}

// A variable that is not set leaves the field as read. One that is set but empty is an error, not
// a way to clear the field.
struct FromEnvironment {
  template <class F>
  void operator()(std::string_view name, F& field) {
    const std::string variable = "HUNT_" + std::string(name);
    const char* value = std::getenv(variable.c_str());
    if (!value) return;
    // The error is given the variable's name and the reason but not the value, which may be a key.
    if (const auto fault = Fault(value)) throw ContentError("the environment", variable, *fault);
    field = value;
  }
};

struct RequireSet {
  std::string_view source;
  template <class F>
  void operator()(std::string_view name, const F& field) {
    if (field.empty())
      throw ContentError(std::string(source), std::string(name), "must be set for the build");
  }
};

}  // namespace

BuildSettings BuildSettings::Parse(std::string_view text, std::string_view source) {
  BuildSettings s;
  ReadStrict(text, s, source);
  FromEnvironment env;
  Identifiers(s, env);
  // Runs after the overrides, so the text may leave an identifier empty when the environment
  // supplies it.
  RequireSet required{source};
  Identifiers(std::as_const(s), required);
  // Scene names are not among the Identifiers, so they need checks of their own and the
  // environment does not replace them.
  if (s.SplashSceneName.empty())
    throw ContentError(std::string(source), "SplashSceneName", "must be set for the build");
  if (s.MainMenuSceneName.empty())
    throw ContentError(std::string(source), "MainMenuSceneName", "must be set for the build");
  return s;
}

BuildSettings BuildSettings::Load() { return Parse(kBuildSettingsJson, "content/data/build.json"); }

}  // namespace hunt::content
