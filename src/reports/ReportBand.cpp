/*
 * Builds a band from chained calls that append elements, then turns those elements into page items
 * for one context. render() checks each element's condition, evaluates its text, registers fonts
 * and pictures with the PageModel, and returns the band's height grown by any wrapped memos.
 * measure() repeats only the memo wrapping, so page counting gets the same heights without making
 * items. Elements keep the order they were added in, and onlyWhen() applies to the last one added.
 */
#include "reports/ReportBand.h"

#include <algorithm>

ReportBand::ReportBand(QString name, double height) : m_name(std::move(name)), m_height(height) {}

ReportBand &ReportBand::label(double x, double y, const PrinterFont &font, const QString &text, Align align, double w)
{
    // A label given no width gets the width of its text in that font, so the box is as wide as the
    // text.
    if (w <= 0)
        w = font.textWidthMm(text);
    // The text is captured by value, and the label becomes a field whose function ignores the
    // context.
    return field(x, y, w, font, [text](const ReportContext &) { return text; }, align);
}

ReportBand &ReportBand::field(double x, double y, double w, const PrinterFont &font, TextFn text, Align align)
{
    // An element's height is one line of its font; for a memo it is also the step between wrapped
    // lines.
    m_elements.append({Kind::Text, x, y, w, font.lineHeightMm(), font, align, Stroke::Solid, 0, std::move(text), {}, {}});
    return *this;
}

ReportBand &ReportBand::memo(double x, double y, double w, const PrinterFont &font, TextFn text)
{
    m_elements.append({Kind::Memo, x, y, w, font.lineHeightMm(), font, Align::Left, Stroke::Solid, 0, std::move(text), {}, {}});
    return *this;
}

ReportBand &ReportBand::pageText(double x, double y, double w, const PrinterFont &font, const QString &pattern, Align align)
{
    // The pattern is stored unresolved; "{p}" and "{n}" are replaced only later, through
    // PageModel::itemText.
    m_elements.append({Kind::PageText, x, y, w, font.lineHeightMm(), font, align, Stroke::Solid, 0,
                       [pattern](const ReportContext &) { return pattern; }, {}, {}});
    return *this;
}

ReportBand &ReportBand::line(double x1, double y, double x2, Stroke stroke, double penWidth)
{
    // A line is stored as a horizontal run: its width is x2 - x1 and its height is zero.
    m_elements.append({Kind::Line, x1, y, x2 - x1, 0, {}, Align::Left, stroke, penWidth, {}, {}, {}});
    return *this;
}

ReportBand &ReportBand::picture(double x, double y, double w, double h, const QImage &picture, Condition when)
{
    m_elements.append({Kind::Picture, x, y, w, h, {}, Align::Left, Stroke::Solid, 0, {}, picture, std::move(when)});
    return *this;
}

ReportBand &ReportBand::onlyWhen(Condition condition)
{
    // Called before any element has been added, it does nothing.
    if (!m_elements.isEmpty())
        m_elements.last().when = std::move(condition);
    return *this;
}

ReportBand &ReportBand::visibleWhen(Condition condition)
{
    m_visible = std::move(condition);
    return *this;
}

bool ReportBand::showsPageCount() const
{
    // Page texts ignore the context, so an empty context is enough to read the pattern.
    const ReportContext none;
    for (const Element &e : m_elements) {
        if (e.kind == Kind::PageText && e.text(none).contains(QStringLiteral("{n}")))
            return true;
    }
    return false;
}

