/*
 * Turns a TrialBalance into a printable book and a spreadsheet that share the same rows. source()
 * flattens each balance line into a row of named columns. definition() lays those columns out with
 * a page header, one detail band and a page footer, and csv() picks the same columns for export.
 * The detail band is driven by the TIPO column: pairs of fields with opposite conditions choose
 * regular or bold type on each row, and totals rows get a dotted rule. make() runs the whole chain
 * and reads the balance before any part of the report is built.
 */
#include "reports/TrialBalanceBook.h"

#include "reports/BookParts.h"
#include "reports/RecordListSource.h"

namespace TrialBalanceBook {

namespace {

using Align = ReportBand::Align;
using Stroke = ReportBand::Stroke;
using Kind = TrialBalanceLine::Kind;
using BookParts::ContentWidth;

// Horizontal positions in millimetres from the content's left edge. Each *End value is the right
// edge of a right-aligned column; amount boxes are AmountBox wide and D/C boxes SideBox wide, so
// the opening balance fills 78 to 108 mm.
constexpr double AccountX = 2.0;
constexpr double TitleX = 16.0;
constexpr double TitleW = 63.0;
constexpr double BeforeEnd = 108.0;
constexpr double BeforeSideEnd = 113.5;
constexpr double DebitEnd = 138.0;
constexpr double CreditEnd = 166.0;
constexpr double AfterEnd = 194.0;
constexpr double AfterSideEnd = 199.5;
constexpr double AmountBox = 30.0;
constexpr double SideBox = 5.0;
// Below the rule a totals line starts with.
constexpr double TextY = 0.6;

// This order must match the values source() puts into each row; the bands, the group key and csv()
// look columns up by these names.
const QStringList Columns = {QStringLiteral("SISTEMA"), QStringLiteral("NOMESIS"), QStringLiteral("TIPO"),
                             QStringLiteral("BALCO"),   QStringLiteral("TITCO"),   QStringLiteral("ANTERIOR"),
                             QStringLiteral("DCANT"),   QStringLiteral("DEBIT"),   QStringLiteral("CREDI"),
                             QStringLiteral("ATUAL"),   QStringLiteral("DCATU")};

QString kindCode(Kind kind)
{
    switch (kind) {
    case Kind::Title:
        return QStringLiteral("T");
    case Kind::Total:
        return QStringLiteral("S");
    case Kind::Warning:
        return QStringLiteral("A");
    case Kind::Account:
        break;
    }
    // Accounts, and any kind the switch does not name, get "C".
    return QStringLiteral("C");
}

QString kindOf(const ReportContext &ctx)
{
    return ctx.text(QStringLiteral("TIPO"));
}

bool isBold(const ReportContext &ctx)
{
    // Everything but a plain account is bold: titles, totals and warnings.
    return kindOf(ctx) != u"C";
}

bool isWarning(const ReportContext &ctx)
{
    return kindOf(ctx) == u"A";
}

// A text in the line's weight: bold on titles and totals.
void weighted(ReportBand &band, double x, double w, const ReportBand::TextFn &text, Align align)
{
    // Two fields in the same place with opposite conditions, so exactly one prints on each row.
    band.field(x, TextY, w, PrinterFont::roman20(), text, align).onlyWhen([](const ReportContext &c) { return !isBold(c); });
    band.field(x, TextY, w, PrinterFont::roman20(8, true), text, align).onlyWhen(isBold);
}

ReportBand::TextFn column(const QString &name)
{
    return [name](const ReportContext &ctx) { return ctx.text(name); };
}

void detail(ReportDefinition &def)
{
    def.detail = ReportBand(QStringLiteral("detail"), 4.4);
    ReportBand &d = def.detail;
    // Totals rows get a dotted rule near their top, and their text sits TextY below it.
    d.line(AccountX, 0.15, AfterSideEnd, Stroke::Dotted).onlyWhen([](const ReportContext &c) { return kindOf(c) == u"S"; });
    // The code box ends 1 mm before the title column, making it 13 mm wide.
    weighted(d, AccountX, TitleX - AccountX - 1, column(QStringLiteral("BALCO")), Align::Left);
    d.field(TitleX, TextY, TitleW, PrinterFont::roman20(), column(QStringLiteral("TITCO"))).onlyWhen([](const ReportContext &c) {
        return !isBold(c);
    });
    d.field(TitleX, TextY, TitleW, PrinterFont::roman20(8, true), column(QStringLiteral("TITCO"))).onlyWhen([](const ReportContext &c) {
        return isBold(c) && !isWarning(c);
    });
    // A warning's text runs from the title column to the content's right edge, across the amount
    // columns, which it leaves empty.
    d.field(TitleX, TextY, ContentWidth - TitleX, PrinterFont::roman20(8, true), column(QStringLiteral("TITCO"))).onlyWhen(isWarning);
    // Each amount is right-aligned in a box ending at its column's end; the narrow side boxes
    // carry each balance's side text.
    weighted(d, BeforeEnd - AmountBox, AmountBox, BookParts::amountText(QStringLiteral("ANTERIOR")), Align::Right);
    weighted(d, BeforeSideEnd - SideBox, SideBox, column(QStringLiteral("DCANT")), Align::Right);
    weighted(d, DebitEnd - AmountBox, AmountBox, BookParts::amountText(QStringLiteral("DEBIT")), Align::Right);
    weighted(d, CreditEnd - AmountBox, AmountBox, BookParts::amountText(QStringLiteral("CREDI")), Align::Right);
    weighted(d, AfterEnd - AmountBox, AmountBox, BookParts::amountText(QStringLiteral("ATUAL")), Align::Right);
    weighted(d, AfterSideEnd - SideBox, SideBox, column(QStringLiteral("DCATU")), Align::Right);
}

void captions(ReportBand &band, double y)
{
    const PrinterFont f = PrinterFont::roman20();
    // A dotted rule above and below the caption row, with captions 1.2 mm under the top rule.
    // Placed at y = 43 in the header, this spans 43 to 48.5 mm, inside the 51 mm header.
    band.line(0, y, ContentWidth, Stroke::Dotted);
    band.label(AccountX, y + 1.2, f, QStringLiteral("CONTA"));
    band.label(TitleX, y + 1.2, f, QStringLiteral("TÍTULO DA CONTA"));
    BookParts::labelRight(band, BeforeEnd, y + 1.2, f, QStringLiteral("SALDO ANTERIOR"));
    BookParts::labelRight(band, BeforeSideEnd, y + 1.2, f, QStringLiteral("D/C"));
    BookParts::labelRight(band, DebitEnd, y + 1.2, f, QStringLiteral("DÉBITO"));
    BookParts::labelRight(band, CreditEnd, y + 1.2, f, QStringLiteral("CRÉDITO"));
    BookParts::labelRight(band, AfterEnd, y + 1.2, f, QStringLiteral("SALDO ATUAL"));
    BookParts::labelRight(band, AfterSideEnd, y + 1.2, f, QStringLiteral("D/C"));
    band.line(0, y + 5.5, ContentWidth, Stroke::Dotted);
}

} // namespace

std::unique_ptr<ReportSource> source(const TrialBalance &balance)
{
    QList<QVariantList> rows;
    rows.reserve(balance.lines().size());
    const auto amount = [](const TrialBalanceLine &l, Money m) {
        // Lines without amounts get null values, so their amount columns stay blank; other amounts
        // go as two-decimal SQL text.
        return l.hasAmounts() ? QVariant(m.toSql(2)) : QVariant();
    };
    for (const TrialBalanceLine &l : balance.lines()) {
        // Balances before and after go as a magnitude plus a side, while debits and credits go as
        // they are.
        rows.append({QString(l.system), TrialBalance::systemName(l.system), kindCode(l.kind), l.account, l.title,
                     amount(l, TrialBalanceLine::magnitude(l.before)), TrialBalanceLine::side(l.before), amount(l, l.debit),
                     amount(l, l.credit), amount(l, TrialBalanceLine::magnitude(l.after())), TrialBalanceLine::side(l.after())});
    }
    return std::make_unique<RecordListSource>(Columns, rows);
}

std::unique_ptr<ReportDefinition> definition(const ReportEntity &entity, const LinkLines &links, const QString &subtitle)
{
    auto def = std::make_unique<ReportDefinition>();
    def->name = QStringLiteral("balancete");
    const PrinterFont f = PrinterFont::roman20();

    ReportBand &h = def->pageHeader = ReportBand(QStringLiteral("pageHeader"), 51.0);
    BookParts::entityHeader(h, entity, links, 23.0, 42.3);
    // The page number is right-aligned in the part of the content width from 150 mm to the right
    // edge.
    h.pageText(150, 24.0, ContentWidth - 150, f, QStringLiteral("pag {p}"), Align::Right);
    h.label(0, 25.0, PrinterFont::roman6(), QStringLiteral("BALANCETE DE VERIFICAÇÃO"), Align::Center, ContentWidth);
    h.label(0, 33.0, f, subtitle, Align::Center, ContentWidth);
    // The system name comes from the row about to print, which is the row the page header sees, so
    // each page names its own system.
    h.field(AccountX, 37.5, ContentWidth - AccountX, PrinterFont::draft10(11, true), column(QStringLiteral("NOMESIS")));
    captions(h, 43.0);

    ReportGroup system;
    system.name = QStringLiteral("SISTEMA");
    // A change in the SISTEMA column opens a new group, and each group starts on a new page.
    system.newPage = true;
    system.key = column(QStringLiteral("SISTEMA"));
    def->groups.append(system);

    detail(*def);

    def->pageFooter = ReportBand(QStringLiteral("pageFooter"), 8.0);
    // The 8 mm footer holds only a dotted rule 1 mm down.
    def->pageFooter.line(0, 1.0, ContentWidth, Stroke::Dotted);
    return def;
}

QString subtitle(const TrialBalanceRequest &request)
{
    return QStringLiteral("Período: ") + request.periodText() + QStringLiteral(" - ") + request.scope.description();
}

std::unique_ptr<Report> make(Database &db, const TrialBalanceRequest &request, const LinkLines &links)
{
    // Reading comes first, so a bad period or a refused statement throws before the entity is
    // loaded or the report is built.
    const TrialBalance balance = TrialBalance::read(db, request);
    auto report = std::make_unique<Report>(QStringLiteral("Balancete de Verificação"));
    report->addPart(definition(ReportEntity::load(db), links, subtitle(request)), source(balance));
    return report;
}

CsvWriter csv()
{
    // The spreadsheet leaves out the system and kind columns, keeping the code, the title and the
    // six figure columns in print order.
    return CsvWriter({
        {QStringLiteral("Conta"), CsvWriter::textColumn(QStringLiteral("BALCO"))},
        {QStringLiteral("Título"), CsvWriter::textColumn(QStringLiteral("TITCO"))},
        {QStringLiteral("Saldo anterior"), CsvWriter::amountColumn(QStringLiteral("ANTERIOR"))},
        {QStringLiteral("D/C"), CsvWriter::textColumn(QStringLiteral("DCANT"))},
        {QStringLiteral("Débito"), CsvWriter::amountColumn(QStringLiteral("DEBIT"))},
        {QStringLiteral("Crédito"), CsvWriter::amountColumn(QStringLiteral("CREDI"))},
        {QStringLiteral("Saldo atual"), CsvWriter::amountColumn(QStringLiteral("ATUAL"))},
        {QStringLiteral("D/C"), CsvWriter::textColumn(QStringLiteral("DCATU"))},
    });
}

} // namespace TrialBalanceBook
