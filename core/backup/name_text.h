#pragma once
// File names between the file system (UTF-8) and the program's text (code page 936).

#include <string>
#include <string_view>

namespace nametext {

// The parts of a UTF-8 path: "a/b/c.d" -> folder "a/b/", name "c.d", base "c".
std::string folderOf(std::string_view path);
std::string nameOf(std::string_view path);
std::string baseNameOf(std::string_view fileName);

} // namespace nametext
