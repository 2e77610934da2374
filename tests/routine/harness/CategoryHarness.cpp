/*
 * Builds the harness the category tests share, either over a database the test gives or over one
 * of its own seeded with every account the rules name. It sets the run state to the last day of
 * the chosen month, resets the journal writer's counter and starts the routine at block 100.
 * journalLines and journal read CONDIA back as compact texts. journal also checks each row's entry
 * kind against the category run last and its date against the run date.
 */
#include "CategoryHarness.h"

#include "TestDatabase.h"
#include "data/Money.h"

#include <gtest/gtest.h>

namespace {

// The accounts the categories' rules post to, grouped by kind of rule; the no-argument harness
// loads them all into the chart.
const QStringList RuleAccounts = {
    // credits
    "151101", "151102", "121101", "121102", "112101", "122101", "161101", "161102", "161103", "161104", "161105",
    // extra-budget receipts and payments
    "251101", "311101", "244301", "244302", "244303", "244304", "243101", "243102", "243103", "243104", "244101",
    "233103", "234301", "234302", "234303", "234304", "231101", "232101", "233101", "233102", "233104", "211201",
    "234101", "163201", "131201", "421301", "441102", "491101", "391101",
    // employer contribution and transfers
    "153101", "141301", "141302", "141303", "221301", "431102", "411301",
    // custody, guarantees, advances, payables, amortisation
    "372101", "375201", "431104", "412106", "371101", "381101"};

std::unique_ptr<Database> ruleDatabase()
{
    // Fiscal year 2024. The histories get the text "H<code>", which journal() checks on every line
    // with a standard history.
    auto db = TestDatabase::fresh();
    SuiteRows(*db)
        .entity(QStringLiteral("2024"), QStringLiteral("Camara Municipal de Teste"))
        .accounts(RuleAccounts)
        .histories({212, 301, 302, 303, 304, 312}, QStringLiteral("H%1"));
    return db;
}

} // namespace

// No owned database, so db binds to the caller's, which must outlive the harness.
CategoryHarness::CategoryHarness(Database &db, int month, const QString &year)
    : CategoryHarness(nullptr, &db, month, year)
{
}

CategoryHarness::CategoryHarness() : CategoryHarness(ruleDatabase(), nullptr, 3, QStringLiteral("2024")) {}

// m_own is declared first, so it already holds the database when db binds to *m_own in the case
// where none is given. chart and histories are loaded from that database. routine is handed
// writer, chart, histories and ui, and ctx bundles them with state.
CategoryHarness::CategoryHarness(std::unique_ptr<Database> own, Database *given, int month, const QString &year)
    : m_own(std::move(own)), db(given ? *given : *m_own), suite(db), writer(db), chart(ChartOfAccounts::load(db)),
      histories(StandardHistories::load(db)), routine(writer, chart, histories, ui), ctx{db, routine, state, ui, chart}
{
    state.fiscalYear = year;
    state.month = month;
    // The last day of the month: 2008 and month 2 give 29, 2024 and month 3 give 31.
    state.runDay = QDate(year.toInt(), month, 1).daysInMonth();
    writer.resetCounter();
    routine.setDate(state.runDate());
    // Blocks start at 100, so the first block a category writes shows as IMP 101.
    routine.setBlock(100);
}

QStringList CategoryHarness::journalLines(int ie) const
{
    QStringList r;
    QSqlQuery q = db.query(QStringLiteral("SELECT IMP, BALCO, TITCO, DEBIT, CREDI, HISTO, DISCRI FROM CONDIA WHERE IE = ? "
                                          "ORDER BY SEQ"),
                           {ie});
    while (q.next()) {
        const QString imp = q.value(0).toString();
        const QString balco = q.value(1).toString();
        // A row with no account and neither debit nor credit is a header; only its IMP and title
        // are printed.
        if (balco.isEmpty() && q.value(3).isNull() && q.value(4).isNull()) {
            r << imp + u' ' + q.value(2).toString();
            continue;
        }
        // A null DEBIT means the amount comes from CREDI and the line prints C.
        const bool debit = !q.value(3).isNull();
        const Money amount = Money::fromVariant(q.value(debit ? 3 : 4), 2);
        QString how;
        // A standard history wins over the text; with neither, the line prints "h0".
        if (!q.value(5).isNull())
            how = QStringLiteral("h") + q.value(5).toString();
        else if (!q.value(6).isNull())
            how = u'\'' + q.value(6).toString() + u'\'';
        else
            how = QStringLiteral("h0");
        r << QStringLiteral("%1 %2 %3 %4 %5").arg(imp, debit ? u"D" : u"C", balco.isEmpty() ? QStringLiteral("-") : balco,
                                                  amount.toSql(2), how);
    }
    return r;
}

