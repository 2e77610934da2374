/*
 * Posts the month's bank withdrawals and deposits from the cash orders, for each link pair listed
 * in DESCON. withdrawals() and deposits() each run one grouped statement on first use and keep its
 * rows by pair key, so every later pair is served from memory. postPair first sums a pair's
 * movements by kind of bank account. It writes a financial block that nets them into 251101 and
 * the kinds' accounts, then a patrimonial block with each bank account's own line between the two
 * 311101 lines.
 */
#include "routine/CONTAS_CAIXA.h"

#include "data/Database.h"
#include "routine/MonthlyContext.h"
#include "routine/PairPosting.h"

#include <array>
#include <map>

namespace {

const QString withdrawn = QStringLiteral("Retiradas bancarias conforme contas correntes");
const QString deposited = QStringLiteral("Depositos bancarios conforme contas correntes");
const QString cash = QStringLiteral("3111");

// Kinds of bank account (first four characters of the chart account) with their
// own financial account, in the order their lines are written. Cash (3111) nets
// into 251101.
struct Kind {
    const char16_t *kind;
    const char16_t *account;
};
// The array's order, not the codes' order, fixes the line order: 3121 is written before 3115.
constexpr std::array<Kind, 5> kinds{{{u"3112", u"251102"},
                                     {u"3113", u"251103"},
                                     {u"3114", u"251104"},
                                     {u"3121", u"251105"},
                                     {u"3115", u"251106"}}};

// True for cash and the five listed kinds; movements of any other kind still count in the totals
// but go to no kind's line.
bool counted(const QString &kind)
{
    if (kind == cash)
        return true;
    for (const Kind &k : kinds) {
        if (kind == QStringView(k.kind))
            return true;
    }
    return false;
}

// A bank account with no chart account posts without account, the warning
// naming the bank account's number; the number is never looked up in the chart.
void post(PairPosting &lines, bool debit, const CONTAS_CAIXA::Movement &m, const QString &text)
{
    // An empty balco means the bank account has no chart account; the line then carries the CONTA
    // number through Unmapped.
    if (m.balco.isEmpty()) {
        const PostingRoutine::Unmapped code{m.conta};
        debit ? lines.debitText(code, text, m.amount) : lines.creditText(code, text, m.amount);
    } else {
        debit ? lines.debitText(m.balco, text, m.amount) : lines.creditText(m.balco, text, m.amount);
    }
}

} // namespace

QString CONTAS_CAIXA::linkPairsSql() const
{
    return QStringLiteral("SELECT DISTINCT VINGRUPO,VINCODIGO FROM DESCON");
}

CONTAS_CAIXA::ByPair CONTAS_CAIXA::movements(const QString &sql)
{
    ByPair r;
    QSqlQuery query = ctx.db.query(sql);
    while (query.next())
        r[key({unpadded(query.value(0)), unpadded(query.value(1))})].push_back(
            {query.value(2).toString().trimmed(), query.value(3).toString().trimmed(), Money::fromVariant(query.value(4), 4)});
    return r;
}

QString CONTAS_CAIXA::monthRows() const
{
    return QStringLiteral(" FROM ORDCAI A INNER JOIN DESCON B ON A.CONTA=B.CONTA where B.VINGRUPO is not null AND B.VINCODIGO is not "
                          "null AND EXTRACT(MONTH FROM A.DTLAN)=") +
           month() + QStringLiteral(" AND NOT (extract(month from a.dtlan)=1 AND extract(DAY from a.dtlan)=1) ");
}

std::vector<CONTAS_CAIXA::Movement> CONTAS_CAIXA::withdrawals(const LinkPair &p)
{
    if (!m_withdrawals)
        m_withdrawals = movements(QStringLiteral("SELECT B.VINGRUPO,B.VINCODIGO,A.CONTA,B.BALCO,CAST(SUM(A.DEBIT) AS DOUBLE PRECISION)") +
                                  monthRows() + QStringLiteral(" AND A.DEBIT<>0 GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3, 4"));
    return m_withdrawals->value(key(p));
}

std::vector<CONTAS_CAIXA::Movement> CONTAS_CAIXA::deposits(const LinkPair &p)
{
    if (!m_deposits)
        m_deposits = movements(QStringLiteral("SELECT B.VINGRUPO,B.VINCODIGO,A.CONTA,B.BALCO,CAST(SUM(A.CREDI) AS DOUBLE PRECISION)") +
                               monthRows() + QStringLiteral(" AND A.CREDI is not null GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3, 4"));
    return m_deposits->value(key(p));
}

// Both blocks take two numbers each: the header's, raised only when the block has
// movement, and the lines', raised always.
void CONTAS_CAIXA::postPair(const QString &vingrupo, const QString &vincodigo)
{
    PairPosting lines(ctx.post, entryKind(), {vingrupo, vincodigo});
    const std::vector<Movement> out = withdrawals(lines.pair());
    const std::vector<Movement> in = deposits(lines.pair());

    Money totalOut, totalIn;
    std::map<QString, Money> outByKind, inByKind;
    for (const Movement &m : out) {
        totalOut += m.amount;
        if (counted(m.balco.left(4)))
            outByKind[m.balco.left(4)] += m.amount;
    }
    for (const Movement &m : in) {
        totalIn += m.amount;
        if (counted(m.balco.left(4)))
            inByKind[m.balco.left(4)] += m.amount;
    }

    // Cash deposits join the withdrawals on the 251101 debit, and cash withdrawals join the
    // deposits on its credit. For example, 100 out of 3112, 30 out of 3111 and 50 into 3111 give a
    // debit of 180 and a credit of 80. Against the 100 credited on 251102 this balances: 180 = 100
    // + 80.
    const Money debitTotal = totalOut + inByKind[cash];
    const Money creditTotal = totalIn + outByKind[cash];
    if (!debitTotal.isZero() || !creditTotal.isZero())
        lines.openBlock(PairPosting::Financeiro);
    lines.raiseBlock();
    if (!debitTotal.isZero())
        lines.debit(QStringLiteral("251101"), 214, debitTotal);
    // Withdrawals per kind are credited and deposits per kind are debited, each kind only when its
    // sum is not zero.
    for (const Kind &k : kinds) {
        const Money m = outByKind[QString::fromUtf16(k.kind)];
        if (!m.isZero())
            lines.creditText(QString::fromUtf16(k.account), withdrawn, m);
    }
    for (const Kind &k : kinds) {
        const Money m = inByKind[QString::fromUtf16(k.kind)];
        if (!m.isZero())
            lines.debitText(QString::fromUtf16(k.account), deposited, m);
    }
    if (!creditTotal.isZero())
        lines.credit(QStringLiteral("251101"), 214, creditTotal);

    if (!totalOut.isZero())
        lines.openBlock(PairPosting::Patrimonial);
    lines.raiseBlock();
    // The 311101 debit and credit are called even when the total is zero, unlike the per-account
    // lines that are tested below.
    lines.debit(QStringLiteral("311101"), 214, totalOut);
    // Withdrawals are credited on each bank's own account and deposits are debited, in the
    // statements' order.
    for (const Movement &m : out) {
        if (!m.amount.isZero())
            post(lines, false, m, withdrawn);
    }
    for (const Movement &m : in) {
        if (!m.amount.isZero())
            post(lines, true, m, deposited);
    }
    lines.credit(QStringLiteral("311101"), 214, totalIn);
}
