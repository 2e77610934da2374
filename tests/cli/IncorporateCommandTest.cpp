#include "SuiteRows.h"
#include "TestDatabase.h"
#include "cli/Cli.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

struct Outcome {
    int status;
    QString out;
    QString err;
};

Outcome run(const QStringList &args)
{
    Outcome o;
    QTextStream out(&o.out), err(&o.err);
    o.status = Cli::run(args, out, err);
    return o;
}

// A fiscal year 2024 placed by its own Zolv.ini, with two goods bought in March.
QString town()
{
    const QString dir = TestDatabase::workDir() + QStringLiteral("/incorporate-cli");
    QDir(dir).removeRecursively();
    QDir().mkpath(dir + QStringLiteral("/ARQ2024"));
    const QString file = dir + QStringLiteral("/ARQ2024/ZOLV2024.FDB");
    EXPECT_TRUE(QFile::copy(TestDatabase::freshFile(QStringLiteral("incorporate-cli")), file));
    {
        Database db(file);
        db.open();
        SuiteRows(db)
            .entity(QStringLiteral("2024"))
            .accounts({QStringLiteral("331101"), QStringLiteral("391101"), QStringLiteral("412101"), QStringLiteral("491101")})
            .openingRow();
        db.exec(QStringLiteral("INSERT INTO CADPAT (CHAPA, NATUR, DISCR, DATAE, BALCO, VATO3, ORIG) VALUES "
                               "(1, '01', 'Mesa', '03/05/2024', '331101', 120.50, 'C')"));
        db.exec(QStringLiteral("INSERT INTO CADPAT (CHAPA, NATUR, DISCR, DATAE, BALCO, VATO3, ORIG) VALUES "
                               "(2, '01', 'Cadeira', '03/06/2024', '331101', 80, 'C')"));
    }
    const QString ini = dir + QStringLiteral("/Zolv.ini");
    QFile f(ini);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("[ZOLV]\nano=2024\nServidor=\nCaminho_Base_Dados=%1/\n").arg(dir).toUtf8());
    return ini;
}

} // namespace

TEST(IncorporateCommand, RunsTheChosenKindAndTellsWhetherAnythingWasIncorporated)
{
    const Outcome usage = run({QStringLiteral("incorporate"), QStringLiteral("tudo")});
    EXPECT_EQ(usage.status, 2);
    EXPECT_TRUE(usage.err.contains(QStringLiteral("uso: diario-cli incorporate aquisicoes|baixas"))) << usage.err.toStdString();

    const QString ini = town();
    const Outcome acquisitions =
        run({QStringLiteral("--ini"), ini, QStringLiteral("--yes"), QStringLiteral("incorporate"), QStringLiteral("aquisicoes")});
    EXPECT_EQ(acquisitions.status, 0) << acquisitions.err.toStdString();
    EXPECT_TRUE(acquisitions.out.contains(QStringLiteral("1\t05/03/2024\t331101\t120,50\tC\tMesa"))) << acquisitions.out.toStdString();
    EXPECT_TRUE(acquisitions.out.contains(QStringLiteral("Total: 200,50"))) << acquisitions.out.toStdString();
    EXPECT_TRUE(acquisitions.err.contains(
        QStringLiteral("Incorporação efetuada com sucesso! Foram Incorporados 2 lançamentos.")))
        << acquisitions.err.toStdString();
    EXPECT_TRUE(acquisitions.err.contains(QStringLiteral("Reorganização efetuada com sucesso!"))) << acquisitions.err.toStdString();

    // No write-off in the year: nothing incorporated is a failure of the command.
    const Outcome writeOffs =
        run({QStringLiteral("--ini"), ini, QStringLiteral("--yes"), QStringLiteral("incorporate"), QStringLiteral("baixas")});
    EXPECT_EQ(writeOffs.status, 1);
    EXPECT_TRUE(writeOffs.err.contains(QStringLiteral("Nada a processar!!! Cancelado!!!"))) << writeOffs.err.toStdString();
    const Outcome refused =
        run({QStringLiteral("--ini"), ini, QStringLiteral("--no"), QStringLiteral("incorporate"), QStringLiteral("aquisicoes")});
    EXPECT_EQ(refused.status, 1);
}
