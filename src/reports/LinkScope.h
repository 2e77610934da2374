#pragma once

#include <QString>
#include <QStringList>

// Which journal rows a ledger or a trial balance covers by their link
// ("vínculo"): every row, the direct administration only, or one indirect
// entity or link.
struct LinkScope {
    enum class Filter { Consolidados, NaoConsolidados, PorVinculo };

    Filter filter = Filter::Consolidados;
    QString group; // only with PorVinculo
    QString code;

    // The conditions on VINGRUPO and VINCODIGO, to be joined with " AND ".
    // "Não Consolidados" keeps the rows with a link that is not of class A;
    // "Por Vínculo" the rows whose group (code) starts with the trimmed text.
    QStringList conditions() const;
    // "Consolidado", "Não consolidado (só administração direta)", "Vínculo 01 001".
    QString description() const;
};
