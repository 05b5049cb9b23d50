// The input script reader: every line is an event or a reported error, and
// the events come out in time order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const eng::InputScript script = eng::InputScript::Parse(text, "fuzz.input");
    double last = -1.0;
    for (const auto& e : script.entries()) {
        if (!(e.time >= last)) std::abort();
        last = e.time;
    }
    return 0;
}
