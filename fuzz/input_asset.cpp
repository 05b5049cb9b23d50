// The input action asset: any text is either refused with a reason or read
// into maps, actions and bindings.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/input/InputActionAsset.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (eng::Log::SetConsole(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto asset = eng::InputActionAsset::FromJson(text, "fuzz.inputactions", error);
    if (!asset && error.empty()) std::abort();  // a refusal always says why
    return 0;
}
