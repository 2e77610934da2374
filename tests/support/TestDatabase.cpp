/*
 * Creates one temporary directory per process, points the engine's lock files inside it, builds a
 * schema-installed template database there once, and gives each test a numbered copy of it.
 */
#include "TestDatabase.h"

#include "data/DatabaseCreator.h"
#include "data/Schema.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

namespace {

QTemporaryDir &tempDir()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/diario-test-XXXXXX"));
    // The lambda runs once, on the first tempDir() call; templateFile calls tempDir before it
    // creates any database, so the variable is set in time.
    static const bool lockSet = [] {
        // Before the first connection: the engine reads it when it loads.
        const QString lock = dir.path() + QStringLiteral("/lock");
        QDir().mkpath(lock);
        qputenv("FIREBIRD_LOCK", lock.toLocal8Bit());
        return true;
    }();
    Q_UNUSED(lockSet);
    return dir;
}

QString templateFile()
{
    // The template is built on the first call only; later calls return the same path without
    // touching the file.
    static const QString path = [] {
        const QString p = tempDir().path() + QStringLiteral("/template.fdb");
        DatabaseCreator::create(p);
        Database db(p);
        db.open();
        Schema::install(db);
        return p;
    }();
    return path;
}

} // namespace

namespace TestDatabase {

QString workDir()
{
    return tempDir().path();
}

QString freshFile(const QString &stem)
{
    static QAtomicInt counter;
    const QString source = templateFile();
    // The counter makes each name unique within the process: stem "t" gives t-0.fdb, then t-1.fdb.
    const QString target = QStringLiteral("%1/%2-%3.fdb").arg(workDir(), stem).arg(counter.fetchAndAddRelaxed(1));
    QFile::copy(source, target);
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    return target;
}

std::unique_ptr<Database> fresh(const QString &stem)
{
    auto db = std::make_unique<Database>(freshFile(stem));
    db->open();
    return db;
}

QStringList rowTexts(Database &db, const QString &sql)
{
    QStringList rows;
    QSqlQuery q = db.query(sql);
    const int columns = q.record().count();
    while (q.next()) {
        QStringList cols;
        for (int i = 0; i < columns; ++i)
            cols << q.value(i).toString();
        rows << cols.join(u'|');
    }
    return rows;
}

} // namespace TestDatabase
