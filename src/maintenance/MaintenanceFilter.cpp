/*
 * Builds the SQL behind the maintenance grid and its totals panel from the typed filter fields.
 * gridCondition and totalsCondition each turn the same Fields into an AND-joined condition, empty
 * when nothing applies. gridQuery and its by-day variants put a condition and the scope's kinds
 * around the shared journal query. totalsQuery groups CONDIA joined with CONPLA per account, and
 * firstTotals reads the first group. Both condition builders throw BadAmount through
 * amountCondition when the amount cannot be parsed.
 */
#include "maintenance/MaintenanceFilter.h"

#include "data/Database.h"
#include "data/JournalStore.h"
#include "data/Sql.h"

#include <QStringList>

namespace {

// Both sides are upper-cased, so comparing against UPPER(column) ignores case.
QString upperQuoted(const QString &text)
{
    return Sql::quote(text.toUpper());
}

// Index -1 (nothing chosen), item 0 and any index out of range give an empty condition, so no kind
// filter is added.
QString kindCondition(int item)
{
    const auto &items = MaintenanceFilter::kindItems();
    return item >= 0 && item < items.size() ? items[item].condition : QString();
}

} // namespace

MaintenanceFilter::BadAmount::BadAmount(const QString &typed)
    : std::runtime_error("bad amount"), m_text(QStringLiteral("'") + typed + QStringLiteral("' não é um valor numérico válido."))
{
}

// Built on the first call. Each item's position is the kindItem index that kindCondition reads, so
// inserting or moving an item shifts the condition that every later index selects.
const QList<MaintenanceFilter::KindItem> &MaintenanceFilter::kindItems()
{
    static const QList<KindItem> items = {
        {QStringLiteral("-----SEM FILTRO-----"), {}},
        {QStringLiteral("Saldo de Balanço"), QStringLiteral("(IE=1 OR IE=2 OR IE=3)")},
        {QStringLiteral("Despesa Empenhada"), QStringLiteral("IE=7")},
        {QStringLiteral("Despesa Anulada"), QStringLiteral("IE=8")},
        {QStringLiteral("Créditos Suplementares"), QStringLiteral("IE=6")},
        {QStringLiteral("Receita Realizada"), QStringLiteral("IE=9")},
        {QStringLiteral("Extra-Orçamentário"), QStringLiteral("IE=11")},
        {QStringLiteral("Conta Corrente e Caixa"), QStringLiteral("IE=12")},
        {QStringLiteral("Pagamento Orçamentário"), QStringLiteral("IE=13")},
        {QStringLiteral("Dívida Ativa"), QStringLiteral("IE=16")},
        {QStringLiteral("Causões"), QStringLiteral("IE=18")},
        {QStringLiteral("Adiantamento"), QStringLiteral("IE=24")},
        {QStringLiteral("Valores em Guarda"), QStringLiteral("IE=22")},
        {QStringLiteral("Restos a Pagar"), QStringLiteral("IE=26")},
        {QStringLiteral("Amortizações"), QStringLiteral("IE=27")},
        {QStringLiteral("Manual p/ usuário"), QStringLiteral("IE=33")},
        {QStringLiteral("Automático p/ usuário"), QStringLiteral("IE=30")},
        {QStringLiteral("Incorporação de Bens Patrimoniais"), QStringLiteral("IE=37")},
        {QStringLiteral("Baixa de Bens Patrimoniais"), QStringLiteral("IE=38")},
        {QStringLiteral("Contribuição Patronal"), QStringLiteral("IE=19")},
        {QStringLiteral("Finais"), QStringLiteral("(IE=35 OR IE=36)")},
    };
    return items;
}