QStringList CategoryHarness::journal() const
{
    QStringList rows;
    QSqlQuery q = db.query(QStringLiteral("SELECT IMP, BALCO, TITCO, DEBIT, CREDI, HISTO, DISCRI, VINGRUPO, VINCODIGO, IE, "
                                          "DATAE FROM CONDIA ORDER BY SEQ"));
    while (q.next()) {
        // IMP prints "-" when null; IMP, account and title are trimmed before use.
        const QString imp = q.value(0).isNull() ? QStringLiteral("-") : q.value(0).toString().trimmed();
        const QString balco = q.value(1).toString().trimmed();
        const QString titco = q.value(2).toString().trimmed();
        const bool debit = !q.value(3).isNull();
        const bool credit = !q.value(4).isNull();
        // The link prints "-" only when both VINGRUPO and VINCODIGO are null; if only one is null,
        // its side of the slash is empty.
        const QString link = q.value(7).isNull() && q.value(8).isNull()
                                 ? QStringLiteral("-")
                                 : q.value(7).toString().trimmed() + u'/' + q.value(8).toString().trimmed();
        // A failure is tagged with the row's title, so the failing row can be found in the output.
        EXPECT_EQ(q.value(9).toInt(), m_kind) << qPrintable(titco);
        EXPECT_EQ(q.value(10).toDate(), state.runDate()) << qPrintable(titco);
        // Header rows are told apart only by a title starting with "SISTEMA ".
        if (titco.startsWith(QStringLiteral("SISTEMA "))) {
            EXPECT_TRUE(balco.isEmpty() && !debit && !credit && link == u"-") << qPrintable(titco);
            rows << imp + u' ' + titco;
            continue;
        }
        // Read with 4 decimals and printed with 2.
        const Money amount = Money::fromVariant(debit ? q.value(3) : q.value(4), 4);
        QString text;
        if (q.value(5).isNull()) {
            text = u'|' + q.value(6).toString();
        } else {
            text = u'#' + q.value(5).toString();
            // A line with a standard history must carry DISCRI "H<code>" for that same code.
            EXPECT_EQ(q.value(6).toString(), u'H' + q.value(5).toString());
        }
        rows << QStringList{imp, link, debit ? QStringLiteral("D") : QStringLiteral("C"),
                            balco.isEmpty() ? QStringLiteral("-") : balco, amount.toSql(2), text}
                    .join(u' ');
    }
    return rows;
}

QString CategoryHarness::titleOf(const QString &balco) const
{
    // Looks the title up in the journal rows (CONDIA), not in the chart.
    return db.scalar(QStringLiteral("SELECT TITCO FROM CONDIA WHERE BALCO = ?"), {balco}).toString();
}

std::unique_ptr<Database> CategoryHarness::seededDatabase(const QString &year)
{
    // Entity, one opening row, the accounts and the histories, with SuiteRows' default history
    // texts.
    auto db = TestDatabase::fresh(QStringLiteral("routine"));
    SuiteRows(*db)
        .entity(year)
        .openingRow()
        .accounts({QStringLiteral("131101"), QStringLiteral("131102"), QStringLiteral("163101"), QStringLiteral("211104"),
                   QStringLiteral("211108"), QStringLiteral("242101"), QStringLiteral("391101"), QStringLiteral("325101"),
                   QStringLiteral("491101"), QStringLiteral("421101"), QStringLiteral("421102"), QStringLiteral("421103"),
                   QStringLiteral("421201"), QStringLiteral("421204"), QStringLiteral("421205"), QStringLiteral("153101"),
                   QStringLiteral("141101"), QStringLiteral("141107"), QStringLiteral("251101"), QStringLiteral("221101"),
                   QStringLiteral("221107"), QStringLiteral("311101"), QStringLiteral("411101"), QStringLiteral("411107"),
                   QStringLiteral("332101"), QStringLiteral("332102"), QStringLiteral("341101"), QStringLiteral("331101"),
                   QStringLiteral("331201"), QStringLiteral("422101"), QStringLiteral("422102"), QStringLiteral("422103"),
                   QStringLiteral("422106"), QStringLiteral("251102"), QStringLiteral("251103"), QStringLiteral("251104"),
                   QStringLiteral("251105"), QStringLiteral("251106"), QStringLiteral("311201"), QStringLiteral("311301"),
                   QStringLiteral("121101"), QStringLiteral("121102")})
        .histories({201, 202, 203, 204, 205, 206, 209, 214, 216, 217, 301, 302, 303, 304, 402, 427, 431});
    return db;
}
