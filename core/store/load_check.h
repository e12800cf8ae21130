#pragma once
// Whether a file loads, without opening it for the user: a protected file is read without asking for its
// password, which guards the opening of a file, not the reading of it.

#include "core/store/save_result.h"

#include <string>

class tzqlist;

// LoadFromFile into the empty list, without a progress window and without the password prompt: the
// result opening the file would have, but for a refused password.
TLoadResult CheckListFile(tzqlist& list, const std::string& fileName);
