// Shared set-up of the fuzz targets: the content folder, quiet logs and output.
#pragma once

#include "platform/Log.h"
#include "platform/Resources.h"

#include <cstdlib>
#include <iostream>
#include <string>

namespace fuzz_support {

// Content comes from the source tree (ORVANE_CONTENT overrides); logs and the program's own
// output are silenced so the fuzzer's report stays readable.
inline void Setup() {
    const char* env = std::getenv("ORVANE_CONTENT");
    engine::Resources::SetContentRoot(env && *env ? env : ORVANE_SOURCE_DIR "/content");
    engine::Log::SetLevel(engine::Log::Level::Off);
    std::cout.setstate(std::ios::badbit);
    std::cerr.setstate(std::ios::badbit);
}

}  // namespace fuzz_support
