#pragma once
// A plug-in library loaded by path for one use. The library stays loaded as long as this object lives:
// declare it before the objects the plug-in fills, so that they are freed before the library is unloaded.
// Nothing thrown inside the plug-in passes back to the caller as an exception.

#include <string>

class TAppList;

namespace platform {

class PluginLibrary {
public:
    enum class Status { Loaded, FileMissing, LoadFailed };

    explicit PluginLibrary(const std::string& path); // UTF-8 path
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    Status status() const { return status_; }
    bool loaded() const { return handle_ != nullptr; }
    const std::string& error() const { return error_; } // the loader's message, for the log

    // An export by name, or null when the library lacks it (or is not loaded).
    void* symbol(const char* name) const;
    void close();

private:
    void* handle_ = nullptr;
    Status status_ = Status::LoadFailed;
    std::string error_;
};

// The plug-in's one export: owner is the host's window (QWidget*), list the project to fill; the result is
// a code page 936 text the plug-in holds until its next call or until it is unloaded.
using ZqRunDLLProc = const char* (*)(void* owner, TAppList* list);
inline constexpr const char* kZqRunDLL = "ZqRunDLL";

struct PluginRun {
    enum class Result { Done, ExportMissing, Failed };
    Result result = Result::Failed;
    std::string name;  // the returned text, copied at once (code page 936)
    std::string error; // why it failed
};

// Calls ZqRunDLL of a loaded library. Without the export the library is unloaded at once. An exception
// out of the plug-in ends the call as Failed.
PluginRun RunZqRunDLL(PluginLibrary& library, void* owner, TAppList* list);

} // namespace platform
