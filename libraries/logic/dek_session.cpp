#include "libraries/logic/dek_session.h"

#include "core/globals/global_var.h"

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
    return AppPath + "定额库/用户补充定额库.Dek";
}
