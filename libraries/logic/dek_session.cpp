/*
 * Routes the library tools' access to session state through the globals BcDek and BcDekChanged,
 * and reads the supplementary library's name from the program folder's user settings.
 */
#include "libraries/logic/dek_session.h"

#include "libraries/logic/dek_groups.h"

#include "core/globals/global_var.h"
#include "core/text/cp936.h"
#include "core/text/ini_file.h"

using cp936::gbk;

TSectionList* SessionSupplementaryLibrary()
{
    return BcDek;
}

void MarkSessionSupplementaryLibraryChanged()
{
    BcDekChanged = true;
}

std::string SupplementaryLibraryFile()
{
    TIniFile ini(AppPath + "用户设置.ini");
    const std::string name = ini.ReadString(gbk("常规设置"), gbk("补充定额"), "");
    if (!dekgroups::IsValidLibraryName(name))
        return {};
    // With no extension added, the name from the ini is used as written, matched without case to
    // an existing file of the folder.
    return dekgroups::FilePath(dekgroups::LibraryFolder(), name, "");
}

std::string NoSupplementaryLibraryText()
{
    return gbk("没有设置补充定额库：程序文件夹中“用户设置.ini”的[常规设置]没有用“补充定额=文件名”指定定额库文件夹中的"
               "补充定额库文件。");
}
