/*
 * Runs ChartRepair::corrige_plano on fresh databases and checks CONPLA and CONAUT through chart
 * and rules, against a standard chart read from a data file. The tests cover an empty chart,
 * accounts in use that yield derived accounts, a repeated repair that only changes natures, and an
 * error partway through that leaves earlier rows in place.
 */
#include "TestDatabase.h"
#include "data/ScriptedInteraction.h"
#include "yearend/ChartRepair.h"

#include <QFile>
#include <QMap>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// An account without its code, since the code is the map key in chart and standardChart; the
// defaulted equality compares type, title and nature.
struct Account {
    QString tip, titco, d_c;
    bool operator==(const Account &) const = default;
};

// QMap orders by code, so keys() and iteration in the tests come in code order.
QMap<QString, Account> chart(Database &db)
{
    QMap<QString, Account> accounts;
    QSqlQuery q = db.query(QStringLiteral("SELECT BALCO, TIP, TITCO, D_C FROM CONPLA"));
    while (q.next())
        accounts.insert(q.value(0).toString(), {q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    return accounts;
}

// One line per rule, in GRUPO then BALCO order; a NULL DISCRI reads as empty text, as in
// "343101|391101|C|".
QStringList rules(Database &db)
{
    QStringList r;
    QSqlQuery q = db.query(QStringLiteral("SELECT GRUPO, BALCO, D_C, DISCRI FROM CONAUT ORDER BY GRUPO, BALCO"));
    while (q.next())
        r << q.value(0).toString() + u'|' + q.value(1).toString() + u'|' + q.value(2).toString() + u'|' +
                 q.value(3).toString();
    return r;
}

// The standard chart as the installation lists it: code|title|nature, one a line.
QMap<QString, Account> standardChart()
{
    QFile file(QStringLiteral(DIARIO_SOURCE_DIR "/tests/yearend/data/standard-chart.txt"));
    // An unreadable file yields an empty map, which the size assertion in the first test then
    // catches.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QMap<QString, Account> accounts;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(u'|');
        // TIP is the code's first character.
        accounts.insert(f[0], {f[0].left(1), f[1], f[2]});
    }
    return accounts;
}

void journalRow(Database &db, const char *balco, const QString &titco)
{
    // A journal row on the given account and title, with the other columns left to their defaults.
    db.exec(QStringLiteral("INSERT INTO CONDIA (SEQUENCIA, BALCO, TITCO, IE) VALUES (0, ?, ?, 33)"),
            {QString::fromLatin1(balco), titco});
}

} // namespace

TEST(ChartRepair, AnEmptyChartGetsTheStandardAccountsAndTheRules)
{
    auto db = TestDatabase::fresh();
    ScriptedInteraction ui;
    // The repair reports success and tells the user nothing.
    EXPECT_TRUE(ChartRepair(*db, ui).corrige_plano());
    EXPECT_TRUE(ui.said.isEmpty());

    const auto accounts = chart(*db);
    const auto standard = standardChart();
    ASSERT_EQ(standard.size(), 638);
    EXPECT_EQ(accounts.size(), standard.size());
    for (auto it = standard.cbegin(); it != standard.cend(); ++it) {
        ASSERT_TRUE(accounts.contains(it.key())) << it.key().toStdString();
        EXPECT_EQ(accounts[it.key()], *it) << it.key().toStdString() << " " << accounts[it.key()].titco.toStdString();
    }
    // Inserted after the nature correction, the five exceptions keep theirs.
    for (const char *code : {"163200", "163201", "163300"})
        EXPECT_EQ(accounts[QLatin1String(code)].d_c, QStringLiteral("D")) << code;
    for (const char *code : {"411900", "411907"})
        EXPECT_EQ(accounts[QLatin1String(code)].d_c, QStringLiteral("C")) << code;
    EXPECT_EQ(accounts[QStringLiteral("111101")].d_c, QStringLiteral("D"));
    EXPECT_EQ(accounts[QStringLiteral("321101")].titco, QStringLiteral("Fornecedores - de Exercícios Anteriores"));

    EXPECT_EQ(rules(*db), (QStringList{
                              "3236|431102|D|Inscrição de contribuição ao RPP",
                              "3236|441102|C|Inscrição de contribuição ao RPP",
                              "334601|431201|D|Inscr. calculo Atuarial- RPPS",
                              "343101|441108|C|Inscr. calculo Atuarial- RPPS",
                              "343102|441108|C|Inscr. calculo Atuarial- RPPS",
                              "343103|441108|C|Inscr. calculo Atuarial- RPPS",
                          }));
}

