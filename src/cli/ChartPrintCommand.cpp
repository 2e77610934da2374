/*
 * Prints the chart of accounts or the list of standard histories from the command line. run picks
 * the book from the first argument. The chart goes either to a banded PDF through ChartBook or to
 * dot-matrix text pages through ChartMatrixPages, and exactly one of the two files must be named.
 * The histories go only to PDF. Both PDF paths share writePdf, which needs a QGuiApplication and
 * lays the whole report out before painting it.
 */
#include "cli/ChartPrintCommand.h"

#include "cli/CliContext.h"
#include "cli/CliError.h"
#include "reports/ChartBook.h"
#include "reports/ChartMatrixPages.h"
#include "reports/HistoryList.h"
#include "reports/OutputFile.h"
#include "reports/ReportPainter.h"

#include <QGuiApplication>

namespace ChartPrintCommand {

namespace {

const QString Plano = QStringLiteral("plano");
const QString Historicos = QStringLiteral("historicos");

ChartPrintRequest request(CliContext &ctx)
{
    const QString typed = ctx.option(QStringLiteral("--plano"));
    ChartPrintRequest r;
    r.withValues = ctx.flag(QStringLiteral("--com-valor"));
    if (typed.isEmpty() || typed.compare(QStringLiteral("TODOS"), Qt::CaseInsensitive) == 0)
        return r;
    if (typed.size() != 1 || typed < u"1" || typed > u"4")
        throw CliError(QStringLiteral("Plano inválido: %1 (1, 2, 3, 4 ou TODOS)").arg(typed), 2);
    r.system = typed;
    return r;
}

void writePdf(CliContext &ctx, Report &report, const QString &pdf)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        throw CliError(QStringLiteral("A impressão precisa da aplicação gráfica (QGuiApplication)."));
    // Layout runs first so that pages() holds every page before the painter reads them and before
    // the page count is printed.
    report.layoutAll();
    try {
        ReportPainter(report.pages()).writePdf(pdf, report.title());
    } catch (const std::runtime_error &) {
        throw CliError(QStringLiteral("Não é possível gravar o arquivo: ") + pdf);
    }
    ctx.out() << pdf << ": " << report.pages().pageCount() << " páginas" << Qt::endl;
}

void writeText(CliContext &ctx, const QList<QStringList> &pages, const QString &file)
{
    // Replaced only once written whole: a full disk leaves the earlier file.
    OutputFile f(file);
    if (!f.open() || f.device().write(ChartMatrixPages::text(pages).toUtf8()) < 0 || !f.commit())
        throw CliError(QStringLiteral("Não é possível gravar o arquivo: ") + file);
    ctx.out() << file << ": " << pages.size() << " páginas" << Qt::endl;
}

int chart(CliContext &ctx)
{
    ctx.allowOnly({QStringLiteral("--plano"), QStringLiteral("--pdf"), QStringLiteral("--matricial")}, {QStringLiteral("--com-valor")});
    const ChartPrintRequest r = request(ctx);
    const QString pdf = ctx.option(QStringLiteral("--pdf"));
    const QString text = ctx.option(QStringLiteral("--matricial"));
    // Equal emptiness means either both files or neither were given; exactly one output is
    // allowed.
    if (pdf.isEmpty() == text.isEmpty())
        throw CliError(QStringLiteral("Informe o arquivo: --pdf ARQUIVO ou --matricial ARQUIVO."), 2);
    Database &db = ctx.db();
    if (!pdf.isEmpty()) {
        writePdf(ctx, *ChartBook::make(db, r), pdf);
        return 0;
    }
    writeText(ctx, ChartMatrixPages::pages(ReportEntity::load(db), ChartMatrixPages::read(db, r), r.withValues), text);
    return 0;
}

int histories(CliContext &ctx)
{
    ctx.allowOnly({QStringLiteral("--pdf")});
    const QString pdf = ctx.option(QStringLiteral("--pdf"));
    if (pdf.isEmpty())
        throw CliError(QStringLiteral("Informe o arquivo PDF (--pdf ARQUIVO)."), 2);
    writePdf(ctx, *HistoryList::make(ctx.db()), pdf);
    return 0;
}

} // namespace

bool isItsBook(const QString &book)
{
    return book == Plano || book == Historicos;
}

int run(CliContext &ctx)
{
    if (ctx.positional().size() > 1)
        throw CliError(QStringLiteral("Informe um livro só."), 2);
    // Anything but plano as the first argument goes to histories.
    return ctx.args().value(0) == Plano ? chart(ctx) : histories(ctx);
}

} // namespace ChartPrintCommand
