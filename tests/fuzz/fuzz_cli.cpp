// The command line: the input's lines are the arguments after the program name.
#include "FuzzSupport.h"

#include "Options.h"

#include <cstdint>
#include <string>
#include <vector>

// Turns arbitrary bytes into the argument vector a main function would receive, with a program
// name first and a null pointer last, and runs ParseOptions on it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args{"orvane"};
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\n') {
            args.push_back(current);
            current.clear();
        } else if (c != '\0') {
            current += c;
        }
    }
    if (!current.empty()) args.push_back(current);
    if (args.size() > 64) return 0;
    std::vector<char*> argv;
    // These pointers aim into the strings held by args, so args must stay unchanged until
    // ParseOptions returns.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    orvane_app::Options options;
    (void)orvane_app::ParseOptions(static_cast<int>(args.size()), argv.data(), options);
    return 0;
}
