#include "reports/ChartMatrixPages.h"

#include "data/Database.h"
#include "reports/ChartPrintRequest.h"
#include "reports/RecordListSource.h"
#include "reports/Report.h"

namespace ChartMatrixPages {

namespace {

// The heading is "Conta    Titulo" (15 characters) plus 77 blanks, which puts "D C" in columns 93
// to 95.
const QString Rule = QString(80, u'-');
const QString Heading =
    QStringLiteral("Conta    Titulo") + QString(77, u' ') + QStringLiteral("D C");
// This is placed at column 55, above the amounts, which start at columns 55, 67 and 78.
const QString ValueHeading = QStringLiteral("Credito     Debito      Saldo");

// One page being composed: texts put at 1-based line and column, a later text
// over an earlier one, as the printer's buffer takes them.
class Page {
public:
    // The page starts as 66 lines of 96 blanks, so every put within the grid overwrites characters
    // in place.
    Page() : m_lines(Lines, QString(Columns, u' ')) {}

    void put(int line, int column, const QString &text)
    {
        QString &l = m_lines[line - 1];
        // Text is clipped to what fits between the column and column 96. For example, a put at
        // column 90 keeps at most 7 characters.
        const QString t = withoutAccents(text).left(Columns - column + 1);
        // The replacement has the same length as the text it covers, so each line stays 96
        // characters wide.
        l.replace(column - 1, t.size(), t);
    }

    QStringList lines() const
    {
        QStringList r;
        for (QString l : m_lines) {
            // Trailing blanks are cut, so a line that was never written ends up empty.
            while (l.endsWith(u' '))
                l.chop(1);
            r << l;
        }
        return r;
    }

private:
    QStringList m_lines;
};

Page startPage(const ReportEntity &entity, int number, bool withValues, const QString &system)
{
    Page p;
    p.put(1, 1, Rule);
    p.put(2, 3, entity.name);
    p.put(3, 3, entity.address);
    p.put(4, 3, QStringLiteral("CNPJ.:  ") + entity.cgc);
    p.put(4, 50, QStringLiteral("Exercicio:  ") + entity.year);
    p.put(5, 3, QStringLiteral("PLANO DE CONTAS"));
    // The page number is zero-padded to three digits, as in "Pág: 007". put drops the accent, so
    // the page reads "Pag".
    p.put(5, 86, QStringLiteral("Pág: ") + QString::number(number).rightJustified(3, u'0'));
    p.put(6, 1, Rule);
    p.put(7, 1, Heading);
    if (withValues)
        p.put(7, 55, ValueHeading);
    p.put(8, 1, Rule);
    p.put(9, 1, system);
    return p;
}

} // namespace

QString withoutAccents(const QString &text)
{
    QString r;
    r.reserve(text.size());
    // NFD splits a letter from its accent ("Á" becomes "A" plus a combining acute), and the
    // combining mark is then skipped.
    for (const QChar c : text.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            r += c;
    return r;
}

QString amount(Money value)
{
    return value.toBr();
}

QList<Account> read(Database &db, const ChartPrintRequest &request)
{
    QList<Account> accounts;
    QSqlQuery q = db.query(request.sql());
    while (q.next()) {
        Account a;
        a.balco = q.value(QStringLiteral("BALCO")).toString().trimmed();
        a.titco = q.value(QStringLiteral("TITCO")).toString().trimmed();
        a.dc = q.value(QStringLiteral("D_C")).toString().trimmed();
        // Each amount is read at two decimals from the row's value.
        a.credit = Money::fromVariant(q.value(QStringLiteral("CREDIT")), 2);
        a.debit = Money::fromVariant(q.value(QStringLiteral("DEBIT")), 2);
        a.saldo = Money::fromVariant(q.value(QStringLiteral("SALDO")), 2);
        accounts << a;
    }
    return accounts;
}

QList<QStringList> pages(const ReportEntity &entity, const QList<Account> &accounts, bool withValues)
{
    // Taken once from the first account and repeated on every page.
    const QString system = accounts.isEmpty() ? QString() : ChartPrintRequest::systemName(accounts.first().balco);
    QList<QStringList> done;
    Page page = startPage(entity, 1, withValues, system);
    int line = FirstDetail;
    for (const Account &a : accounts) {
        if (line > LastDetail) {
            done << page.lines();
            // The new page's number is the count of finished pages plus one.
            page = startPage(entity, int(done.size()) + 1, withValues, system);
            line = FirstDetail;
        }
        page.put(line, 1, a.balco);
        page.put(line, 10, a.titco);
        if (withValues) {
            page.put(line, 55, amount(a.credit));
            page.put(line, 67, amount(a.debit));
            page.put(line, 78, amount(a.saldo));
        }
        page.put(line, 94, a.dc);
        ++line;
    }
    // The page in progress is always added, so an empty account list still gives one page with
    // only the heading.
    done << page.lines();
    return done;
}

QString text(const QList<QStringList> &pages)
{
    QStringList out;
    for (const QStringList &p : pages) {
        QStringList lines = p;
        // Empty lines at the end of a page are dropped and each page ends with a newline. Form
        // feeds go only between pages, not after the last.
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        out << lines.join(u'\n') + u'\n';
    }
    return out.join(u'\f');
}

std::unique_ptr<Report> report(const QList<QStringList> &pages)
{
    QList<QVariantList> rows;
    // Each line becomes a row holding its page index and its text. The PAGINA group with newPage
    // then puts every text page on a sheet of its own.
    for (qsizetype p = 0; p < pages.size(); ++p)
        for (const QString &line : pages[p])
            rows << QVariantList{int(p), line};
    auto def = std::make_unique<ReportDefinition>();
    def->name = QStringLiteral("matricial");
    // 66 lines of the sheet inside the book's margins, 96 columns at 12 cpi.
    const PrinterFont font{QStringLiteral("Liberation Mono"), 9, false, 12};
    // 266 mm divided over 66 lines gives about 4.03 mm per line.
    const double lineHeight = 266.0 / Lines;
    ReportGroup sheet;
    sheet.name = QStringLiteral("PAGINA");
    sheet.key = [](const ReportContext &ctx) { return ctx.text(QStringLiteral("PAGINA")); };
    sheet.newPage = true;
    def->groups.append(sheet);
    def->detail = ReportBand(QStringLiteral("detail"), lineHeight);
    // The field is as wide as 96 characters of the fixed-pitch font, so no line wraps.
    def->detail.field(0, 0, font.charWidthMm() * Columns, font,
                      [](const ReportContext &ctx) { return ctx.value(QStringLiteral("LINHA")).toString(); });
    auto r = std::make_unique<Report>(QStringLiteral("Plano de Contas"));
    r->addPart(std::move(def), std::make_unique<RecordListSource>(QStringList{QStringLiteral("PAGINA"), QStringLiteral("LINHA")}, rows));
    return r;
}

} // namespace ChartMatrixPages
