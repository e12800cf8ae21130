#pragma once
// The ledger (GcList) on disk: read once at start, written (atomically, as every save) after every change
// to it, so that a crash or a kill never loses a project created, restored, renamed or deleted. And the one
// check every entry's name passes before it becomes a path: a name read from the file is trusted no more
// than a typed one. Messages go through the prompts port.

#include "core/ports/prompts.h"
#include "ground/session.h"

#include <string_view>

namespace ledger {

// Opens the session's ledger (GcList) and reads the ledger file into it. A missing file leaves it empty;
// damage is told, and what was read stays.
void LoadLedger(ports::Prompts& prompts, ground::Session& session);

// Writes GcList to the ledger file; a failure is told with its reason. recordCount 0: counted. True when
// written (or when there is no ledger).
bool SaveLedger(ports::Prompts& prompts, int recordCount = 0);

// The entry's name passes the check of a typed project name; otherwise the user is told that the entry is
// refused, and nothing may follow it to a file.
bool CheckEntryName(ports::Prompts& prompts, std::string_view name);

} // namespace ledger
