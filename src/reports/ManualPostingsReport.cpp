/*
 * Builds the automatic-postings report from the CONDIA rows with IE=30 and an account. The header
 * holds the entity data and the column captions. The AUTOMA group closes each posting with a short
 * dotted rule, and the IMP group inside it keeps each block's lines together on a page. `make`
 * loads the entity, assembles the definition and attaches a query source over `sql()`.
 */
#include "reports/ManualPostingsReport.h"

#include "reports/BookParts.h"
#include "reports/QueryReportSource.h"

namespace ManualPostingsReport {

namespace {

using Align = ReportBand::Align;
using Stroke = ReportBand::Stroke;
using BookParts::ContentWidth;

// Column positions, in millimetres from the left margin.
constexpr double Titco = 0.0, Date = 48.0, Balco = 66.0, History = 80.0, DebitEnd = 176.0, CreditEnd = ContentWidth;
// 44 mm leaves room below the caption row, whose lower rule is at 38.
constexpr double HeaderHeight = 44.0;

// The name is converted to a QString once, and the closure returns that column's text for each
// row.
ReportBand::TextFn column(const char *name)
{
    const QString c = QString::fromLatin1(name);
    return [c](const ReportContext &ctx) { return ctx.text(c); };
}

ReportBand pageHeader(const ReportEntity &entity)
{
    ReportBand h(QStringLiteral("pageHeader"), HeaderHeight);
    const PrinterFont f = PrinterFont::roman20();
    BookParts::entityHeader(h, entity, LinkLines{}, 0.0, 21.0);
    h.pageText(150, 16.0, ContentWidth - 150, f, QStringLiteral("pag {p}"), Align::Right);
    h.label(0, 24.0, PrinterFont::draft10(12, true), QStringLiteral("LANÇAMENTOS AUTOMÁTICOS"), Align::Center, ContentWidth);
    h.line(0, 32.0, ContentWidth, Stroke::Dotted);
    h.label(Titco, 33.5, f, QStringLiteral("TITULO DA CONTA"));
    h.label(Date, 33.5, f, QStringLiteral("DATA"));
    h.label(Balco, 33.5, f, QStringLiteral("CONTA"));
    h.label(History, 33.5, f, QStringLiteral("HISTÓRICO"));
    BookParts::labelRight(h, DebitEnd, 33.5, f, QStringLiteral("DÉBITO"));
    BookParts::labelRight(h, CreditEnd, 33.5, f, QStringLiteral("CRÉDITO"));
    h.line(0, 38.0, ContentWidth, Stroke::Dotted);
    return h;
}

ReportBand detail()
{
    ReportBand d(QStringLiteral("detail"), 4.0);
    const PrinterFont f = PrinterFont::roman20();
    d.field(Titco, 0.25, Date - Titco - 1.0, f, column("TITCO"));
    d.field(Date, 0.25, Balco - Date - 1.0, f, [](const ReportContext &ctx) { return ctx.dateText(QStringLiteral("DATAE")); });
    d.field(Balco, 0.25, History - Balco - 1.0, f, column("BALCO"));
    // The width stops 40 mm plus a 1 mm gap before the debit end: 176 − 40 − 80 − 1 = 55 mm.
    d.memo(History, 0.25, DebitEnd - 40 - History - 1.0, f, column("DISCRI"));
    BookParts::amount(d, DebitEnd, 0.25, QStringLiteral("DEBIT"));
    BookParts::amount(d, CreditEnd, 0.25, QStringLiteral("CREDI"));
    return d;
}

} // namespace

QString sql()
{
    // IMP is cast to an integer so that blocks sort by number ("9" before "10") rather than as
    // text.
    return QStringLiteral("SELECT * FROM CONDIA WHERE IE=30 AND BALCO IS NOT NULL ORDER BY DATAE, IE, AUTOMA, "
                          "CAST(IMP AS INTEGER), SEQ, BALCO");
}

std::unique_ptr<Report> make(Database &db)
{
    auto def = std::make_unique<ReportDefinition>();
    def->name = QStringLiteral("ppAutomatico");
    def->pageHeader = pageHeader(ReportEntity::load(db));
    def->detail = detail();

    ReportGroup posting;
    posting.name = QStringLiteral("AUTOMA");
    posting.key = column("AUTOMA");
    posting.header = ReportBand(QStringLiteral("automaHeader"));
    // A 3 mm band holding one dotted rule, from 144 mm to the content width.
    posting.footer = ReportBand(QStringLiteral("automaFooter"), 3.0);
    posting.footer.line(DebitEnd - 32, 1.0, CreditEnd, Stroke::Dotted);
    def->groups.append(posting);

    ReportGroup block;
    block.name = QStringLiteral("IMP");
    block.key = column("IMP");
    block.header = ReportBand(QStringLiteral("impHeader"));
    // A block of lines is not split across pages.
    block.keepTogether = true;
    def->groups.append(block);

    def->pageFooter = ReportBand(QStringLiteral("pageFooter"), 4.0);
    def->pageFooter.line(0, 1.0, ContentWidth, Stroke::Dotted);

    auto report = std::make_unique<Report>(QStringLiteral("Lançamentos Automáticos"));
    report->addPart(std::move(def), std::make_unique<QueryReportSource>(db, sql()));
    return report;
}

} // namespace ManualPostingsReport
