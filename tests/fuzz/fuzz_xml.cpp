// The XML reader and the language files read through it.
#include "FuzzSupport.h"

#include "platform/Xml.h"
#include "profile/LanguageFile.h"

#include <cstdint>
#include <string_view>

// Gives the same bytes first to the bare XML parser and then to the language file reader, and
// discards both results, since surviving the calls is the test.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)engine::ParseXml(text, "fuzz.xml");
    (void)Orvane::Localization::ParseLanguageFile(text, "fuzz.xml");
    return 0;
}
