/*
 * Draws laid-out pages onto Qt paint devices, using millimetre coordinates. Each page item becomes
 * a line, a fixed-pitch text stretched to its pitch, or a scaled picture. paintPages is the one
 * loop that opens the painter and emits pages, fed by a function that hands over page indexes:
 * paintAll counts through a finished model, while streamRange pulls pages from a BookStream as
 * they are laid out. writePdf and print only prepare the device (exact paper size, zero margins,
 * full page) before handing it to that loop. Device fonts are cached per device and scale, and the
 * font last set on the painter is tracked per page.
 */
#include "reports/ReportPainter.h"

#include "reports/BookStream.h"
#include "reports/OutputFile.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <stdexcept>

namespace {

void drawLine(QPainter &p, const PageItem &it, QPointF origin, double pxPerMm)
{
    // The pen is never thinner than one device pixel, so thin rules stay visible at small preview
    // scales; flat caps keep the stroke from running past the item's ends.
    QPen pen(Qt::black);
    pen.setWidthF(std::max(1.0, it.penWidth * pxPerMm));
    pen.setCapStyle(Qt::FlatCap);
    if (it.stroke == PageItem::Stroke::Dotted)
        pen.setStyle(Qt::DotLine);
    p.setPen(pen);
    // The item runs from (x, y) to (x + w, y + h) in millimetres, so a horizontal rule has h = 0.
    const QPointF a(origin.x() + it.x * pxPerMm, origin.y() + it.y * pxPerMm);
    const QPointF b(origin.x() + (it.x + it.w) * pxPerMm, origin.y() + (it.y + it.h) * pxPerMm);
    p.drawLine(a, b);
    // A double rule is a second copy of the line drawn 0.6 mm lower.
    if (it.stroke == PageItem::Stroke::Double) {
        const QPointF gap(0, 0.6 * pxPerMm);
        p.drawLine(a + gap, b + gap);
    }
}

} // namespace

const ReportPainter::DeviceFont &ReportPainter::deviceFont(int index, const QPaintDevice *device, double pxPerMm) const
{
    // The cache holds for one device at one scale; changing either, e.g. a new preview zoom,
    // rebuilds every font.
    if (device != m_fontDevice || pxPerMm != m_fontScale) {
        m_fonts.clear();
        m_fontDevice = device;
        m_fontScale = pxPerMm;
    }
    // Fonts are built in index order up to the one asked for, so a list position always equals the
    // model's font index. The returned reference lasts only until the cache next grows or is
    // cleared.
    while (m_fonts.size() <= index) {
        const PrinterFont &pf = m_model.fonts()[m_fonts.size()];
        DeviceFont df;
        df.font = QFont(pf.family);
        df.font.setStyleHint(QFont::Monospace);
        df.font.setBold(pf.bold);
        df.font.setKerning(false);
        // Point sizes are taken by the device at its own resolution: ask for the
        // size in device pixels that the millimetre scale gives.
        const double px = pf.pointSize * 25.4 / 72.0 * pxPerMm;
        // Example: a 10 pt font on a 600 dpi device (about 23.62 px/mm) gives 3.53 mm, then 83.3
        // px, then 10 pt again; at a smaller preview scale the point size shrinks in proportion.
        df.font.setPointSizeF(px * 72.0 / device->logicalDpiY());
        const QFontMetricsF fm(df.font, device);
        // Every character takes the printer font's pitch, whatever the face's own
        // advance: the text is stretched horizontally to the pitch.
        const double natural = fm.horizontalAdvance(QStringLiteral("0"));
        // A zero advance falls back to no stretch rather than dividing by zero.
        df.stretch = natural > 0 ? pf.charWidthMm() * pxPerMm / natural : 1.0;
        df.ascent = fm.ascent();
        df.descent = fm.descent();
        m_fonts.append(df);
    }
    return m_fonts[index];
}

void ReportPainter::drawText(QPainter &p, const PageItem &it, int page, QPointF origin, double pxPerMm) const
{
    const PrinterFont &pf = m_model.fonts()[it.font];
    const DeviceFont &df = deviceFont(it.font, p.device(), pxPerMm);
    const QString text = m_model.itemText(it, page);
    double sx = df.stretch;
    double widthMm = pf.textWidthMm(text);
    // Only centred text wider than its box is squeezed. For example, 40 mm of text in a 30 mm box
    // is scaled by 0.75 and then starts at the box's left edge. Left- and right-aligned text keeps
    // its width.
    if (it.align == PageItem::Align::Center && widthMm > it.w && widthMm > 0) {
        sx *= it.w / widthMm;
        widthMm = it.w;
    }
    double left = it.x;
    if (it.align == PageItem::Align::Right)
        left = it.x + it.w - widthMm;
    else if (it.align == PageItem::Align::Center)
        left = it.x + (it.w - widthMm) / 2;
    const double lineTopPx = origin.y() + it.y * pxPerMm;
    // The font's ascent plus descent is centred in the item's height, and the baseline sits one
    // ascent below the top of that block.
    const double baseline = lineTopPx + (it.h * pxPerMm - (df.ascent + df.descent)) / 2 + df.ascent;
    // Setting a font makes the painter look it up again for the device: only
    // when it changes.
    if (it.font != m_painterFont) {
        p.setFont(df.font);
        m_painterFont = it.font;
    }
    const QTransform base = p.transform();
    // The stretch and the move to the left edge and baseline come before the painter's own
    // transform, so only this text is scaled, horizontally, from its left edge; the old transform
    // is put back right after.
    p.setTransform(QTransform(sx, 0, 0, 1, origin.x() + left * pxPerMm, baseline) * base);
    p.drawText(QPointF(0, 0), text);
    p.setTransform(base);
}

