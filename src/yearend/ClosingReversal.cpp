/*
 * Posts the second closing step, entry kind 36, through the shared ClosingContext. REVERSO deletes
 * earlier closing rows and reads the realised expenditure and collected revenue. In block 800 it
 * then reverses the budget balances, posts the execution deficit or surplus and offsets the
 * forecast accounts. It next makes sure the twelve payables accounts exist with their titles and
 * reloads the chart, so that the ClosingPayables lines in block 801 can find them. It ends with
 * the 242101 to 241101 transfer. Every direct line carries the group and code held by m_ctx.
 */
#include "yearend/ClosingReversal.h"

#include "data/Database.h"
#include "data/Interaction.h"
#include "data/Sql.h"
#include "routine/PostingRoutine.h"
#include "yearend/ClosingContext.h"
#include "yearend/ClosingPayables.h"

#include <QSqlQuery>

// Parent accounts ending in 00 come before their children, and garante_conta_restos handles each
// entry in this order.
const ClosingReversal::PayablesAccount ClosingReversal::payablesAccounts[12] = {
    {"321100", "RESTOS A PAGAR PROCESSADOS"},
    {"321101", "Fornecedores - de Exercícios Anteriores"},
    {"321102", "Fornecedores - do Exercício"},
    {"321103", "Pessoal a Pagar - de Exercícios Anteriores"},
    {"321104", "Pessoal a Pagar - do Exercício"},
    {"321105", "Encargos Sociais a Recolher"},
    {"321106", "Obrigações Tributárias"},
    {"321107", "Débitos Diversos a Pagar"},
    {"321200", "RESTOS A PAGAR NÃO PROCESSADOS"},
    {"321201", "A liquidar"},
    {"321300", "NÃO INSCRITOS POR INSUFICIÊNCIA"},
    {"321301", "Empenhos não Processados"},
};

QString ClosingReversal::payablesMissingMessage()
{
    return QStringLiteral("Os restos a pagar ainda não foram calculados! Você precisa entrar no módulo balanço e apurar "
                          "os restos a pagar!!");
}

QString ClosingReversal::decimalText(Money amount)
{
    // The point of the SQL text becomes a comma, so 1234.5 reads "1234,50".
    return amount.toSql(2).replace(u'.', u',');
}

// Every account of the prefixes whose balance on its own side is positive gets
// one line taking it out.
void ClosingReversal::reverseBalances(const QString &prefixes, int histo, bool debitBalance, const char *column,
                                      bool *found)
{
    // Returns one row per account of the prefixes up to the closing date, with its journal debit
    // and credit sums. prefixes is pasted inside parentheses, so its ORs stay bound to this one
    // condition.
    QSqlQuery q = m_ctx.db.query(QStringLiteral("select balco, sum(debit), sum(credi) from condia where (") + prefixes +
                                 QStringLiteral(") and ") + m_ctx.upToDate() +
                                 QStringLiteral(" group by balco order by balco"));
    while (q.next()) {
        // found turns true for any returned account, even one whose balance is zero or on the
        // other side and so gets no line.
        if (found)
            *found = true;
        const Money debit = Money::fromVariant(q.value(1), 2);
        const Money credit = Money::fromVariant(q.value(2), 2);
        // With debit 100 and credit 30, a debit-side call gets 70 and posts it; a credit-side call
        // gets -70 and skips the account.
        const Money balance = debitBalance ? debit - credit : credit - debit;
        if (balance > Money())
            m_ctx.salva_condia(q.value(0).toString(), histo, balance, Kind, QString::fromLatin1(column));
    }
}

