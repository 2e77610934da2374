#include "data/Schema.h"

#include "data/Database.h"
#include "data/SqlScript.h"
#include "data/TransactionGuard.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

// The scripts live in a static library: make sure the resource is registered.
static void initSchemaResource()
{
    Q_INIT_RESOURCE(schema);
}

namespace {

QString readResource(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(path, QStringLiteral("Script do banco de dados não encontrado."));
    return QString::fromUtf8(f.readAll());
}

// CONDIA.AUTOMA numbers the manual automatic postings; older databases lack it.
bool addAutoma(Database &db)
{
    QSqlQuery q = db.query(QStringLiteral(
        "SELECT * FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME='CONDIA' AND RDB$FIELD_NAME='AUTOMA' "));
    if (q.next())
        return false;
    db.exec(QStringLiteral("ALTER TABLE CONDIA ADD \"AUTOMA\" INTEGER"));
    return true;
}

// The block number passes 999 in a busy month; a three-character IMP cannot hold it.
bool widenImp(Database &db)
{
    const QVariant length = db.scalar(QStringLiteral(
        "SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
        "WHERE R.RDB$RELATION_NAME='CONDIA' AND R.RDB$FIELD_NAME='IMP'"));
    if (!length.isValid() || length.toInt() >= 6)
        return false;
    db.exec(QStringLiteral("ALTER TABLE CONDIA ALTER COLUMN IMP TYPE VARCHAR(6)"));
    return true;
}

void runScript(Database &db, const QString &script)
{
    const QStringList statements = SqlScript::split(readResource(QStringLiteral(":/schema/") + script));
    for (const QString &statement : statements)
        db.exec(statement);
}

// The generator of the manual postings' numbers starts past the numbers given
// before it existed.
bool addAutomaGenerator(Database &db)
{
    if (db.scalar(QStringLiteral("SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME='GEN_CONDIA_AUTOMA'")).isValid())
        return false;
    initSchemaResource();
    runScript(db, QStringLiteral("083_automa_generator.sql"));
    const int top = db.scalar(QStringLiteral("SELECT MAX(AUTOMA) FROM CONDIA")).toInt();
    if (top > 0)
        db.exec(QStringLiteral("SET GENERATOR GEN_CONDIA_AUTOMA TO %1").arg(top));
    return true;
}

// The findings of the journal checks keep the order they were written in.
bool addFindingsOrder(Database &db)
{
    if (!db.tableExists(QStringLiteral("ERDIARIO")) || db.columnExists(QStringLiteral("ERDIARIO"), QStringLiteral("ORDEM")))
        return false;
    db.exec(QStringLiteral("ALTER TABLE ERDIARIO ADD ORDEM INTEGER"));
    return true;
}

// The indexes of the scripts that hold nothing but indexes, added to databases
// made before them: the monthly run's statements and the journal look-up count
// on them.
const char *const indexScripts[] = {"070_month_indexes.sql", "088_category_indexes.sql", "090_journal_order_index.sql"};

// A table of an older suite database may lack a column an index names; such an
// index waits for the table to be completed.
bool hasColumns(Database &db, const QString &table, const QString &statement)
{
    static const QRegularExpression columns(QStringLiteral("\\bON\\s+\\w+\\s*\\(([^)]*)\\)"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = columns.match(statement);
    if (!m.hasMatch())
        return true;
    for (const QString &column : m.captured(1).split(u','))
        if (!db.columnExists(table.toUpper(), column.trimmed().toUpper()))
            return false;
    return true;
}

bool addMissingIndexes(Database &db)
{
    initSchemaResource();
    static const QRegularExpression create(QStringLiteral("^CREATE\\s+INDEX\\s+(\\w+)\\s+ON\\s+(\\w+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    bool added = false;
    for (const char *script : indexScripts) {
        const QString text = readResource(QStringLiteral(":/schema/") + QLatin1String(script));
        for (const QString &statement : SqlScript::split(text)) {
            const QRegularExpressionMatch m = create.match(statement.trimmed());
            if (!m.hasMatch())
                continue;
            const bool indexed = db.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME=?"),
                                           {m.captured(1).toUpper()}).toInt() > 0;
            const bool tabled = db.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME=?"),
                                          {m.captured(2).toUpper()}).toInt() > 0;
            if (indexed || !tabled || !hasColumns(db, m.captured(2), statement))
                continue;
            db.exec(statement);
            added = true;
        }
    }
    return added;
}

} // namespace

namespace Schema {

void install(Database &db)
{
    initSchemaResource();
    const QStringList scripts = QDir(QStringLiteral(":/schema")).entryList(QStringList{QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString &script : scripts)
        runScript(db, script);
}

bool upgrade(Database &db)
{
    const bool automa = addAutoma(db);
    const bool imp = widenImp(db);
    const bool generator = addAutomaGenerator(db);
    const bool findings = addFindingsOrder(db);
    const bool indexes = addMissingIndexes(db);
    return automa || imp || generator || findings || indexes;
}

} // namespace Schema
