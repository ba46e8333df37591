/*
 * Passes the arguments after the program name to RunCli and returns its status.
 */
#include <iostream>
#include <string_view>
#include <vector>

#include "Cli.hpp"

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  return hunt::app::RunCli(args, std::cout, std::cerr);
}
