#pragma once
// A part's totals list built from its items, as the totals page builds it and as printing brings it up to
// date: one row per item that is no detail, the codes and names the user gave carried over a rebuild by name
// and unit, rows of equal name and unit merged, and the test whether a stored list still totals its items.
// Texts are code page 936.

#include <memory>

class TAppList;
class TGGList;
class TGGOb;
class THZList;
class THZOb;
class TPartOb;

// The totals row of an item. Quota-direct: its number is the item's code without the library code (the
// display puts it in front), its quota name the item's name part (all of Mc when that is empty); item-list
// mode stores no number and no quota name. The name GG is the name the totals show; the quantity is the
// result as general float text reads back.
THZOb* NewTotalsRow(const TGGOb& item, bool quotaDirect);

// The rows of every item of the list that is not stored as a detail, in order.
std::unique_ptr<THZList> BuildTotals(const TGGList& items, bool quotaDirect);

// What showing a totals row does to it in quota-direct mode: the first occurrence of its library code is
// taken out of its stored number.
void DropLibCode(THZOb& row);

// Each fresh row whose name and unit equal (SameTextNoSpaces) a kept row's takes that first kept row's number,
// quota name and library type, each only when the kept one is not empty; then a fresh row whose name holds
// "|" takes the text before it as its number and the text after it as its quota name.
void CarryOver(THZList& fresh, const THZList& kept);

// Every group of rows with equal names and equal units (SameTextNoSpaces) becomes its first row, holding the
// group's summed quantity; the other rows are freed. A group whose sum lies beyond the range of a double, or
// that holds a row already marked so, leaves 0 with SumFailed set.
void MergeSameRows(THZList& list);

// Both lists give the same total for every name and unit (in any order, merged or not).
bool SameTotals(const THZList& a, const THZList& b);

// The part's totals list rebuilt from its items with the stored list's values carried over; nothing for a
// part without an item list.
void RetotalPart(TPartOb& part, bool quotaDirect);

// A part with an item list whose totals list is missing or no longer totals its items is re-totalled; a list
// that still does stays as it stands (its order and merges with it). True when the list was rebuilt.
bool BringTotalsUpToDate(TPartOb& part, bool quotaDirect);

// BringTotalsUpToDate for every part of the project that holds a totals list, as before the project is saved:
// what it stores totals its items. Parts never totalled stay without a list.
void BringStoredTotalsUpToDate(TAppList& project, bool quotaDirect);
