#pragma once
// What every sample sheet of the grab tool starts from: a project open on its ledger entry and the layout
// of the default scheme (widths, colours, result format).

class TGcOb;
class TAppList;

void OpenSampleProject(TGcOb& entry, TAppList& project);
