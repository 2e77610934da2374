/*
 * Takes the demo town's year through its automatic postings and collects what went wrong. run
 * drives the opening, every month through AllMonthsRun and MonthlyRun, the consolidated closing
 * and then the journal checks, timing each phase. The later three phases run only when the opening
 * completed. A private Recorder stands in for the user: it passes progress and cancellation on to
 * the caller's Interaction, answers each question with its default, and keeps every distinct
 * message with a count. The findings join the failed steps, the recorded messages and what journal
 * reads directly from CONDIA.
 */
#include "demo/DemoPostingCheck.h"

#include "data/Database.h"
#include "data/EntryKind.h"
#include "data/Interaction.h"
#include "routine/AllMonthsRun.h"
#include "routine/MonthlyRun.h"
#include "yearend/ClosingRun.h"
#include "yearend/JournalChecks.h"
#include "yearend/OpeningRun.h"

#include <QElapsedTimer>
#include <QMap>
#include <exception>

namespace {

// Keeps what the runs say, so that it can be listed at the end, and passes on
// only the progress. Questions take their default answer: on a town that was
// never opened the runs ask none.
class Recorder : public Interaction {
public:
    explicit Recorder(Interaction &progress) : m_progress(progress) {}

    void message(const QString &text, const QString &caption, Icon) override
    {
        // Carriage returns become spaces and whitespace is collapsed, so the same text shown with
        // different line breaks counts as one message. m_order keeps the first-seen order and
        // m_counts the repeats.
        const QString said = caption + QStringLiteral(": ") + QString(text).replace(u'\r', u' ').simplified();
        if (!m_counts.contains(said))
            m_order << said;
        ++m_counts[said];
    }
    Button question(const QString &, const QString &, int, Button defaultButton) override { return defaultButton; }
    void progress(int value, int maximum, const QString &label) override { m_progress.progress(value, maximum, label); }
    bool cancelled() override { return m_progress.cancelled(); }

    // Every message but the one that closes a normal monthly run, once each.
    QStringList findings() const
    {
        // The key is built the same way message() builds its keys, so the normal end of every
        // month compares equal and is dropped.
        const QString normalEnd =
            QString::fromUtf8(MonthlyRun::Caption) + QStringLiteral(": ") + QString(MonthlyRun::endMessage()).simplified();
        QStringList out;
        for (const QString &said : m_order) {
            if (said == normalEnd)
                continue;
            const int times = m_counts.value(said);
            // A message shown three times is listed once, with "(3 vezes)" appended.
            out << (times > 1 ? QStringLiteral("%1 (%2 vezes)").arg(said).arg(times) : said);
        }
        return out;
    }

private:
    Interaction &m_progress;
    QStringList m_order;
    QMap<QString, int> m_counts;
};

double seconds(const QElapsedTimer &clock)
{
    return double(clock.elapsed()) / 1000.0;
}

// A step's caption without the row of dots the window lines up.
QString stepName(QString caption)
{
    // Trailing dots and spaces are both stripped, in any mix: "Saldos ... " becomes "Saldos".
    while (caption.endsWith(u'.') || caption.endsWith(u' '))
        caption.chop(1);
    return caption;
}

} // namespace

const QList<int> &DemoPostingCheck::kinds()
{
    static const QList<int> list = {1, 2, 3, 6, 7, 8, 9, 11, 12, 13, 16, 18, 19, 21, 22, 24, 26, 27, 35, 36};
    return list;
}

DemoPostingCheck::DemoPostingCheck(Database &db, const PathResolver &paths, Interaction &progress)
    : m_db(db), m_paths(paths), m_progress(progress)
{
}

DemoPostingCheck::Report DemoPostingCheck::run()
{
    Report report;
    Recorder ui(m_progress);
    QStringList steps;

    QElapsedTimer clock;
    clock.start();
    // opened stays false when the opening throws or ends in any outcome but Completed. Posting,
    // closing and checks are then skipped, and their timings cover only the restarted clock.
    bool opened = false;
    try {
        OpeningRun opening(m_db, m_paths, ui);
        // The step callback records only the steps that failed, not each step.
        opened = opening.run({}, [&steps](OpeningRun::Step step, bool ok) {
                     if (!ok)
                         steps << QStringLiteral("Abertura: %1 com erro").arg(stepName(OpeningRun::caption(step)));
                 }) == OpeningRun::Outcome::Completed;
        if (!opened)
            steps << QStringLiteral("Abertura não lançada: a confirmação foi recusada");
    } catch (const std::exception &e) {
        steps << QStringLiteral("Abertura desfeita: %1").arg(OpeningRun::errorText(e));
    }
    report.openingSeconds = seconds(clock);

    // The clock is restarted before every phase, so each seconds field covers its own phase alone.
    clock.restart();
    if (opened) {
        AllMonthsRun all(m_db, ui);
        // Each month gets its own MonthlyRun inside its own try, so an exception in one month is
        // recorded as a finding and the following months still run. The month's name is trimmed
        // for the finding text.
        report.months = all.run([&](int index) {
            const QString month = MonthlyRun::monthItems()[index].trimmed();
            try {
                MonthlyRun monthly(m_db, ui);
                const auto outcome = monthly.run(MonthlyRun::monthItems()[index], [&](int row, bool ok) {
                    if (!ok)
                        steps << QStringLiteral("%1: %2 ERRO").arg(month, MonthlyRun::statusRows()[row].caption);
                }, true);
                if (outcome != MonthlyRun::Outcome::Completed)
                    steps << QStringLiteral("%1: o lançamento mensal não foi até o fim").arg(month);
            } catch (const std::exception &e) {
                steps << QStringLiteral("%1: %2").arg(month, OpeningRun::errorText(e));
            }
        });
        if (report.months == 0)
            steps << QStringLiteral("Nenhum mês com movimento a lançar");
    }
    report.postingSeconds = seconds(clock);

    clock.restart();
    if (opened)
        close(ui, steps);
    report.closingSeconds = seconds(clock);

    clock.restart();
    if (opened)
        report.checks = check(ui, steps);
    report.checkSeconds = seconds(clock);

    // The findings are ordered as failed steps, then the runs' messages, then the journal's
    // findings. journal runs even when the opening was not posted.
    report.findings = steps + ui.findings() + journal(m_db, report);
    return report;
}

