/*
 * Turns the print command into a book. The single positional argument names the book, and the
 * options fill the same request its dialog builds. The book is then either streamed to a PDF or
 * has its rows written to a CSV file. Register numbers and --sistema are checked before the output
 * is chosen, so bad values fail with status 2 whatever is printed. PDF output needs a
 * QGuiApplication and builds the report through book() inside BookStream. CSV output reads the
 * rows through each book's query or the trial balance. Report input errors become CliError with
 * status 2.
 */
#include "cli/PrintCommand.h"

#include "cli/ChartPrintCommand.h"
#include "cli/CliContext.h"
#include "cli/CliError.h"
#include "data/Database.h"
#include "data/DbError.h"
#include "data/GeneralError.h"
#include "reports/BookStream.h"
#include "reports/CheckReports.h"
#include "reports/JournalBook.h"
#include "reports/LedgerBook.h"
#include "reports/LinkNames.h"
#include "reports/ManualPostingsReport.h"
#include "reports/ReportInputError.h"
#include "reports/QueryReportSource.h"
#include "reports/ReportPainter.h"
#include "reports/TrialBalanceBook.h"
#include "yearend/JournalChecks.h"

#include <QElapsedTimer>
#include <QGuiApplication>

namespace PrintCommand {

namespace {

// These are the value options the command accepts; --todas is admitted in run as the only flag.
// The chart's books never reach this list, because run hands them off first.
const QStringList Options = {QStringLiteral("--de"),    QStringLiteral("--ate"),     QStringLiteral("--reg-de"),
                             QStringLiteral("--reg-ate"), QStringLiteral("--conta"), QStringLiteral("--sistema"),
                             QStringLiteral("--grupo"), QStringLiteral("--codigo"),  QStringLiteral("--filtro"),
                             QStringLiteral("--pdf"),   QStringLiteral("--csv")};

// The names the dialogs' labels would show after leaving "Grupo" and "Codigo".
LinkLines linkLines(Database &db, const QString &group, const QString &code)
{
    // A blank group or code gives an empty name without a look-up. A group or code that is not
    // found also gives an empty name, through value_or.
    const QString groupName = group.trimmed().isEmpty() ? QString() : LinkNames::groupName(db, group).value_or(QString());
    const QString codeName = code.trimmed().isEmpty() ? QString() : LinkNames::codeName(db, group, code).value_or(QString());
    return LinkLines::forTyped(group, code, groupName, codeName);
}

// The PDF journal and its CSV both use this request, so they filter the same range of dates,
// registers and link.
JournalRequest journalRequest(CliContext &ctx, JournalRequest::Mode mode)
{
    JournalRequest r;
    r.mode = mode;
    r.dateFrom = ctx.option(QStringLiteral("--de"));
    r.dateTo = ctx.option(QStringLiteral("--ate"));
    r.seqFrom = ctx.option(QStringLiteral("--reg-de"));
    r.seqTo = ctx.option(QStringLiteral("--reg-ate"));
    r.group = ctx.option(QStringLiteral("--grupo"));
    r.code = ctx.option(QStringLiteral("--codigo"));
    return r;
}

std::unique_ptr<Report> journal(CliContext &ctx, JournalRequest::Mode mode)
{
    const JournalRequest r = journalRequest(ctx, mode);
    Database &db = ctx.db();
    return JournalBook::make(db, r, linkLines(db, r.group, r.code));
}

// An absent --filtro means consolidated. Only the three exact lowercase names are accepted;
// anything else ends the command with status 2.
LedgerRequest::Filter ledgerFilter(const QString &name)
{
    if (name.isEmpty() || name == u"consolidado")
        return LedgerRequest::Filter::Consolidados;
    if (name == u"nao-consolidado")
        return LedgerRequest::Filter::NaoConsolidados;
    if (name == u"vinculo")
        return LedgerRequest::Filter::PorVinculo;
    throw CliError(QStringLiteral("Filtro inválido: %1 (consolidado, nao-consolidado ou vinculo)").arg(name), 2);
}

LedgerRequest ledgerRequest(CliContext &ctx)
{
    LedgerRequest r;
    r.account = ctx.option(QStringLiteral("--conta"));
    r.dateFrom = ctx.option(QStringLiteral("--de"));
    r.dateTo = ctx.option(QStringLiteral("--ate"));
    r.filter = ledgerFilter(ctx.option(QStringLiteral("--filtro")));
    // Group and code count only with the vinculo filter. With the other filters they stay empty
    // even when typed, so linkLines looks nothing up.
    if (r.filter == LedgerRequest::Filter::PorVinculo) {
        r.group = ctx.option(QStringLiteral("--grupo"));
        r.code = ctx.option(QStringLiteral("--codigo"));
    }
    return r;
}

std::unique_ptr<Report> ledger(CliContext &ctx)
{
    const LedgerRequest r = ledgerRequest(ctx);
    Database &db = ctx.db();
    return LedgerBook::make(db, r, linkLines(db, r.group, r.code));
}

// --sistema 1 to 4; 0 when absent.
int systemOption(CliContext &ctx)
{
    const QString system = ctx.option(QStringLiteral("--sistema"));
    if (system.isEmpty())
        return 0;
    // toInt gives 0 for text that is not a number, so "--sistema x" is refused just like
    // "--sistema 9".
    const int n = system.toInt();
    if (n < 1 || n > 4)
        throw CliError(QStringLiteral("Sistema inválido: %1 (1 a 4)").arg(system), 2);
    return n;
}

std::unique_ptr<Report> ledgerBySystem(CliContext &ctx)
{
    LedgerSystemRequest r;
    r.system = systemOption(ctx);
    r.dateFrom = ctx.option(QStringLiteral("--de"));
    r.dateTo = ctx.option(QStringLiteral("--ate"));
    r.group = ctx.option(QStringLiteral("--grupo"));
    r.code = ctx.option(QStringLiteral("--codigo"));
    Database &db = ctx.db();
    return LedgerBook::make(db, r, linkLines(db, r.group, r.code));
}

TrialBalanceRequest trialBalance(CliContext &ctx)
{
    TrialBalanceRequest r;
    r.dateFrom = ctx.option(QStringLiteral("--de"));
    r.dateTo = ctx.option(QStringLiteral("--ate"));
    r.system = systemOption(ctx);
    r.scope.filter = ledgerFilter(ctx.option(QStringLiteral("--filtro")));
    if (r.scope.filter == LinkScope::Filter::PorVinculo) {
        r.scope.group = ctx.option(QStringLiteral("--grupo"));
        r.scope.code = ctx.option(QStringLiteral("--codigo"));
    }
    // onlyMoved is set unless --todas is given.
    r.onlyMoved = !ctx.flag(QStringLiteral("--todas"));
    return r;
}

// The rows of a book as a spreadsheet: the journal, the ledger and the trial
// balance have one. False when the file cannot be written.
bool writeCsv(CliContext &ctx, const QString &which, const QString &file, qint64 &rows)
{
    // Only these three books have a spreadsheet; any other name is refused with status 2.
    if (which == u"balancete") {
        const TrialBalanceRequest r = trialBalance(ctx);
        const TrialBalance balance = TrialBalance::read(ctx.db(), r);
        return TrialBalanceBook::csv().writeFile(file, *TrialBalanceBook::source(balance), &rows);
    }
    if (which == u"diario") {
        const JournalRequest r = journalRequest(ctx, JournalRequest::Mode::Diario);
        // The journal and ledger CSVs read the rows of the request's own SQL, without laying out
        // pages. The trial balance is first read as a whole through TrialBalance::read.
        QueryReportSource source(ctx.db(), r.sql());
        return JournalBook::csv(false).writeFile(file, source, &rows);
    }
    if (which == u"razao") {
        const LedgerRequest r = ledgerRequest(ctx);
        QueryReportSource source(ctx.db(), r.sql());
        return LedgerBook::csv().writeFile(file, source, &rows);
    }
    throw CliError(QStringLiteral("O livro %1 não tem planilha (--csv): use diario, razao ou balancete.").arg(which), 2);
}

// "Im&primir" of the checks: the findings of the last run, or the window's message.
std::unique_ptr<Report> findings(CliContext &ctx)
{
    Database &db = ctx.db();
    // When nothing is stored from a previous check run, the window's information message is shown
    // and the command ends with status 1 and an empty error text.
    if (JournalChecks::stored(db).isEmpty()) {
        ctx.ui().message(JournalChecks::nothingToPrintMessage(), GeneralError::caption(), Interaction::Icon::Information);
        throw CliError(QString(), 1);
    }
    return CheckReports::findings(db);
}

const QStringList SeqOptions = {QStringLiteral("--reg-de"), QStringLiteral("--reg-ate")};

// Register numbers typed as text are refused whatever the book, never passed
// over because the book does not use them.
void checkNumbers(const CliContext &ctx)
{
    // The values are discarded here; the calls exist so that an unreadable number ends the command
    // before any book is chosen.
    for (const QString &option : SeqOptions)
        ctx.wholeNumber(option);
}

// What a double click on a finding prints: the journal rows of its range.
std::unique_ptr<Report> extract(CliContext &ctx)
{
    // Both bounds are required. A missing one stops with status 2 and names the option, for
    // example --reg-ate.
    int bounds[2] = {};
    for (int i = 0; i < 2; ++i) {
        const auto bound = ctx.wholeNumber(SeqOptions[i]);
        if (!bound)
            throw CliError(QStringLiteral("Informe o registro em %1 (número).").arg(SeqOptions[i]), 2);
        bounds[i] = *bound;
    }
    return CheckReports::extract(ctx.db(), bounds[0], bounds[1]);
}

// This runs inside the factory handed to BookStream, so its errors surface while the stream runs.
// Unknown names end with status 2.
std::unique_ptr<Report> book(CliContext &ctx, const QString &which)
{
    if (which == u"diario")
        return journal(ctx, JournalRequest::Mode::Diario);
    if (which == u"rascunho-periodo")
        return journal(ctx, JournalRequest::Mode::RascunhoPeriodo);
    if (which == u"rascunho-registro")
        return journal(ctx, JournalRequest::Mode::RascunhoRegistro);
    if (which == u"razao")
        return ledger(ctx);
    if (which == u"razao-sistema")
        return ledgerBySystem(ctx);
    if (which == u"balancete") {
        const TrialBalanceRequest r = trialBalance(ctx);
        Database &db = ctx.db();
        return TrialBalanceBook::make(db, r, linkLines(db, r.scope.group, r.scope.code));
    }
    if (which == u"manual")
        return ManualPostingsReport::make(ctx.db());
    if (which == u"checagem")
        return findings(ctx);
    if (which == u"extrato")
        return extract(ctx);
    throw CliError(QStringLiteral("Livro desconhecido: %1").arg(which), 2);
}

// Times the whole CSV write, reads included, and prints the row count that writeFile reports. For
// example, 1500 ms shows as 1.5 s.
int spreadsheet(CliContext &ctx, const QString &which, const QString &file)
{
    QElapsedTimer timer;
    timer.start();
    qint64 rows = 0;
    bool written = false;
    try {
        written = writeCsv(ctx, which, file, rows);
    } catch (const ReportInputError &e) {
        throw CliError(e.text(), 2);
    }
    if (!written)
        throw CliError(QStringLiteral("Não é possível gravar o arquivo: ") + file);
    ctx.out() << file << ": " << rows << " linhas em " << timer.elapsed() / 1000.0 << " s" << Qt::endl;
    return 0;
}

} // namespace

int run(CliContext &ctx)
{
    // The chart and the histories take options of their own.
    if (ChartPrintCommand::isItsBook(ctx.args().value(0)))
        return ChartPrintCommand::run(ctx);
    ctx.allowOnly(Options, {QStringLiteral("--todas")});
    const QStringList which = ctx.positional();
    if (which.size() != 1)
        throw CliError(QStringLiteral("Informe o livro a imprimir."), 2);
    // These checks run for every book, even books that ignore the options, so a mistyped option is
    // never passed over silently.
    checkNumbers(ctx);
    systemOption(ctx);
    const QString pdf = ctx.option(QStringLiteral("--pdf"));
    const QString csv = ctx.option(QStringLiteral("--csv"));
    // Exactly one of --pdf and --csv must be given; both or neither ends with status 2.
    if (pdf.isEmpty() == csv.isEmpty())
        throw CliError(QStringLiteral("Informe o arquivo PDF (--pdf ARQUIVO) ou a planilha (--csv ARQUIVO)."), 2);
    if (!csv.isEmpty())
        return spreadsheet(ctx, which.first(), csv);
    // This is checked only for PDF. The CSV path above never reaches it.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        throw CliError(QStringLiteral("A impressão precisa da aplicação gráfica (QGuiApplication)."));

    QElapsedTimer timer;
    timer.start();
    // Laid out and painted a few pages at a time: memory stays flat however long the book.
    BookStream stream([&ctx, &which] { return book(ctx, which.first()); });
    try {
        // Input errors raised while the stream starts become status 2.
        stream.start();
    } catch (const ReportInputError &e) {
        throw CliError(e.text(), 2);
    }
    try {
        // The DbError clause comes first, so the runtime_error clause below cannot reword a read
        // failure as a write failure.
        ReportPainter::writePdf(stream, pdf);
    } catch (const DbError &) {
        throw; // rows that could not be read, told as the database's error
    } catch (const std::runtime_error &) {
        throw CliError(QStringLiteral("Não é possível gravar o arquivo: ") + pdf);
    }
    // pageCount is read after writing, once the stream has painted every page.
    ctx.out() << pdf << ": " << stream.pages().pageCount() << " páginas em " << timer.elapsed() / 1000.0 << " s" << Qt::endl;
    return 0;
}

} // namespace PrintCommand
