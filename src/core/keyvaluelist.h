#pragma once
// A small list of (key, value) pairs that can be sorted by value; used to find
// the table with the fewest occupants.
#include <vector>

struct TKEYVALUE {
    int Key = 0;
    int Value = 0;
};

using TKeyValueList = std::vector<TKEYVALUE>;

// Appends the pair (AKey, AValue).
void AddPair(TKeyValueList& list, int AKey, int AValue);
// Sorts by Value, ascending or descending; pairs with equal values keep their order.
void SortList(TKeyValueList& list, bool Ascending);
// Key of the first pair; -1 when the list is empty.
int GetMinKey(const TKeyValueList& list);
