#pragma once
// Paints a report page by page with QPainter onto a printer, a print
// preview's printer or a PDF file: the title lines on the first page, the
// column titles on every page, one line per data row (elided to its column),
// the block lines of a one-record report filled from the first row, and the
// footer at the bottom of every page. The device's page size and margins are
// used as they are; SetupPage gives the usual A4 page in the layout's
// orientation.
//
// In a PDF, a character outside U+0000..U+FFFF (an emoji in a name) is drawn
// but has no text behind it: Qt's PDF writer maps each embedded glyph back to
// its character by looking only at U+0000..U+FFFF, so a search or a copy of
// the text finds "Kim" for "Kim 😀". Nothing the renderer can pass to Qt
// changes that.
#include "reportdata.h"
#include "reportlayout.h"

class QPagedPaintDevice;
class QPainter;

class ReportRenderer {
public:
    ReportRenderer(const ReportLayout& layout, const ReportData& data);

    // A4, the layout's orientation, 15 mm margins.
    void SetupPage(QPagedPaintDevice& device) const;
    // Paints every page; false when the device cannot be painted on.
    bool Paint(QPagedPaintDevice& device) const;
    // SetupPage and Paint into a PDF file, which replaces an old one whole or
    // not at all; else why not (the system's reason when the file cannot be
    // written, and the old file keeps its bytes).
    Outcome WritePdf(const QString& fileName) const;

    // The text with its {…} names filled in (see ReportLayout).
    QString Expand(const QString& text, int row, int page, int pages) const;

private:
    const ReportLayout& m_layout;
    const ReportData& m_data;
};
