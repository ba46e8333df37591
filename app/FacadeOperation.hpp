#pragma once
// FacadeOperation: the facade's game-facing operations as a script calls
// them (`call NAME ARGS...`): each with its arguments' names and kinds, the
// callbacks it takes, and how to invoke it. Scripts write no callbacks: the
// caller hands one of its own for each, which tells that it ran.
//
//   FindFacadeOperation(name)      the operation of that exact name, or null
//   FacadeOperationNames()         every name, comma-separated, for messages
//   operation.invoke(facade, args, callbackFor)
//                                  runs it with one argument per parameter, of the
//                                  parameter's kind (a choice as its index);
//                                  callbackFor(name) gives the callable for each
//                                  callback parameter; the answer, or null for none
//   ArgsJson(operation, args)      the arguments as a transcript shows them (choices by name)

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/engine/text/Json.hpp"

namespace hunt {
class Zentavo;
}

namespace hunt::app {

// An argument as parsed: text, a whole number, true/false, or a choice's index.
using CallArg = std::variant<std::string, int, bool>;

struct CallParam {
  enum class Kind { Text, Int, Bool, Choice };
  std::string_view name;
  Kind kind = Kind::Text;
  std::vector<std::string_view> choices;  // Choice: the names, in the order of their values
};

struct FacadeOperation {
  using Callback = std::function<void()>;
  using CallbackFor = std::function<Callback(std::string_view name)>;

  std::string_view name;
  std::vector<CallParam> params;            // as the script writes them
  std::vector<std::string_view> callbacks;  // handed by the caller, in the operation's order
  std::function<Json(Zentavo&, const std::vector<CallArg>&, const CallbackFor&)> invoke;
};

const FacadeOperation* FindFacadeOperation(std::string_view name);
const std::string& FacadeOperationNames();
Json ArgsJson(const FacadeOperation& operation, const std::vector<CallArg>& args);

}  // namespace hunt::app
