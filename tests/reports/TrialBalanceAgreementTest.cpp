#include "TestDatabase.h"
#include "TrialBalanceFixture.h"
#include "cli/Cli.h"
#include "demo/DemoMunicipality.h"
#include "data/ChartOfAccounts.h"
#include "reports/TrialBalance.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

struct ChartTotals {
    QString nature;
    Money debit;
    Money credit;
    Money balance;
};

// The trial balance of the whole year beside the chart's totals after the
// closing's totalisation (TOTALIZA_DIARIO, consolidated, on the last day): the
// two are computed independently and must agree account by account. The
// procedure sums into a title account only the accounts sharing its first four
// digits, so a higher title (110000) is compared with the sum of the chart's
// posting accounts below it.
QStringList disagreements(Database &db, int year)
{
    TrialBalanceRequest r;
    r.dateFrom = QStringLiteral("01/01/%1").arg(year);
    r.dateTo = QStringLiteral("31/12/%1").arg(year);
    r.onlyMoved = false;
    const TrialBalance balance = TrialBalance::read(db, r);

    db.exec(QStringLiteral("EXECUTE PROCEDURE TOTALIZA_DIARIO('12/31/%1', '', '', 1, 0)").arg(year));
    QMap<QString, ChartTotals> chart;
    QSqlQuery q = db.query(QStringLiteral("SELECT BALCO, D_C, DEBIT, CREDIT, SALDO FROM CONPLA"));
    while (q.next()) {
        chart.insert(q.value(0).toString().trimmed(),
                     {q.value(1).toString().trimmed(), Money::fromVariant(q.value(2), 2), Money::fromVariant(q.value(3), 2),
                      Money::fromVariant(q.value(4), 2)});
    }

    QStringList wrong;
    for (auto it = chart.cbegin(); it != chart.cend(); ++it) {
        const QString &code = it.key();
        const TrialBalanceLine *line = balance.find(code);
        if (!line) {
            wrong << code + QStringLiteral(" falta no balancete");
            continue;
        }
        ChartTotals expected = *it;
        const bool higherTitle = ChartOfAccounts::isTitle(code) && code.at(3) == u'0';
        if (higherTitle) {
            QString prefix = code;
            while (prefix.endsWith(u'0'))
                prefix.chop(1);
            expected.debit = expected.credit = Money();
            for (auto below = chart.cbegin(); below != chart.cend(); ++below) {
                if (below.key().startsWith(prefix) && !ChartOfAccounts::isTitle(below.key())) {
                    expected.debit += below->debit;
                    expected.credit += below->credit;
                }
            }
        }
        const Money natural = expected.nature == u"C" ? -line->after() : line->after();
        if (!line->before.isZero() || line->debit != expected.debit || line->credit != expected.credit
            || (!higherTitle && natural != expected.balance)) {
            wrong << QStringLiteral("%1: balancete %2/%3/%4, plano %5/%6/%7")
                         .arg(code, line->debit.toBr(), line->credit.toBr(), natural.toBr(), expected.debit.toBr(),
                              expected.credit.toBr(), expected.balance.toBr());
        }
    }
    for (const TrialBalanceLine &l : balance.lines()) {
        if (!l.account.isEmpty() && !chart.contains(l.account))
            wrong << l.account + QStringLiteral(" fora do plano");
    }
    return wrong;
}

} // namespace

TEST(TrialBalanceAgreementTest, SmallJournalAgreesWithTheTotalisation)
{
    auto db = TestDatabase::fresh();
    TrialBalanceFixture::fill(*db);
    EXPECT_EQ(disagreements(*db, 2024), QStringList());
}

// A posted demo town (scale 1, or the town in DIARIO_TRIAL_BALANCE_DEMO, whose
// database is copied first: the totalisation writes the chart).
TEST(TrialBalanceAgreementTest, PostedDemoYearAgreesWithTheTotalisation)
{
    constexpr int year = 2026;
    QString dir = qEnvironmentVariable("DIARIO_TRIAL_BALANCE_DEMO");
    if (dir.isEmpty()) {
        dir = TestDatabase::workDir() + QStringLiteral("/demo-trial-balance");
        QDir(dir).removeRecursively();
        QString out, err;
        QTextStream o(&out), e(&err);
        ASSERT_EQ(Cli::run({QStringLiteral("demo"), QStringLiteral("--dir"), dir, QStringLiteral("--year"), QString::number(year),
                            QStringLiteral("--scale"), QStringLiteral("1"), QStringLiteral("--post")},
                           o, e),
                  0)
            << err.toStdString();
    }
    const QString copy = TestDatabase::workDir() + QStringLiteral("/demo-trial-balance-copy.fdb");
    QFile::remove(copy);
    ASSERT_TRUE(QFile::copy(DemoMunicipality::databasePath(dir, year), copy));
    Database db(copy);
    db.open();
    ASSERT_GT(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA")).toLongLong(), 0);
    EXPECT_EQ(disagreements(db, year), QStringList());
}
