#pragma once
// Where the quota-library tools find what the open session holds. Today that is the program-wide state of
// core/globals; these few functions are the only place the library tools read or write it.

#include <string>

class TSectionList;

// The supplementary library as the calculation sheet has it loaded; nothing when none is.
TSectionList* SessionSupplementaryLibrary();
// Tells the session that its supplementary library changed, so that closing the sheet saves it.
void MarkSessionSupplementaryLibraryChanged();
// The supplementary library's file (UTF-8): the file of the library folder that the program folder's
// "用户设置.ini" names under [常规设置] 补充定额, taken with its extension as written. Empty when the key is
// empty or names no possible file; the program never writes the key.
std::string SupplementaryLibraryFile();
// Why there is no supplementary library to use (code page 936), for the commands that need one.
std::string NoSupplementaryLibraryText();
