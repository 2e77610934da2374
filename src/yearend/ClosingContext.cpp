/*
 * Gives the closing steps shared helpers tied to one date, scope and link: SQL fragments for the
 * closing date, a difference of two sums, and three ways to append journal rows. Rows go through
 * the posting routine or straight to the journal writer, with the routine's current block number.
 */
#include "yearend/ClosingContext.h"

#include "data/ChartOfAccounts.h"
#include "data/Database.h"
#include "data/Interaction.h"
#include "data/JournalWriter.h"
#include "data/Sql.h"
#include "routine/PostingRoutine.h"

QString ClosingContext::dateSql() const
{
    return Sql::date(date);
}

QString ClosingContext::upToDate() const
{
    return QStringLiteral("datae<=") + dateSql() + u' ' + scope.filter();
}

Money ClosingContext::difference(const QString &sql)
{
    QSqlQuery q = db.query(sql);
    // A statement that returns no row counts as a zero difference.
    if (!q.next())
        return {};
    // Both sums are read at two decimals; for example, 150.00 and 40.00 give 110.00.
    return Money::fromVariant(q.value(0), 2) - Money::fromVariant(q.value(1), 2);
}

QString ClosingContext::missingAccountMessage(const QString &balco)
{
    return QStringLiteral("O código ") + balco +
           QStringLiteral(" não foi encontrado para lançamento automático! Para evitar erros cadastre-o!");
}

void ClosingContext::salva_condia(const QString &balco, int histo, Money amount, int ie, const QString &column)
{
    post.Salva_condia(group, code, balco, histo, column, ie, amount);
}

void ClosingContext::salva_condia_HIST(const QString &vingrupo, const QString &vincodigo, const QString &text,
                                       Money amount, int ie, const QString &column, const QString &balco)
{
    // The warning does not stop anything: the line is written whether or not the chart holds the
    // account.
    if (!chart.contains(balco))
        ui.message(missingAccountMessage(balco), QString::fromUtf8(PostingRoutine::MissingAccountCaption),
                   Interaction::Icon::Warning);
    post.salva_condia_HIST(vingrupo, vincodigo, balco, column, ie, amount, text);
}

JournalRow &ClosingContext::direct(const QString &balco, const QString &column, Money amount, int ie,
                                   const QString &discri, const QString &vingrupo, const QString &vincodigo,
                                   const QString &titco)
{
    JournalRow row;
    if (const auto *account = chart.find(balco)) {
        row.balco = balco;
        // An account absent from the chart leaves both account and title empty; titles are cut to
        // 30 characters.
        row.titco = (titco.isEmpty() ? account->titco : titco).left(30);
    }
    row.datae = date;
    // Descriptions are cut to 180 characters, and any column other than "debit", in any letter
    // case, fills the credit side.
    row.discri = discri.left(180);
    (column.compare(QStringLiteral("debit"), Qt::CaseInsensitive) == 0 ? row.debit : row.credi) = amount;
    row.ie = ie;
    row.imp = QString::number(post.block());
    row.vingrupo = vingrupo;
    row.vincodigo = vincodigo;
    return writer.append(std::move(row));
}

void ClosingContext::header(int ie, int system)
{
    JournalRow &row = post.header(ie, system);
    row.vingrupo = group;
    row.vincodigo = code;
}

void ClosingContext::reloadChart()
{
    chart = ChartOfAccounts::load(db);
}
