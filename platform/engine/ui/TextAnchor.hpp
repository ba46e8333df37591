#pragma once
// TextAnchor: where text sits in its rectangle, for widget texts and
// interface labels. Upper-left is the default everywhere.

namespace hunt {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// The enumerator's name ("MiddleCenter"), as records print enumerators.
constexpr const char* TextAnchorName(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::UpperLeft:
      return "UpperLeft";
    case TextAnchor::UpperCenter:
      return "UpperCenter";
    case TextAnchor::UpperRight:
      return "UpperRight";
    case TextAnchor::MiddleLeft:
      return "MiddleLeft";
    case TextAnchor::MiddleCenter:
      return "MiddleCenter";
    case TextAnchor::MiddleRight:
      return "MiddleRight";
    case TextAnchor::LowerLeft:
      return "LowerLeft";
    case TextAnchor::LowerCenter:
      return "LowerCenter";
    case TextAnchor::LowerRight:
      return "LowerRight";
  }
  return "UpperLeft";
}

}  // namespace hunt
