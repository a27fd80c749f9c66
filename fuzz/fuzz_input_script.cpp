#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "apps/gorsedale/HostScript.h"
#include "apps/gorsedale/HostStepKinds.h"

// The host's input-script parser on arbitrary bytes, nested steps and conditions included. It either
// gives a script whose every step has a kind and a step, or refuses with a reason; the reason and the steps'
// descriptions go to a terminal, so they are one line without control characters whatever the script's names hold.
namespace {

bool Printable(std::string_view text)
{
    for (char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            return false;
        }
    }
    return true;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const HostStepKinds kinds = HostStepKinds::Standard();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<HostScript> script = ParseHostScript(text, kinds, error);
    if (!script) {
        if (error.empty() || !Printable(error)) {
            std::abort();
        }
        return 0;
    }
    for (const HostScriptEntry& entry : script->steps) {
        if (entry.step == nullptr || kinds.Find(entry.kind) == nullptr || entry.timing.timeoutFrames < 1 ||
            entry.timing.waitFrames < 0 || !Printable(entry.step->Describe())) {
            std::abort();
        }
    }
    return 0;
}
