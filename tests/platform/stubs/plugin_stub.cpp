// A stand-in plug-in for the host's loader: built three times, with the export, without it, and with an
// export that throws.
#include <stdexcept>

class TAppList;

#if defined(STUB_WITH_EXPORT)
extern "C" __attribute__((visibility("default"))) const char* ZqRunDLL(void* owner, TAppList* list)
{
    static char name[] = "\xBE\xC9\xB9\xA4\xB3\xCC"; // 旧工程 in code page 936
    return (owner && list) ? name : "";
}
#elif defined(STUB_THROWING)
extern "C" __attribute__((visibility("default"))) const char* ZqRunDLL(void*, TAppList*)
{
    throw std::runtime_error("stub failure");
}
#else
extern "C" __attribute__((visibility("default"))) int SomethingElse() { return 1; }
#endif
