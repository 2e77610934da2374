/*
 * Turns the dialog's chosen item into a system digit and builds two things from it: the CONPLA
 * statement, and the heading name for any account code.
 */
#include "reports/ChartPrintRequest.h"

#include <QStringList>

ChartPrintRequest ChartPrintRequest::forItem(const QString &item, bool withValues)
{
    ChartPrintRequest r;
    const QChar first = item.isEmpty() ? QChar() : item.at(0);
    if (first >= u'1' && first <= u'4')
        r.system = first;
    r.withValues = withValues;
    return r;
}

QString ChartPrintRequest::sql() const
{
    // The system is one digit or nothing, so nothing typed reaches the statement.
    const QString prefix = system.isEmpty() ? QStringLiteral("_") : system;
    return QStringLiteral("SELECT * FROM CONPLA WHERE BALCO LIKE '%1%' ORDER BY TIP, D_C, BALCO").arg(prefix);
}

QString ChartPrintRequest::systemName(const QString &code)
{
    static const QStringList names{QStringLiteral("SISTEMA ORÇAMENTÁRIO"), QStringLiteral("SISTEMA FINANCEIRO"),
                                   QStringLiteral("SISTEMA PATRIMONIAL"), QStringLiteral("SISTEMA ECONÔMICO")};
    const int digit = code.isEmpty() ? 0 : code.at(0).digitValue();
    // digitValue returns -1 for a non-digit, so such a code and any digit outside 1 to 4 both give
    // an empty name.
    return digit >= 1 && digit <= 4 ? names[digit - 1] : QString();
}
