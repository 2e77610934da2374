#include "routine/ReceitasExtras.h"

#include "data/Database.h"
#include "routine/ExtraBudgetAccounts.h"
#include "routine/MonthlyContext.h"
#include "routine/PostingRoutine.h"
#include "routine/RunState.h"

namespace {

const QString Passed = QStringLiteral("Repasse devido");

} // namespace

QString ReceitasExtras::linkPairsSql() const
{
    return QStringLiteral("SELECT DISTINCT VINGRUPO,VINCODIGO FROM DESPES UNION SELECT VINGRUPO,VINCODIGO FROM RECDIS ");
}

QString ReceitasExtras::receiptText(const QString &balco)
{
    const QChar kind = balco.size() > 1 ? balco.at(1) : QChar();
    if (kind == u'1' || kind == u'3' || kind == u'7')
        return QStringLiteral("S/credito pelo recolhimento conforme comprovantes.  ");
    if (kind == u'2' || kind == u'4')
        return QStringLiteral("Recebidas conforme registros ");
    return {};
}

QString ReceitasExtras::paymentText(const QString &balco)
{
    const QChar kind = balco.size() > 1 ? balco.at(1) : QChar();
    if (kind == u'1' || kind == u'3' || kind == u'8')
        return QStringLiteral("S/debito pelo pagamento conforme comprovantes.  ");
    if (kind == u'2' || kind == u'4')
        return QStringLiteral("Recolhimento conforme registros");
    return {};
}

QList<ReceitasExtras::Entry> ReceitasExtras::entries(const QString &sql, TextOf textOf)
{
    QList<Entry> r;
    QSqlQuery query = ctx.db.query(sql);
    while (query.next()) {
        const QString balco = query.value(0).toString().trimmed();
        r.append({balco, textOf(balco), Money::fromVariant(query.value(1), 4)});
    }
    return r;
}

void ReceitasExtras::postPair(const QString &g, const QString &c)
{
    const QString pair = QStringLiteral("A.VINGRUPO='") + q(g) + QStringLiteral("' AND ");
    const Money r = sum(QStringLiteral("select cast(sum(b.varec) as double precision) as varec from receit b INNER join "
                                       "recdis a on a.ficha=b.ficha  where extract(month from b.dtlan)=")
                        + month()
                        + QStringLiteral(" and a.extra='S' AND a.balco not like '3237%' AND a.balco not like '3236%' and ")
                        + pair + QStringLiteral("A.VINCODIGO='") + q(c) + QStringLiteral("' "));
    const QList<Entry> receipts = entries(
        QStringLiteral("select a.balco,CAST(sum(b.varec) AS DOUBLE PRECISION) as varec from receit b  INNER join recdis a "
                       "on a.ficha=b.ficha  where extract(month from b.dtlan)=")
            + month()
            + QStringLiteral(" and  a.extra='S' AND a.balco not like '3237%' AND a.balco not like '3236%' AND ") + pair
            + QStringLiteral("VINCODIGO='") + q(c) + QStringLiteral("' group by A.balco order by 1"),
        receiptText);
    const Money p = sum(QStringLiteral("SELECT cast(SUM(B.VAPAG) as double precision) AS VAPAG FROM VIEWVAPAG B INNER "
                                       "JOIN DESDIS A ON A.FICHA=B.FICHA   WHERE A.EXTRA='S' AND B.VINGRUPO='")
                        + q(g) + QStringLiteral("' AND B.VINCODIGO='") + q(c)
                        + QStringLiteral("' and EXTRACT(MONTH FROM B.DTPAG)=") + month() + QStringLiteral(" "));
    const QList<Entry> payments = entries(
        QStringLiteral("SELECT A.BALCO,CAST(SUM(B.VAPAG) AS DOUBLE PRECISION) AS VAPAG FROM VIEWVAPAG B INNER JOIN "
                       "DESDIS A ON A.FICHA=B.FICHA and EXTRACT(MONTH FROM B.DTPAG)=")
            + month() + QStringLiteral("   where B.VINGRUPO='") + q(g) + QStringLiteral("' AND B.VINCODIGO='") + q(c)
            + QStringLiteral("' AND A.EXTRA='S' GROUP BY A.BALCO"),
        paymentText);

    PairPosting at(ctx.post, entryKind(), {g, c});
    postFinancial(at, r, receipts, payments, p);
    for (const Entry &e : payments) {
        if (!e.amount.isZero() && (e.balco.startsWith(u"3236") || e.balco.startsWith(u"3237")))
            postPassedOn(at, e);
    }
    postPatrimonial(at, r, receipts, payments, p);
}

