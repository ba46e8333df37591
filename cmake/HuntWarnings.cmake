# The warnings every target of this project compiles with. They are directory
# options, so they reach every library, executable and test the project adds,
# however many there are, and never the third-party headers (those are system
# headers, whose warnings the compilers keep quiet).
#
# Each flag is here for a kind of fault it has caught or would catch:
add_compile_options(
  -Wall -Wextra
  -Wpedantic            # extensions another compiler would refuse
  -Wshadow              # a name that hides another reads or writes the wrong one
  -Wconversion          # an implicit narrowing (float to int, double to float, 64 to 32 bits, int to float)
  -Wold-style-cast      # a C cast hides which conversion it makes; an intended one is a named cast
  -Wcast-qual           # a cast that drops const
  -Wnon-virtual-dtor    # an interface deleted through its base without a virtual destructor
  -Woverloaded-virtual  # a function that hides a base virtual of another signature
  -Wsuggest-override    # an override without the keyword, which a signature change turns silent
  -Wformat=2            # printf-style formats that do not match their arguments
  -Wundef)              # #if on a macro that is not defined
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(
    -Wduplicated-cond      # else-if chains that test the same condition twice
    -Wduplicated-branches  # if and else that do the same thing
    -Wlogical-op)          # && and || on the same operand, or mistaken for & and |
  if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 reports overlapping copies inside std::string concatenation at -O3
    # that cannot happen (a known false positive); the code concatenates a lot.
    add_compile_options(-Wno-restrict)
  endif()
elseif(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_compile_options(
    -Wshadow-all                    # as wide as GCC's -Wshadow: also parameters hiding members
    -Wdeprecated                    # C++20 deprecations and copies of classes with a destructor
    -Wunused-member-function        # dead helpers in a file's own classes
    -Wunreachable-code-aggressive   # code after a return, break or throw
    # Clang's -Wconversion also flags every change of sign; GCC's does not. The
    # engine's API indexes with int and checks the bounds before it indexes, so
    # each checked index would need a cast that says nothing. Both compilers
    # keep to the narrowing of values.
    -Wno-sign-conversion)
endif()
if(HUNT_WERROR)
  add_compile_options(-Werror)
endif()
