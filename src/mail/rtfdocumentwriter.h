#pragma once
// Writes a QTextDocument as 7-bit RTF that the mail converter
// (TRtf2HtmlConverter) and RtfDocumentReader read back:
//
//   {\rtf1\ansi\ansicpg1252\deff0\uc1
//   {\fonttbl{\f0\fnil Arial;}{\f1\fnil Times New Roman;}}
//   {\colortbl;\red255\green128\blue0;}
//   \pard\ql\li0\ri0\fi0\sb0\sa0\plain\f0\fs24 Gr\u252?\u223?e \plain\f1\fs28\cf1\b Text\par
//   ...}
//
// Every character above 127 is written as \uN? (two of them, a surrogate
// pair, beyond the Basic Multilingual Plane); every run names its font
// (the family asked for in the format, not the one the system substitutes),
// size, colours and styles after \plain; the colour table starts with the
// empty (automatic) entry. Paragraphs carry alignment, indents and spacing;
// tab, soft line break and no-break space become \tab, \line and \~; PNG
// and JPEG pictures are written as they are (other pictures as PNG); tables
// as rows of cells with their widths, borders and padding.
//
// What RTF and the converter cannot show (links, lists, nested frames) is
// left out, its text kept.
#include <QByteArray>
#include <QTextFormat>

class QTextDocument;

class RtfDocumentWriter {
public:
    // Character format properties for what Qt formats cannot hold but the
    // converter shows: a double underline (with SingleUnderline) and a shadow.
    static constexpr int DoubleUnderlineProperty = QTextFormat::UserProperty + 0x5200;
    static constexpr int ShadowProperty = QTextFormat::UserProperty + 0x5201;

    static QByteArray write(const QTextDocument& document);
};