namespace {

// Wrapping "at any character": every line is as full as the box allows; line
// breaks in the text are kept.
QStringList wrap(const QString &text, int width)
{
    QStringList lines;
    QString t = text;
    // Windows line ends become a single break, so "\r" never ends up inside a line.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (QString para : t.split(u'\n')) {
        // Trailing spaces are dropped so they do not spill onto an extra line: "ab  " at width 2
        // gives the single line "ab".
        while (para.endsWith(u' '))
            para.chop(1);
        if (para.isEmpty()) {
            lines << QString();
            continue;
        }
        // Example: "abcdefg" at width 3 gives "abc", "def" and "g".
        for (qsizetype at = 0; at < para.size(); at += width)
            lines << para.mid(at, width);
    }
    // Trailing blank lines would only add height, but one line is always kept, so the list is
    // never empty.
    while (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

PageItem textItem(quint16 font, double x, double y, double w, double h, PageItem::Align align, QString text)
{
    PageItem it;
    it.kind = PageItem::Kind::Text;
    it.font = font;
    it.align = align;
    it.x = float(x);
    it.y = float(y);
    it.w = float(w);
    it.h = float(h);
    it.text = std::move(text);
    return it;
}

} // namespace

ReportBand::Rendered ReportBand::render(const ReportContext &ctx, PageModel &model) const
{
    Rendered r;
    r.height = m_height;
    for (const Element &e : m_elements) {
        if (e.when && !e.when(ctx))
            continue;
        switch (e.kind) {
        case Kind::Text:
        case Kind::PageText: {
            QString t = e.text(ctx);
            if (t.isEmpty())
                break;
            // charsIn gives how many characters fit in the box width. A left- or right-aligned
            // field longer than that is cut, while page texts are never cut.
            const int fit = e.font.charsIn(e.w);
            // A centred title keeps every letter; the painter squeezes it into its box.
            if (e.kind == Kind::Text && e.align != Align::Center && t.size() > fit)
                t.truncate(fit);
            PageItem it = textItem(model.fontIndex(e.font), e.x, e.y, e.w, e.h, e.align, t);
            // Marks the item so that itemText resolves "{p}" and "{n}" when the page is dumped or
            // painted.
            it.pageTemplate = e.kind == Kind::PageText;
            r.items.append(it);
            break;
        }
        case Kind::Memo: {
            const QString t = e.text(ctx);
            // A memo holding only whitespace prints nothing and does not grow the band.
            if (t.trimmed().isEmpty())
                break;
            const QStringList lines = wrap(t, e.font.charsIn(e.w));
            const quint16 font = model.fontIndex(e.font);
            for (qsizetype i = 0; i < lines.size(); ++i) {
                // A blank line prints nothing but still takes its row, because the index i sets
                // the y offset of every later line.
                if (!lines[i].isEmpty())
                    r.items.append(textItem(font, e.x, e.y + double(i) * e.h, e.w, e.h, Align::Left, lines[i]));
            }
            // Among several memos, the one that wraps to the most lines decides the band's height.
            r.height = std::max(r.height, grownHeight(e, lines));
            break;
        }
        case Kind::Line: {
            PageItem it;
            it.kind = PageItem::Kind::Line;
            it.stroke = e.stroke;
            it.penWidth = float(e.penWidth);
            it.x = float(e.x);
            it.y = float(e.y);
            it.w = float(e.w);
            r.items.append(it);
            break;
        }
        case Kind::Picture: {
            if (e.picture.isNull())
                break;
            // Example: a 400x200 picture in a 30x30 mm box becomes 30x15 mm, placed at the box's
            // top-left corner.
            const QSizeF fitted = QSizeF(e.picture.size()).scaled(QSizeF(e.w, e.h), Qt::KeepAspectRatio);
            PageItem it;
            it.kind = PageItem::Kind::Picture;
            it.picture = model.pictureIndex(e.picture);
            it.x = float(e.x);
            it.y = float(e.y);
            it.w = float(fitted.width());
            it.h = float(fitted.height());
            r.items.append(it);
            break;
        }
        }
    }
    return r;
}

// Example: a 10 mm band whose memo wraps to three 4 mm lines grows to 10 + 2 * 4 = 18 mm, because
// the first line already lies inside the fixed height.
double ReportBand::grownHeight(const Element &memo, const QStringList &lines) const
{
    // The band keeps its bottom space under the last line.
    return m_height + double(lines.size() - 1) * memo.h;
}

double ReportBand::measure(const ReportContext &ctx) const
{
    double height = m_height;
    for (const Element &e : m_elements) {
        // Only memos can make a band taller than its fixed height. The same condition and
        // blank-text checks as in render() keep the measured and rendered heights equal.
        if (e.kind != Kind::Memo || (e.when && !e.when(ctx)))
            continue;
        const QString t = e.text(ctx);
        if (!t.trimmed().isEmpty())
            height = std::max(height, grownHeight(e, wrap(t, e.font.charsIn(e.w))));
    }
    return height;
}
