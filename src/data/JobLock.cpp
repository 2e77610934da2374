/*
 * Serialises journal jobs through a single row, ID 1, of DIARIO_TRAVA. tryAcquire makes sure the
 * table exists, deletes rows whose connection has no attachment left, then inserts the row; the
 * primary key refuses a second holder. When the insert is refused, the row is read back to learn
 * whether this same connection already holds it. If it does, the lock returned does not own the
 * row, and its release does nothing. Each write commits in its own transaction so other
 * workstations see it. An owning lock deletes its row when destroyed, and only while the row still
 * names this connection.
 */
#include "data/JobLock.h"

#include "data/Database.h"
#include "data/Interaction.h"
#include "data/TransactionGuard.h"

#include <QSqlQuery>
#include <QSysInfo>

namespace {

// Rows of connections that no longer exist. The suite's workstations all connect
// as one user, so each sees the others' attachments.
void removeStale(Database &db)
{
    TransactionGuard tx(db);
    // The own connection's row is never treated as stale, because of the CONEXAO <>
    // CURRENT_CONNECTION test.
    db.exec(QStringLiteral("DELETE FROM DIARIO_TRAVA WHERE CONEXAO <> CURRENT_CONNECTION AND NOT EXISTS "
                           "(SELECT 1 FROM MON$ATTACHMENTS A WHERE A.MON$ATTACHMENT_ID = DIARIO_TRAVA.CONEXAO)"));
    tx.commit();
}

// Returns nothing when no row exists. The fourth column is compared with CURRENT_CONNECTION on the
// server, which fills *mine.
std::optional<JobLock::Holder> holderOf(Database &db, bool *mine)
{
    QSqlQuery q = db.query(QStringLiteral(
        "SELECT TRABALHO, DESDE, ESTACAO, CASE WHEN CONEXAO = CURRENT_CONNECTION THEN 1 ELSE 0 END FROM DIARIO_TRAVA WHERE ID = 1"));
    if (!q.next())
        return std::nullopt;
    *mine = q.value(3).toInt() == 1;
    return JobLock::Holder{q.value(0).toString().trimmed(), q.value(1).toDateTime(), q.value(2).toString().trimmed()};
}

} // namespace

// Returns false when the table is already there and usable, and true after creating it or after
// replacing a cut-short one. tryAcquire ignores the result.
bool JobLock::install(Database &db)
{
    const QString table = QStringLiteral("DIARIO_TRAVA");
    if (db.tableExists(table)) {
        if (!db.tableCutShort(table))
            return false;
        db.exec(QStringLiteral("DROP TABLE DIARIO_TRAVA"));
    }
    db.createTable(table, QStringLiteral("ID INTEGER NOT NULL PRIMARY KEY, TRABALHO VARCHAR(60), DESDE TIMESTAMP, "
                                         "ESTACAO VARCHAR(120), CONEXAO BIGINT"));
    return true;
}

std::optional<JobLock> JobLock::tryAcquire(Database &db, const QString &job, Holder *holder)
{
    install(db);
    removeStale(db);
    bool mine = false;
    // Two workstations inserting at once: the second waits for the first's commit
    // and is then refused by the key.
    try {
        TransactionGuard tx(db);
        // The job and the host name are cut to 60 and 120 characters to fit their columns.
        db.exec(QStringLiteral("INSERT INTO DIARIO_TRAVA (ID, TRABALHO, DESDE, ESTACAO, CONEXAO) "
                               "VALUES (1, ?, CURRENT_TIMESTAMP, ?, CURRENT_CONNECTION)"),
                {job.left(60), QSysInfo::machineHostName().left(120)});
        tx.commit();
        return JobLock(&db, true);
    } catch (const DbError &) {
        // Any DbError from the insert lands here. When no row exists afterwards, no one holds the
        // lock, and the original error is rethrown.
        const std::optional<Holder> h = holderOf(db, &mine);
        if (mine)
            return JobLock(&db, false);
        if (!h)
            throw;
        if (holder)
            *holder = *h;
        return std::nullopt;
    }
}

std::optional<JobLock> JobLock::acquire(Database &db, const QString &job, Interaction &ui)
{
    Holder holder;
    std::optional<JobLock> lock = tryAcquire(db, job, &holder);
    if (!lock)
        ui.message(busyText(holder), QString::fromUtf8(BusyCaption), Interaction::Icon::Warning);
    return lock;
}

QString JobLock::busyText(const Holder &holder)
{
    QString who = holder.workstation.isEmpty() ? QStringLiteral("Outra estação de trabalho")
                                               : QStringLiteral("A estação de trabalho \"%1\"").arg(holder.workstation);
    // "\r\r" separates the two sentences. The start time is shown as dd/MM/yyyy HH:mm:ss.
    return QStringLiteral("%1 está executando \"%2\" nesta base de dados desde %3.\r\r"
                          "Aguarde o término desse trabalho e tente novamente.")
        .arg(who, holder.job, holder.since.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
}

// The moved-from lock keeps neither the database nor ownership, so its destructor does nothing.
JobLock::JobLock(JobLock &&other) noexcept : m_db(other.m_db), m_owner(other.m_owner)
{
    other.m_owner = false;
    other.m_db = nullptr;
}

JobLock::~JobLock()
{
    release();
}

// A lock that cannot be removed (the connection is gone) is stale from then on.
void JobLock::release()
{
    if (!m_owner || !m_db)
        return;
    // Ownership is dropped first, so a failed delete is not tried again; the row is then left for
    // removeStale.
    m_owner = false;
    try {
        TransactionGuard tx(*m_db);
        m_db->exec(QStringLiteral("DELETE FROM DIARIO_TRAVA WHERE ID = 1 AND CONEXAO = CURRENT_CONNECTION"));
        tx.commit();
    } catch (const DbError &) {
    }
}
