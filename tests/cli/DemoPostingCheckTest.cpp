#include "TestDatabase.h"
#include "cli/Cli.h"
#include "demo/DemoMunicipality.h"
#include "demo/DemoPostingCheck.h"
#include "data/Database.h"
#include "data/Money.h"
#include "data/PathResolver.h"
#include "data/ScriptedInteraction.h"
#include "maintenance/JournalRenumbering.h"
#include "routine/MonthlyRun.h"
#include "yearend/OpeningGroups.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

constexpr int year = 2026;

QString joined(const QStringList &lines)
{
    return lines.join(u'\n');
}

bool mentions(const QStringList &findings, const QString &text)
{
    return std::any_of(findings.cbegin(), findings.cend(), [&](const QString &f) { return f.contains(text); });
}

// One town of the size the lead measured (scale 1), made, opened and posted for
// every month through the command line: the slow part, done once.
class DemoPostingCheckTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = TestDatabase::workDir() + QStringLiteral("/demo-posted");
        QDir(s_dir).removeRecursively();
        QTextStream out(&s_out), err(&s_err);
        s_status = Cli::run({QStringLiteral("demo"), QStringLiteral("--dir"), s_dir, QStringLiteral("--year"),
                             QString::number(year), QStringLiteral("--scale"), QStringLiteral("1"), QStringLiteral("--post")},
                            out, err);
    }

    static QString s_dir;
    static QString s_out;
    static QString s_err;
    static int s_status;
};

QString DemoPostingCheckTest::s_dir;
QString DemoPostingCheckTest::s_out;
QString DemoPostingCheckTest::s_err;
int DemoPostingCheckTest::s_status = -1;

// The journal as lines "IE <kind> <rows> <sha256>": per entry kind, a digest of
// its rows in SEQ order, every column but the key SEQUENCIA (which the trigger
// gives and a faster run may give differently). A kind whose rows, order or
// amounts change shows its own line.
QString journalDigest(Database &db)
{
    QSqlQuery q = db.query(QStringLiteral(
        "SELECT IE, SEQ, BALCO, TITCO, DATAE, HISTO, DEBIT, CREDI, SALDO, DISCRI, IMP, TIPO, VINGRUPO, VINCODIGO, "
        "EMPRESA FROM CONDIA ORDER BY SEQ, IE, DATAE, BALCO, DEBIT, CREDI, DISCRI"));
    QMap<int, QCryptographicHash *> digests;
    QMap<int, qint64> rows;
    const int columns = q.record().count(); // the driver reads the catalogue at every call
    while (q.next()) {
        const int ie = q.value(0).toInt();
        QStringList fields;
        for (int i = 0; i < columns; ++i)
            fields << (q.isNull(i) ? QStringLiteral("~") : q.value(i).toString());
        auto *&hash = digests[ie];
        if (!hash)
            hash = new QCryptographicHash(QCryptographicHash::Sha256);
        hash->addData(fields.join(u'|').toUtf8() + '\n');
        ++rows[ie];
    }
    QString text;
    for (auto it = digests.cbegin(); it != digests.cend(); ++it) {
        text += QStringLiteral("IE %1 %2 %3\n").arg(it.key()).arg(rows[it.key()]).arg(QString::fromLatin1((*it)->result().toHex()));
        delete *it;
    }
    return text;
}

} // namespace

TEST_F(DemoPostingCheckTest, TheJournalAfterOpeningMonthsAndRenumberingIsTheOneOnRecord)
{
    ASSERT_EQ(s_status, 0) << s_err.toStdString();
    const QString copy = TestDatabase::workDir() + QStringLiteral("/demo-posted-renumbered.fdb");
    QFile::remove(copy);
    ASSERT_TRUE(QFile::copy(DemoMunicipality::databasePath(s_dir, year), copy));
    Database db(copy);
    db.open();
    ScriptedInteraction ui;
    ASSERT_TRUE(JournalRenumbering(db, ui).Reorganizar());
    EXPECT_TRUE(ui.said.isEmpty());
    const QString digest = journalDigest(db);

    // The record was taken from the posting and renumbering as they stood before
    // their statements were grouped by month; DIARIO_UPDATE_GOLDEN=1 rewrites it.
    const QString path = QStringLiteral(DIARIO_SOURCE_DIR "/tests/cli/golden/demo-journal.txt");
    if (qEnvironmentVariableIntValue("DIARIO_UPDATE_GOLDEN") == 1) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(digest.toUtf8());
        return;
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(QString::fromUtf8(in.readAll()).toStdString(), digest.toStdString());
}

