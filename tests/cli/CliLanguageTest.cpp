#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The command line speaks the program's Portuguese, the database driver's words
// included.
TEST(CliLanguage, DriverErrorsAreInPortuguese)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        auto db = TestDatabase::fresh();
        db->exec(QStringLiteral("INSERT INTO CONDIA (SEQUENCIA, BALCO, TITCO, DATAE, IE, IMP, DEBIT, SEQ) "
                                "VALUES (0, '111101', 'CAIXA', '03/31/2008', 33, '100', 10, 1)"));
        // Every header row the renumbering writes is refused.
        db->exec(QStringLiteral("ALTER TABLE CONDIA ADD CONSTRAINT REFUSE_HEADERS CHECK (BALCO IS NOT NULL)"));
        const QString file = db->name();
        db.reset();
        QDir(dir.path()).mkpath(QStringLiteral("ARQ2008"));
        ASSERT_TRUE(QFile::copy(file, dir.filePath(QStringLiteral("ARQ2008/ZOLV2008.FDB"))));
    }
    QFile ini(dir.filePath(QStringLiteral("Zolv.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[ZOLV]\nano=2008\nCaminho_Base_Dados=%1/\n").arg(dir.path()).toUtf8());
    ini.close();

    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString lock = TestDatabase::workDir() + QStringLiteral("/cli-lock");
    QDir().mkpath(lock);
    env.insert(QStringLiteral("FIREBIRD_LOCK"), lock);
    env.remove(QStringLiteral("LANG"));
    env.remove(QStringLiteral("LC_ALL"));
    cli.setProcessEnvironment(env);
    cli.start(QStringLiteral(DIARIO_CLI_EXE), {QStringLiteral("--ini"), ini.fileName(), QStringLiteral("--yes"), QStringLiteral("renumber")});
    ASSERT_TRUE(cli.waitForFinished(60000));
    const QString err = QString::fromUtf8(cli.readAllStandardError());
    EXPECT_EQ(cli.exitCode(), 1) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("Não foi possível executar a pesquisa: "))) << err.toStdString();
    EXPECT_FALSE(err.contains(QStringLiteral("Unable to"))) << err.toStdString();
}
