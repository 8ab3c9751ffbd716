// Writes the converter's page of every seed document and of a fixed number of
// mutations of each (always the same ones) into a folder, for the HTML
// checks of check_html5lib.py.
//
//   rtf_html_samples OUT_DIR MUTATIONS SEED_FILE...
#include "mail/rtf2htmlconverter.h"
#include "rtfmutator.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s OUT_DIR MUTATIONS SEED_FILE...\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    const int mutations = std::atoi(argv[2]);
    std::vector<std::string> seeds;
    for (int i = 3; i < argc; ++i) {
        std::ifstream f(argv[i], std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        seeds.push_back(ss.str());
    }
    std::mt19937_64 rng(20261213);
    int written = 0;
    auto write = [&](const std::string& rtf, const std::string& name) {
        TRtf2HtmlConverter converter(rtf, 96);
        std::ofstream(out + "/" + name + ".html", std::ios::binary) << converter.ConvertToHtml(name + " & <title>");
        std::ofstream(out + "/" + name + ".rtf", std::ios::binary) << rtf;
        ++written;
    };
    for (size_t s = 0; s < seeds.size(); ++s) {
        write(seeds[s], "seed" + std::to_string(s));
        for (int m = 0; m < mutations; ++m) {
            std::string input = seeds[s];
            mutateRtf(input, seeds, rng);
            write(input, "seed" + std::to_string(s) + "-mutation" + std::to_string(m));
        }
    }
    std::printf("%d pages\n", written);
    return 0;
}
