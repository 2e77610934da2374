/*
 * Tests the chart, history and print subcommands through Cli::run. Each test builds its own Year:
 * a fresh database moved under a temporary directory as fiscal year 2008, along with a Zolv.ini
 * that points to it. run() sends a command through that ini and captures its output. scalar()
 * reads the result back over a separate connection. No test shares state with another, and the
 * QTemporaryDir removes everything when the Year is destroyed.
 */
#include "SuiteRows.h"
#include "TestDatabase.h"
#include "cli/Cli.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A fiscal year 2008 where Zolv.ini finds it.
struct Year {
    Year()
    {
        // The ARQ2008 directory must exist before the rename, because the fresh file is moved into
        // it rather than copied.
        QDir(dir.path()).mkpath(QStringLiteral("ARQ2008"));
        file = dir.filePath(QStringLiteral("ARQ2008/ZOLV2008.FDB"));
        QFile::rename(TestDatabase::freshFile(), file);
        QFile ini(dir.filePath(QStringLiteral("Zolv.ini")));
        ini.open(QIODevice::WriteOnly);
        // Caminho_Base_Dados ends with '/' so that the program can append ARQ2008/ZOLV2008.FDB.
        // The QFile closes at the end of the constructor, which flushes the ini before any run
        // reads it.
        ini.write(QStringLiteral("[ZOLV]\nano=2008\nCaminho_Base_Dados=%1/\n").arg(dir.path()).toUtf8());
    }

    int run(const QStringList &args)
    {
        // Clearing first means each check sees only the text of this call.
        out.clear();
        err.clear();
        QTextStream o(&out), e(&err);
        return Cli::run(QStringList({QStringLiteral("--ini"), dir.filePath(QStringLiteral("Zolv.ini"))}) + args, o, e);
    }

    QString scalar(const QString &sql)
    {
        Database db(file);
        db.open();
        // Values come back as text: a COUNT of nothing compares as "0".
        return db.scalar(sql).toString();
    }

    QTemporaryDir dir;
    // dir is declared before file, out and err, and the constructor body relies on it already
    // being created.
    QString file, out, err;
};

} // namespace

TEST(ChartCommand, ScriptsTheChartWithTheWindowsRulesAndMessages)
{
    Year year;
    EXPECT_EQ(year.run({"chart", "add", "391101", "RESULTADO APURADO"}), 0) << year.err.toStdString();
    EXPECT_EQ(year.scalar(QStringLiteral("SELECT TIP || D_C || TITCO FROM CONPLA WHERE BALCO = '391101'")),
              QStringLiteral("3CRESULTADO APURADO"));
    EXPECT_EQ(year.run({"chart", "add", "391101", "OUTRO"}), 1);
    EXPECT_EQ(year.err, QStringLiteral("Diário/Razão: Codigo já existe! Verifique!\n"));
    EXPECT_EQ(year.run({"chart", "retitle", "391101", "RESULTADO DO EXERCICIO"}), 0) << year.err.toStdString();
    EXPECT_EQ(year.scalar(QStringLiteral("SELECT TITCO FROM CONPLA WHERE BALCO = '391101'")), QStringLiteral("RESULTADO DO EXERCICIO"));
    // Refused by the database (a title longer than the column): the suite's message.
    EXPECT_EQ(year.run({"chart", "retitle", "391101", QString(60, u'X')}), 1);
    EXPECT_TRUE(year.err.contains(QStringLiteral("Operação Cancelada !!!"))) << year.err.toStdString();

    EXPECT_EQ(year.run({"chart", "delete", "391101"}), 2); // a question needs --yes or --no
    EXPECT_EQ(year.run({"chart", "delete", "391101", "--no"}), 1);
    EXPECT_EQ(year.run({"chart", "delete", "391101", "--yes"}), 0) << year.err.toStdString();
    // The year starts with an empty chart, so a count of 0 shows that the one added code is gone.
    EXPECT_EQ(year.scalar(QStringLiteral("SELECT COUNT(*) FROM CONPLA")), QStringLiteral("0"));
    EXPECT_EQ(year.run({"chart", "delete", "391101", "--yes"}), 1);
    EXPECT_EQ(year.run({"chart", "rename", "391101"}), 2);
}