void ReceitasExtras::postFinancial(PairPosting &at, Money r, const QList<Entry> &receipts, const QList<Entry> &payments,
                                   Money p)
{
    at.openBlock(PairPosting::Financeiro);
    if (!r.isZero())
        at.debit(QStringLiteral("251101"), 312, r);
    for (const Entry &e : receipts) {
        if (!e.amount.isZero())
            postMapped(at, ExtraBudgetAccounts::receipt(e.balco), false, e);
    }
    for (const Entry &e : payments) {
        if (!e.amount.isZero())
            postMapped(at, ExtraBudgetAccounts::payment(e.balco), true, e);
    }
    if (!p.isZero())
        at.credit(QStringLiteral("251101"), 212, p);
}

// The contribution or transfer paid on is recognised in the budget and the
// economic system; a transfer also leaves the patrimony of its own account.
// The town hall reverses the budgetary lines without link.
void ReceitasExtras::postPassedOn(PairPosting &at, const Entry &e)
{
    const Money a = e.amount;
    const QString dd = ExtraBudgetAccounts::detail(e.balco);
    const bool contribution = e.balco.startsWith(u"3236");
    const QString budgetCredit = contribution ? QStringLiteral("163201") : QStringLiteral("1633") + dd;
    const QString budgetDebit = contribution ? QStringLiteral("131201") : QStringLiteral("1313") + dd;
    PairPosting unlinked(ctx.post, entryKind(), {});

    at.openBlock(PairPosting::Orcamentario);
    at.credit(budgetCredit, 301, a);
    at.debit(budgetDebit, 301, a);
    if (ctx.state.pEntity && contribution) {
        unlinked.debit(budgetCredit, 301, a);
        unlinked.credit(budgetDebit, 301, a);
    } else if (ctx.state.pEntity) {
        unlinked.debitText(budgetCredit, Passed, a);
        unlinked.creditText(budgetDebit, Passed, a);
    }
    at.openBlock(PairPosting::Economico);
    at.creditText(QStringLiteral("421301"), Passed, a);
    at.debitText(contribution ? QStringLiteral("441102") : QStringLiteral("491101"), Passed, a);
    if (contribution)
        return;
    at.openBlock(PairPosting::Patrimonial);
    at.creditText(e.balco, Passed, a);
    at.debitText(QStringLiteral("391101"), Passed, a);
}

void ReceitasExtras::postPatrimonial(PairPosting &at, Money r, const QList<Entry> &receipts,
                                     const QList<Entry> &payments, Money p)
{
    at.openBlock(PairPosting::Patrimonial);
    if (!r.isZero())
        at.debit(QStringLiteral("311101"), 312, r);
    for (const Entry &e : receipts) {
        if (!e.amount.isZero())
            at.creditText(e.balco, e.text, e.amount);
    }
    for (const Entry &e : payments) {
        if (!e.amount.isZero())
            at.debitText(e.balco, e.text, e.amount);
    }
    if (!p.isZero())
        at.credit(QStringLiteral("311101"), 212, p);
}

void ReceitasExtras::postMapped(PairPosting &at, const std::optional<QString> &account, bool debit, const Entry &e)
{
    if (account && debit)
        at.debitText(*account, e.text, e.amount);
    else if (account)
        at.creditText(*account, e.text, e.amount);
    else if (debit)
        at.debitText(PostingRoutine::Unmapped{e.balco}, e.text, e.amount);
    else
        at.creditText(PostingRoutine::Unmapped{e.balco}, e.text, e.amount);
}
