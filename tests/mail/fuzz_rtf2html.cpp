// Bounded fuzzing of the RTF converter, built alone with AddressSanitizer and
// UndefinedBehaviorSanitizer: the seed documents and random bytes are mutated
// for a fixed time; every input must convert in under a second into valid
// UTF-8 that holds only the converter's own elements. A failing input is
// written to the current folder (fuzz-failure-STREAM-N.rtf) to become a fixture.
// STREAM picks one of several independent random streams, so that a few runs
// side by side cover more inputs in the same time.
//
//   fuzz_rtf2html SECONDS STREAM SEED_FILE...
#include "mail/rtf2htmlconverter.h"
#include "rtfmutator.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Valid UTF-8 without a character HTML forbids: cleaning changes nothing.
bool validUtf8(const std::string& s) { return RtfCleanUtf8(s) == s; }

// Only the elements the converter writes.
bool onlyOwnElements(const std::string& page, std::string& bad)
{
    static const std::set<std::string> allowed{"html", "head", "meta", "title", "body", "p",
                                               "span", "br",   "table", "tr",   "td",   "img"};
    for (size_t i = page.find('<'); i != std::string::npos; i = page.find('<', i + 1)) {
        size_t j = i + 1;
        if (j < page.size() && page[j] == '/')
            ++j;
        size_t k = j;
        while (k < page.size() && page[k] >= 'a' && page[k] <= 'z')
            ++k;
        const std::string name = page.substr(j, k - j);
        if (!allowed.count(name)) {
            bad = name;
            return false;
        }
    }
    return true;
}

std::string readFile(const char* path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s SECONDS STREAM SEED_FILE...\n", argv[0]);
        return 2;
    }
    const double seconds = std::atof(argv[1]);
    const unsigned stream = unsigned(std::strtoul(argv[2], nullptr, 10));
    std::vector<std::string> seeds;
    for (int i = 3; i < argc; ++i)
        seeds.push_back(readFile(argv[i]));

    std::mt19937_64 rng(20261213 + 7919ull * stream);
    const auto start = std::chrono::steady_clock::now();
    long runs = 0;
    int failures = 0;
    while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < seconds) {
        std::string input;
        if (rng() % 8 == 0) {
            input.resize(size_t(rng() % 4096));
            for (char& c : input)
                c = char(rng());
        } else {
            input = seeds[rng() % seeds.size()];
            mutateRtf(input, seeds, rng);
        }
        const auto t0 = std::chrono::steady_clock::now();
        TRtf2HtmlConverter converter(input, 96);
        const std::string page = converter.ConvertToHtml("fuzz");
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::string bad;
        const char* why = nullptr;
        if (took > 1.0)
            why = "slower than one second";
        else if (!validUtf8(page))
            why = "not valid UTF-8";
        else if (!onlyOwnElements(page, bad))
            why = "foreign element";
        if (why) {
            const std::string name = "fuzz-failure-" + std::to_string(stream) + "-"
                                     + std::to_string(failures++) + ".rtf";
            std::ofstream(name, std::ios::binary) << input;
            std::fprintf(stderr, "%s: %s %s\n", name.c_str(), why, bad.c_str());
        }
        ++runs;
    }
    std::printf("%ld inputs, %d failures\n", runs, failures);
    return failures ? 1 : 0;
}
