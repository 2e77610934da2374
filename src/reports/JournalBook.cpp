/*
 * Builds the journal's printed forms and its spreadsheet columns. The final form and the internal
 * `draft` share the caption row, the detail line, the totals group per run of IMP and a dotted
 * page footer. They differ in column positions and header layout, and only the preliminary form
 * has a SEQ column. `extractDefinition` reuses `draft` with ungrouped amounts and adds a
 * grand-total summary. `make` chooses the final or the preliminary definition from the request and
 * pairs it with a query source over the request's statement.
 */
#include "reports/JournalBook.h"

#include "reports/BookParts.h"
#include "reports/QueryReportSource.h"

namespace JournalBook {

namespace {

using Align = ReportBand::Align;
using Stroke = ReportBand::Stroke;
using BookParts::ContentWidth;

const QString Title = QStringLiteral("D  I  Á  R  I  O");
// Shared by the footer of each IMP run and by the extract's summary.
const QString TotalCaption = QStringLiteral("T O T A L   G E R A L . . .");

// Column positions of one form of the journal.
struct Columns {
    // `titco`, `date`, `balco` and `history` are left edges, while `debitEnd` and `creditEnd` are
    // right edges of 40 mm amount boxes. Text widths come from the gap to the next column: in the
    // final lines, TITCO gets 72.5 − 20.4 − 1.0 = 51.1 mm.
    double titco, date, balco, history, debitEnd, creditEnd;
};

// Both header forms use this. The captions sit 1.2 mm below the upper dotted rule and the lower
// rule is 5.5 mm down. DÉBITO and CRÉDITO are right-aligned on the column ends, so they line up
// with the amounts.
void captions(ReportBand &band, double y, const Columns &c)
{
    const PrinterFont f = PrinterFont::roman20();
    band.line(0, y, ContentWidth, Stroke::Dotted);
    band.label(c.titco, y + 1.2, f, QStringLiteral("TITULO DA CONTA"));
    band.label(c.date, y + 1.2, f, QStringLiteral("DATA"));
    band.label(c.balco, y + 1.2, f, QStringLiteral("CONTA"));
    band.label(c.history, y + 1.2, f, QStringLiteral("HISTÓRICO"));
    BookParts::labelRight(band, c.debitEnd, y + 1.2, f, QStringLiteral("DÉBITO"));
    BookParts::labelRight(band, c.creditEnd, y + 1.2, f, QStringLiteral("CRÉDITO"));
    band.line(0, y + 5.5, ContentWidth, Stroke::Dotted);
}

using AmountText = ReportBand::TextFn (*)(const QString &column);

// "#0.00;-#0.00": the extract of the checks prints its lines without thousands.
ReportBand::TextFn ungroupedAmount(const QString &column)
{
    // A null amount prints nothing. Otherwise the SQL text with two decimals has its dot turned
    // into a comma, so 1234.50 prints as "1234,50".
    return [column](const ReportContext &ctx) {
        return ctx.value(column).isNull() ? QString() : ctx.money(column).toSql(2).replace(u'.', u',');
    };
}

// `amountText` builds the text function for each amount column. The default keeps BookParts'
// formatting, and the extract passes `ungroupedAmount`.
void detail(ReportBand &band, const Columns &c, double historyWidth, double y, AmountText amountText = BookParts::amountText)
{
    const PrinterFont f = PrinterFont::roman20();
    band.field(c.titco, y, c.date - c.titco - 1.0, f, [](const ReportContext &ctx) { return ctx.text(QStringLiteral("TITCO")); });
    band.field(c.date, y, c.balco - c.date - 0.5, f, [](const ReportContext &ctx) {
        // A system header row leaves the date empty; `csv` applies the same rule.
        return BookParts::isSystemHeader(ctx) ? QString() : ctx.dateText(QStringLiteral("DATAE"));
    });
    band.field(c.balco, y, c.history - c.balco - 0.5, f, [](const ReportContext &ctx) { return ctx.text(QStringLiteral("BALCO")); });
    band.memo(c.history, y, historyWidth, f, [](const ReportContext &ctx) { return ctx.text(QStringLiteral("DISCRI")); });
    // Each amount is right-aligned in a 40 mm box that ends at its column end. With the final
    // lines, the debit box spans 136.0 to 176.0.
    const double box = 40;
    band.field(c.debitEnd - box, y, box, f, amountText(QStringLiteral("DEBIT")), ReportBand::Align::Right);
    band.field(c.creditEnd - box, y, box, f, amountText(QStringLiteral("CREDI")), ReportBand::Align::Right);
}

// After the last line of every run of equal IMP, the sums of that run.
void impGroup(ReportDefinition &def, double debitEnd, double creditEnd)
{
    ReportGroup g;
    g.name = QStringLiteral("IMP");
    g.key = [](const ReportContext &ctx) { return ctx.text(QStringLiteral("IMP")); };
    g.header = ReportBand(QStringLiteral("impHeader"));
    g.footer = ReportBand(QStringLiteral("impFooter"), 14.0);
    const PrinterFont f = PrinterFont::roman20();
    // Dotted rules run from 32 mm left of the debit end to the credit end, at 1.0 and 9.5, with
    // the caption and both sums at 4.5 between them.
    g.footer.line(debitEnd - 32, 1.0, creditEnd, Stroke::Dotted);
    g.footer.label(90.2, 4.5, f, TotalCaption);
    g.footer.field(debitEnd - 40 - 0.1, 4.5, 40, f, BookParts::sumText(QStringLiteral("DEBIT")), Align::Right);
    g.footer.field(creditEnd - 40, 4.5, 40, f, BookParts::sumText(QStringLiteral("CREDI")), Align::Right);
    g.footer.line(debitEnd - 32, 9.5, creditEnd, Stroke::Dotted);
    def.groups.append(g);
    // These are the sums the footer reads through `sumText`. The third value is 0 here, while the
    // extract's grand totals add the same columns with −1.
    def.sums.append({QStringLiteral("DEBIT"), QStringLiteral("DEBIT"), 0});
    def.sums.append({QStringLiteral("CREDI"), QStringLiteral("CREDI"), 0});
}

// Both forms pass a height of 12.2 mm; the band holds only a dotted rule 1 mm from its top.
void pageFooter(ReportDefinition &def, double height)
{
    def.pageFooter = ReportBand(QStringLiteral("pageFooter"), height);
    def.pageFooter.line(0, 1.0, ContentWidth, Stroke::Dotted);
}

} // namespace

std::unique_ptr<ReportDefinition> finalDefinition(const ReportEntity &entity, const LinkLines &links)
{
    auto def = std::make_unique<ReportDefinition>();
    def->name = QStringLiteral("relatorio");
    const Columns header{20.4, 72.5, 92.3, 105.6, 176.0, 199.5};
    const Columns lines{20.4, 72.5, 92.1, 105.6, 176.0, 199.5};

    ReportBand &h = def->pageHeader = ReportBand(QStringLiteral("pageHeader"), 51.9);
    BookParts::entityHeader(h, entity, links, 23.0, 42.3);
    h.pageText(150, 34.4, ContentWidth - 150, PrinterFont::roman20(), QStringLiteral("pag {p}"), Align::Right);
    h.label(0, 25.0, PrinterFont::roman6(), Title, Align::Center, ContentWidth);
    captions(h, 40.0, header);

    def->detail = ReportBand(QStringLiteral("detail"), 4.0);
    detail(def->detail, lines, 49.2, 0.25);
    // These literals repeat the debit and credit ends of `lines`. Changing the columns without
    // changing them would misalign the run totals.
    impGroup(*def, 176.0, 199.5);
    pageFooter(*def, 12.2);
    return def;
}

namespace {

// The preliminary form places the logo, name, year and both link lines itself rather than through
// `entityHeader`, and prints "Pag. {p} de {n}". Its 4.8 mm detail starts with SEQ right-aligned
// between 7.4 and 15.6, before the title column at 17.7.
std::unique_ptr<ReportDefinition> draft(const ReportEntity &entity, const LinkLines &links, AmountText amountText)
{
    auto def = std::make_unique<ReportDefinition>();
    def->name = QStringLiteral("relatorio2");
    const Columns header{18.0, 71.4, 88.9, 102.9, 174.1, 198.2};
    const Columns lines{17.7, 71.2, 88.4, 102.7, 173.8, 197.9};
    const PrinterFont body = PrinterFont::roman20();
    const PrinterFont name = PrinterFont::draft10(12, true);

    ReportBand &h = def->pageHeader = ReportBand(QStringLiteral("pageHeader"), 45.0);
    h.picture(11.6, 0.5, 18.0, 17.5, entity.printedLogo());
    h.label(30.7, 7.9, name, entity.name, Align::Left, ContentWidth - 30.7);
    h.label(30.7, 13.0, name, QStringLiteral("Exercício de ") + entity.year, Align::Left, 100);
    h.label(30.7, 18.5, body, links.first, Align::Left, ContentWidth - 30.7);
    h.label(30.7, 22.0, body, links.second, Align::Left, ContentWidth - 30.7);
    h.pageText(140, 14.8, 198.2 - 140, body, QStringLiteral("Pag. {p} de {n}"), Align::Right);
    h.label(0, 29.1, PrinterFont::roman6(), Title, Align::Center, ContentWidth);
    captions(h, 37.0, header);

    def->detail = ReportBand(QStringLiteral("detail"), 4.8);
    ReportBand &d = def->detail;
    d.field(7.4, 0.6, 15.6 - 7.4, body, [](const ReportContext &ctx) { return ctx.text(QStringLiteral("SEQ")); }, Align::Right);
    detail(d, lines, 48.7, 0.6, amountText);
    // As in the final form, these must match the debit and credit ends of `lines` (173.8 and
    // 197.9).
    impGroup(*def, 173.8, 197.9);
    pageFooter(*def, 12.2);
    return def;
}

} // namespace

std::unique_ptr<ReportDefinition> draftDefinition(const ReportEntity &entity, const LinkLines &links)
{
    return draft(entity, links, BookParts::amountText);
}

// Because `draft` is reused, each IMP run still gets its own totals, and the summary adds the
// grand totals after the last row. The double rule starts at 173.8 − 32 = 141.8. `LinkLines{}`
// leaves both link labels as default-constructed strings.
std::unique_ptr<ReportDefinition> extractDefinition(const ReportEntity &entity)
{
    auto def = draft(entity, LinkLines{}, ungroupedAmount);
    const PrinterFont f = PrinterFont::roman20();
    ReportBand &s = def->summary = ReportBand(QStringLiteral("summary"), 16.0);
    s.line(173.8 - 32, 1.0, 197.9, Stroke::Double);
    s.label(90.2, 4.5, f, TotalCaption);
    s.field(173.8 - 40 - 0.1, 4.5, 40, f, BookParts::sumText(QStringLiteral("TOTALDEBIT")), Align::Right);
    s.field(197.9 - 40, 4.5, 40, f, BookParts::sumText(QStringLiteral("TOTALCREDI")), Align::Right);
    s.label(0, 10.0, PrinterFont::draft10(12, true), QStringLiteral("F I M"), Align::Center, ContentWidth);
    def->sums.append({QStringLiteral("TOTALDEBIT"), QStringLiteral("DEBIT"), -1});
    def->sums.append({QStringLiteral("TOTALCREDI"), QStringLiteral("CREDI"), -1});
    return def;
}

// The statement is built first, so a bad typed value throws before the entity is loaded or any
// report exists. The draft flag chooses both the report's name and its definition.
std::unique_ptr<Report> make(Database &db, const JournalRequest &request, const LinkLines &links)
{
    const QString sql = request.sql();
    const ReportEntity entity = ReportEntity::load(db);
    auto report = std::make_unique<Report>(request.isDraft() ? QStringLiteral("Rascunho do Diário") : QStringLiteral("Diário"));
    auto def = request.isDraft() ? draftDefinition(entity, links) : finalDefinition(entity, links);
    report->addPart(std::move(def), std::make_unique<QueryReportSource>(db, sql));
    return report;
}

// Only the preliminary form gets "Seq", placed first. Conta comes before Título here, unlike the
// printed column order.
CsvWriter csv(bool draft)
{
    QList<CsvWriter::Column> columns;
    if (draft)
        columns.append({QStringLiteral("Seq"), CsvWriter::textColumn(QStringLiteral("SEQ"))});
    columns.append({
        {QStringLiteral("Data"),
         [](const ReportContext &ctx) { return BookParts::isSystemHeader(ctx) ? QString() : ctx.dateText(QStringLiteral("DATAE")); }},
        {QStringLiteral("Conta"), CsvWriter::textColumn(QStringLiteral("BALCO"))},
        {QStringLiteral("Título"), CsvWriter::textColumn(QStringLiteral("TITCO"))},
        {QStringLiteral("Histórico"), CsvWriter::textColumn(QStringLiteral("DISCRI"))},
        {QStringLiteral("Débito"), CsvWriter::amountColumn(QStringLiteral("DEBIT"))},
        {QStringLiteral("Crédito"), CsvWriter::amountColumn(QStringLiteral("CREDI"))},
    });
    return CsvWriter(columns);
}

} // namespace JournalBook
