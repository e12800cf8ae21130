// The 2002 object stream reader over arbitrary bytes, packed or raw, and the conversion walk over
// whatever tree it yields.

#include "plugin/legacy/legacy_convert.h"
#include "plugin/legacy/zq_base.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    impora::TGcClass tree;
    tree.LoadFromBytes(bytes);
    impora::ConvertLegacyTree(tree, "/nonexistent-legacy-folder");
    impora::TLayerClass layers;
    layers.LoadFromBytes(bytes);
    return 0;
}
