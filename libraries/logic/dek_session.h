#pragma once
// Where the quota-library tools find what the open session holds. Today that is the program-wide state of
// core/globals; these few functions are the only place the library tools read or write it.

#include <string>

class TSectionList;

// The supplementary library as the calculation sheet has it loaded; nothing when none is.
TSectionList* SessionSupplementaryLibrary();
// Tells the session that its supplementary library changed, so that closing the sheet saves it.
void MarkSessionSupplementaryLibraryChanged();
// The supplementary library's file: program folder + "定额库/用户补充定额库.Dek" (UTF-8).
std::string SupplementaryLibraryFile();