// The closing of the whole year, consolidated, on the last day of the fiscal year.
void DemoPostingCheck::close(Interaction &ui, QStringList &steps)
{
    // The closing date is "31/12/" followed by the fiscal year read from CADCLI.MEXER and trimmed.
    const QString year = m_db.scalar(QStringLiteral("SELECT MEXER FROM CADCLI")).toString().trimmed();
    try {
        ClosingRun closing(m_db, ui);
        // Only steps reporting outcome -1 become findings. Other outcomes pass silently.
        closing.run(QStringLiteral("31/12/") + year, ClosingScope{}, [&steps](ClosingRun::Step step, int outcome) {
            if (outcome == -1)
                steps << QStringLiteral("Encerramento: %1 %2")
                             .arg(stepName(ClosingRun::caption(step)), ClosingRun::statusText(outcome));
        });
    } catch (const std::exception &e) {
        steps << QStringLiteral("Encerramento: %1").arg(OpeningRun::errorText(e));
    }
}

// The checks the closing opens: a check that could not run is a finding; what
// the checks list is reported beside.
QStringList DemoPostingCheck::check(Interaction &ui, QStringList &steps)
{
    QStringList lines;
    try {
        JournalChecks checks(m_db, ui);
        // Every check's caption and status goes to the report's check lines. Only Failed checks
        // are also added to the findings.
        checks.run([&](JournalChecks::Check c, int status) {
            lines << QStringLiteral("%1 %2").arg(JournalChecks::caption(c), JournalChecks::statusText(status));
            if (status == JournalChecks::Failed)
                steps << QStringLiteral("Checagem: %1 %2").arg(stepName(JournalChecks::caption(c)), JournalChecks::statusText(status));
        });
        // The checks' own findings follow the status lines, described but not counted as failures.
        for (const JournalChecks::Finding &f : checks.findings())
            lines << f.descr;
    } catch (const std::exception &e) {
        steps << QStringLiteral("Checagem: %1").arg(OpeningRun::errorText(e));
    }
    return lines;
}

QStringList DemoPostingCheck::journal(Database &db, Report &report)
{
    QMap<int, qint64> rows;
    // One grouped query counts the rows of every IE. Kinds with no rows are absent from the map,
    // so value() returns 0 for them.
    QSqlQuery counted = db.query(QStringLiteral("SELECT IE, COUNT(*) FROM CONDIA WHERE IE IS NOT NULL GROUP BY IE"));
    while (counted.next())
        rows.insert(counted.value(0).toInt(), counted.value(1).toLongLong());

    QStringList findings;
    report.rowsPerKind.clear();
    // rowsPerKind is cleared first so that a second call does not append twice. It then gets one
    // entry per kind, in kinds() order, zeros included.
    for (int ie : kinds()) {
        report.rowsPerKind.append({ie, rows.value(ie)});
        if (rows.value(ie) == 0) {
            const QString label = EntryKind::label(ie);
            findings << (label.isEmpty() ? QStringLiteral("Nenhuma linha no diário com IE %1").arg(ie)
                                         : QStringLiteral("Nenhuma linha no diário com IE %1 (%2)").arg(ie).arg(label));
        }
    }

    // Header rows carry no amount, so an amount without a chart account is a
    // line that lost its account.
    QSqlQuery orphans = db.query(QStringLiteral(
        "SELECT C.IE, COALESCE(TRIM(C.BALCO), ''), COUNT(*) FROM CONDIA C "
        "WHERE (COALESCE(C.DEBIT, 0) <> 0 OR COALESCE(C.CREDI, 0) <> 0) "
        "AND NOT EXISTS (SELECT 1 FROM CONPLA P WHERE P.BALCO = C.BALCO) "
        "GROUP BY 1, 2 ORDER BY 1, 2"));
    // Lines with a NULL BALCO never match a chart row in NOT EXISTS, so they are reported here
    // too. COALESCE turns their account into an empty string, which is shown as "em branco". Each
    // IE and account pair gives one finding with its line count.
    while (orphans.next()) {
        const QString balco = orphans.value(1).toString();
        findings << QStringLiteral("Linhas com valor em conta ausente do plano: IE %1, conta %2 (%3 linhas)")
                        .arg(orphans.value(0).toInt())
                        .arg(balco.isEmpty() ? QStringLiteral("em branco") : balco)
                        .arg(orphans.value(2).toLongLong());
    }
    return findings;
}
