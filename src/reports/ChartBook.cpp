/*
 * Builds the "PLANO DE CONTAS" banded book. definition sets up a page header (entity block, title,
 * page text and column captions), a group keyed on the first character of BALCO that starts a new
 * page under the system's name, a detail band and a footer with the entity's closing text. sql
 * narrows the request's statement when values are printed, and make pairs the definition with a
 * query source over that statement. The value captions and amounts share the same right-edge
 * constants, so they line up.
 */
#include "reports/ChartBook.h"

#include "data/Database.h"
#include "data/Entity.h"
#include "reports/BookParts.h"
#include "reports/QueryReportSource.h"

namespace ChartBook {

namespace {

using Align = ReportBand::Align;
using Stroke = ReportBand::Stroke;
using BookParts::ContentWidth;

// Right edges, in mm, of the credit, debit and balance columns, used by both the right-aligned
// captions and the amounts.
constexpr double CreditEnd = 127.0;
constexpr double DebitEnd = 154.2;
constexpr double SaldoEnd = 179.9;

QString code(const ReportContext &ctx)
{
    return ctx.text(QStringLiteral("BALCO"));
}

bool isTitle(const ReportContext &ctx)
{
    // A code is a title when its fifth and sixth characters are "00". A code shorter than six
    // characters yields a shorter string and is never a title.
    return code(ctx).mid(4, 2) == u"00";
}

ReportBand pageHeader(const ReportEntity &entity, bool withValues)
{
    ReportBand h(QStringLiteral("pageHeader"), 38.4);
    const PrinterFont caption = PrinterFont::draft10(10, true);
    BookParts::entityHeader(h, entity, LinkLines{}, 0.5, 21.4);
    h.label(21.4, 13.5, caption, QStringLiteral("PLANO DE CONTAS"));
    h.pageText(150, 13.5, ContentWidth - 150, PrinterFont::roman20(), QStringLiteral("pag {p} de {n}"), Align::Right);
    h.line(0, 24.0, ContentWidth, Stroke::Dotted);
    h.label(21.4, 26.5, caption, QStringLiteral("CONTA"));
    h.label(42.9, 26.5, caption, QStringLiteral("TITULO"));
    if (withValues) {
        BookParts::labelRight(h, CreditEnd, 26.5, caption, QStringLiteral("CREDITO"));
        BookParts::labelRight(h, DebitEnd, 26.5, caption, QStringLiteral("DEBITO"));
        BookParts::labelRight(h, SaldoEnd, 26.5, caption, QStringLiteral("SALDO"));
    }
    h.label(181.8, 26.5, caption, QStringLiteral("D_C"));
    h.line(0, 32.5, ContentWidth, Stroke::Dotted);
    return h;
}

// A title account at 20 mm (title at 43), any other indented by 5 mm.
void accountColumns(ReportBand &d, bool title)
{
    const PrinterFont f = PrinterFont::roman20();
    const double indent = title ? 0 : 5;
    // The title set and the indented set of columns both sit on the same detail band. Each field
    // prints only when the row's title test matches its set, so every row appears in exactly one
    // of the two positions.
    const auto when = [title](const ReportContext &ctx) { return isTitle(ctx) == title; };
    d.field(20 + indent, 0.3, 22, f, [when](const ReportContext &ctx) { return when(ctx) ? code(ctx) : QString(); });
    d.field(43 + indent, 0.3, 60, f, [when](const ReportContext &ctx) {
        return when(ctx) ? ctx.text(QStringLiteral("TITCO")) : QString();
    });
}

} // namespace

std::unique_ptr<ReportDefinition> definition(const ReportEntity &entity, const QString &footer, bool withValues)
{
    auto def = std::make_unique<ReportDefinition>();
    def->name = QStringLiteral("ppPlano");
    def->pageHeader = pageHeader(entity, withValues);

    ReportGroup system;
    system.name = QStringLiteral("GRUPO");
    // A change in the first character of the code starts a new group, and with newPage each system
    // begins on a fresh page.
    system.key = [](const ReportContext &ctx) { return code(ctx).left(1); };
    system.newPage = true;
    system.header = ReportBand(QStringLiteral("grupoHeader"), 7.0);
    system.header.field(20, 1.5, 100, PrinterFont::draft10(10, true),
                        [](const ReportContext &ctx) { return ChartPrintRequest::systemName(code(ctx)); });
    def->groups.append(system);

    def->detail = ReportBand(QStringLiteral("detail"), 4.2);
    ReportBand &d = def->detail;
    accountColumns(d, true);
    accountColumns(d, false);
    if (withValues) {
        // These amounts are right-edged at the same constants as the header's CREDITO, DEBITO and
        // SALDO captions.
        BookParts::amount(d, CreditEnd, 0.3, QStringLiteral("CREDIT"));
        BookParts::amount(d, DebitEnd, 0.3, QStringLiteral("DEBIT"));
        BookParts::amount(d, SaldoEnd, 0.3, QStringLiteral("SALDO"));
    }
    d.field(182.4, 0.3, 6, PrinterFont::roman20(), [](const ReportContext &ctx) { return ctx.text(QStringLiteral("D_C")); },
            Align::Right);

    def->pageFooter = ReportBand(QStringLiteral("pageFooter"), 9.0);
    def->pageFooter.line(0, 1.0, ContentWidth, Stroke::Dotted);
    def->pageFooter.label(0, 2.5, PrinterFont::roman20(), footer, Align::Left, ContentWidth);
    return def;
}

QString sql(const ChartPrintRequest &request)
{
    QString s = request.sql();
    // The filter goes in just before ORDER BY, joined with AND to the request's own WHERE.
    // COALESCE counts a null as zero, so an account whose credit and debit are both null or zero
    // is left out.
    if (request.withValues)
        s.replace(QStringLiteral(" ORDER BY"),
                  QStringLiteral(" AND (COALESCE(CREDIT, 0) <> 0 OR COALESCE(DEBIT, 0) <> 0) ORDER BY"));
    return s;
}

std::unique_ptr<Report> make(Database &db, const ChartPrintRequest &request)
{
    auto report = std::make_unique<Report>(QStringLiteral("Plano de Contas"));
    // The footer text is the entity's rodape, loaded here once for the whole book.
    report->addPart(definition(ReportEntity::load(db), Entity::load(db).rodape, request.withValues),
                    std::make_unique<QueryReportSource>(db, sql(request)));
    return report;
}

} // namespace ChartBook
