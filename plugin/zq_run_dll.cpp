// The plug-in's exports. Nothing thrown inside leaves them: the host is not built to receive it.

#include "plugin/impora_exports.h"

#include "core/model/register_model_classes.h"
#include "platform/qt_text.h"
#include "plugin/frm_main.h"
#include "plugin/legacy/convert_project.h"

#include <QWidget>

#include <string>

namespace {

// The returned text lives here until the next call or until the library is unloaded.
std::string& resultBuffer()
{
    static std::string buffer;
    return buffer;
}

const char* keepResult(std::string name)
{
    resultBuffer() = std::move(name);
    return resultBuffer().c_str();
}

} // namespace

extern "C" const char* ZqRunDLL(void* owner, TAppList* list)
{
    try {
        resultBuffer().clear();
        RegisterModelClasses();
        TfrmMain form(static_cast<QWidget*>(owner), list);
        form.exec();
        return keepResult(impora::ArchiveResultName(platform::toPath(form.edtFile02->text())));
    } catch (...) {
        return keepResult({});
    }
}

extern "C" const char* ImporaConvertWithoutDialog(TAppList* list, const char* archivePath, const char* outputPath,
                                                  ports::Prompts* prompts)
{
    try {
        resultBuffer().clear();
        RegisterModelClasses();
        const std::string archive = archivePath ? archivePath : "";
        if (prompts)
            impora::ConvertLegacyProject(archive, outputPath ? outputPath : "", list,
                                         ExtractionParent(ProgramFolder()), *prompts);
        return keepResult(impora::ArchiveResultName(archive));
    } catch (...) {
        return keepResult({});
    }
}
