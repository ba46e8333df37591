#pragma once
// The start-up scene (build index 0): the facade and its service objects,
// which survive every later scene load, and the start-up screen.

#include "content/BuildSettings.hpp"

namespace hunt::content {

void BuildStartupScene(const BuildSettings& settings);

}  // namespace hunt::content
