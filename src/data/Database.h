#pragma once

#include "data/DbError.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

// The one wrapper over a Firebird connection. Every statement goes through here;
// a refused statement becomes a DbError carrying the statement and the driver's
// text. Numbers come back in high precision so that money is read exactly.
class Database {
public:
    // The fixed credentials every workstation of the suite uses.
    static constexpr const char *UserName = "QORZOLV8";
    static constexpr const char *Password = "kwbx";

    // `name` is what Firebird opens: a path (embedded) or "host:path" (server).
    explicit Database(const QString &name);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Opens the connection; throws DbError when it cannot be opened.
    void open();
    // Whether a DbError's text is about the database itself (its file cannot be
    // written or read, its server went away or cannot be reached) rather than
    // about the statement: no later statement of the work can succeed either.
    static bool failedItself(const QString &driverText);
    // Whether a DbError's text says the server could not be reached at all.
    static bool serverUnreachable(const QString &driverText);
    // Tries to open and close a separate connection to `name`; never throws.
    static bool canConnect(const QString &name);

    bool isOpen() const;
    // Throws DbError when the connection no longer answers (its server went
    // away). A read whose connection is lost mid-fetch looks to the driver like
    // one that found no more rows; a job that finds nothing, or whose step
    // failed, asks here before it goes on.
    void checkConnection();
    const QString &name() const { return m_name; }
    QSqlDatabase &connection() { return m_db; }

    // Runs a statement that returns no rows.
    void exec(const QString &sql);
    // Runs a statement with bound values.
    void exec(const QString &sql, const QVariantList &values);
    // Runs a query and returns it positioned before the first row.
    QSqlQuery query(const QString &sql);
    QSqlQuery query(const QString &sql, const QVariantList &values);
    // Prepares a statement for repeated execution with execPrepared().
    QSqlQuery prepare(const QString &sql);
    static void execPrepared(QSqlQuery &query, const QVariantList &values);
    // First column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString &sql);
    QVariant scalar(const QString &sql, const QVariantList &values);

    bool columnExists(const QString &table, const QString &column);
    bool tableExists(const QString &table);
    // A table whose creation was cut short (the process killed while its CREATE
    // committed): its definition is there but its format or its pages were never
    // written, and the engine refuses its columns or the table itself ("table id
    // N is not defined"). Dropping and creating it again mends it.
    bool tableCutShort(const QString &table);
    // CREATE TABLE `table` (`columns`). A process killed while it created a table
    // leaves that table's pages behind, and the next table given the same id
    // takes them over and is cut short: it is dropped and made again (with the
    // next id, on pages of its own).
    void createTable(const QString &table, const QString &columns);

    void begin();
    void commit();
    void rollback();
    bool inTransaction() const { return m_inTransaction; }

private:
    template <typename Run>
    void inOwnTransaction(const QString &sql, Run run);

    QString m_name;
    QString m_connectionName;
    QSqlDatabase m_db;
    bool m_inTransaction = false;
};
