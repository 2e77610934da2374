/*
 * Keeps the laid-out pages in a deque so that painted ones can be dropped from the front, while
 * m_released keeps page numbers counting from the book's first page. Fonts and pictures are stored
 * once each, and their list positions become the 16-bit indices held by page items. The dump
 * functions write each held page as text, resolving page templates with the count from
 * pageTotal().
 */
#include "reports/PageModel.h"

#include <QTextStream>

PageModel::PageModel(QSizeF paperMm, double marginMm) : m_paper(paperMm), m_margin(marginMm) {}

quint16 PageModel::fontIndex(const PrinterFont &font)
{
    // A linear search by equality: each distinct font is stored once, and its position is the
    // index that items refer to.
    const qsizetype at = m_fonts.indexOf(font);
    if (at >= 0)
        return quint16(at);
    m_fonts.append(font);
    return quint16(m_fonts.size() - 1);
}

quint16 PageModel::pictureIndex(const QImage &picture)
{
    // Pictures are matched by QImage::cacheKey rather than by pixel content, so only shared copies
    // of one image get the same index; an equal image loaded twice is stored twice.
    const qsizetype at = m_pictureKeys.indexOf(picture.cacheKey());
    if (at >= 0)
        return quint16(at);
    m_pictures.append(picture);
    m_pictureKeys.append(picture.cacheKey());
    return quint16(m_pictures.size() - 1);
}

ReportPage &PageModel::addPage()
{
    m_pages.emplace_back();
    return m_pages.back();
}

void PageModel::releasePagesBefore(int index)
{
    // Stops when the deque is empty, so an index past the laid-out pages releases only what is
    // held; an index at or below firstHeldPage() does nothing.
    while (m_released < index && !m_pages.empty()) {
        m_pages.pop_front();
        ++m_released;
    }
}

namespace {

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString mm(double v)
{
    return QString::number(v, 'f', 1);
}

const char *alignName(PageItem::Align a)
{
    switch (a) {
    case PageItem::Align::Right:
        return "right";
    case PageItem::Align::Center:
        return "center";
    default:
        return "left";
    }
}

const char *strokeName(PageItem::Stroke s)
{
    switch (s) {
    case PageItem::Stroke::Dotted:
        return "dotted";
    case PageItem::Stroke::Double:
        return "double";
    default:
        return "solid";
    }
}

} // namespace

QString PageModel::itemText(const PageItem &item, int index) const
{
    if (!item.pageTemplate)
        return item.text;
    QString t = item.text;
    // Numbers are 1-based and padded to two digits: page index 0 of a 7-page book turns "Pag. {p}
    // de {n}" into "Pag. 01 de 07", while 123 stays 123.
    t.replace(QStringLiteral("{p}"), twoDigits(index + 1));
    t.replace(QStringLiteral("{n}"), twoDigits(pageTotal()));
    return t;
}

QString PageModel::dump() const
{
    QString out;
    for (int p = firstHeldPage(); p < pageCount(); ++p)
        out += dumpPage(p);
    return out;
}

QString PageModel::dumpPage(int p) const
{
    QString out;
    QTextStream s(&out);
    const ReportPage &page = this->page(p);
    s << "page " << p + 1 << " of " << pageTotal() << "\n";
    for (const BandMark &band : page.bands) {
        s << "  " << band.name << " y=" << mm(band.y) << " h=" << mm(band.h) << "\n";
        // A band's items are contiguous, from firstItem for itemCount entries, which append() in
        // the layouter keeps true.
        for (int i = band.firstItem; i < band.firstItem + band.itemCount; ++i) {
            const PageItem &it = page.items[i];
            s << "    ";
            switch (it.kind) {
            case PageItem::Kind::Text:
                s << "text " << mm(it.x) << "," << mm(it.y) << " w=" << mm(it.w) << " " << alignName(it.align) << " ["
                  << m_fonts[it.font].describe() << "] \"" << itemText(it, p) << "\"";
                break;
            case PageItem::Kind::Line:
                s << "line " << mm(it.x) << "," << mm(it.y) << " to " << mm(it.x + it.w) << "," << mm(it.y + it.h) << " "
                  << strokeName(it.stroke);
                break;
            case PageItem::Kind::Picture:
                s << "picture " << mm(it.x) << "," << mm(it.y) << " " << mm(it.w) << "x" << mm(it.h);
                break;
            }
            s << "\n";
        }
    }
    s.flush();
    return out;
}
