/*
 * Creates a new database file through the Firebird client library rather than the Qt driver, using
 * the suite's fixed user, a page size of 8192 and WIN1252 as the default character set. A failure
 * is thrown as a DbError holding the engine's messages.
 */
#include "data/DatabaseCreator.h"

#include "data/Database.h"
#include "data/DbError.h"
#include "data/FirebirdStatus.h"
#include "data/Sql.h"

#include <ibase.h>

namespace DatabaseCreator {

void create(const QString &name)
{
    // Sql::quote is applied to the path and to both credentials before they enter the statement
    // text.
    const QString sql = QStringLiteral("CREATE DATABASE %1 USER %2 PASSWORD %3 PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1252")
                            .arg(Sql::quote(name), Sql::quote(QString::fromLatin1(Database::UserName)),
                                 Sql::quote(QString::fromLatin1(Database::Password)));
    const QByteArray text = sql.toLocal8Bit();
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    // With null handles, CREATE DATABASE creates the file and attaches to it, which sets db.
    if (isc_dsql_execute_immediate(status, &db, &tr, 0, text.constData(), SQL_DIALECT_V6, nullptr)) {
        throw DbError(sql, FirebirdStatus::text(status));
    }
    // The new file is only needed on disk, so the attachment is dropped right away and its status
    // is not checked.
    ISC_STATUS_ARRAY detachStatus{};
    isc_detach_database(detachStatus, &db);
}

} // namespace DatabaseCreator
