/*
 * Builds the closing's messages for a typed link group, or a group-and-code prefix, that matches
 * no link.
 */
#include "yearend/ClosingLinks.h"

namespace ClosingLinks {

QString noGroupMessage(const QString &group)
{
    return QStringLiteral("Não existem vinculos iniciando com ") + group;
}

QString noCodeMessage(const QString &group, const QString &code)
{
    return QStringLiteral("Não existem vinculos iniciando com grupo \"") + group +
           QStringLiteral("\" and subgrupo iniciando com \"") + code + u'"';
}

} // namespace ClosingLinks
