/*
 * Wraps a plug-in library at a path behind LegacyPlugin. Load opens it through
 * platform::PluginLibrary and maps that status onto LegacyPlugin::Status. Run calls its export
 * through platform::RunZqRunDLL, and Unload closes and drops it. Run needs a prior Load.
 */
#include "workspace/ledger/legacy_plugin.h"

#include "core/globals/global_var.h"
#include "platform/plugin_library.h"

namespace ledger {

std::string LegacyPluginPath() { return AppPath + "Plug-Ins/libImpora.so"; }

LibraryPlugin::LibraryPlugin(std::string path) : path_(std::move(path)) {}

LibraryPlugin::~LibraryPlugin() = default;

LegacyPlugin::Status LibraryPlugin::Load()
{
    // Each Load builds a new library object, which destroys one left by an earlier Load.
    library_ = std::make_unique<platform::PluginLibrary>(path_);
    switch (library_->status()) {
    case platform::PluginLibrary::Status::FileMissing:
        return Status::FileMissing;
    case platform::PluginLibrary::Status::LoadFailed:
        return Status::LoadFailed;
    case platform::PluginLibrary::Status::Loaded:
        break;
    }
    if (!library_->symbol(platform::kZqRunDLL)) {
        // A library that loads but lacks the export is closed before ExportMissing is returned.
        library_->close();
        return Status::ExportMissing;
    }
    return Status::Ready;
}

bool LibraryPlugin::Run(void* owner, TAppList* list, std::string& name)
{
    if (!library_)
        return false;
    const platform::PluginRun run = platform::RunZqRunDLL(*library_, owner, list);
    // The name is copied even when the call did not end with Done.
    name = run.name;
    return run.result == platform::PluginRun::Result::Done;
}

void LibraryPlugin::Unload()
{
    if (library_)
        library_->close();
    library_.reset();
}

} // namespace ledger
