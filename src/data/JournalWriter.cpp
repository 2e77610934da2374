/*
 * Turns pending journal rows into CONDIA inserts. values() maps each row to positional parameters
 * in the column order of insertColumns, binding typed NULLs for empty text, absent amounts and
 * absent numbers. flush prepares the plain statement up front and the one with AUTOMA only when a
 * row carries that value, runs every pending row through the matching statement, then commits and
 * empties the pending list. Rows reach flush only through append, which numbers them from the
 * counter that resetCounter or setCounter sets.
 */
#include "data/JournalWriter.h"

#include "data/Database.h"
#include "data/Interaction.h"
#include "data/TransactionGuard.h"

#include <QSqlQuery>

namespace {

// Empty text is bound as a NULL typed as string, so an empty field is written as NULL and not as
// ''.
QVariant text(const QString &s)
{
    return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s);
}

// Amounts go as decimal text with four places through Money::toSql(4), so 1234.5 is bound as
// "1234.5000".
QVariant money(const std::optional<Money> &m)
{
    return m ? QVariant(m->toSql(4)) : QVariant(QMetaType(QMetaType::QString));
}

template <typename T>
QVariant number(const std::optional<T> &v)
{
    return v ? QVariant::fromValue(*v) : QVariant(QMetaType(QMetaType::Int));
}

QVariantList values(const JournalRow &r)
{
    // The order must match insertColumns: fifteen values for fifteen columns. A valid date is
    // bound as its midnight; an invalid one as a NULL date-time.
    QVariantList v{r.sequencia, text(r.balco), text(r.titco),
                   r.datae.isValid() ? QVariant(r.datae.startOfDay()) : QVariant(QMetaType(QMetaType::QDateTime)),
                   number(r.histo), money(r.debit), money(r.credi), money(r.saldo), number(r.ie), text(r.discri),
                   text(r.imp), number(r.seq), text(r.tipo), text(r.vingrupo), text(r.vincodigo)};
    // AUTOMA becomes the sixteenth value only when present, which is what the longer statement in
    // flush expects.
    if (r.automa)
        v << *r.automa;
    return v;
}

const QString insertColumns = QStringLiteral(
    "INSERT INTO CONDIA (SEQUENCIA, BALCO, TITCO, DATAE, HISTO, DEBIT, CREDI, SALDO, IE, DISCRI, IMP, SEQ, TIPO, VINGRUPO, VINCODIGO");

} // namespace

JournalWriter::JournalWriter(Database &db) : m_db(db) {}

void JournalWriter::resetCounter()
{
    m_counter = m_db.scalar(QStringLiteral("select count(*) as quantos from condia")).toLongLong();
}

JournalRow &JournalWriter::append(JournalRow row)
{
    row.sequencia = 0;
    // With the counter at 10, two appends give SEQ 11 and 12.
    row.seq = ++m_counter;
    m_pending.push_back(std::move(row));
    // The reference points into m_pending; a later append may reallocate the vector and leave it
    // dangling.
    return m_pending.back();
}

QString JournalWriter::refusalMessage(const QString &driverText)
{
    return QStringLiteral("Atenção: O seguinte erro ocorreu: \r\r") + driverText + QStringLiteral("\r\rOperação Cancelada !!!");
}

int JournalWriter::flush(Interaction &ui)
{
    if (m_pending.empty())
        return 0;
    TransactionGuard tx(m_db);
    QSqlQuery plain = m_db.prepare(insertColumns + QStringLiteral(") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    std::optional<QSqlQuery> withAutoma;
    int written = 0;
    for (JournalRow &row : m_pending) {
        try {
            if (row.automa) {
                if (!withAutoma)
                    withAutoma = m_db.prepare(insertColumns + QStringLiteral(", AUTOMA) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
                Database::execPrepared(*withAutoma, values(row));
            } else {
                Database::execPrepared(plain, values(row));
            }
            // Only executed rows count, so a refused row leaves `written` below the number of
            // pending rows.
            ++written;
        } catch (const DbError &e) {
            // A full disk or a lost server refuses every row alike: the work stops
            // there, and the transaction goes back whole.
            if (Database::failedItself(e.driverText()))
                throw;
            // Told once and skipped: a writer that flushes after every step (the
            // monthly run) would otherwise send it, and tell it, again each time.
            ui.message(refusalMessage(e.driverText()), QString::fromUtf8(RefusalCaption), Interaction::Icon::Error);
        }
    }
    // Commits even when rows were refused; clearing the list then drops the refused rows with the
    // written ones, so they are not sent again.
    tx.commit();
    m_pending.clear();
    return written;
}

bool JournalWriter::flushWhole(Interaction &ui)
{
    // Taken before flush, because flush clears m_pending. With three rows pending and one refused,
    // flush returns 2 and this gives false.
    const std::size_t appended = m_pending.size();
    return std::size_t(flush(ui)) == appended;
}
