#include "data/JournalWriter.h"

#include "data/Database.h"
#include "data/Interaction.h"
#include "data/TransactionGuard.h"

#include <QSqlQuery>
#include <QStringList>
#include <map>
#include <optional>

namespace {

QVariant text(const QString &s)
{
    return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s);
}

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
    QVariantList v{r.sequencia, text(r.balco), text(r.titco),
                   r.datae.isValid() ? QVariant(r.datae.startOfDay()) : QVariant(QMetaType(QMetaType::QDateTime)),
                   number(r.histo), money(r.debit), money(r.credi), money(r.saldo), number(r.ie), text(r.discri),
                   text(r.imp), number(r.seq), text(r.tipo), text(r.vingrupo), text(r.vincodigo)};
    if (r.automa)
        v << *r.automa;
    return v;
}

const QStringList columns = {QStringLiteral("SEQUENCIA"), QStringLiteral("BALCO"),  QStringLiteral("TITCO"),
                              QStringLiteral("DATAE"),     QStringLiteral("HISTO"),  QStringLiteral("DEBIT"),
                              QStringLiteral("CREDI"),     QStringLiteral("SALDO"),  QStringLiteral("IE"),
                              QStringLiteral("DISCRI"),    QStringLiteral("IMP"),    QStringLiteral("SEQ"),
                              QStringLiteral("TIPO"),      QStringLiteral("VINGRUPO"), QStringLiteral("VINCODIGO"),
                              QStringLiteral("AUTOMA")};

// The columns a row fills: AUTOMA only where the row has it.
qsizetype columnCount(bool withAutoma)
{
    return columns.size() - (withAutoma ? 0 : 1);
}

QString insertInto(bool withAutoma, const QStringList &values)
{
    return QStringLiteral("INSERT INTO CONDIA (") + columns.mid(0, columnCount(withAutoma)).join(u',') +
           QStringLiteral(") VALUES (") + values.join(u',') + u')';
}

QString singleInsert(bool withAutoma)
{
    return insertInto(withAutoma, QStringList(columnCount(withAutoma), QStringLiteral("?")));
}

// `rows` inserts in one statement: one call into the engine instead of one per
// row. The parameters take the columns' own types, so every value is converted
// exactly as the single insert converts it.
QString blockInsert(bool withAutoma, int rows)
{
    const qsizetype width = columnCount(withAutoma);
    QStringList parameters;
    QString body;
    for (int r = 0; r < rows; ++r) {
        QStringList names;
        for (qsizetype c = 0; c < width; ++c) {
            const QString name = QStringLiteral("P%1_%2").arg(r).arg(c);
            parameters << name + QStringLiteral(" TYPE OF COLUMN CONDIA.") + columns[c] + QStringLiteral(" = ?");
            names << u':' + name;
        }
        body += insertInto(withAutoma, names) + QStringLiteral(";\n");
    }
    return QStringLiteral("EXECUTE BLOCK (") + parameters.join(u',') + QStringLiteral(") AS BEGIN\n") + body + QStringLiteral("END");
}

// The statements of one write, prepared on first use: the single insert of each
// shape and blocks of BlockRows rows and of the powers of two below it, so that
// a write of any size needs a handful of statements.
class Inserts {
public:
    static constexpr int BlockRows = 32;

    explicit Inserts(Database &db) : m_db(db) {}

    QSqlQuery &single(bool withAutoma)
    {
        std::optional<QSqlQuery> &q = m_single[withAutoma ? 1 : 0];
        if (!q)
            q = m_db.prepare(singleInsert(withAutoma));
        return *q;
    }

    QSqlQuery &block(bool withAutoma, int rows)
    {
        const int key = rows * 2 + (withAutoma ? 1 : 0);
        auto found = m_blocks.find(key);
        if (found == m_blocks.end())
            found = m_blocks.emplace(key, m_db.prepare(blockInsert(withAutoma, rows))).first;
        return found->second;
    }

    // The largest block not longer than `available` rows.
    static int blockSize(std::size_t available)
    {
        int rows = BlockRows;
        while (std::size_t(rows) > available)
            rows /= 2;
        return rows;
    }

private:
    Database &m_db;
    std::optional<QSqlQuery> m_single[2];
    std::map<int, QSqlQuery> m_blocks;
};

} // namespace

JournalWriter::JournalWriter(Database &db) : m_db(db) {}

void JournalWriter::resetCounter()
{
    m_counter = m_db.scalar(QStringLiteral("select count(*) as quantos from condia")).toLongLong();
}

JournalRow &JournalWriter::append(JournalRow row)
{
    row.sequencia = 0;
    row.seq = ++m_counter;
    m_pending.push_back(std::move(row));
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
    Inserts inserts(m_db);
    int written = 0;
    const auto writeOne = [&](const JournalRow &row) {
        try {
            Database::execPrepared(inserts.single(row.automa.has_value()), values(row));
            ++written;
        } catch (const DbError &e) {
            // Told once and skipped: a writer that flushes after every step (the
            // monthly run) would otherwise send it, and tell it, again each time.
            ui.message(refusalMessage(e.driverText()), QString::fromUtf8(RefusalCaption), Interaction::Icon::Error);
        }
    };
    std::size_t next = 0;
    while (next < m_pending.size()) {
        // A run of rows of one shape, as long as a block takes.
        const bool withAutoma = m_pending[next].automa.has_value();
        std::size_t end = next + 1;
        while (end < m_pending.size() && end - next < std::size_t(Inserts::BlockRows) &&
               m_pending[end].automa.has_value() == withAutoma)
            ++end;
        const int rows = end - next == std::size_t(Inserts::BlockRows) ? Inserts::BlockRows : 1;
        end = next + std::size_t(rows);
        bool blockWritten = false;
        if (rows > 1) {
            QVariantList all;
            for (std::size_t i = next; i < end; ++i)
                all << values(m_pending[i]);
            try {
                Database::execPrepared(inserts.block(withAutoma, rows), all);
                written += rows;
                blockWritten = true;
            } catch (const DbError &) {
                // The block is undone whole; row by row, the refused row is the
                // one told and skipped, as when every row went alone.
            }
        }
        if (!blockWritten) {
            for (std::size_t i = next; i < end; ++i)
                writeOne(m_pending[i]);
        }
        next = end;
    }
    tx.commit();
    m_pending.clear();
    return written;
}

bool JournalWriter::flushWhole(Interaction &ui)
{
    const std::size_t appended = m_pending.size();
    return std::size_t(flush(ui)) == appended;
}