void ReportPainter::paintPage(QPainter &p, int index, QPointF origin, double pxPerMm) const
{
    const ReportPage &page = m_model.page(index);
    // Items are placed from the content corner, which is the paper corner moved in by the model's
    // margin on both axes.
    const QPointF content = origin + QPointF(m_model.marginMm() * pxPerMm, m_model.marginMm() * pxPerMm);
    p.save();
    // restore() puts the painter's earlier font back at the end of each page, so the remembered
    // index is cleared here to force a setFont on the page's first text.
    m_painterFont = -1;
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.setPen(Qt::black);
    // Items are drawn in list order, so later ones paint over earlier ones.
    for (const PageItem &it : page.items) {
        switch (it.kind) {
        case PageItem::Kind::Text:
            drawText(p, it, index, content, pxPerMm);
            break;
        case PageItem::Kind::Line:
            drawLine(p, it, content, pxPerMm);
            break;
        case PageItem::Kind::Picture: {
            const QRectF r(content.x() + it.x * pxPerMm, content.y() + it.y * pxPerMm, it.w * pxPerMm, it.h * pxPerMm);
            // it.picture indexes the model's picture list, and the image is scaled into the item's
            // box.
            p.drawImage(r, m_model.pictures()[it.picture]);
            break;
        }
        }
    }
    p.restore();
}

void ReportPainter::paintPages(QPagedPaintDevice &device, const std::function<int()> &nextPage) const
{
    QPainter p;
    if (!p.begin(&device))
        throw std::runtime_error("Não foi possível abrir o dispositivo de impressão.");
    const double pxPerMm = device.logicalDpiX() / 25.4;
    // Both devices are set up with the paper's corner as the painter's origin
    // (no margins of their own, a printer in full-page mode).
    const QPointF origin(0, 0);
    bool first = true;
    // A negative index ends the run. newPage is called only between pages because the device
    // already holds the first one; if the first index is negative, nothing is painted.
    for (int i = nextPage(); i >= 0; i = nextPage()) {
        if (!first)
            device.newPage();
        first = false;
        paintPage(p, i, origin, pxPerMm);
    }
    p.end();
}

void ReportPainter::paintAll(QPagedPaintDevice &device, int from, int to) const
{
    // A negative or too-large end becomes the last page. An empty model, or a start past the end,
    // paints nothing.
    if (to < 0 || to >= m_model.pageCount())
        to = m_model.pageCount() - 1;
    int i = from;
    // The lambda hands out from..to and then -1, advancing i, which it captures by reference.
    paintPages(device, [&] { return i <= to ? i++ : -1; });
}

namespace {

QPageLayout letterLayout(QSizeF paperMm)
{
    // The exact paper size in millimetres, portrait, with zero margins, so the device origin is
    // the paper's corner.
    return QPageLayout(QPageSize(paperMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch), QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// Full page on the paper of the book; the range asked for, 0-based (-1: to the last).
std::pair<int, int> setUpPrinter(QPrinter &printer, QSizeF paperMm)
{
    printer.setFullPage(true);
    printer.setPageLayout(letterLayout(paperMm));
    // The printer's range is 1-based, with 0 meaning no choice: pages 2 to 5 become {1, 4}, and no
    // choice gives {0, -1}.
    return {printer.fromPage() > 0 ? printer.fromPage() - 1 : 0, printer.toPage() > 0 ? printer.toPage() - 1 : -1};
}

// The pages of a stream from `from` to `to` (0-based, -1 for the last); the
// pages after `to` are never laid out.
std::function<int()> streamRange(BookStream &book, int from, int to)
{
    // Pages before `from` are still laid out by next() but skipped; the first page past `to` stops
    // the walk without pulling more. The function holds `book` by reference and must not outlive
    // it.
    return [&book, from, to] {
        while (book.next()) {
            if (to >= 0 && book.page() > to)
                return -1;
            if (book.page() >= from)
                return book.page();
        }
        return -1;
    };
}

} // namespace

void ReportPainter::writePdf(const QString &fileName, const QString &title, QSizeF paperMm,
                             const std::function<void(QPagedPaintDevice &)> &paint)
{
    OutputFile file(fileName);
    if (!file.open())
        throw std::runtime_error("Não foi possível abrir o dispositivo de impressão.");
    {
        QPdfWriter writer(&file.device());
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Diário/Razão"));
        // At 600 dpi, painting runs at about 23.62 device pixels per millimetre.
        writer.setResolution(600);
        writer.setPageLayout(letterLayout(paperMm));
        paint(writer);
    }
    if (!file.commit())
        throw std::runtime_error("Não foi possível gravar o arquivo.");
}

void ReportPainter::writePdf(const QString &fileName, const QString &title) const
{
    writePdf(fileName, title, m_model.paperMm(), [this](QPagedPaintDevice &device) { paintAll(device); });
}

void ReportPainter::print(QPrinter &printer) const
{
    const auto [from, to] = setUpPrinter(printer, m_model.paperMm());
    paintAll(printer, from, to);
}

void ReportPainter::writePdf(BookStream &book, const QString &fileName)
{
    // The painter reads the stream's own page model and takes its pages from the first to the end.
    const ReportPainter painter(book.pages());
    writePdf(fileName, book.report().title(), book.pages().paperMm(),
             [&](QPagedPaintDevice &device) { painter.paintPages(device, streamRange(book, 0, -1)); });
}

void ReportPainter::print(BookStream &book, QPrinter &printer)
{
    const ReportPainter painter(book.pages());
    const auto [from, to] = setUpPrinter(printer, book.pages().paperMm());
    // Only the range chosen on the printer is painted, and laying out stops once a page past its
    // end appears.
    painter.paintPages(printer, streamRange(book, from, to));
}
