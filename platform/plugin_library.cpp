/*
 * Loads a plug-in by path with dlopen, finds exports with dlsym and calls its ZqRunDLL export. A
 * missing file, a loader error, a missing export or a plug-in exception each ends as a status or
 * result for the caller.
 */
#include "platform/plugin_library.h"

#include <dlfcn.h>
#include <exception>
#include <sys/stat.h>

namespace platform {

PluginLibrary::PluginLibrary(const std::string& path)
{
    struct stat st{};
    // A folder or an absent path counts as FileMissing. Only a regular file reaches the loader, so
    // LoadFailed means dlopen itself refused it.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        status_ = Status::FileMissing;
        return;
    }
    // A path with a folder part: the loader never searches its own list of folders for it.
    const std::string exact = path.find('/') == std::string::npos ? "./" + path : path;
    // RTLD_NOW resolves every symbol at load, so an unresolved one fails here.
    handle_ = dlopen(exact.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* e = dlerror();
        error_ = e ? e : "dlopen";
        status_ = Status::LoadFailed;
        return;
    }
    status_ = Status::Loaded;
}

PluginLibrary::~PluginLibrary() { close(); }

void PluginLibrary::close()
{
    if (handle_) {
        dlclose(handle_);
        handle_ = nullptr;
    }
}

void* PluginLibrary::symbol(const char* name) const
{
    if (!handle_)
        return nullptr;
    // Clears any earlier error, so dlerror afterwards reports only this lookup.
    dlerror();
    return dlsym(handle_, name);
}

PluginRun RunZqRunDLL(PluginLibrary& library, void* owner, TAppList* list)
{
    PluginRun run;
    auto proc = reinterpret_cast<ZqRunDLLProc>(library.symbol(kZqRunDLL));
    if (!proc) {
        library.close();
        run.result = PluginRun::Result::ExportMissing;
        return run;
    }
    try {
        const char* text = proc(owner, list);
        run.name = text ? std::string(text) : std::string();
        run.result = PluginRun::Result::Done;
    } catch (const std::exception& e) {
        run.error = e.what();
    } catch (...) {
        run.error = "unknown error in the plug-in";
    }
    return run;
}

} // namespace platform
