/*
 * Builds the two printouts of the journal checks. findings reads ERDIARIO in ORDEM order into a
 * full-width, fixed-pitch memo band, under a centred title with a page number and above a double
 * rule. extract reuses JournalBook's extract layout, with the entity header, over the condia rows
 * in a seq range, ordered by date, ie, imp and seq. Each returns a Report with a single part fed
 * by a QueryReportSource over its statement.
 */
#include "reports/CheckReports.h"

#include "reports/BookParts.h"
#include "reports/JournalBook.h"
#include "reports/QueryReportSource.h"
#include "reports/ReportEntity.h"

namespace CheckReports {

namespace {

using Align = ReportBand::Align;
using Stroke = ReportBand::Stroke;
using BookParts::ContentWidth;

std::unique_ptr<ReportDefinition> findingsDefinition()
{
    auto def = std::make_unique<ReportDefinition>();
    def->name = QStringLiteral("RESULTA");
    const PrinterFont body = PrinterFont::roman20(9);
    ReportBand &h = def->pageHeader = ReportBand(QStringLiteral("pageHeader"), 16.0);
    h.label(0, 2.0, PrinterFont::draft10(12, true), QStringLiteral("RESULTADO DA CHECAGEM DO DIARIO"), Align::Center, ContentWidth);
    h.pageText(150, 3.0, ContentWidth - 150, PrinterFont::roman20(), QStringLiteral("Pag. {p}"), Align::Right);
    h.line(0, 9.5, ContentWidth, Stroke::Double);

    // The lines are laid out in columns by blanks: a fixed pitch keeps them so.
    def->detail = ReportBand(QStringLiteral("detail"), body.lineHeightMm());
    // Each finding is printed from its DESCR value as it stands, without wrapping by this code, so
    // its blank-aligned columns stay intact.
    def->detail.memo(0, 0, ContentWidth, body, [](const ReportContext &ctx) { return ctx.value(QStringLiteral("DESCR")).toString(); });

    def->pageFooter = ReportBand(QStringLiteral("pageFooter"), 6.0);
    def->pageFooter.line(0, 2.0, ContentWidth, Stroke::Double);
    return def;
}

} // namespace

QString findingsSql()
{
    // DE and ATE are read with each finding, though the findings band prints only DESCR.
    return QStringLiteral("SELECT DESCR, DE, ATE FROM ERDIARIO ORDER BY ORDEM");
}

QString extractSql(int de, int ate)
{
    // Both bounds are inclusive: extractSql(10, 12) takes seq 10, 11 and 12, and de greater than
    // ate selects no rows. The bounds enter the statement as integers.
    return QStringLiteral("select * from condia where seq>=%1 and seq<=%2 order by datae,ie,imp,seq").arg(de).arg(ate);
}

std::unique_ptr<Report> findings(Database &db)
{
    auto report = std::make_unique<Report>(QStringLiteral("Resultado da Checagem"));
    report->addPart(findingsDefinition(), std::make_unique<QueryReportSource>(db, findingsSql()));
    return report;
}

std::unique_ptr<Report> extract(Database &db, int de, int ate)
{
    auto report = std::make_unique<Report>(QStringLiteral("Extrato do Diário"));
    report->addPart(JournalBook::extractDefinition(ReportEntity::load(db)),
                    std::make_unique<QueryReportSource>(db, extractSql(de, ate)));
    return report;
}

} // namespace CheckReports
