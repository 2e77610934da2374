/*
 * Wraps one Qt QIBASE connection per Database object, each registered under its own connection
 * name, and turns every failed open, prepare, exec, transaction start or commit into a DbError.
 * Each DbError carries the statement and the engine's text, preceded by a plain explanation when
 * the engine's words are recognised. Statements that return no rows run inside inOwnTransaction so
 * that a refused commit is seen. Queries come back forward-only with numbers in high precision.
 * begin, commit and rollback keep m_inTransaction, so a begin inside a transaction does nothing
 * and the destructor rolls back whatever is still open. The catalogue helpers read RDB$ tables,
 * and createTable mends a table whose creation was cut short.
 */
#include "data/Database.h"

#include "data/TransactionGuard.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>

namespace {

// Each call gives a new name (diario-0, diario-1, and so on), so no two Database objects or
// canConnect probes share an entry in Qt's registry of named connections. The atomic counter keeps
// the names distinct even when calls come from several threads.
QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("diario-%1").arg(counter.fetchAndAddRelaxed(1));
}

// The engine's words for a connection to a server that went away (stopped,
// killed, or the network fell) and for a server that cannot be reached.
bool lostConnection(const QString &engineText)
{
    // Matching is by substring; "onnection lost" without its first letter matches both "Connection
    // lost" and "connection lost".
    for (const char *words : {"Error reading data from the connection", "Error writing data to the connection",
                              "connection shutdown", "onnection lost to database"}) {
        if (engineText.contains(QLatin1String(words)))
            return true;
    }
    return false;
}

bool unreachableServer(const QString &engineText)
{
    return engineText.contains(QLatin1String("Unable to complete network request"))
        || engineText.contains(QLatin1String("Failed to establish a connection"));
}

// This exact text serves as the explanation put before the engine's words and as the prefix
// serverUnreachable looks for, so any change to it affects both.
const char *const UnreachableText = "Não foi possível conectar ao servidor da base de dados: verifique se o servidor está "
                                    "ativo e se a rede está disponível. ";

// Any I/O failure counts here, reading or writing; explained() has its own wording only for the
// write case.
bool fileFailure(const QString &engineText)
{
    return engineText.contains(QLatin1String("I/O error during"));
}

// The engine's words for a typed text the column cannot hold or a server that
// went away, put first in the user's own terms; the engine's text stays for
// whoever reads the log.
QString explained(const QString &engineText)
{
    // The first case that matches wins, so the order of the checks decides the wording. When
    // nothing matches, the result is empty and the user reads only the engine's text.
    if (lostConnection(engineText))
        return QStringLiteral("A conexão com o servidor da base de dados foi perdida (o servidor parou ou a rede caiu). "
                              "O trabalho em andamento foi interrompido e o que ele não concluiu não foi gravado: "
                              "verifique o servidor e execute o trabalho novamente. ");
    if (unreachableServer(engineText))
        return QString::fromUtf8(UnreachableText);
    if (engineText.contains(QLatin1String("Cannot transliterate character")))
        return QStringLiteral("O texto contém caracteres que a base de dados não aceita (fora do Windows-1252, como "
                              "emojis ou ideogramas). ");
    // Example: "...string right truncation ... expected length 40, actual 52" reads as 40
    // characters fit and 52 were given. DotMatchesEverything lets the two parts sit on different
    // lines of the engine's text.
    static const QRegularExpression truncation(QStringLiteral("string right truncation.*expected length (\\d+), actual (\\d+)"),
                                               QRegularExpression::DotMatchesEverythingOption);
    const auto m = truncation.match(engineText);
    if (m.hasMatch())
        return QStringLiteral("Texto maior que o campo: cabem %1 caracteres, foram informados %2. ").arg(m.captured(1), m.captured(2));
    // The quote mark limits this case to I/O errors raised while writing.
    if (engineText.contains(QLatin1String("I/O error during \"write")))
        return QStringLiteral("Não foi possível gravar na Base de Dados: o disco está cheio ou o arquivo chegou ao tamanho "
                              "máximo permitido. ");
    return {};
}