// The benchmark posts and renumbers for real and measures the engine beside it:
// on a copy of the town it prints every figure, and what the engine wrote for
// its figures (committed, to time the commit too) is gone again: the journal is
// the one on record.
TEST_F(DemoPostingCheckTest, TheBenchmarkPrintsItsFiguresAndLeavesTheJournalOnRecord)
{
    ASSERT_EQ(s_status, 0) << s_err.toStdString();
    const QString dir = TestDatabase::workDir() + QStringLiteral("/demo-bench");
    QDir(dir).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(DemoMunicipality::databasePath(dir, year)).path()));
    ASSERT_TRUE(QFile::copy(DemoMunicipality::databasePath(s_dir, year), DemoMunicipality::databasePath(dir, year)));
    QFile ini(DemoMunicipality::iniPath(dir));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[ZOLV]\r\nano=%1\r\nServidor=\r\nCaminho_Base_Dados=%2/\r\n").arg(year).arg(dir).toUtf8());
    ini.close();

    QString printed, told;
    QTextStream out(&printed), err(&told);
    ASSERT_EQ(Cli::run({QStringLiteral("--ini"), ini.fileName(), QStringLiteral("bench"), QStringLiteral("--month"), QStringLiteral("2")},
                       out, err),
              0)
        << told.toStdString();
    out.flush();
    static const QRegularExpression figures(QStringLiteral("programa \\d+\\.\\d\\d s, banco \\d+\\.\\d\\d s, razão \\d+\\.\\dx"));
    for (const char *job : {"Mês 2 (", "Todos os meses (", "Renumeração ("}) {
        const auto at = printed.indexOf(QString::fromUtf8(job));
        ASSERT_GE(at, 0) << job << "\n" << printed.toStdString();
        EXPECT_TRUE(figures.match(printed.mid(at, printed.indexOf(u'\n', at) - at)).hasMatch()) << printed.toStdString();
    }
    EXPECT_TRUE(printed.contains(QStringLiteral("Memória máxima: "))) << printed.toStdString();

    // The months posted again write the advance lines (kind 24) with their own
    // title, which the closing had replaced by the chart's: that kind is
    // compared by its row count.
    const auto withoutAdvanceTitles = [](QString digest) {
        static const QRegularExpression advances(QStringLiteral("^(IE 24 \\d+) \\S+$"), QRegularExpression::MultilineOption);
        return digest.replace(advances, QStringLiteral("\\1")).toStdString();
    };
    Database db(DemoMunicipality::databasePath(dir, year));
    db.open();
    QFile record(QStringLiteral(DIARIO_SOURCE_DIR "/tests/cli/golden/demo-journal.txt"));
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    EXPECT_EQ(withoutAdvanceTitles(QString::fromUtf8(record.readAll())), withoutAdvanceTitles(journalDigest(db)));
}

TEST_F(DemoPostingCheckTest, TheWholeYearPostsEveryKindWithoutAFinding)
{
    EXPECT_EQ(s_status, 0) << s_out.toStdString() << s_err.toStdString();
    EXPECT_FALSE(s_err.contains(QStringLiteral("Inconsistência"))) << s_err.toStdString();
    EXPECT_TRUE(s_out.contains(QStringLiteral("Lançamentos mensais (12 meses)"))) << s_out.toStdString();
    // The town's money, debts and advances carried in cover the year: the checks
    // after the closing find no patrimonial account below zero.
    EXPECT_TRUE(s_out.contains(QStringLiteral("Checagem após o encerramento:"))) << s_out.toStdString();
    EXPECT_FALSE(s_out.contains(QStringLiteral("* CONTAS PATRIMONIAIS COM SALDO NEGATIVO"))) << s_out.toStdString();

    // The journal itself, not only the printout: every kind present, no amount
    // posted without an account of the chart.
    Database db(DemoMunicipality::databasePath(s_dir, year));
    db.open();
    DemoPostingCheck::Report report;
    EXPECT_TRUE(DemoPostingCheck::journal(db, report).isEmpty());
    ASSERT_EQ(report.rowsPerKind.size(), DemoPostingCheck::kinds().size());
    for (const auto &[ie, rows] : report.rowsPerKind) {
        EXPECT_GT(rows, 0) << "IE " << ie;
        const QRegularExpression line(QStringLiteral("IE +%1 +%2(  |\\n)").arg(ie).arg(rows));
        EXPECT_TRUE(line.match(s_out).hasMatch()) << "IE " << ie << " not printed with " << rows << " rows";
    }
}

// The closing moves balances between accounts: each of its blocks balances, so the
// consistency checks that follow it find no difference in the closing's rows.
TEST_F(DemoPostingCheckTest, EveryBlockOfTheClosingBalances)
{
    ASSERT_EQ(s_status, 0) << s_err.toStdString();
    Database db(DemoMunicipality::databasePath(s_dir, year));
    db.open();
    QSqlQuery q = db.query(QStringLiteral(
        "SELECT IE, IMP, CAST(COALESCE(SUM(DEBIT),0) AS NUMERIC(18,2)), CAST(COALESCE(SUM(CREDI),0) AS NUMERIC(18,2)), "
        "COUNT(*) FROM CONDIA WHERE IE IN (35, 36) GROUP BY IE, IMP ORDER BY IE, IMP"));
    int blocks = 0;
    while (q.next()) {
        ++blocks;
        EXPECT_EQ(Money::fromVariant(q.value(2), 2).toBr().toStdString(), Money::fromVariant(q.value(3), 2).toBr().toStdString())
            << "IE " << q.value(0).toInt() << " IMP " << q.value(1).toString().toStdString() << ", "
            << q.value(4).toInt() << " rows";
    }
    EXPECT_GE(blocks, 4); // result, economic result, budget reversal, payables transfer
}