TEST(HistoryCommand, NumbersNewHistoriesAndRefusesOnesInUse)
{
    Year year;
    {
        Database db(year.file);
        db.open();
        SuiteRows(db).histories({12});
        // History 12 now exists and is used by a journal row. The next history added is therefore
        // expected to be numbered 13, and deleting 12 is refused.
        db.exec(QStringLiteral("INSERT INTO CONDIA (SEQUENCIA, BALCO, HISTO) VALUES (0, '111101', 12)"));
    }
    EXPECT_EQ(year.run({"history", "add", "PAGAMENTO DE PESSOAL"}), 0) << year.err.toStdString();
    EXPECT_EQ(year.out, QStringLiteral("Histórico gravado: 13\n"));
    EXPECT_EQ(year.run({"history", "change", "13", "PAGAMENTO DA FOLHA"}), 0);
    EXPECT_EQ(year.scalar(QStringLiteral("SELECT DISCRI FROM CONHIS WHERE HISTO = 13")), QStringLiteral("PAGAMENTO DA FOLHA"));
    EXPECT_EQ(year.run({"history", "add", ""}), 1);
    EXPECT_EQ(year.err, QStringLiteral("Diário/Razão: Especifique a discriminação do histórico!\n"));
    EXPECT_EQ(year.run({"history", "delete", "12", "--yes"}), 1);
    EXPECT_TRUE(year.err.endsWith(QStringLiteral("Não pode ser eliminado! Esse Historico esta sendo utilizado nos lançamentos do diário.\n")));
    EXPECT_EQ(year.run({"history", "delete", "13", "--yes"}), 0);
    // A code that is not a number is an argument error, status 2, not a refusal.
    EXPECT_EQ(year.run({"history", "delete", "treze", "--yes"}), 2);
}

TEST(ChartPrintCommand, WritesTheMatrixPagesToATextFile)
{
    Year year;
    {
        Database db(year.file);
        db.open();
        SuiteRows(db).entity(QStringLiteral("2008"), QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO"));
        SuiteRows(db).account(QStringLiteral("211101"), QStringLiteral("CAIXA")).account(QStringLiteral("111101"), QStringLiteral("RECEITA"));
    }
    const QString file = year.dir.filePath(QStringLiteral("plano.txt"));
    EXPECT_EQ(year.run({"print", "plano", "--plano", "2", "--com-valor", "--matricial", file}), 0) << year.err.toStdString();
    EXPECT_EQ(year.out, file + QStringLiteral(": 1 páginas\n"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    // The file ends with a newline, so ten lines split into eleven pieces, and the last piece is
    // empty.
    ASSERT_EQ(lines.size(), 11); // ten lines and the end of the last
    EXPECT_EQ(lines[0], QString(80, u'-'));
    // The header is expected without the accents of the entity name stored above.
    EXPECT_EQ(lines[1], QStringLiteral("  PREFEITURA MUNICIPAL DE SAO JOAO"));
    EXPECT_EQ(lines[8], QStringLiteral("SISTEMA FINANCEIRO"));
    EXPECT_TRUE(lines[9].startsWith(QStringLiteral("211101   CAIXA"))) << lines[9].toStdString();

    // Each of these combinations is rejected as an argument error with status 2.
    for (const QStringList &bad : {QStringList{"print", "plano", "--plano", "5", "--matricial", file},
                                   QStringList{"print", "plano", "--pdf", "a.pdf", "--matricial", file},
                                   QStringList{"print", "plano"}, QStringList{"print", "historicos", "--matricial", file}})
        EXPECT_EQ(year.run(bad), 2) << bad.join(u' ').toStdString();
}
