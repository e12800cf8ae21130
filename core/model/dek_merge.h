#pragma once
// Bringing the chapters of another quota library into one: a chapter of the same name (compared exactly)
// gets the quotas whose numbers it does not hold yet, as copies in their order, and keeps everything it has;
// a chapter of a new name is appended as a copy with all its quotas. The other library is left as it was.

class TSectionList;

void MergeDek(TSectionList& into, const TSectionList& from);
