/*
 * Maps each banner position to its enumerator's spelling as a static string, which callers must
 * not free.
 */
#include "platform/outside/adnetwork/AdNetwork.hpp"

namespace hunt {

const char* AdPositionName(AdPosition position) {
  switch (position) {
    case AdPosition::Top:
      return "Top";
    case AdPosition::Bottom:
      return "Bottom";
    case AdPosition::TopLeft:
      return "TopLeft";
    case AdPosition::TopRight:
      return "TopRight";
    case AdPosition::BottomLeft:
      return "BottomLeft";
    case AdPosition::BottomRight:
      return "BottomRight";
    case AdPosition::Center:
      return "Center";
  }
  // A value cast from outside the enumerators reads "?", never null.
  return "?";
}

}  // namespace hunt