namespace {

// The amount as typed, a point being a comma as when it is typed (also when it is
// pasted); empty when nothing is typed.
QString amountCondition(const QString &typed, const QString &table)
{
    // For example, " 12.5 " becomes "12,5" before parsing. BadAmount then shows this converted
    // text, not the raw field.
    const QString valor = typed.trimmed().replace(u'.', u',');
    if (valor.isEmpty())
        return {};
    bool ok = false;
    const Money amount = Money::parseBr(valor, &ok);
    if (!ok)
        throw MaintenanceFilter::BadAmount(valor);
    // The amount matches either side of a row: with table "CONDIA." it reads (CONDIA.DEBIT =x OR
    // CONDIA.CREDI=x), where x is what Money::toSql(4) writes.
    return QStringLiteral("(") + table + QStringLiteral("DEBIT =") + amount.toSql(4) + QStringLiteral(" OR ") + table +
           QStringLiteral("CREDI=") + amount.toSql(4) + u')';
}

QString titleCondition(const QString &typed, const QString &column)
{
    const QString title = typed.trimmed();
    if (title.isEmpty())
        return {};
    // This is a substring match without case: "caixa" is upper-cased, escaped and wrapped in % on
    // both sides, so any title containing CAIXA matches.
    return QStringLiteral("UPPER(") + column + QStringLiteral(") LIKE '%") + Sql::escape(title.toUpper()) +
           QStringLiteral("%'");
}

QString accountPrefix(const QString &conta, const QString &column)
{
    // This is a prefix match: account "11" matches 11 itself and every BALCO starting with 11.
    return column + QStringLiteral(" LIKE '") + Sql::escape(conta) + QStringLiteral("%'");
}

} // namespace

QString MaintenanceFilter::gridCondition(const Fields &f)
{
    QStringList parts;
    const QString vingrupo = f.vingrupo.trimmed();
    const QString vincodigo = f.vincodigo.trimmed();
    const QString conta = f.conta.trimmed();
    // The journal's filter ignores case.
    if (!vingrupo.isEmpty())
        parts << QStringLiteral("UPPER(VINGRUPO)=") + upperQuoted(vingrupo);
    if (!vincodigo.isEmpty())
        parts << QStringLiteral("UPPER(VINCODIGO) = ") + upperQuoted(vincodigo);
    if (!conta.isEmpty())
        parts << accountPrefix(conta, QStringLiteral("BALCO"));
    if (const QString title = titleCondition(f.titulo, QStringLiteral("TITCO")); !title.isEmpty())
        parts << title;
    // The grid passes no table prefix, so the amount is compared with the journal query's own
    // DEBIT and CREDI columns.
    if (const QString amount = amountCondition(f.valor, {}); !amount.isEmpty())
        parts << amount;
    if (const QString kind = kindCondition(f.kindItem); !kind.isEmpty())
        parts << kind;
    return parts.join(QStringLiteral(" AND "));
}

namespace {

QString journalWhere(const QString &range, const QString &condition, const JournalScope &scope)
{
    QString sql = QStringLiteral("SELECT J.* FROM (") + JournalStore::Query + QStringLiteral(") J");
    QStringList parts;
    if (!range.isEmpty())
        parts << range;
    if (const QString kinds = scope.condition(QStringLiteral("J.IE")); !kinds.isEmpty())
        parts << kinds;
    if (!condition.isEmpty())
        parts << u'(' + condition + u')';
    if (!parts.isEmpty())
        sql += QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
    return sql + JournalStore::OrderBy;
}

} // namespace

QString MaintenanceFilter::gridQuery(const QString &condition, const JournalScope &scope)
{
    return journalWhere({}, condition, scope);
}

QString MaintenanceFilter::gridQueryWithoutDate(const QString &condition, const JournalScope &scope)
{
    return journalWhere(QStringLiteral("J.DATAE IS NULL"), condition, scope);
}

QString MaintenanceFilter::gridQueryOfDay(const QString &condition, const JournalScope &scope)
{
    // The two ? placeholders are left for the caller to bind with the day and the next day.
    return journalWhere(QStringLiteral("J.DATAE >= ? AND J.DATAE < ?"), condition, scope);
}

