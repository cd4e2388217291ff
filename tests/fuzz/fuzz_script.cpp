// The scenario script parser, the state path lookup and the printing of expected values.
#include "FuzzSupport.h"

#include "automation/Script.h"
#include "platform/JsonText.h"

#include <cstdint>
#include <string_view>
#include <variant>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Orvane::Automation;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = ParseScript(text);
    if (const auto* commands = std::get_if<std::vector<Command>>(&parsed)) {
        for (const Command& c : *commands) {
            if (c.kind != Command::Kind::Expect) continue;
            // The runner prints the value and looks the path up in the state.
            (void)engine::DumpJson(c.value);
            (void)LookupPath(c.value, c.path);
        }
    }
    return 0;
}
