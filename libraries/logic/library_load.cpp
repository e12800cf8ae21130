#include "libraries/logic/library_load.h"

#include "core/model/section_list.h"
#include "core/store/store_error.h"
#include "core/store/zq_list.h"
#include "core/text/cp936.h"
#include "ground/project_files.h"

using cp936::gbk;

std::optional<std::string> LoadWholeLibraryFile(tzqlist& list, const std::string& path, bool showProgress)
{
    const TLoadResult loaded = list.LoadFromFile(path, showProgress);
    if (loaded.Damaged())
        return cp936::fromUtf8Lossy(loaded.Reason);
    if (!loaded && !loaded.Refused && !loaded.Reason.empty())
        return cp936::fromUtf8Lossy(loaded.Reason); // empty, or not one of the program's files
    if (!loaded)
        return gbk("文件未能打开（密码未通过或已取消）");
    if (loaded.Partial)
        return gbk("文件只读出了一部分");
    // A library's chapters are found by their place in the list: objects of other kinds are left out.
    if (auto* library = dynamic_cast<TSectionList*>(&list))
        if (const int dropped = library->DropForeignItems())
            return gbk("文件中有") + std::to_string(dropped) + gbk("个对象不是章节或定额，已略去");
    return std::nullopt;
}

std::string QuotedPath(const std::string& pathUtf8) { return gbk("“") + cp936::fromUtf8Lossy(pathUtf8) + gbk("”"); }
