/*
 * Paints a ReportData through a ReportLayout onto a paged device, serving the print preview,
 * direct printing and PDF export alike. SetupPage runs first to give the device A4, the
 * orientation and 15 mm margins. Paint then expands the titles, works out how many rows fit on the
 * first and later pages, and spreads the column weights over the page width. It draws page by
 * page: titles and block on page 1, headings and rows on every page, then the footer. Expand
 * resolves the {…} placeholders of every text.
 */
#include "reportrenderer.h"

#include "core/wholefile.h"

#include <QBuffer>
#include <QDate>
#include <QFont>
#include <QHash>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QtMath>

namespace {
const QString kNumberField = QStringLiteral("#");

QFont reportFont(double points, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Splits total in proportion to the weights: weights 8 and 30 over 380 give 80 and 300. A sum of 0
// or less gives zeros throughout.
QList<double> spread(const QList<double>& weights, double total)
{
    double sum = 0;
    for (double w : weights)
        sum += w;
    QList<double> out;
    for (double w : weights)
        out.append(sum > 0 ? total * w / sum : 0);
    return out;
}

struct Metrics {
    QFont titleFont = reportFont(14, true);
    QFont subTitleFont = reportFont(11);
    QFont headFont = reportFont(9, true);
    QFont bodyFont = reportFont(9);
    QFont footFont = reportFont(8);
    double titleLine = 0, subTitleLine = 0, headLine = 0, bodyLine = 0, footLine = 0, pad = 0;
    int headLines = 1;

    // Line heights are font heights scaled by fixed factors, in device units. pad is the inner
    // margin left and right of each cell. headLines is the largest line count of any column title,
    // counting both the two-character "\n" escape and real breaks; "Name\nFirst" gives 2.
    Metrics(QPaintDevice* device, const ReportLayout& layout)
    {
        titleLine = QFontMetricsF(titleFont, device).height() * 1.4;
        subTitleLine = QFontMetricsF(subTitleFont, device).height() * 1.3;
        headLine = QFontMetricsF(headFont, device).height() * 1.2;
        bodyLine = QFontMetricsF(bodyFont, device).height() * 1.45;
        footLine = QFontMetricsF(footFont, device).height() * 1.5;
        pad = QFontMetricsF(bodyFont, device).averageCharWidth() * 0.6;
        for (const ReportColumn& c : layout.columns)
            headLines = qMax(headLines, int(c.title.count(QStringLiteral("\\n")) + c.title.count(QLatin1Char('\n')) + 1));
    }
    double titleHeight(const QStringList& lines) const
    {
        if (lines.isEmpty())
            return 0;
        // Must match the title drawing in Paint: one title line, the rest as subtitle lines, then
        // half a subtitle line of gap.
        return titleLine + (lines.size() - 1) * subTitleLine + subTitleLine * 0.5;
    }
    double headHeight(const ReportLayout& layout) const
    {
        // The heading lines plus 0.15 headLine above and below the rule, exactly as Paint advances
        // y.
        return layout.columns.isEmpty() ? 0 : headLines * headLine + headLine * 0.3;
    }
};
}

ReportRenderer::ReportRenderer(const ReportLayout& layout, const ReportData& data) : m_layout(layout), m_data(data) {}

void ReportRenderer::SetupPage(QPagedPaintDevice& device) const
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                     m_layout.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
}

QString ReportRenderer::Expand(const QString& text, int row, int page, int pages) const
{
    // Texts without a brace are returned unchanged, sparing the regular expression for most cells.
    if (!text.contains(QLatin1Char('{')))
        return text;
    // Matches {name} with no braces inside; text between matches, including stray braces, is
    // copied as it stands.
    static const QRegularExpression name(QStringLiteral("\\{([^{}]+)\\}"));
    QString out;
    qsizetype last = 0;
    auto it = name.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        out += text.mid(last, m.capturedStart() - last);
        const QString key = m.captured(1);
        // Reserved # names come first, then report variables, then the field of `row`. A variable
        // shadows a field of the same name, and an unknown name becomes empty. On page 2, "{TPage}
        // {#PAGE}" yields the TPage variable, a space and 2.
        if (key == QLatin1String("#PAGE"))
            out += QString::number(page);
        else if (key == QLatin1String("#PAGES"))
            out += QString::number(pages);
        else if (key == QLatin1String("#NR"))
            out += QString::number(row + 1);
        else if (key == QLatin1String("#TODAY"))
            out += QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
        else if (m_data.variables.contains(key))
            out += m_data.variables.value(key);
        else
            out += m_data.value(row, key);
        last = m.capturedEnd();
    }
    out += text.mid(last);
    return out;
}

