#pragma once
// Reads an RTF document into a QTextDocument the way the mail converter
// (TRtf2HtmlConverter) understands it, so that what the reply page would show
// is what the editor shows: fonts, sizes, colours, bold, italic, underline
// (single, dotted, double), strike-through, outline, shadow, capitals,
// super- and subscript, alignment, indents and spacing, tabs, line breaks,
// no-break spaces, PNG and JPEG pictures (GIF and BMP as PNG) and simple
// tables with their widths, borders and padding. Paragraphs, runs and tables
// begin and end where the converter's do.
//
// Built on TRTFParser; never fails: malformed input gives what could be read.
// Pictures are kept in the document as resources named after their contents
// ("rtfimage:<sha1>.png"), so that copying them to another document is safe.
#include <QByteArray>

class QTextDocument;

class RtfDocumentReader {
public:
    // Replaces the content of `document` with the RTF document.
    static void read(const QByteArray& rtf, QTextDocument& document);
};