// The execution result: expenditure E against collected revenue Rv.
void ClosingReversal::budgetResult(Money e, Money rv)
{
    const QString prefix =
        QStringLiteral("Valor transf. da conta 153101-Receita Arrecadada, resultado da exec financ/orcam a saber: Receita Arrec:") +
        decimalText(rv);
    // With e 1000 and rv 800, the deficit of 200 is credited to 142101 and debited to 153101. When
    // the two are equal this branch still runs, with amount zero.
    if (e >= rv) {
        m_ctx.direct(QStringLiteral("142101"), QStringLiteral("credi"), e - rv, Kind,
                     prefix + QStringLiteral(" Despesa Realizada:") + decimalText(e) + QStringLiteral("  Deficit Verif:") +
                         decimalText(e - rv),
                     m_ctx.group, m_ctx.code);
        m_ctx.salva_condia(QStringLiteral("153101"), 477, e - rv, Kind, QStringLiteral("debit"));
    } else {
        // With e 800 and rv 1000, the surplus of 200 is debited to 132101 and credited to 153101,
        // under history 476 instead of 477.
        m_ctx.direct(QStringLiteral("132101"), QStringLiteral("debit"), rv - e, Kind,
                     prefix + QStringLiteral(" Despesa Realizd:") + decimalText(e) + QStringLiteral("  Superav Verif:") +
                         decimalText(rv - e),
                     m_ctx.group, m_ctx.code);
        m_ctx.salva_condia(QStringLiteral("153101"), 476, rv - e, Kind, QStringLiteral("credi"));
    }
}

// The forecast deficit (112101, debit) and surplus (122101, credit) cancel each
// other up to the smaller of the two.
void ClosingReversal::forecastTransfer()
{
    const Money c1 = m_ctx.difference(QStringLiteral("select sum(credi), 0 from condia where balco='122101' and ") +
                                      m_ctx.upToDate());
    const Money d1 = m_ctx.difference(QStringLiteral("select sum(debit), 0 from condia where balco='112101' and ") +
                                      m_ctx.upToDate());
    // Nothing moves unless both accounts hold a balance.
    if (c1.isZero() || d1.isZero())
        return;
    const QString g = m_ctx.group;
    const QString c = m_ctx.code;
    // The smaller amount moves. With d1 500 and c1 300, 300 is credited to 112101 and debited to
    // 122101, which leaves 200 on 112101.
    if (d1 >= c1) {
        m_ctx.salva_condia_HIST(g, c, QStringLiteral("Saldo transf. da conta 122101"), c1, Kind, QStringLiteral("CREDI"),
                                QStringLiteral("112101"));
        m_ctx.salva_condia_HIST(g, c, QStringLiteral("Saldo transf. p/ conta 112101"), c1, Kind, QStringLiteral("DEBIT"),
                                QStringLiteral("122101"));
    } else {
        m_ctx.salva_condia_HIST(g, c, QStringLiteral("Saldo transf. da conta 112101"), d1, Kind, QStringLiteral("DEBIT"),
                                QStringLiteral("122101"));
        m_ctx.salva_condia_HIST(g, c, QStringLiteral("Saldo transf. p/ conta 122101"), d1, Kind, QStringLiteral("CREDI"),
                                QStringLiteral("112101"));
    }
}

void ClosingReversal::garante_conta_restos(const QString &balco, const QString &titco)
{
    // A missing account is created with tip 3, zero totals and D_C 'C'. An existing one only gets
    // its title and D_C reset; its totals stay as they are.
    if (m_ctx.db.scalar(QStringLiteral("select count(*) from conpla where balco=?"), {balco}).toInt() == 0)
        m_ctx.db.exec(QStringLiteral("insert into conpla (balco,titco,credit,debit,tip,saldo,d_c) values(?,?,0,0,3,0,'C')"),
                      {balco, titco});
    else
        m_ctx.db.exec(QStringLiteral("update conpla set titco=?, D_C='C' where balco=?"), {titco, balco});
}

