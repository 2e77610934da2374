#include "routine/MonthlyRun.h"

#include "data/ChartOfAccounts.h"
#include "data/CommonRoutines.h"
#include "data/Database.h"
#include "data/GeneralError.h"
#include "data/Interaction.h"
#include "data/JobLock.h"
#include "data/JournalWriter.h"
#include "data/StandardHistories.h"
#include "data/TransactionGuard.h"
#include "routine/AllMonthsRun.h"
#include "routine/Category.h"
#include "routine/CategoryCatalog.h"
#include "routine/MonthlyContext.h"
#include "routine/PostingRoutine.h"

const QStringList &MonthlyRun::monthItems()
{
    static const QStringList items = {
        QStringLiteral(" 1- Janeiro"), QStringLiteral(" 2- Fevereiro"), QStringLiteral(" 3- Março"),
        QStringLiteral(" 4- Abril"),   QStringLiteral(" 5- Maio"),      QStringLiteral(" 6- Junho"),
        QStringLiteral(" 7- Julho"),   QStringLiteral(" 8- Agosto"),    QStringLiteral(" 9- Setembro"),
        QStringLiteral("10- Outubro"), QStringLiteral("11- Novembro"),  QStringLiteral("12- Dezembro"),
        QStringLiteral("TODOS")};
    return items;
}

int MonthlyRun::monthOf(const QString &item)
{
    bool ok = false;
    const int m = item.left(2).trimmed().toInt(&ok);
    return ok && m >= 1 && m <= 12 ? m : 0;
}

const QList<MonthlyRun::StatusRow> &MonthlyRun::statusRows()
{
    return CategoryCatalog::statusRows();
}

QString MonthlyRun::noMonthMessage()
{
    return QStringLiteral("Especifique o Mês para efetuar os lançamentos!");
}

QString MonthlyRun::emptyJournalMessage()
{
    return QStringLiteral("Execute primeiramente o \"Lançamento Anual Inicial\".");
}

QString MonthlyRun::interruptedMessage()
{
    return QStringLiteral("Lançamento interrompido pelo usuário!");
}

QString MonthlyRun::endMessage()
{
    return QStringLiteral("Término do Lançamento de Rotina! Verifique se ocorreu algum erro!");
}

MonthlyRun::MonthlyRun(Database &db, Interaction &ui) : m_db(db), m_ui(ui) {}

void MonthlyRun::readEntity()
{
    QSqlQuery q = m_db.query(QStringLiteral("select * from cadcli"));
    const bool found = q.next();
    if (!found)
        m_db.checkConnection();
    m_state.fiscalYear = found ? q.value(QStringLiteral("MEXER")).toString().trimmed() : QString();
    // A name that begins with a blank is not a "P" entity.
    const QString name = found ? q.value(QStringLiteral("CLNT1")).toString() : QString();
    m_state.pEntity = name.startsWith(u'P', Qt::CaseInsensitive);
}

MonthlyRun::Outcome MonthlyRun::run(const QString &item, const Mark &mark, bool allMonths)
{
    Events events;
    events.marked = mark;
    return run(item, events, allMonths);
}

namespace {

void notify(const std::function<void()> &event)
{
    if (event)
        event();
}

} // namespace

