#pragma once
// Mutations of an RTF document for the converter checks: inserted, deleted
// and changed bytes, truncation, pieces of the seeds repeated (deep nesting,
// long runs and words) and stray braces and backslashes.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

inline void mutateRtf(std::string& input, const std::vector<std::string>& seeds, std::mt19937_64& rng)
{
    const int mutations = 1 + int(rng() % 16);
    for (int m = 0; m < mutations; ++m) {
        const size_t at = size_t(rng() % (input.size() + 1));
        switch (rng() % 6) {
        case 0: input.insert(at, 1, char(rng())); break;
        case 1:
            if (at < input.size())
                input.erase(at, 1);
            break;
        case 2: input.resize(at); break;
        case 3:
            if (at < input.size())
                input[at] = char(rng());
            break;
        case 4: { // a piece repeated: deep nesting, long runs, long words
            const std::string& s = seeds[rng() % seeds.size()];
            if (s.empty())
                break;
            const std::string piece = s.substr(size_t(rng() % s.size()), 1 + size_t(rng() % 16));
            for (int r = int(rng() % 200); r > 0; --r)
                input.insert(std::min(at, input.size()), piece);
            break;
        }
        default: input.insert(at, 1, rng() % 2 ? '{' : '\\'); break;
        }
    }
}