bool ClosingReversal::payablesTransfer()
{
    const Money p = m_ctx.difference(QStringLiteral("select sum(credi), sum(debit) from condia where balco='325101' and ") +
                                     m_ctx.upToDate());
    // With no balance on 325101 there is nothing to carry, and the step goes on.
    if (p.isZero())
        return true;
    ClosingPayables payables(m_ctx);
    // Payables not computed stop the step only in the year-end case: the user is warned and
    // REVERSO returns 0. In any other case the transfer is skipped without a message.
    if (!payables.computed()) {
        if (payables.onYearEnd()) {
            m_ctx.ui.message(payablesMissingMessage(), QString::fromUtf8(PayablesMissingCaption),
                             Interaction::Icon::Warning);
            return false;
        }
        return true;
    }
    // The payables lines get block 801 and header 3, and the unpaid commitments are debited before
    // the payables are credited.
    m_ctx.post.setBlock(801);
    m_ctx.header(Kind, 3);
    payables.debitUnpaid();
    payables.creditPayables();
    return true;
}

void ClosingReversal::financialTransfer()
{
    // The block is raised even when 242101 has no balance, and raised once more before the
    // transfer lines.
    m_ctx.post.raiseBlock();
    const Money b2 = m_ctx.difference(QStringLiteral("select sum(credi), sum(debit) from condia where balco='242101' and ") +
                                      m_ctx.upToDate());
    if (b2.isZero())
        return;
    m_ctx.post.raiseBlock();
    m_ctx.header(Kind, 2);
    m_ctx.direct(QStringLiteral("242101"), QStringLiteral("debit"), b2, Kind,
                 QStringLiteral("Saldo desta conta transferido para conta 241101"), m_ctx.group, m_ctx.code);
    m_ctx.direct(QStringLiteral("241101"), QStringLiteral("credi"), b2, Kind,
                 QStringLiteral("Saldo Transferido da conta 242101"), m_ctx.group, m_ctx.code,
                 QStringLiteral("Restos a pagar de ") + m_ctx.fiscalYear);
}

int ClosingReversal::REVERSO()
{
    // Rows of kinds 36 and 34, and rows with null account, title, credit and debit, are removed
    // before anything is read. This keeps lines of an earlier kind-36 run out of the sums below.
    m_ctx.db.exec(QStringLiteral("delete from condia where ie=36 or ie=34"));
    m_ctx.db.exec(QStringLiteral("delete from condia where BALCO IS NULL AND TITCO IS NULL AND CREDI IS NULL AND DEBIT IS NULL"));

    // e is the expenditure on the 163% accounts and rv the revenue on 153101. Both are read before
    // any line of this step is posted.
    const Money e = m_ctx.difference(QStringLiteral("select sum(credi), sum(debit) from condia where balco like '163%' and ") +
                                     m_ctx.upToDate());
    const Money rv = m_ctx.difference(QStringLiteral("select sum(debit), sum(credi) from condia where balco='153101' and ") +
                                      m_ctx.upToDate());
    m_ctx.post.setBlock(800);
    m_ctx.header(Kind, 1);
    // Credit balances of 1611 and 1621 are taken out by debits, and debit balances of 1511 and
    // 1521 by credits, all with history 471.
    reverseBalances(QStringLiteral("balco like '1611%' or balco like '1621%'"), 471, false, "debit", nullptr);
    bool allocations = false;
    reverseBalances(QStringLiteral("balco like '1511%' or balco like '1521%'"), 471, true, "credi", &allocations);
    // The expenditure moves from 163101 to 153101 only when some 1511 or 1521 account appears in
    // the journal.
    if (allocations) {
        m_ctx.salva_condia(QStringLiteral("163101"), 472, e, Kind, QStringLiteral("debit"));
        m_ctx.salva_condia(QStringLiteral("153101"), 473, e, Kind, QStringLiteral("credi"));
    }
    budgetResult(e, rv);
    forecastTransfer();

    for (const PayablesAccount &account : payablesAccounts)
        garante_conta_restos(QString::fromLatin1(account.balco), QString::fromUtf8(account.titco));
    // The payables lines must find the accounts just made or retitled.
    m_ctx.reloadChart();

    // A 0 keeps the lines already written: the caller commits the step once its rows flush, and
    // shows 0 as OK.
    if (!payablesTransfer())
        return 0;
    financialTransfer();
    return 1;
}
