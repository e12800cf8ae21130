#pragma once
// The legacy-import plug-in as the ledger uses it for one command: load, call the export on a project list,
// unload. The real one loads "Plug-Ins/libImpora.so"; tests put in a recorder.

#include <memory>
#include <string>

class TAppList;

namespace platform {
class PluginLibrary;
}

namespace ledger {

class LegacyPlugin {
public:
    enum class Status { Ready, FileMissing, LoadFailed, ExportMissing };
    virtual ~LegacyPlugin() = default;
    virtual Status Load() = 0;
    // Calls the export with the owner window and the list; the returned name is copied at once. False
    // when the call failed inside the plug-in.
    virtual bool Run(void* owner, TAppList* list, std::string& name) = 0;
    virtual void Unload() = 0;
};

// The plug-in library at a path (UTF-8).
class LibraryPlugin : public LegacyPlugin {
public:
    explicit LibraryPlugin(std::string path);
    ~LibraryPlugin() override;
    Status Load() override;
    bool Run(void* owner, TAppList* list, std::string& name) override;
    void Unload() override;

private:
    std::string path_;
    std::unique_ptr<platform::PluginLibrary> library_;
};

// AppPath + "Plug-Ins/libImpora.so".
std::string LegacyPluginPath();

} // namespace ledger