bool ReportRenderer::Paint(QPagedPaintDevice& device) const
{
    QPainter p;
    if (!p.begin(&device))
        return false;
    const Metrics m(&device, m_layout);
    const double width = device.width();
    const double height = device.height();
    // One and a half footer lines at the bottom stay free of rows, for the footer.
    const double bodyBottom = height - m.footLine * 1.5;

    // The title lines (a variable may bring line breaks of its own).
    QStringList titles;
    for (const QString& t : m_layout.title) {
        // Titles are expanded with row 0, page 1 and a page count of 0, so {#PAGES} in a title
        // shows 0. Trailing blank lines that a variable brings are dropped, but one line always
        // stays.
        QStringList lines = Expand(t, 0, 1, 0).split(QLatin1Char('\n'));
        while (lines.size() > 1 && lines.last().trimmed().isEmpty())
            lines.removeLast();
        titles << lines;
    }
    // Page count: the first page holds the titles and the block.
    const int blockLines = m_data.rows.isEmpty() ? 0 : int(m_layout.blockLines.size());
    const double firstTop = m.titleHeight(titles) + blockLines * m.bodyLine + (blockLines > 0 ? m.bodyLine : 0);
    // Each page takes at least one row, even when titles and headings leave no room.
    const int rowsFirst = qMax(1, int((bodyBottom - firstTop - m.headHeight(m_layout)) / m.bodyLine));
    const int rowsOther = qMax(1, int((bodyBottom - m.headHeight(m_layout)) / m.bodyLine));
    const int dataRows = m_layout.columns.isEmpty() ? 0 : int(m_data.rows.size());
    // Example: 100 rows with 40 fitting on page 1 and 50 on later pages give 1 + (60 + 49) / 50 =
    // 3 pages. Without columns there are no data rows, so there is one page.
    const int pages = dataRows <= rowsFirst ? 1 : 1 + (dataRows - rowsFirst + rowsOther - 1) / rowsOther;

    QList<double> colWidths;
    QList<double> colLeft;
    {
        QList<double> weights;
        for (const ReportColumn& c : m_layout.columns)
            weights.append(c.width);
        colWidths = spread(weights, width);
        double x = 0;
        for (double w : colWidths) {
            colLeft.append(x);
            x += w;
        }
    }
    QList<int> fieldIndex;
    for (const ReportColumn& c : m_layout.columns)
        fieldIndex.append(c.field == kNumberField ? -2 : m_data.field(c.field));

    // Width 0 makes cosmetic pens, one device pixel wide at any resolution.
    const QPen rule(QColor(120, 120, 120), 0);
    const QPen light(QColor(200, 200, 200), 0);
    // One metrics object per font; a text is elided only when it does not fit,
    // and placed by hand (painting 10,000 lines stays well under a second).
    QHash<const QFont*, QFontMetricsF> metrics;
    const QFont* current = nullptr;
    const auto cell = [&](double x, double y, double w, double h, Qt::Alignment align, const QString& text,
                          const QFont& font) {
        if (text.isEmpty())
            return;
        // Fonts are told apart by address. Every call passes a font of `m`, whose addresses stay
        // fixed throughout Paint.
        if (current != &font) {
            p.setFont(font);
            current = &font;
        }
        auto fm = metrics.find(&font);
        if (fm == metrics.end())
            fm = metrics.insert(&font, QFontMetricsF(font, &device));
        // The usable width excludes the pad on both sides and never goes negative; right and
        // centre alignment are placed from it by hand.
        const double width = qMax(0.0, w - 2 * m.pad);
        QString shown = text;
        double advance = fm->horizontalAdvance(shown);
        if (advance > width) {
            shown = fm->elidedText(text, Qt::ElideRight, width);
            advance = fm->horizontalAdvance(shown);
        }
        double left = x + m.pad;
        if (align & Qt::AlignRight)
            left += width - advance;
        else if (align & Qt::AlignHCenter)
            left += (width - advance) / 2;
        // Centres the font's line height vertically in the cell and turns that into a baseline.
        const double baseline = y + (h - fm->height()) / 2 + fm->ascent();
        p.drawText(QPointF(left, baseline), shown);
    };

    int row = 0;
    for (int page = 1; page <= pages; ++page) {
        // The device starts on page 1, so a new page is requested only before each later one.
        if (page > 1)
            device.newPage();
        double y = 0;
        if (page == 1) {
            for (int i = 0; i < titles.size(); ++i) {
                const double h = i == 0 ? m.titleLine : m.subTitleLine;
                cell(0, y, width, h, Qt::AlignLeft, titles[i], i == 0 ? m.titleFont : m.subTitleFont);
                y += h;
            }
            if (!titles.isEmpty())
                y += m.subTitleLine * 0.5;
            if (blockLines > 0) {
                // Without block widths, the block is one full-width column; texts beyond the
                // number of widths are not drawn.
                const QList<double> bw = spread(m_layout.blockWidths.isEmpty() ? QList<double>{1} : m_layout.blockWidths,
                                                width);
                for (const QStringList& line : m_layout.blockLines) {
                    double x = 0;
                    for (int c = 0; c < line.size() && c < bw.size(); ++c) {
                        const Qt::Alignment a = c < m_layout.blockAlign.size() ? m_layout.blockAlign[c] : Qt::AlignLeft;
                        // A block line with a single text is a heading, drawn across the full page
                        // width in the bold heading font.
                        const bool heading = line.size() == 1;
                        // Block texts take {Field} from the first data row.
                        cell(x, y, heading ? width : bw[c], m.bodyLine, a, Expand(line[c], 0, page, pages),
                             heading ? m.headFont : m.bodyFont);
                        x += bw[c];
                    }
                    y += m.bodyLine;
                }
                y += m.bodyLine;
            }
        }
        if (!m_layout.columns.isEmpty()) {
            // A title line may run on over the next columns while they have
            // none on that line ("WM bezahlt" over three token columns).
            QList<QStringList> heads;
            for (const ReportColumn& c : m_layout.columns) {
                // Headings are expanded with the first row index of this page, so a {Field} there
                // shows that row's value.
                QString title = Expand(c.title, row, page, pages);
                title.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
                heads.append(title.split(QLatin1Char('\n')));
            }
            for (int c = 0; c < heads.size(); ++c) {
                for (int l = 0; l < heads[c].size(); ++l) {
                    if (heads[c][l].isEmpty())
                        continue;
                    double w = colWidths[c];
                    Qt::Alignment align = m_layout.columns[c].align;
                    // A column with fewer heading lines counts as empty on the missing ones. A
                    // heading that spans further columns is drawn left-aligned.
                    for (int next = c + 1; next < heads.size() && heads[next].value(l).isEmpty(); ++next) {
                        w += colWidths[next];
                        align = Qt::AlignLeft;
                    }
                    cell(colLeft[c], y + l * m.headLine, w, m.headLine, align, heads[c][l], m.headFont);
                }
            }
            // This advance must agree with headHeight, or the rows counted per page no longer fit.
            y += m.headLines * m.headLine + m.headLine * 0.15;
            p.setPen(rule);
            p.drawLine(QPointF(0, y), QPointF(width, y));
            p.setPen(Qt::black);
            y += m.headLine * 0.15;
            const int perPage = page == 1 ? rowsFirst : rowsOther;
            // row carries on across pages, so the running number and the data continue where the
            // previous page stopped.
            for (int n = 0; n < perPage && row < dataRows; ++n, ++row) {
                const QStringList& values = m_data.rows[row];
                for (int c = 0; c < m_layout.columns.size(); ++c) {
                    const int f = fieldIndex[c];
                    const QString text = f == -2 ? QString::number(row + 1) : (f >= 0 && f < values.size() ? values[f] : QString());
                    cell(colLeft[c], y, colWidths[c], m.bodyLine, m_layout.columns[c].align, text, m.bodyFont);
                }
                y += m.bodyLine;
                p.setPen(light);
                p.drawLine(QPointF(0, y), QPointF(width, y));
                p.setPen(Qt::black);
            }
        }
        if (!m_layout.footer.isEmpty()) {
            p.setPen(rule);
            // Rule and text sit in the strip that bodyBottom keeps free. The footer is expanded
            // with row 0 but with the real page number and count.
            p.drawLine(QPointF(0, height - m.footLine * 1.2), QPointF(width, height - m.footLine * 1.2));
            p.setPen(Qt::black);
            cell(0, height - m.footLine, width, m.footLine, Qt::AlignRight, Expand(m_layout.footer, 0, page, pages),
                 m.footFont);
        }
    }
    return p.end();
}

Outcome ReportRenderer::WritePdf(const QString& fileName) const
{
    // The whole PDF is made in memory first; the file is then replaced whole or
    // not at all. Qt's PDF writer does not tell a failed write of its own.
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // 300 dpi sets the device units in which every Metrics height and cell width is measured.
        writer.setResolution(300);
        writer.setCreator(QStringLiteral("Brelvantix"));
        SetupPage(writer);
        if (!Paint(writer))
            return Outcome::Failed(QStringLiteral("cannot paint the PDF file"));
    }
    // Paint has already ended its painter, which completes the document in `pdf` before the bytes
    // are written.
    return WriteFileWhole(fileName, pdf);
}
