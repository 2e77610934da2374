/*
 * Builds and checks a demonstration town. The options --dir, --year, --scale and --seed are
 * validated into DemoOptions. With --check, an existing folder is only checked by DemoCheck.
 * Otherwise DemoMunicipality creates the town, its per-table totals are printed and the folder is
 * checked. With --post, the new town's own ini file is then opened, DemoPostingCheck runs the
 * opening, monthly postings and closing, and the timings, journal rows per entry kind and closing
 * checks are printed. The status is 1 if any check found problems.
 */
#include "cli/DemoCommand.h"

#include "cli/CliContext.h"
#include "cli/CliError.h"
#include "data/ConnectionSetup.h"
#include "data/Database.h"
#include "data/EntryKind.h"
#include "data/PathResolver.h"
#include "demo/DemoCheck.h"
#include "demo/DemoMunicipality.h"
#include "demo/DemoPostingCheck.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <algorithm>

namespace {

// `subject` names what was checked when it is not the town's data.
int report(CliContext &ctx, const QStringList &problems, const QString &subject = {})
{
    // The subject follows the fixed word directly, so a subject such as " dos lançamentos" needs
    // its leading space.
    for (const QString &p : problems)
        ctx.err() << "Inconsistência" << subject << ": " << p << Qt::endl;
    if (problems.isEmpty())
        ctx.out() << "Verificação" << subject << ": nenhuma inconsistência encontrada." << Qt::endl;
    return problems.isEmpty() ? 0 : 1;
}

QString secondsText(double seconds)
{
    return QString::number(seconds, 'f', 1) + QStringLiteral(" s");
}

// The opening and every month on the new town, as the program would run them,
// then what they left in the journal.
int post(CliContext &ctx, const QString &dir)
{
    const QString ini = DemoMunicipality::iniPath(dir);
    // The connection is made on the demo's ini file, since ctx.db() would open the ini path the
    // command was started with.
    const auto db = ConnectionSetup(ini).connect(ctx.ui());
    if (!db)
        return 1;
    const PathResolver paths(ini);
    const DemoPostingCheck::Report r = DemoPostingCheck(*db, paths, ctx.ui()).run();
    QTextStream &out = ctx.out();
    out << "Abertura: " << secondsText(r.openingSeconds) << Qt::endl
        << "Lançamentos mensais (" << r.months << " meses): " << secondsText(r.postingSeconds) << Qt::endl
        << "Encerramento: " << secondsText(r.closingSeconds) << Qt::endl
        << "Checagem: " << secondsText(r.checkSeconds) << Qt::endl
        << "Linhas do diário por tipo:" << Qt::endl;
    // A kind without a label prints only its number and count; for example, IE 5 with 1234 rows
    // prints "  IE  5     1234".
    for (const auto &[ie, rows] : r.rowsPerKind) {
        const QString label = EntryKind::label(ie);
        out << "  IE " << QString::number(ie).rightJustified(2) << QString::number(rows).rightJustified(9)
            << (label.isEmpty() ? QString() : QStringLiteral("  ") + label) << Qt::endl;
    }
    out << "Checagem após o encerramento:" << Qt::endl;
    for (const QString &line : r.checks)
        out << "  " << line << Qt::endl;
    // The posting findings alone decide this part's status.
    return report(ctx, r.findings, QStringLiteral(" dos lançamentos"));
}

} // namespace

namespace DemoCommand {

int run(CliContext &ctx)
{
    ctx.allowOnly({QStringLiteral("--dir"), QStringLiteral("--year"), QStringLiteral("--scale"), QStringLiteral("--seed")},
                  {QStringLiteral("--check"), QStringLiteral("--post")});
    DemoOptions options;
    options.dir = ctx.option(QStringLiteral("--dir"));
    if (options.dir.isEmpty())
        throw CliError(QStringLiteral("Informe a pasta do município: --dir PASTA"), 2);
    // Without --year the demo is the machine's current year.
    const QString year = ctx.option(QStringLiteral("--year"));
    bool ok = true;
    // An empty --year leaves ok true, so only the range test applies to the current year; a
    // non-number sets ok to false.
    options.year = year.isEmpty() ? QDate::currentDate().year() : year.toInt(&ok);
    // The year before the chosen one is also created, as the printed "exercícios" line shows.
    if (!ok || options.year < 1901 || options.year > 9999)
        throw CliError(QStringLiteral("Ano inválido: %1").arg(year), 2);
    const QString scale = ctx.option(QStringLiteral("--scale"));
    if (!scale.isEmpty()) {
        // A decimal comma is accepted: "0,5" becomes "0.5" and then 0.5; the range is above 0 and
        // up to 100.
        options.scale = QString(scale).replace(u',', u'.').toDouble(&ok);
        if (!ok || options.scale <= 0 || options.scale > 100)
            throw CliError(QStringLiteral("Escala inválida: %1 (de 0,01 a 100)").arg(scale), 2);
    }
    const QString seed = ctx.option(QStringLiteral("--seed"));
    if (!seed.isEmpty()) {
        // Text and negative numbers are refused; any unsigned 64-bit value is accepted as a seed.
        options.seed = seed.toULongLong(&ok);
        if (!ok)
            throw CliError(QStringLiteral("Semente inválida: %1").arg(seed), 2);
    }

    // The path is made absolute once, so the checks, the posting and the printed message all use
    // the same folder whatever --dir was relative to.
    const QString dir = QDir(options.dir).absolutePath();
    // The two flags choose different folders (existing or new), so giving both is a usage error.
    if (ctx.flag(QStringLiteral("--check")) && ctx.flag(QStringLiteral("--post")))
        throw CliError(QStringLiteral("Use --check (pasta existente) ou --post (município novo), não os dois."), 2);
    if (ctx.flag(QStringLiteral("--check")))
        return report(ctx, DemoCheck::folder(dir, options.year));

    // The time measured covers only the creation, not the totals or the check printed after it.
    QElapsedTimer timer;
    timer.start();
    // A failed creation ends with status 1 before any totals are printed.
    if (!DemoMunicipality::create(options, ctx.ui()))
        return 1;
    const double seconds = timer.elapsed() / 1000.0;
    QTextStream &out = ctx.out();
    out << "Município de demonstração criado em " << QDir::toNativeSeparators(dir) << " (exercícios " << options.year - 1
        << " e " << options.year << ", escala " << options.scale << ", semente " << options.seed << ") em "
        << secondsText(seconds) << Qt::endl;
    // The current year's database is opened directly by its path, only to read the totals.
    Database current(DemoMunicipality::databasePath(dir, options.year));
    current.open();
    for (const auto &t : DemoMunicipality::totals(current)) {
        out << "  " << t.table.leftJustified(11) << QString::number(t.rows).rightJustified(8) << "  "
            << t.amount.toBr().rightJustified(20) << Qt::endl;
    }
    // The generated folder is always checked, even when --post follows.
    const int generated = report(ctx, DemoCheck::folder(dir, options.year));
    if (!ctx.flag(QStringLiteral("--post")))
        return generated;
    // std::max keeps 1 if either the folder check or the posting check found problems.
    return std::max(generated, post(ctx, dir));
}

} // namespace DemoCommand
