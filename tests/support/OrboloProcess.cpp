#include "OrboloProcess.hpp"

std::string OrboloProcess::binary() {
#ifdef ORBOLO_BINARY
    return ORBOLO_BINARY;
#else
    return {};
#endif
}

OrboloProcess::Result OrboloProcess::run(const std::vector<std::string>& arguments) {
    std::string program = binary();
    if (program.empty()) return {};
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return ChildProcess::run(argv);
}