// Prefers the engine's own text and falls back to the general error text. It puts the driver's
// text in front unless that text is already inside. The explanation comes first, which is what
// serverUnreachable's startsWith relies on.
QString driverText(const QSqlError &error)
{
    QString t = error.databaseText().trimmed();
    if (t.isEmpty())
        t = error.text().trimmed();
    if (!error.driverText().isEmpty() && !t.contains(error.driverText()))
        t = error.driverText() + QStringLiteral(": ") + t;
    return explained(t) + t;
}

// The shared connection and every canConnect probe get the same name, user and password.
void configure(QSqlDatabase &db, const QString &name)
{
    db.setDatabaseName(name);
    db.setUserName(QString::fromLatin1(Database::UserName));
    db.setPassword(QString::fromLatin1(Database::Password));
}

// Binding is by position: values[0] fills the first ?, values[1] the second, and so on.
void bindAll(QSqlQuery &q, const QVariantList &values)
{
    for (qsizetype i = 0; i < values.size(); ++i)
        q.bindValue(int(i), values[i]);
}

} // namespace

// Only registers and configures the connection; nothing is opened until open() is called.
Database::Database(const QString &name)
    : m_name(name), m_connectionName(nextConnectionName())
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_connectionName);
    configure(m_db, name);
}

// The handle is reset to an empty QSqlDatabase before removeDatabase, because Qt expects no live
// copy of a connection when that connection is removed.
Database::~Database()
{
    if (m_inTransaction)
        m_db.rollback();
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

// Calling it again on an open connection does nothing.
void Database::open()
{
    if (m_db.isOpen())
        return;
    if (!m_db.open())
        throw DbError(QStringLiteral("CONNECT ") + m_name, driverText(m_db.lastError()));
}

// The inner block destroys the QSqlDatabase before removeDatabase is called. Any failure reads as
// false.
bool Database::canConnect(const QString &name)
{
    const QString connectionName = nextConnectionName();
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), connectionName);
        configure(db, name);
        ok = db.open();
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    return ok;
}

bool Database::failedItself(const QString &driverText)
{
    return lostConnection(driverText) || unreachableServer(driverText) || fileFailure(driverText);
}

bool Database::serverUnreachable(const QString &driverText)
{
    // Only texts built by driverText start with the explanation, so only those can match.
    return driverText.startsWith(QString::fromUtf8(UnreachableText));
}

void Database::checkConnection()
{
    QSqlQuery q(m_db);
    // RDB$DATABASE always holds exactly one row, so a failed exec or a missing row means the
    // connection no longer answers.
    if (!q.exec(QStringLiteral("SELECT 1 FROM RDB$DATABASE")) || !q.next())
        throw DbError(QStringLiteral("SELECT 1 FROM RDB$DATABASE"), driverText(q.lastError()));
}

bool Database::isOpen() const
{
    return m_db.isOpen();
}

// Outside a transaction the driver commits each statement on its own and drops
// the error of that commit, so a statement refused at commit (a unique index over
// duplicates, a table whose definition cannot be completed) would pass for done.
// Such statements run in a transaction of their own whose commit is checked.
template <typename Run>
void Database::inOwnTransaction(const QString &sql, Run run)
{
    // A DbError thrown by run() leaves before the commit. A failed commit is thrown again under
    // the statement's text, so the error names the statement rather than COMMIT.
    TransactionGuard tx(*this);
    run();
    try {
        tx.commit();
    } catch (const DbError &e) {
        throw DbError(sql, e.driverText());
    }
}

void Database::exec(const QString &sql)
{
    inOwnTransaction(sql, [&] {
        QSqlQuery q(m_db);
        if (!q.exec(sql))
            throw DbError(sql, driverText(q.lastError()));
    });
}

void Database::exec(const QString &sql, const QVariantList &values)
{
    inOwnTransaction(sql, [&] {
        QSqlQuery q = prepare(sql);
        execPrepared(q, values);
    });
}

