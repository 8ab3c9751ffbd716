/*
 * Sends a prepared report to the screen or the printer. Run loads the layout through LoadLayout.
 * It then either opens the print preview (or previewHook in its place) or paints straight to the
 * default printer. Each path builds its own ReportRenderer over the same layout and data.
 */
#include "reportoutput.h"

#include "core/constants.h"
#include "core/msgdialog.h"
#include "core/pasformat.h"
#include "reportlayout.h"
#include "reportrenderer.h"
#include "rsscoring.h"

#include <QAction>
#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QToolBar>

namespace {
void showPreview(const ReportLayout& layout, const ReportData& data, QWidget* parent, const QString& title)
{
    QPrinter printer(QPrinter::HighResolution);
    // The renderer lives in this stack frame and the lambdas capture it by reference. That holds
    // because exec() below blocks until the dialog closes.
    const ReportRenderer renderer(layout, data);
    renderer.SetupPage(printer);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(title);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&renderer](QPrinter* p) { renderer.Paint(*p); });
    // Saving from the preview writes a PDF file.
    if (auto* bar = preview.findChild<QToolBar*>()) {
        // The save action goes onto the first toolbar found inside the dialog; with no toolbar,
        // the preview simply offers no PDF saving.
        auto* save = bar->addAction(rsActSavePdf.text());
        QObject::connect(save, &QAction::triggered, &preview, [&preview, &renderer] {
            const QString file =
                QFileDialog::getSaveFileName(&preview, rsActSavePdf, pnExport, QStringLiteral("PDF (*.pdf)"));
            // An empty name means the file dialog was cancelled, so nothing is written.
            if (file.isEmpty())
                return;
            const Outcome written = renderer.WritePdf(file);
            if (!written.ok())
                MsgDialog(rsFrmReport, pasFormat(rsMsgSavePdfFailed, {file}) + QStringLiteral("\n") + written.error(),
                          mtError, {mbOK});
        });
    }
    preview.exec();
}
}

bool ReportOutput::LoadLayout(const QString& layoutFile, ReportLayout& layout)
{
    const Outcome loaded = layout.Load(pnReports + layoutFile);
    if (loaded.ok())
        return true;
    // The message gets the full path, a line break and the loader's reason as its three arguments.
    MsgDialog(rsFrmReport, pasFormat(rsMsgReportLayout, {pnReports + layoutFile, QStringLiteral("\n"), loaded.error()}),
              mtError, {mbOK});
    return false;
}

bool ReportOutput::Run(const QString& layoutFile, const ReportData& data, TReportOptions options, QWidget* parent,
                       const QString& previewTitle)
{
    ReportLayout layout;
    if (!LoadLayout(layoutFile, layout))
        return false;
    // When both option bits are set, the preview wins. True is returned once the preview closes,
    // whatever was done in it.
    if (options & roPreview) {
        if (previewHook)
            previewHook(layout, data);
        else
            showPreview(layout, data, parent, previewTitle);
        return true;
    }
    if (options & roPrint) {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        // A null printer info means no default printer is configured.
        if (info.isNull()) {
            MsgDialog(rsFrmReport, rsMsgNoPrinter, mtWarning, {mbOK});
            return false;
        }
        QPrinter printer(info, QPrinter::HighResolution);
        const ReportRenderer renderer(layout, data);
        renderer.SetupPage(printer);
        if (!renderer.Paint(printer)) {
            MsgDialog(rsFrmReport, rsMsgPrintFailed, mtError, {mbOK});
            return false;
        }
        return true;
    }
    // With neither option bit set, nothing happens and no message is shown.
    return false;
}
