#pragma once
// Whether a file read as a project holds one: any file of the object store reads into a project's list
// (a ledger, a quota library, its navigation or a chapter file renamed ".qx" among them), so opening and
// importing look at what was read before they take it.

class TAppList;

// The text a refusal gives (UTF-8): "不是工程文件".
inline constexpr const char* kNotAProjectText = "不是工程文件";

// Every object of the list is a part, and the list holds its attribute object or at least one part (a new
// project holds its attribute object from the start).
bool HoldsProject(const TAppList& project);