TEST_F(DemoPostingCheckTest, TheJournalCheckFindsAMissingKindAndALineWithoutAccount)
{
    ASSERT_EQ(s_status, 0) << s_err.toStdString();
    const QString copy = TestDatabase::workDir() + QStringLiteral("/demo-posted-broken.fdb");
    QFile::remove(copy);
    ASSERT_TRUE(QFile::copy(DemoMunicipality::databasePath(s_dir, year), copy));
    Database db(copy);
    db.open();
    db.begin();
    db.exec(QStringLiteral("DELETE FROM CONDIA WHERE IE=22"));
    db.exec(QStringLiteral("UPDATE CONDIA SET BALCO='999999' WHERE SEQUENCIA=(SELECT MIN(SEQUENCIA) FROM CONDIA WHERE "
                           "IE=13 AND DEBIT>0)"));
    db.exec(QStringLiteral("UPDATE CONDIA SET BALCO=NULL WHERE SEQUENCIA=(SELECT MIN(SEQUENCIA) FROM CONDIA WHERE "
                           "IE=7 AND CREDI>0)"));
    DemoPostingCheck::Report report;
    const QStringList findings = DemoPostingCheck::journal(db, report);
    db.rollback();
    EXPECT_EQ(findings.size(), 3) << joined(findings).toStdString();
    EXPECT_TRUE(mentions(findings, QStringLiteral("IE 22 (Lançamento de Valores em Guarda)"))) << joined(findings).toStdString();
    EXPECT_TRUE(mentions(findings, QStringLiteral("IE 13, conta 999999 (1 linhas)"))) << joined(findings).toStdString();
    EXPECT_TRUE(mentions(findings, QStringLiteral("IE 7, conta em branco (1 linhas)"))) << joined(findings).toStdString();
}

TEST(DemoPostingCheck, WhatTheRunsSayOrCannotDoIsAFinding)
{
    const QString ini = TestDatabase::workDir() + QStringLiteral("/lone-year.ini");
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("[ZOLV]\nano=2026\nServidor=\nCaminho_Base_Dados=%1/\n").arg(TestDatabase::workDir()).toUtf8());
    file.close();
    const PathResolver paths(ini);
    const struct {
        const char *name;
        QStringList statements;
        QStringList findings;
        bool nothingPosted;
        int months;
    } cases[] = {
        // Without its entity the opening cannot read the fiscal year and undoes itself.
        {"no entity", {}, {QStringLiteral("Abertura desfeita")}, true, 0},
        // Without the previous year the opening says so and posts what it can;
        // January has nothing to post.
        {"no previous year",
         {QStringLiteral("INSERT INTO CADCLI (MEXER, CLNT1) VALUES ('2026', 'PREFEITURA MUNICIPAL DE TESTE')"),
          QStringLiteral("INSERT INTO ORDCAI (CONTA, DEBIT, CREDI, DTLAN) VALUES (1, 0, 10, '01/15/2026')")},
         {QStringLiteral("Atenção: ") + OpeningGroups::noPreviousYearMessage().simplified(),
          QStringLiteral("Abertura: Conferência de Códigos do Plano de Contas com erro"),
          QStringLiteral("Nenhuma linha no diário com IE 12 (")},
         false, 1},
    };
    for (const auto &c : cases) {
        const auto db = TestDatabase::fresh(QStringLiteral("lone-year"));
        for (const QString &sql : c.statements)
            db->exec(sql);
        ScriptedInteraction ui;
        const DemoPostingCheck::Report report = DemoPostingCheck(*db, paths, ui).run();
        EXPECT_EQ(report.months, c.months) << c.name;
        for (const QString &finding : c.findings)
            EXPECT_TRUE(mentions(report.findings, finding)) << c.name << "\n" << joined(report.findings).toStdString();
        // The message that closes every run asks nothing of anyone.
        EXPECT_FALSE(mentions(report.findings, MonthlyRun::endMessage().simplified())) << c.name;
        if (c.nothingPosted) {
            const auto missingKinds = std::count_if(report.findings.cbegin(), report.findings.cend(), [](const QString &f) {
                return f.startsWith(QStringLiteral("Nenhuma linha no diário com IE"));
            });
            EXPECT_EQ(missingKinds, DemoPostingCheck::kinds().size()) << c.name;
        }
        EXPECT_TRUE(ui.said.isEmpty()) << c.name << ": the runs spoke past the check";
    }
}