// With HighPrecision, Qt hands NUMERIC values over as strings instead of doubles, so amounts keep
// every digit.
QSqlQuery Database::query(const QString &sql)
{
    QSqlQuery q(m_db);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    q.setForwardOnly(true);
    if (!q.exec(sql))
        throw DbError(sql, driverText(q.lastError()));
    return q;
}

QSqlQuery Database::query(const QString &sql, const QVariantList &values)
{
    QSqlQuery q = prepare(sql);
    execPrepared(q, values);
    return q;
}

QSqlQuery Database::prepare(const QString &sql)
{
    QSqlQuery q(m_db);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DbError(sql, driverText(q.lastError()));
    return q;
}

// Static because it needs only the query. lastQuery() gives back the prepared text, so the DbError
// names the statement.
void Database::execPrepared(QSqlQuery &query, const QVariantList &values)
{
    bindAll(query, values);
    if (!query.exec())
        throw DbError(query.lastQuery(), driverText(query.lastError()));
}

// On an invalid result, toInt() gives 0; the catalogue checks below rely on this.
QVariant Database::scalar(const QString &sql)
{
    QSqlQuery q = query(sql);
    return q.next() ? q.value(0) : QVariant();
}

QVariant Database::scalar(const QString &sql, const QVariantList &values)
{
    QSqlQuery q = query(sql, values);
    return q.next() ? q.value(0) : QVariant();
}

// Names are compared in upper case, the way the catalogue stores unquoted identifiers.
bool Database::columnExists(const QString &table, const QString &column)
{
    return scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME=? AND RDB$FIELD_NAME=?"),
                  {table.toUpper(), column.toUpper()})
               .toInt() > 0;
}

bool Database::tableExists(const QString &table)
{
    return scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME=?"), {table.toUpper()})
               .toInt() > 0;
}

bool Database::tableCutShort(const QString &table)
{
    if (!tableExists(table))
        return false;
    if (scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME=? AND RDB$FORMAT IS NULL"),
               {table.toUpper()})
            .toInt()
        > 0)
        return true;
    // Its format written but not its pages: the engine does not know the table.
    QSqlQuery q(m_db);
    // WHERE 1 = 0 reads no rows, but preparing still makes the engine resolve the table; a refused
    // prepare means the table is unusable.
    return !q.prepare(QStringLiteral("SELECT 1 FROM ") + table + QStringLiteral(" WHERE 1 = 0"));
}

// Example: CREATE TABLE X (A INTEGER). When X then proves cut short, it is dropped and created
// once more, and that second creation is not checked again.
void Database::createTable(const QString &table, const QString &columns)
{
    const QString create = QStringLiteral("CREATE TABLE %1 (%2)").arg(table, columns);
    exec(create);
    if (tableCutShort(table)) {
        exec(QStringLiteral("DROP TABLE ") + table);
        exec(create);
    }
}

// Only a name without a colon is checked as a local file; a name with one is taken to be
// host:path.
void Database::begin()
{
    if (m_inTransaction)
        return;
    // An embedded file removed or moved after it was opened would still take the
    // writes through the open handle, and lose them when the program ends.
    if (!m_name.contains(u':') && !QFileInfo::exists(m_name))
        throw DbError(QStringLiteral("START TRANSACTION"),
                      QStringLiteral("A Base de Dados %1 não existe mais: foi removida ou movida depois de aberta.").arg(m_name));
    if (!m_db.transaction())
        throw DbError(QStringLiteral("START TRANSACTION"), driverText(m_db.lastError()));
    m_inTransaction = true;
}

// The flag is cleared before the commit, so a failed commit still leaves this object outside a
// transaction.
void Database::commit()
{
    if (!m_inTransaction)
        return;
    m_inTransaction = false;
    if (!m_db.commit())
        throw DbError(QStringLiteral("COMMIT"), driverText(m_db.lastError()));
}

// Any error from the rollback is not reported.
void Database::rollback()
{
    if (!m_inTransaction)
        return;
    m_inTransaction = false;
    m_db.rollback();
}
