// Orbolo on the desktop: reads the command line and runs the game.
#include "CommandLine.hpp"
#include "Host.hpp"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    std::string program = argc > 0 ? argv[0] : "orbolo";
    // The program's name is skipped only when there is one; with `argc` at 0 both ends of the
    // range are `argv` and the list is empty.
    CommandLine commandLine = CommandLine::parse(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    switch (commandLine.outcome) {
    case CommandLine::Outcome::HELP:
        std::cout << CommandLine::usage(program);
        return 0;
    case CommandLine::Outcome::BAD:
        // A bad command line reports to the error stream and exits with 2, help with 0.
        std::cerr << program << ": " << commandLine.error << "\n\n" << CommandLine::usage(program);
        return 2;
    case CommandLine::Outcome::RUN:
        break;
    }
    return Host(commandLine.options).run(std::cerr);
}