// Accounts in use give their derived accounts; a second repair adds nothing and
// only sets the nature of the accounts the first one inserted against their digit.
TEST(ChartRepair, DerivedAccountsAndASecondRepairThatOnlyCorrectsNatures)
{
    auto db = TestDatabase::fresh();
    // Type "9" and nature "C" do not match the code 111101, so the repair must correct them.
    db->exec(QStringLiteral("INSERT INTO CONPLA (BALCO, TIP, TITCO, D_C) VALUES ('111101', '9', 'Impostos e Taxas', 'C')"));
    db->exec(QStringLiteral("INSERT INTO CONPLA (BALCO, TIP, TITCO, D_C) VALUES ('324201', '3', 'Depósitos de Terceiros', 'C')"));
    db->exec(QStringLiteral("INSERT INTO CONPLA (BALCO, TIP, TITCO, D_C) VALUES ('313403', '3', 'Adiantamentos Concedidos', 'D')"));
    // Extra-budget allocations that put 324201 and 313403 in use.
    db->exec(QStringLiteral("INSERT INTO RECDIS (FICHA, BALCO, EXTRA) VALUES (1, '324201', 'S')"));
    db->exec(QStringLiteral("INSERT INTO DESDIS (FICHA, BALCO, EXTRA) VALUES (1, '313403', 'S')"));
    // A seven-digit group, which the repair stores cut to 343101.
    db->exec(QStringLiteral("INSERT INTO CONAUT (GRUPO, BALCO, D_C) VALUES ('3431019', '391101', 'C')"));
    journalRow(*db, "323701", QStringLiteral("Repasse d'Água Previdência"));
    // The same journal row twice; the copies must still appear once each.
    journalRow(*db, "323701", QStringLiteral("Repasse d'Água Previdência"));

    ScriptedInteraction ui;
    ChartRepair(*db, ui).corrige_plano();
    auto once = chart(*db);
    // The account already there keeps its title; its type and nature are corrected.
    EXPECT_EQ(once[QStringLiteral("111101")], (Account{"1", "Impostos e Taxas", "D"}));
    for (const char *code : {"131301", "141401", "163301", "211301"})
        EXPECT_EQ(once[QLatin1String(code)], (Account{QString(QChar(code[0])), "Repasse d'Água Previdência", "D"})) << code;
    EXPECT_EQ(once[QStringLiteral("244201")].d_c, QStringLiteral("C"));
    EXPECT_EQ(once[QStringLiteral("234201")].d_c, QStringLiteral("D"));
    EXPECT_EQ(once[QStringLiteral("244403")], (Account{"2", "Adiantamentos Concedidos", "C"}));
    EXPECT_EQ(once[QStringLiteral("234403")], (Account{"2", "Adiantamentos Concedidos", "D"}));
    // The standard set (111101 and 324201 among it), 313403, four copies and two mirrors.
    EXPECT_EQ(once.size(), 638 + 1 + 4 + 2);
    const QStringList rulesOnce = rules(*db);
    EXPECT_TRUE(rulesOnce.contains(QStringLiteral("343101|391101|C|"))); // cut to six digits
    // The six standard rules plus the one from the group above.
    EXPECT_EQ(rulesOnce.size(), 7);

    ChartRepair(*db, ui).corrige_plano();
    const auto twice = chart(*db);
    EXPECT_EQ(rules(*db), rulesOnce);
    ASSERT_EQ(twice.keys(), once.keys());
    QStringList changed;
    for (auto it = once.cbegin(); it != once.cend(); ++it) {
        const Account &after = twice[it.key()];
        EXPECT_EQ(after.titco, it->titco);
        // "C" for an even second digit, "D" for an odd one.
        EXPECT_EQ(after.d_c, it.key().at(1).digitValue() % 2 == 0 ? QStringLiteral("C") : QStringLiteral("D"))
            << it.key().toStdString();
        // 141401 is one case: it is inserted as "D" in the first pass as a copy of 323701, and its
        // even second digit makes the second pass set "C".
        if (after.d_c != it->d_c)
            changed << it.key();
    }
    // Iteration over the QMap is in code order, so the list is sorted.
    EXPECT_EQ(changed, (QStringList{"141401", "163200", "163201", "163300", "163301", "411900", "411907"}));
    EXPECT_TRUE(ui.said.isEmpty());
}

TEST(ChartRepair, AnErrorIsToldAndThrownAndKeepsWhatWasDone)
{
    auto db = TestDatabase::fresh();
    // The constraint makes the insert of 111101 fail partway through the repair.
    db->exec(QStringLiteral("ALTER TABLE CONPLA ADD CONSTRAINT CK_TEST_REFUSE CHECK (BALCO <> '111101')"));
    ScriptedInteraction ui;
    EXPECT_THROW(ChartRepair(*db, ui).corrige_plano(), DbError);
    ASSERT_EQ(ui.said.size(), 1);
    EXPECT_TRUE(ui.said[0].text.startsWith(QStringLiteral("O seguinte erro ocorreu:"))) << ui.said[0].text.toStdString();
    // 111100, written before the failing row, stays: nothing is rolled back.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONPLA WHERE BALCO='111100'")).toInt(), 1);
    // The six rules are already in place when the chart insert fails.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONAUT")).toInt(), 6);
}
