/*
 * Gives each AdAction its fixed lower-case word; a value outside the enum falls back to "watch".
 */
#include "app/ScriptHost.hpp"

namespace hunt::app {

const char* AdActionName(AdAction action) {
  switch (action) {
    case AdAction::Watch:
      return "watch";
    case AdAction::Close:
      return "close";
    case AdAction::Click:
      return "click";
    case AdAction::Fail:
      return "fail";
  }
  return "watch";
}

}  // namespace hunt::app
