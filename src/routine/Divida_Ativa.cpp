/*
 * Posts, per link pair, a patrimonial and an economic block that credit each four-character
 * revenue code of the families 193, 211, 221 and 222 received in the month. The codes and their
 * sums come from the month's shared receipts, grouped on first use and cached by pair. postPair
 * credits the mapped entries against one total debit to 391101, then remaps the same entries with
 * mapEconomic and credits them against a debit to 491101. mapEconomic relies on mapPatrimonial
 * having set the account first.
 */
#include "routine/Divida_Ativa.h"

#include "data/ChartOfAccounts.h"
#include "data/Database.h"
#include "routine/MonthReceipts.h"
#include "routine/MonthlyContext.h"
#include "routine/PairPosting.h"

namespace {

const QString variations = QStringLiteral("Variacoes economicas diversas");

// An entry with text is credited by that text; otherwise by its history number, which stays 0 for
// a code that no branch of the mappings matched.
void credit(PairPosting &lines, const Divida_Ativa::Entry &e)
{
    if (e.text.isEmpty())
        lines.credit(e.account, e.histo, e.amount);
    else
        lines.creditText(e.account, e.text, e.amount);
}

bool isActiveDebt(const QString &code)
{
    // An exact four-character match: a 193 code such as 1934 is not active debt, so it keeps its
    // own code as account.
    return code == u"1931" || code == u"1932" || code == u"1933";
}

// "substring(codre from 1 for 3)" is one of the families the category posts.
bool inFamilies(const ReceiptRow &r)
{
    const QVariant family = MonthGroups::left(r.codre, 3);
    for (const char *f : {"193", "221", "222", "211"})
        if (MonthGroups::equals(family, QLatin1String(f)))
            return true;
    return false;
}

QVariant fourCharacterCode(const ReceiptRow &r)
{
    return MonthGroups::left(r.codre, 4);
}

} // namespace

QString Divida_Ativa::linkPairsSql() const
{
    return QStringLiteral("SELECT DISTINCT VINGRUPO,VINCODIGO FROM RECDIS");
}

// The pair's statements of before, grouped by the pair and derived from the
// month's receipts: the distinct four-character codes of the families in
// ascending order within a pair (of a CAST to VARCHAR: the connection's
// character set), the sums by pair and code of every receipt with a code.
QStringList Divida_Ativa::codes(const LinkPair &p)
{
    // Read on first use for every pair at once; a pair with no code in the families gets an empty
    // list, which makes postPair skip it.
    if (!m_codes)
        m_codes = listsByPair(ctx.monthReceipts().grouped(inFamilies, fourCharacterCode, MonthGroups::Charset::Connection));
    return m_codes->value(key(p));
}

Money Divida_Ativa::codeSum(const LinkPair &p, const QString &code)
{
    if (!m_codeSums)
        m_codeSums = sumsByPair(
            ctx.monthReceipts().grouped([](const ReceiptRow &r) { return !r.codre.isNull(); }, fourCharacterCode));
    return m_codeSums->value(key(p, code));
}

void Divida_Ativa::mapPatrimonial(Entry &e)
{
    const QString family = e.code.left(3);
    e.account = e.code;
    if (isActiveDebt(e.code)) {
        // Code 1932 gives account 332102; index 3 exists because only four-character codes pass
        // isActiveDebt.
        e.account = QStringLiteral("33210") + e.code[3];
        e.histo = 427;
    } else if (family == u"211") {
        e.account = QStringLiteral("341101");
        e.histo = 402;
    } else if (family == u"221") {
        e.account = QStringLiteral("331101");
        e.text = QStringLiteral("xxxxxxxxxxxxxxxxx C/Financiam");
    } else if (family == u"222") {
        e.account = QStringLiteral("331201");
        e.text = QStringLiteral("Baixa por alienação de ??????");
    }
}

void Divida_Ativa::mapEconomic(Entry &e)
{
    const QString family = e.code.left(3);
    if (isActiveDebt(e.code)) {
        e.account = QStringLiteral("422101");
        e.histo = 427;
    } else if (family == u"211") {
        e.account = QStringLiteral("422106");
        e.histo = 431;
    } else if (family == u"221" || family == u"222") {
        e.account = family == u"221" ? QStringLiteral("422102") : QStringLiteral("422103");
        e.text = QStringLiteral("Baixa por alienacao de ??????");
    }
}

// Databases made before the contributions were taxed lack this account; the
// suite expects the journal to create it.
void Divida_Ativa::ensureContributionsAccount()
{
    if (ctx.chart.contains(QStringLiteral("332103")))
        return;
    ctx.db.exec(QStringLiteral("INSERT INTO CONPLA (BALCO,TITCO,DEBIT,CREDIT,SALDO,D_C,TIP) VALUES('332103','Dívida Ativa das "
                               "Contribuições',0,0,0,'D',3)"));
    ctx.reloadChart();
}

void Divida_Ativa::postPair(const QString &vingrupo, const QString &vincodigo)
{
    PairPosting lines(ctx.post, entryKind(), {vingrupo, vincodigo});
    const QStringList list = codes(lines.pair());
    if (list.isEmpty())
        return;

    lines.openBlock(PairPosting::Patrimonial);
    std::vector<Entry> entries;
    Money total;
    for (const QString &code : list) {
        Entry e{code, codeSum(lines.pair(), code)};
        mapPatrimonial(e);
        // Code 1933 credits 332103, which must be in the chart before its line is posted.
        if (code == u"1933")
            ensureContributionsAccount();
        entries.push_back(e);
        total += e.amount;
    }
    // A zero total posts no debit, but the credits still follow.
    if (!total.isZero())
        lines.debitText(QStringLiteral("391101"), variations, total);
    for (const Entry &e : entries)
        credit(lines, e);

    lines.openBlock(PairPosting::Economico);
    total = Money();
    for (Entry &e : entries) {
        // mapEconomic leaves the amount unchanged, so both blocks debit the same sum.
        total += e.amount;
        // Overwrites account, history and text only for known families; an unknown code keeps the
        // account mapPatrimonial gave it, its own code.
        mapEconomic(e);
        credit(lines, e);
    }
    if (!total.isZero())
        lines.debitText(QStringLiteral("491101"), variations, total);
}
