#pragma once
// Shared helpers for the runner tests: a temporary folder per test and a way to call the whole
// command line with captured streams.

#include "app/Runner.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace app_tests {

using test_support::TempFolder;

struct MainResult {
    int code = -1;
    std::string out;
    std::string errors;
};

// drifters::Main with "drifters" followed by `arguments`.
MainResult CallMain(const std::vector<std::string>& arguments);

// The lines of a text, without their line ends.
std::vector<std::string> Lines(const std::string& text);

// The bundled demo content.
std::string DemoContent();

inline MainResult CallMain(const std::vector<std::string>& arguments) {
    std::vector<const char*> argv{"drifters"};
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    std::ostringstream out;
    std::ostringstream errors;
    MainResult result;
    result.code = drifters::Main(static_cast<int>(argv.size()), argv.data(), out, errors);
    result.out = out.str();
    result.errors = errors.str();
    return result;
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

inline std::string DemoContent() {
    return DRIFTERS_SOURCE_DIR "/content";
}

} // namespace app_tests
