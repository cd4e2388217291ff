// A fresh, uniquely named folder under the system temp folder. ctest runs tests in parallel
// processes whose heap addresses repeat (sanitizer builds), so names must not come from `this`.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace testing_support {

inline std::filesystem::path MakeTempDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
}

}  // namespace testing_support