MonthlyRun::Outcome MonthlyRun::run(const QString &item, const Events &events, bool allMonths)
{
    // "Atenção" where the run names a caption, the program's title where it names
    // none; plain boxes, without an icon.
    const QString caption = QString::fromUtf8(Caption);
    const QString title = GeneralError::caption();
    if (item.isEmpty()) {
        m_ui.message(noMonthMessage(), caption, Interaction::Icon::None);
        return Outcome::NoMonth;
    }
    const std::optional<JobLock> lock = JobLock::acquire(m_db, QString::fromUtf8(JobName), m_ui);
    if (!lock)
        return Outcome::Busy;
    // The whole month is one transaction. With the database's forced writes each
    // commit writes every page it changed, and the categories change the same
    // journal and index pages: one commit per category cost more than the month's
    // statements. A category's clearing and its rows still commit together, and a
    // run stopped anywhere leaves the month's old rows or its complete new ones.
    TransactionGuard tx(m_db);
    JournalWriter writer(m_db);
    // Counting the journal reads every row, and in a run of all months every
    // replaced row of the month before: the run carries the count on instead.
    AllMonthsRun::Carried *const carried = AllMonthsRun::carried(m_db);
    if (carried && carried->journalLines)
        writer.setCounter(*carried->journalLines);
    else
        writer.resetCounter();
    qint64 lines = writer.lineCounter();
    if (writer.lineCounter() == 0) {
        m_ui.message(emptyJournalMessage(), title, Interaction::Icon::None);
        return Outcome::EmptyJournal;
    }
    notify(events.starting);
    if (monthOf(item) == 0)
        return Outcome::AllMonthsRequested;
    notify(events.posting);

    readEntity();
    m_state.month = monthOf(item);
    m_state.runDay = CommonRoutines::ultimo_dia_mes(m_state.month, m_state.fiscalYear.toInt());
    m_state.datedWithinYear = datedWithinYear();
    const qint64 lastKey = m_db.scalar(QStringLiteral("select gen_id(GEN_CONDIA_SEQUENCIA, 0) from rdb$database")).toLongLong();

    ChartOfAccounts chart = ChartOfAccounts::load(m_db);
    const StandardHistories histories = StandardHistories::load(m_db);
    PostingRoutine routine(writer, chart, histories, m_ui);
    routine.setDate(m_state.runDate());
    routine.setBlock(100);
    MonthlyContext ctx{m_db, routine, m_state, m_ui, chart};
    if (carried)
        ctx.linkPairs = carried->pairListings;
    // What the next month of the run finds, once this month is committed.
    const auto handOn = [&](bool zeroLinesCleared) {
        if (!carried)
            return;
        carried->journalLines = lines - ctx.removedLines;
        carried->zeroLinesCleared = carried->zeroLinesCleared || zeroLinesCleared;
    };

    const auto mark = [&events](int row, bool ok) {
        if (events.marked)
            events.marked(row, ok);
    };
    const auto &rows = statusRows();
    for (int i = 0; i < rows.size(); ++i) {
        const StatusRow &row = rows[i];
        if (row.operation.isEmpty()) {
            mark(i, true);
        } else if (row.make) {
            const bool ok = row.make(ctx)->run();
            // A category that failed because the server went away stops the run:
            // the month's transaction is lost with the connection.
            if (!ok)
                m_db.checkConnection();
            lines += writer.flush(m_ui);
            if (carried)
                carried->pairListings = ctx.linkPairs;
            mark(i, ok);
        }
        if (m_ui.cancelled()) {
            // The categories run so far keep their new rows.
            tx.commit();
            handOn(false);
            m_ui.message(interruptedMessage(), caption, Interaction::Icon::None);
            notify(events.postingDone);
            return Outcome::Interrupted;
        }
    }
    notify(events.postingDone);
    const bool wholeJournal = !carried || !carried->zeroLinesCleared;
    ctx.removedLines += cleanZeroLines(wholeJournal ? std::nullopt : std::optional<qint64>(lastKey));
    tx.commit();
    handOn(wholeJournal);
    if (!allMonths)
        m_ui.message(endMessage(), title, Interaction::Icon::None);
    return Outcome::Completed;
}

namespace {

const char *const ZeroLines = "DELETE FROM CONDIA WHERE (TITCO IS NULL OR POSITION('SISTEMA' IN TITCO) = 0) "
                              "AND ROUND(COALESCE(CREDI, 0) + COALESCE(DEBIT, 0), 2) = 0";

} // namespace

// Lines whose amounts add up to zero at two decimals go, in every month; header
// rows stay even when no line follows them. Once a run of all months has cleared
// the whole journal, a later month's zero lines can only be among the rows it
// added, whose keys follow `afterKey`.
qint64 MonthlyRun::cleanZeroLines(std::optional<qint64> afterKey)
{
    if (!afterKey)
        return m_db.query(QString::fromLatin1(ZeroLines)).numRowsAffected();
    return m_db.query(QString::fromLatin1(ZeroLines) + QStringLiteral(" AND SEQUENCIA > ?"), {*afterKey}).numRowsAffected();
}

// One look at each end of the date index.
bool MonthlyRun::datedWithinYear()
{
    bool ok = false;
    const int year = m_state.fiscalYear.toInt(&ok);
    if (!ok || year < 1 || year > 9998)
        return false;
    return !m_db.query(QStringLiteral("select first 1 1 from condia where datae < ? or datae >= ?"),
                       {QDate(year, 1, 1).startOfDay(), QDate(year + 1, 1, 1).startOfDay()})
                .next();
}
