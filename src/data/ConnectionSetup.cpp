/*
 * Checks, in order, that the database driver and client libraries are present and that the yearly
 * database file can be reached, and only then opens it and upgrades its schema. The file name
 * comes from the configured year, and the path comes from PathResolver. Each failure is told once
 * through Interaction with the error icon, and connect then returns null. The caller therefore
 * gets either an open, upgraded Database or nothing.
 */
#include "data/ConnectionSetup.h"

#include "data/ConnectionTest.h"
#include "data/Database.h"
#include "data/DbError.h"
#include "data/Interaction.h"
#include "data/PathError.h"
#include "data/PathResolver.h"
#include "data/Schema.h"
#include "data/ZolvConfig.h"

#include <QFileInfo>
#include <QLibrary>
#include <QSqlDatabase>

namespace {

// The Firebird client finds its plugins under $FIREBIRD, or under the root the
// Debian packages install.
QString firebirdRoot()
{
    // An unset or empty FIREBIRD falls back to the fixed install root. Only the embedded-engine
    // check uses this root.
    const QString env = qEnvironmentVariable("FIREBIRD");
    return env.isEmpty() ? QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0") : env;
}

} // namespace

ConnectionSetup::ConnectionSetup(QString iniPath) : m_iniPath(std::move(iniPath)) {}

QStringList ConnectionSetup::missingDriverFiles() const
{
    QStringList missing;
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QIBASE")))
        missing << QStringLiteral("libqsqlibase.so");
    // Loads the client with major version 2, that is libfbclient.so.2 on the library path. A
    // failed load is listed under that name.
    QLibrary client(QStringLiteral("fbclient"), 2);
    if (!client.load())
        missing << QStringLiteral("libfbclient.so.2");
    // The engine plugin is needed only without a server; in server mode its absence is not
    // reported.
    const bool embedded = !ZolvConfig::load(m_iniPath).serverMode();
    const QString engine = firebirdRoot() + QStringLiteral("/plugins/libEngine12.so");
    if (embedded && !QFileInfo::exists(engine))
        missing << QStringLiteral("libEngine12.so");
    return missing;
}

QString ConnectionSetup::databaseFileName() const
{
    return QStringLiteral("ZOLV") + ZolvConfig::load(m_iniPath).yearForConnection() + QStringLiteral(".FDB");
}

QString ConnectionSetup::databaseName() const
{
    return PathResolver(m_iniPath).resolve(QStringLiteral("B")) + databaseFileName();
}

QString ConnectionSetup::missingDriverMessage(const QString &file)
{
    return QStringLiteral("Um arquivo DLL necessário para o correto funcionamento do sistema não foi encontrado (%1) !!! "
                          "\r\rSOLUÇÃO:\rFaça atualização do sistema utilizando o atualizador automático e marque a opção "
                          "\"Biblioteca para Conexão (I)\" .\r\rO Sistema será finalizado.")
        .arg(file);
}

QString ConnectionSetup::missingDatabaseMessage(const QString &fileName)
{
    return QStringLiteral("Base de Dados do sistema não encontrada ") + fileName + QStringLiteral("!!! O Sistema será finalizado.");
}

QString ConnectionSetup::unopenedDatabaseMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("A Base de Dados %1 existe, mas não pôde ser aberta (arquivo somente leitura ou sem "
                          "permissão?): %2\rO Sistema será finalizado.")
        .arg(path, reason);
}

namespace {

// Why the engine refuses a file that is there; empty when it opens after all.
QString openingFailure(const QString &path)
{
    // Opens a throwaway connection only to capture the driver's text. connect calls this only
    // after ConnectionTest has failed.
    try {
        Database db(path);
        db.open();
        return {};
    } catch (const DbError &e) {
        return e.driverText();
    }
}

} // namespace

std::unique_ptr<Database> ConnectionSetup::connect(Interaction &ui) const
{
    const QString caption = QString::fromUtf8(Caption);
    const QStringList missing = missingDriverFiles();
    // Only the first missing file is told, even when several are missing.
    if (!missing.isEmpty()) {
        ui.message(missingDriverMessage(missing.first()), caption, Interaction::Icon::Error);
        return nullptr;
    }
    const QString fileName = databaseFileName();
    const PathResolver resolver(m_iniPath);
    // When the test fails, the message starts as the missing-database text. The reason opening
    // failed may then sharpen it.
    if (!ConnectionTest::run(resolver, fileName, QStringLiteral("D"))) {
        // Without the configuration file every path and the year take their
        // defaults: the file is what the user must mend, so it is named first.
        const QString config = ZolvConfig::problem(m_iniPath);
        QString text = missingDatabaseMessage(fileName);
        const ZolvConfig settings = ZolvConfig::load(m_iniPath);
        const QString path = databaseName();
        // In embedded mode with the file present, the engine's reason replaces the
        // missing-database text. For example, a read-only file is reported with its path and the
        // driver's words.
        if (!settings.serverMode() && QFileInfo::exists(path)) {
            const QString reason = openingFailure(path);
            if (!reason.isEmpty())
                text = unopenedDatabaseMessage(path, reason);
        } else if (settings.serverMode()) {
            // A server that is down is not a missing database: it is named first.
            const QString reason = openingFailure(path);
            if (Database::serverUnreachable(reason))
                text = reason + QStringLiteral("\r") + text;
        }
        ui.message(config.isEmpty() ? text : config + QStringLiteral("\r") + text, caption, Interaction::Icon::Error);
        return nullptr;
    }
    // The schema is upgraded on every successful connect, before the caller sees the database. A
    // failure here throws from open rather than returning null.
    auto db = std::make_unique<Database>(databaseName());
    db->open();
    Schema::upgrade(*db);
    return db;
}
