#include "cli/BenchCommand.h"

#include "cli/CliContext.h"
#include "cli/CliError.h"
#include "data/Database.h"
#include "data/SilentInteraction.h"
#include "data/TransactionGuard.h"
#include "maintenance/JournalRenumbering.h"
#include "reports/BookStream.h"
#include "reports/JournalBook.h"
#include "reports/ReportPainter.h"
#include "routine/AllMonthsRun.h"
#include "routine/MonthlyRun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QSqlQuery>
#include <functional>

namespace {

double timed(const std::function<void()> &work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return double(clock.nsecsElapsed()) / 1e9;
}

// The suite's tables the categories read, and the date that puts a row in a
// month (empty: a table read whole whatever the month).
struct Source {
    const char *table;
    const char *date;
};
const Source sources[] = {{"DESPES", "DATAE"}, {"PAGAMENTO", "DTPAG"}, {"RECEIT", "DTLAN"}, {"ORDCAI", "DTLAN"},
                          {"DESALD", "DTLAN"}, {"DESDIS", ""},         {"RECDIS", ""},        {"DESCON", ""}};

// Every source row of the month (0: of the year) read once, server-side.
void readSources(Database &db, int month)
{
    for (const Source &s : sources) {
        QString sql = QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(s.table));
        if (month > 0 && *s.date)
            sql += QStringLiteral(" WHERE EXTRACT(MONTH FROM %1)=%2").arg(QLatin1String(s.date)).arg(month);
        db.scalar(sql);
    }
}

const QString journalColumns =
    QStringLiteral("BALCO,TITCO,DATAE,HISTO,DEBIT,CREDI,SALDO,IE,DISCRI,IMP,SEQ,TIPO,VINGRUPO,VINCODIGO,EMPRESA");

// The monthly kinds: everything but the opening (1-3) and the manual postings (33).
const QString monthlyRows = QStringLiteral("IE NOT IN (0,1,2,3,33)");

// The journal's highest key: rows the engine adds for a figure get keys above it.
double topKey(Database &db)
{
    return db.scalar(QStringLiteral("SELECT COALESCE(MAX(SEQUENCIA), 0) FROM CONDIA")).toDouble();
}

// The engine's own work, committed as the program commits its own: timed up to
// and including the commit. The rows it added above `top` go afterwards, and a
// reading of the whole journal clears their old versions away, so that the
// program's next job does not pay for them.
double committed(Database &db, double top, const std::function<void()> &work)
{
    const double seconds = timed([&] {
        TransactionGuard tx(db);
        work();
        tx.commit();
    });
    {
        TransactionGuard tx(db);
        db.exec(QStringLiteral("DELETE FROM CONDIA WHERE SEQUENCIA > ?"), {top});
        tx.commit();
    }
    db.scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA"));
    return seconds;
}

// The engine's cost of the rows `condition` selects written once more through
// the key trigger and every index, server-side.
double insertAgain(Database &db, const QString &condition)
{
    return committed(db, topKey(db), [&] {
        db.query(QStringLiteral("INSERT INTO CONDIA (SEQUENCIA,%1) SELECT 0,%1 FROM CONDIA WHERE %2").arg(journalColumns, condition));
    });
}

qint64 count(Database &db, const QString &condition)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE ") + condition).toLongLong();
}

QString figure(double seconds)
{
    return QString::number(seconds, 'f', 2) + QStringLiteral(" s");
}

void line(QTextStream &out, const QString &job, double program, double engine)
{
    out << job << ": programa " << figure(program) << ", banco " << figure(engine) << ", razão "
        << QString::number(engine > 0 ? program / engine : 0, 'f', 1) << "x" << Qt::endl;
}

// Peak resident memory of this process so far, in MB (0 where the system does not say).
qint64 peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &l : status.readAll().split('\n')) {
        if (l.startsWith("VmHWM:"))
            return l.mid(6).trimmed().split(' ').first().toLongLong() / 1024;
    }
    return 0;
}

bool postMonth(Database &db, Interaction &ui, int index)
{
    bool ok = true;
    MonthlyRun run(db, ui);
    const auto outcome = run.run(MonthlyRun::monthItems()[index], [&](int, bool rowOk) { ok = ok && rowOk; }, true);
    return ok && outcome == MonthlyRun::Outcome::Completed;
}

} // namespace

