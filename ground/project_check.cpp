/*
 * Accepts a read list as a project only when no slot is null and it has an attribute object or
 * entries.
 */
#include "ground/project_check.h"

#include "core/model/app_list.h"

bool HoldsProject(const TAppList& project)
{
    for (int i = 0; i < project.Count(); ++i)
        if (!project.GetObject(i))
            return false;
    return project.GetAttOb() != nullptr || project.Count() > 0;
}
