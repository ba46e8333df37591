#include "content/BuildSettings.hpp"

#include <cstdlib>

#include "platform/engine/text/JsonStrict.hpp"

extern const char kBuildSettingsJson[];

namespace hunt::content {
namespace {

struct FromEnvironment {
  template <class F>
  void operator()(std::string_view name, F& field) {
    if (const char* value = std::getenv(("HUNT_" + std::string(name)).c_str())) field = value;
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
  RequireSet required{source};
  Identifiers(std::as_const(s), required);
  if (s.SplashSceneName.empty())
    throw ContentError(std::string(source), "SplashSceneName", "must be set for the build");
  if (s.MainMenuSceneName.empty())
    throw ContentError(std::string(source), "MainMenuSceneName", "must be set for the build");
  return s;
}

BuildSettings BuildSettings::Load() { return Parse(kBuildSettingsJson, "content/data/build.json"); }

}  // namespace hunt::content
