#pragma once
// Runs a report: reads its layout file from the Reports folder and shows the
// pages in the print preview (which can also print them or save them as PDF),
// or prints every page on the default printer without a dialog. A layout
// file that is missing or unreadable is named in a message and nothing is
// shown or printed; so is a missing printer.
#include "reportdata.h"

#include <QString>
#include <functional>

class QWidget;
class ReportLayout;

// What a report routine does with the prepared report (exactly one of them).
enum TReportOption { roPreview = 1, roPrint = 2 };
using TReportOptions = int;

class ReportOutput {
public:
    // False when nothing was shown or printed (the message was given). The
    // preview window is titled `previewTitle`.
    static bool Run(const QString& layoutFile, const ReportData& data, TReportOptions options, QWidget* parent,
                    const QString& previewTitle);
    // Loads pnReports + layoutFile; gives the message naming the file on failure.
    static bool LoadLayout(const QString& layoutFile, ReportLayout& layout);

    // Tests and tools: replaces the preview window (receives the prepared report).
    static inline std::function<void(const ReportLayout&, const ReportData&)> previewHook;
};
