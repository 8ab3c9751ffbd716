// Converts one RTF file to HTML on standard output, as the mail replies do;
// bench/rtf-compare.sh times it against unrtf on the same files.
#include "mail/rtf2htmlconverter.h"

#include <cstdio>
#include <fstream>
#include <sstream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE.rtf\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string rtf = buffer.str();
    TRtf2HtmlConverter converter(rtf, 96);
    const std::string page = converter.ConvertToHtml(argv[1]);
    std::fwrite(page.data(), 1, page.size(), stdout);
    return 0;
}
