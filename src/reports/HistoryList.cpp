/*
 * Builds the standard-history listing. Its page header has the entity block, the title, the page
 * number and the COD and DISCRIMINAÇÃO captions; the detail band has the code and the description
 * as a memo; the footer is a dotted rule. make runs the definition over CONHIS in HISTO order.
 * wordWrap splits a description into paragraphs at its line breaks and wraps each paragraph by
 * words, so the memo receives lines already cut to the column's width in characters.
 */
#include "reports/HistoryList.h"

#include "reports/BookParts.h"
#include "reports/QueryReportSource.h"

#include <QStringList>
#include <utility>

namespace HistoryList {

namespace {

using Align = ReportBand::Align;
using Stroke = ReportBand::Stroke;
using BookParts::ContentWidth;

// Left edge and width, in mm, of the description column; the DISCRIMINAÇÃO caption starts at the
// same x.
constexpr double TextX = 43.9;
constexpr double TextWidth = 147.9;

} // namespace

namespace {

QStringList wrapParagraph(const QString &paragraph, int width)
{
    QStringList lines;
    QString line;
    // Splitting on blanks with SkipEmptyParts turns runs of blanks into single ones; other
    // whitespace, such as tabs, stays inside words.
    for (QString word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
        // A word longer than the width is cut into full-width pieces, each on a line of its own
        // after the current line is flushed. With width 4, "abcdefghij" gives "abcd" and "efgh",
        // and "ij" then starts the next line.
        while (word.size() > width) {
            if (!line.isEmpty())
                lines << std::exchange(line, QString());
            lines << word.left(width);
            word.remove(0, width);
        }
        if (word.isEmpty())
            continue;
        // If the word plus one blank would pass the width, the line so far is flushed. With width
        // 10, "hello" then "world" needs 11, so they go on two lines.
        if (!line.isEmpty() && line.size() + 1 + word.size() > width)
            lines << std::exchange(line, QString());
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    // The last line is always appended, so an empty paragraph still yields one empty line and
    // blank lines in the description survive.
    lines << line;
    return lines;
}

} // namespace

QString wordWrap(const QString &text, int width)
{
    QString t = text;
    // CR LF is turned into LF first, so splitting on '\n' leaves no stray carriage return at line
    // ends.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines;
    for (const QString &paragraph : t.split(u'\n'))
        lines << wrapParagraph(paragraph, width);
    return lines.join(u'\n');
}

std::unique_ptr<ReportDefinition> definition(const ReportEntity &entity)
{
    auto def = std::make_unique<ReportDefinition>();
    def->name = QStringLiteral("ppHistoricos");
    ReportBand &h = def->pageHeader = ReportBand(QStringLiteral("pageHeader"), 40.0);
    BookParts::entityHeader(h, entity, LinkLines{}, 0.5, 21.4);
    h.label(21.4, 13.5, PrinterFont::draft10(10, true), QStringLiteral("LISTAGEM DE HISTÓRICOS PADRÕES DO DIÁRIO RAZÃO"));
    h.pageText(150, 20.0, ContentWidth - 150, PrinterFont::roman20(), QStringLiteral("pag {p}"), Align::Right);
    h.line(0, 26.0, ContentWidth, Stroke::Dotted);
    h.label(21.2, 28.5, PrinterFont::draft10(10, true), QStringLiteral("COD"));
    h.label(TextX, 28.5, PrinterFont::draft10(10, true), QStringLiteral("DISCRIMINAÇÃO"));
    h.line(0, 34.0, ContentWidth, Stroke::Dotted);

    const PrinterFont text = PrinterFont::roman20(8);
    def->detail = ReportBand(QStringLiteral("detail"), 5.0);
    def->detail.field(21.2, 0.3, 20, PrinterFont::draft10(11), [](const ReportContext &ctx) { return ctx.text(QStringLiteral("HISTO")); });
    def->detail.memo(TextX, 0.8, TextWidth, text, [text](const ReportContext &ctx) {
        // The wrap width is the number of characters of the 8-point font that fit in the column's
        // 147.9 mm.
        return wordWrap(ctx.value(QStringLiteral("DISCRI")).toString(), text.charsIn(TextWidth));
    });
    def->pageFooter = ReportBand(QStringLiteral("pageFooter"), 5.0);
    def->pageFooter.line(0, 1.0, ContentWidth, Stroke::Dotted);
    return def;
}

QString sql()
{
    return QStringLiteral("select * from CONHIS order by HISTO");
}

std::unique_ptr<Report> make(Database &db)
{
    auto report = std::make_unique<Report>(QStringLiteral("Históricos Padrões"));
    report->addPart(definition(ReportEntity::load(db)), std::make_unique<QueryReportSource>(db, sql()));
    return report;
}

} // namespace HistoryList
