#pragma once
// The exports of libImpora.so. ZqRunDLL is what the program calls; ImporaConvertWithoutDialog exists for
// tests only: it runs exactly what the dialog's "开始转换" runs, with the two file fields given, so that
// the conversion can be driven without a modal window.

class TAppList;

namespace ports {
class Prompts;
}

#define IMPORA_EXPORT __attribute__((visibility("default")))

extern "C" {

// owner: the host's QWidget*, owning the dialog; list: the project to fill, or null for the standalone use
// that saves the converted project itself. The result is the archive field's file name without folder and
// extension (code page 936), held until the next call or until the library is unloaded. Never throws.
IMPORA_EXPORT const char* ZqRunDLL(void* owner, TAppList* list);

// Tests only. archivePath and outputPath are the two fields' texts (UTF-8); messages go to prompts (without
// prompts nothing is converted). Returns what ZqRunDLL would return. Never throws.
IMPORA_EXPORT const char* ImporaConvertWithoutDialog(TAppList* list, const char* archivePath,
                                                     const char* outputPath, ports::Prompts* prompts);
}

using ImporaConvertWithoutDialogProc = const char* (*)(TAppList*, const char*, const char*, ports::Prompts*);
inline constexpr const char* kImporaConvertWithoutDialog = "ImporaConvertWithoutDialog";