QString MaintenanceFilter::totalsCondition(const Fields &f, TotalsRule rule)
{
    QStringList parts;
    const QString vingrupo = f.vingrupo.trimmed();
    const QString vincodigo = f.vincodigo.trimmed();
    const QString conta = f.conta.trimmed();
    // Unlike the grid, the totals compare the link fields exactly and with their case.
    if (!vingrupo.isEmpty())
        parts << QStringLiteral("VINGRUPO=") + Sql::quote(vingrupo);
    if (!vincodigo.isEmpty())
        parts << QStringLiteral("VINCODIGO = ") + Sql::quote(vincodigo);
    if (!conta.isEmpty()) {
        // AccountExact compares CONPLA.BALCO with =, so "1" finds only an account 1. The other
        // rule takes CONDIA.BALCO as a prefix, as the grid does.
        parts << (rule == TotalsRule::AccountExact ? QStringLiteral("CONPLA.BALCO = ") + Sql::quote(conta)
                                                   : accountPrefix(conta, QStringLiteral("CONDIA.BALCO")));
    }
    // Title and amount count only under LikeTheGrid. Under AccountExact a filled amount is ignored
    // and cannot throw BadAmount.
    if (rule == TotalsRule::LikeTheGrid) {
        if (const QString title = titleCondition(f.titulo, QStringLiteral("CONPLA.TITCO")); !title.isEmpty())
            parts << title;
        if (const QString amount = amountCondition(f.valor, QStringLiteral("CONDIA.")); !amount.isEmpty())
            parts << amount;
    }
    if (const QString kind = kindCondition(f.kindItem); !kind.isEmpty())
        parts << kind;
    return parts.join(QStringLiteral(" AND "));
}

QString MaintenanceFilter::totalsQuery(const QString &condition, const JournalScope &scope)
{
    // SALDOC is credit minus debit and SALDOD is its negation. D_C is in the GROUP BY so that each
    // account's nature comes back with its sums.
    return QStringLiteral("SELECT CONDIA.BALCO,CONPLA.D_C,SUM(CONDIA.CREDI) CREDIT,SUM(CONDIA.DEBIT) DEBIT,"
                          "SUM(CONDIA.CREDI)-SUM(CONDIA.DEBIT) SALDOC,SUM(CONDIA.DEBIT)-SUM(CONDIA.CREDI) SALDOD "
                          "FROM CONDIA INNER JOIN CONPLA ON CONPLA.BALCO=CONDIA.BALCO WHERE ") +
           scope.narrow(condition, QStringLiteral("CONDIA.IE")) + QStringLiteral(" GROUP BY CONDIA.BALCO,CONPLA.D_C");
}

std::optional<MaintenanceFilter::Totals> MaintenanceFilter::firstTotals(Database &db, const QString &condition,
                                                                        const JournalScope &scope)
{
    // Only the first group is read. When an account prefix matches several accounts, the others
    // are dropped, and which one comes first is left to the database because the query has no
    // ORDER BY.
    QSqlQuery q = db.query(totalsQuery(condition, scope));
    if (!q.next())
        return std::nullopt;
    Totals t;
    t.balco = q.value(0).toString().trimmed();
    t.d_c = q.value(1).toString().trimmed();
    t.credit = Money::fromVariant(q.value(2), 2);
    t.debit = Money::fromVariant(q.value(3), 2);
    t.saldoc = Money::fromVariant(q.value(4), 2);
    t.saldod = Money::fromVariant(q.value(5), 2);
    return t;
}

QString MaintenanceFilter::totalText(Money amount)
{
    // For example, -1234,5 is written as "(" plus the toBr text of 1234,5 plus ")". Zero and
    // positive amounts are written plain.
    if (amount < Money())
        return u'(' + (-amount).toBr() + u')';
    return amount.toBr();
}