namespace BenchCommand {

int run(CliContext &ctx)
{
    ctx.allowOnly({QStringLiteral("--month"), QStringLiteral("--pdf")});
    const QString monthOption = ctx.option(QStringLiteral("--month"));
    const int month = monthOption.isEmpty() ? 3 : monthOption.toInt();
    if (month < 1 || month > 12)
        throw CliError(QStringLiteral("Mês inválido: %1").arg(monthOption), 2);
    QString pdf = ctx.option(QStringLiteral("--pdf"));
    if (pdf.isEmpty())
        pdf = QDir::temp().filePath(QStringLiteral("diario-bench.pdf"));
    Database &db = ctx.db();
    QTextStream &out = ctx.out();
    SilentInteraction ui;
    bool failed = false;
    const QString monthRows = QStringLiteral("%1 AND EXTRACT(MONTH FROM DATAE)=%2").arg(monthlyRows).arg(month);

    // One month, then every month (the month is posted again, as a user would).
    const double oneMonth = timed([&] { failed = !postMonth(db, ui, month - 1) || failed; });
    const double oneMonthEngine = timed([&] { readSources(db, month); }) + insertAgain(db, monthRows);
    line(out, QStringLiteral("Mês %1 (%2 linhas)").arg(month).arg(count(db, monthRows)), oneMonth, oneMonthEngine);

    AllMonthsRun all(db, ui);
    const double allMonths = timed([&] { all.run([&](int index) { failed = !postMonth(db, ui, index) || failed; }); });
    const double allMonthsEngine = timed([&] { readSources(db, 0); }) + insertAgain(db, monthlyRows);
    line(out, QStringLiteral("Todos os meses (%1, %2 linhas)").arg(all.monthCount()).arg(count(db, monthlyRows)), allMonths,
         allMonthsEngine);

    // The renumbering, then the same numbers of deletions, insertions and
    // updates made by the engine alone, committed: on copies of journal rows
    // (made beforehand, untimed), which go afterwards.
    JournalRenumbering renumbering(db, ui);
    const double renumber = timed([&] { failed = !renumbering.Reorganizar() || failed; });
    const auto &n = renumbering.counts();
    const double top = topKey(db);
    {
        TransactionGuard tx(db);
        for (qint64 made = 0, wanted = qMax(n.purged, 1) + qMax(n.renumbered, 1); made < wanted;) {
            const int copied = db.query(QStringLiteral("INSERT INTO CONDIA (SEQUENCIA,%1) SELECT FIRST %2 0,%1 FROM CONDIA "
                                                       "WHERE SEQUENCIA <= %3")
                                            .arg(journalColumns)
                                            .arg(wanted - made)
                                            .arg(top, 0, 'f', 0))
                                   .numRowsAffected();
            if (copied <= 0)
                break;
            made += copied;
        }
        tx.commit();
    }
    const double renumberEngine = committed(db, top, [&] {
        db.query(QStringLiteral("DELETE FROM CONDIA WHERE SEQUENCIA > %1 ORDER BY SEQUENCIA ROWS %2").arg(top, 0, 'f', 0).arg(qMax(n.purged, 1)));
        db.query(QStringLiteral("INSERT INTO CONDIA (SEQUENCIA,%1) SELECT FIRST %2 0,%1 FROM CONDIA WHERE SEQUENCIA <= %3")
                     .arg(journalColumns)
                     .arg(qMax(n.headers, 1))
                     .arg(top, 0, 'f', 0));
        db.query(QStringLiteral("UPDATE CONDIA SET SEQ=-SEQ WHERE SEQUENCIA > %1 ORDER BY SEQUENCIA ROWS %2")
                     .arg(top, 0, 'f', 0)
                     .arg(qMax(n.renumbered, 1)));
    });
    line(out, QStringLiteral("Renumeração (%1 removidas, %2 cabeçalhos, %3 renumeradas)").arg(n.purged).arg(n.headers).arg(n.renumbered),
         renumber, renumberEngine);

    // The Diário of the year: the book's own statement read to the end is the floor.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        JournalRequest request;
        request.mode = JournalRequest::Mode::Diario;
        int pages = 0;
        const double book = timed([&] {
            // As the print command writes it: a few pages at a time.
            BookStream stream([&] { return JournalBook::make(db, request, LinkLines::forTyped({}, {}, {}, {})); });
            stream.start();
            ReportPainter::writePdf(stream, pdf);
            pages = stream.pages().pageCount();
        });
        const double bookEngine = timed([&] {
            QSqlQuery q = db.query(request.sql());
            while (q.next()) {
            }
        });
        line(out, QStringLiteral("Diário em PDF (%1 páginas)").arg(pages), book, bookEngine);
    }
    out << "Memória máxima: " << peakMegabytes() << " MB" << Qt::endl;
    return failed ? 1 : 0;
}

} // namespace BenchCommand
