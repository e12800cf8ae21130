#include "grab_sheet_sample.h"

#include "core/globals/global_var.h"
#include "core/model/model.h"
#include "core/text/cp936.h"

#include <QDir>

void OpenSampleProject(TGcOb& entry, TAppList& project)
{
    RegisterModelClasses();
    SetAppPath(QDir::tempPath().toStdString());
    entry.Mc = cp936::gbk("示例住宅楼");
    CurGcOb = &entry;
    CurAppList = &project;
    NumColWidth = 38, PartColWidth = 63, TypeColWidth = 284, UnitColWidth = 40, SLColWidth = 81, CalcColWidth = 350;
    CalcBKClr = 0x00FFFFFF, MemoBKClr = 0x00E0FFFF, QdBkClr = 0x00FFE8D0;
    DefClr = 0x00000000, RightClr = 0x00008000, ErrorClr = 0x000000FF;
    ResFormat = "%0.2f";
}
