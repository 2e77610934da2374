/*
 * Supplies the employer-contribution rules to TransferReceipts: the budgetary account per detail
 * code, the patrimonial pair and a one-sided economic closing.
 */
#include "routine/Patronal.h"

QString Patronal::budgetaryAccount(const QString &code) const
{
    static const QStringList odd = {QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("05"), QStringLiteral("07")};
    static const QStringList even = {QStringLiteral("02"), QStringLiteral("04"), QStringLiteral("06"), QStringLiteral("08")};
    // Codes 01, 03, 05, 07 go to 141301; 02, 04, 06, 08 to 141302; any other code, empty included,
    // to 141303.
    if (odd.contains(code))
        return QStringLiteral("141301");
    if (even.contains(code))
        return QStringLiteral("141302");
    return QStringLiteral("141303");
}

void Patronal::postPatrimonial(PairPosting &at, const QString &balco, Money v)
{
    at.debit(QStringLiteral("311101"), 303, v);
    at.credit(balco, 304, v);
}

void Patronal::postEconomicClosing(PairPosting &at, const QString &, Money v)
{
    at.credit(QStringLiteral("431102"), 304, v);
}
