/*
 * Runs a per-month callback across the fiscal year while holding the journal job lock, and exposes
 * the state one month hands on to the next. run() takes the lock, empties the carried state and
 * registers itself as the run in course. It then calls the callback once for each month index up
 * to monthCount(). carried() lets code that holds only the Database find that state.
 */
#include "routine/AllMonthsRun.h"

#include "data/Database.h"
#include "data/Interaction.h"
#include "data/JobLock.h"
#include "routine/MonthlyRun.h"

#include <utility>

AllMonthsRun::AllMonthsRun(Database &db, Interaction &ui) : m_db(db), m_ui(ui) {}

int AllMonthsRun::monthCount()
{
    // Only commitments are limited to the year in cadcli's MEXER; cash orders count with any date.
    const QString year = m_db.scalar(QStringLiteral("select MEXER from cadcli")).toString().trimmed();
    int count = m_db.scalar(QStringLiteral("SELECT MAX(EXTRACT(MONTH FROM DTLAN)) AS MES FROM ORDCAI")).toInt();
    const int commitments =
        m_db.scalar(QStringLiteral("SELECT MAX(EXTRACT(MONTH FROM DATAE)) AS MES FROM DESPES WHERE EXTRACT(YEAR FROM DATAE)=?"),
                    {year})
            .toInt();
    // For example, cash orders up to July and commitments up to September give 9 months.
    return std::max(count, commitments);
}

namespace {

AllMonthsRun *inCourse = nullptr;

} // namespace

AllMonthsRun::Carried *AllMonthsRun::carried(const Database &db)
{
    // The test compares object addresses, so a run on another Database object gives null.
    return inCourse && &inCourse->m_db == &db ? &inCourse->m_carried : nullptr;
}

int AllMonthsRun::run(const std::function<void(int index)> &postMonth)
{
    const std::optional<JobLock> lock = JobLock::acquire(m_db, QString::fromUtf8(MonthlyRun::JobName), m_ui);
    if (!lock)
        return Busy;
    // Emptied so that a second run on the same object starts with no listings or counts from
    // before.
    m_carried = {};
    struct InCourse {
        AllMonthsRun *previous;
        // The guard restores the previous run in course on every way out, the cancel return
        // included.
        explicit InCourse(AllMonthsRun *run) : previous(std::exchange(inCourse, run)) {}
        ~InCourse() { inCourse = previous; }
    } const scope(this);
    const int count = monthCount();
    for (int i = 0; i < count; ++i) {
        // Cancellation is checked before each month, so the returned i counts only the months
        // already posted.
        if (m_ui.cancelled())
            return i;
        m_ui.progress(i, count - 1);
        postMonth(i);
        if (i + 1 == count)
            m_ui.message(MonthlyRun::endMessage(), QString::fromUtf8(MonthlyRun::Caption), Interaction::Icon::Warning);
    }
    return count;
}
