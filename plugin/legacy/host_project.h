#pragma once
// The converted records copied into the host's project model. The objects are created here but belong
// to the list they are appended to: host and plug-in share the one model library and its allocator.

#include "plugin/legacy/legacy_convert.h"

class TAppList;

namespace impora {

// Gives target a new attribute object (replacing any it had) and appends one part per converted part,
// each with a new item list holding its rows. Nothing happens for a project without information.
void FillHostProject(const ConvertedProject& project, TAppList& target);

} // namespace impora
