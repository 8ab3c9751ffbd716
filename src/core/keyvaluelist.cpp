/*
 * Holds the pairs in a vector. After SortList with Ascending true, GetMinKey gives the key of a
 * smallest value, and of equal values the first one added.
 */
#include "keyvaluelist.h"

#include <algorithm>

void AddPair(TKeyValueList& list, int AKey, int AValue)
{
    list.push_back(TKEYVALUE{AKey, AValue});
}

void SortList(TKeyValueList& list, bool Ascending)
{
    if (Ascending)
        std::stable_sort(list.begin(), list.end(), [](const TKEYVALUE& a, const TKEYVALUE& b) { return a.Value < b.Value; });
    else
        std::stable_sort(list.begin(), list.end(), [](const TKEYVALUE& a, const TKEYVALUE& b) { return a.Value > b.Value; });
}

int GetMinKey(const TKeyValueList& list)
{
    return list.empty() ? -1 : list.front().Key;
}
