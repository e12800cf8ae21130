// Fuzzes loading with helper threads reading list blocks ahead: whatever the bytes, a load with helpers
// must give what a load alone gives (result, error, progress and the tree written again).

#include "core/model/app_list.h"
#include "core/model/register_model_classes.h"
#include "core/ports/progress_port.h"
#include "core/store/block_prefetch.h"
#include "core/store/store.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

// A display that ignores everything but StepIt, adding each step to an integer it holds by
// reference; that integer must outlive the display.
class CountingProgress : public TProgressDisplay {
public:
    explicit CountingProgress(int& steps) : steps_(steps) {}
    void SetLabel(std::string_view) override {}
    void SetMaximum(int) override {}
    void Show() override {}
    void StepIt() override { ++steps_; }

private:
    int& steps_;
};

// Every display it creates adds to the same Steps, so the count covers all the progress one load
// shows.
class CountingPort : public TProgressPort {
public:
    std::unique_ptr<TProgressDisplay> CreateProgress() override { return std::make_unique<CountingProgress>(Steps); }
    int Steps = 0;
};

// Turns one load into one text: loaded or not, partial, the reason, the number of progress steps,
// and then either the tree written again or the store error's message. The port is a local, so it
// is uninstalled before return, and the helper override is cleared before the tree is written.
std::string outcome(std::string_view bytes, int helpers)
{
    TBlockPrefetch::SetHelpersOverride(helpers, true);
    CountingPort port;
    InstallProgressPort(&port);
    std::string out;
    TAppList list;
    const TLoadResult r = list.LoadFromBytes(bytes, false);
    out = std::string(r.Loaded ? "loaded" : "not loaded") + (r.Partial ? " partial" : "") + " " + r.Reason;
    InstallProgressPort(nullptr);
    TBlockPrefetch::SetHelpersOverride(std::nullopt);
    out += " steps " + std::to_string(port.Steps) + "\n";
    try {
        out += list.TokenStream(0);
    } catch (const StoreError& e) {
        out += e.what();
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool registered = (RegisterModelClasses(), true);
    (void)registered;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Zero helpers is the load alone; with two helpers, every part of the text must come out the
    // same.
    if (outcome(bytes, 0) != outcome(bytes, 2))
        std::abort();
    return 0;
}
