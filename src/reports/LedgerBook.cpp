/*
 * Builds the ledger's definition for both forms. Each account is a group that starts its own page,
 * with a header naming the account and the captions, detail lines of date, history and amounts,
 * and a footer with the totals and the balance. The page title is either fixed or follows the
 * account's first digit through `titleFor`. The two `make` overloads differ only in report name,
 * variant and title source; `csv` gives the spreadsheet columns.
 */
#include "reports/LedgerBook.h"

#include "reports/BookParts.h"
#include "reports/LedgerTitles.h"
#include "reports/QueryReportSource.h"

#include <memory>

namespace LedgerBook {

namespace {

using Align = ReportBand::Align;
using Stroke = ReportBand::Stroke;
using BookParts::ContentWidth;

// Dotted rules span `RuleLeft` to `RuleRight`. `DebitEnd` and `CreditEnd` are the right ends of
// the amount columns, and `SideEnd` is the right end of the D/C marker.
constexpr double RuleLeft = 22.0;
constexpr double RuleRight = 170.0;
constexpr double DebitEnd = 141.3;
constexpr double CreditEnd = 162.7;
constexpr double SideEnd = 169.1;

// A non-empty fixed title is returned for every row. Otherwise the closure shares a heap string
// that starts at `LedgerTitles::initial()`, so the title it last found carries over between calls
// of the same definition.
ReportBand::TextFn titleFor(const QString &fixedTitle)
{
    if (!fixedTitle.isEmpty())
        return [fixedTitle](const ReportContext &) { return fixedTitle; };
    // A digit that names no system leaves the title of the page before.
    auto current = std::make_shared<QString>(LedgerTitles::initial());
    return [current](const ReportContext &ctx) {
        // An empty BALCO passes a null QChar instead of calling `at(0)` on an empty string.
        const QString t = LedgerTitles::forSystem(ctx.text(QStringLiteral("BALCO")).left(1).isEmpty() ? QChar() : ctx.text(QStringLiteral("BALCO")).at(0));
        if (!t.isEmpty())
            *current = t;
        return *current;
    };
}

// A positive result is a debit balance. With DEBIT summing to 500 and CREDI to 300 it is 200,
// printed on the debit side with "D".
Money debitBalance(const ReportContext &ctx)
{
    return ctx.sum(QStringLiteral("DEBIT")) - ctx.sum(QStringLiteral("CREDI"));
}

void accountGroup(ReportDefinition &def, Variant variant)
{
    const PrinterFont f = PrinterFont::roman20();
    // The pen is only for the footer's rules: 0.5 in the ledger by system, 0.2 in the plain
    // ledger.
    const double pen = variant == Variant::BySystem ? 0.5 : 0.2;
    ReportGroup g;
    g.name = QStringLiteral("BALCO");
    g.newPage = true;
    g.key = [](const ReportContext &ctx) { return ctx.text(QStringLiteral("BALCO")); };

    g.header = ReportBand(QStringLiteral("accountHeader"), 16.7);
    const PrinterFont account = PrinterFont::draft10(11, true);
    g.header.field(23.3, 0.8, 43.4 - 23.3, account, [](const ReportContext &ctx) { return ctx.text(QStringLiteral("BALCO")); });
    g.header.field(43.4, 0.8, RuleRight - 43.4, account, [](const ReportContext &ctx) { return ctx.text(QStringLiteral("TITCO")); });
    g.header.line(RuleLeft, 6.8, RuleRight, Stroke::Dotted);
    g.header.label(24.3, 8.3, f, QStringLiteral("DATA"));
    g.header.label(43.1, 8.3, f, QStringLiteral("HISTÓRICO"));
    BookParts::labelRight(g.header, DebitEnd, 8.3, f, QStringLiteral("DÉBITO"));
    BookParts::labelRight(g.header, 162.8, 8.3, f, QStringLiteral("CRÉDITO"));
    BookParts::labelRight(g.header, SideEnd, 8.3, f, QStringLiteral("D/C"));
    g.header.line(RuleLeft, 12.8, RuleRight, Stroke::Dotted);

    g.footer = ReportBand(QStringLiteral("accountFooter"), 20.9);
    ReportBand &t = g.footer;
    // Total rules start 24 mm left of the debit end, at 117.3.
    t.line(DebitEnd - 24, 1.0, RuleRight, Stroke::Dotted, pen);
    t.label(60.6, 2.5, f, QStringLiteral("T O T A L   G E R A L . . ."));
    t.field(141.2 - 40, 2.5, 40, f, BookParts::sumText(QStringLiteral("DEBIT")), Align::Right);
    t.field(CreditEnd - 40, 2.5, 40, f, BookParts::sumText(QStringLiteral("CREDI")), Align::Right);
    t.line(DebitEnd - 24, 7.0, RuleRight, Stroke::Dotted, pen);
    t.label(60.9, 8.5, f, QStringLiteral("S A L D O . . . . . . . . ."));
    t.field(141.2 - 40, 8.5, 40, f, [](const ReportContext &ctx) {
        const Money b = debitBalance(ctx);
        // Only one side prints a balance, and a zero balance leaves all three cells empty. With
        // debits of 300 and credits of 500, `debitBalance` is −200, so the credit cell prints
        // "200" and the marker "C".
        return b > Money() ? b.toBr() : QString();
    }, Align::Right);
    t.field(CreditEnd - 40, 8.5, 40, f, [](const ReportContext &ctx) {
        const Money b = -debitBalance(ctx);
        return b > Money() ? b.toBr() : QString();
    }, Align::Right);
    t.field(SideEnd - 5, 8.5, 5, f, [](const ReportContext &ctx) {
        const Money b = debitBalance(ctx);
        return b > Money() ? QStringLiteral("D") : b < Money() ? QStringLiteral("C") : QString();
    }, Align::Right);
    t.line(RuleLeft, 13.5, RuleRight, Stroke::Dotted, pen);

    def.groups.append(g);
    // These are the per-account sums read by `sumText` and `debitBalance` in the footer.
    def.sums.append({QStringLiteral("DEBIT"), QStringLiteral("DEBIT"), 0});
    def.sums.append({QStringLiteral("CREDI"), QStringLiteral("CREDI"), 0});
}

} // namespace

std::unique_ptr<ReportDefinition> definition(const ReportEntity &entity, const LinkLines &links, Variant variant,
                                             const QString &fixedTitle)
{
    auto def = std::make_unique<ReportDefinition>();
    def->name = QStringLiteral("relatorio");
    const PrinterFont f = PrinterFont::roman20();

    ReportBand &h = def->pageHeader = ReportBand(QStringLiteral("pageHeader"), 38.4);
    BookParts::entityHeader(h, entity, links, 23.0, 42.1);
    // The ledger by system puts the page number at 19.1 and uses a 6.3 mm page footer; the plain
    // ledger uses 24.1 and 10.6.
    const double pageY = variant == Variant::BySystem ? 19.1 : 24.1;
    h.pageText(130, pageY, 168.6 - 130, f, QStringLiteral("pag {p}"), Align::Right);
    // The title is a field, not a label, so `titleFor`'s function gets a context from which it
    // reads BALCO.
    h.field(0, 30.2, ContentWidth, PrinterFont::roman6(), titleFor(fixedTitle), Align::Center);

    accountGroup(*def, variant);

    def->detail = ReportBand(QStringLiteral("detail"), 5.3);
    ReportBand &d = def->detail;
    d.field(24.6, 0.8, 42.9 - 24.6, f, [](const ReportContext &ctx) { return ctx.dateText(QStringLiteral("DATAE")); });
    d.memo(42.9, 0.8, 74.6, f, [](const ReportContext &ctx) { return ctx.text(QStringLiteral("DISCRI")); });
    BookParts::amount(d, DebitEnd, 0.8, QStringLiteral("DEBIT"));
    BookParts::amount(d, CreditEnd, 0.8, QStringLiteral("CREDI"));

    def->pageFooter = ReportBand(QStringLiteral("pageFooter"), variant == Variant::BySystem ? 6.3 : 10.6);
    def->pageFooter.line(RuleLeft, 1.0, RuleRight, Stroke::Dotted);
    return def;
}

// No fixed title is passed, so titles follow the first digit of each account.
std::unique_ptr<Report> make(Database &db, const LedgerRequest &request, const LinkLines &links)
{
    const QString sql = request.sql();
    auto report = std::make_unique<Report>(QStringLiteral("Razão"));
    report->addPart(definition(ReportEntity::load(db), links, Variant::Ledger), std::make_unique<QueryReportSource>(db, sql));
    return report;
}

// An empty `request.title()` falls back to the first-digit titles, because `titleFor` checks for
// emptiness.
std::unique_ptr<Report> make(Database &db, const LedgerSystemRequest &request, const LinkLines &links)
{
    const QString sql = request.sql();
    auto report = std::make_unique<Report>(QStringLiteral("Razão por Sistema"));
    report->addPart(definition(ReportEntity::load(db), links, Variant::BySystem, request.title()),
                    std::make_unique<QueryReportSource>(db, sql));
    return report;
}

CsvWriter csv()
{
    return CsvWriter({
        {QStringLiteral("Conta"), CsvWriter::textColumn(QStringLiteral("BALCO"))},
        {QStringLiteral("Título"), CsvWriter::textColumn(QStringLiteral("TITCO"))},
        {QStringLiteral("Data"), CsvWriter::dateColumn(QStringLiteral("DATAE"))},
        {QStringLiteral("Histórico"), CsvWriter::textColumn(QStringLiteral("DISCRI"))},
        {QStringLiteral("Débito"), CsvWriter::amountColumn(QStringLiteral("DEBIT"))},
        {QStringLiteral("Crédito"), CsvWriter::amountColumn(QStringLiteral("CREDI"))},
    });
}

} // namespace LedgerBook
