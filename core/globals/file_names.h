#pragma once
// Listing the entries of a folder by the pattern folder + "*" + extension.

#include <string>
#include <vector>

// folder and extension are UTF-8 (the extension is ASCII in practice); the pattern is folder + "*" + extension, so folder normally ends with "/" (whatever
// follows its last "/" must begin the names). Entries of every kind match, folders among them, but "." and
// ".." never; the search does not descend. The extension matches at the end of a name without regard to the
// case of ASCII letters (".Dek" finds "a.dek"). Each match is added without its folder and without the
// matched extension, converted to code page 936; a name that has no code page 936 form is left out, since it
// could not be opened again by that name. The names come in the order of their UTF-8 bytes with ASCII
// letters compared without case.
//
// False when strings is null; otherwise *strings is cleared first, and the result says whether any name was
// added. A missing or unreadable folder gives an empty list.
bool ListFileNames(const std::string& folder, const std::string& extension, std::vector<std::string>* strings);
