#pragma once
// 8-bit RTF text in the code page a document names ("ansi", "macintosh",
// "cp437", "cp850", "cp" followed by a number) as UTF-8. An empty, unknown or
// unsafe name is read as windows-1252; unmappable bytes become U+FFFD and
// what HTML forbids is dropped, so the result is always clean UTF-8.
// Keeps its converters open for the next call.
#include <map>
#include <string>
#include <string_view>

class RtfCodePage {
public:
    RtfCodePage() = default;
    ~RtfCodePage();
    RtfCodePage(const RtfCodePage&) = delete;
    RtfCodePage& operator=(const RtfCodePage&) = delete;

    std::string toUtf8(const std::string& codePage, std::string_view bytes);

private:
    void* get(const std::string& name);
    std::map<std::string, void*> m_open; // iconv handles by name
};
