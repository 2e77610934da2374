#pragma once

#include <QString>

// What a closing is made for: the whole entity, the direct administration only,
// or one entity or link of the indirect administration. The group and code are
// the texts the user typed; they count only for the indirect administration.
struct ClosingScope {
    enum Tipo { Consolidated = 1, DirectOnly = 2, Indirect = 3 };

    int tipo = Consolidated;
    // Indirect administration "Por Vínculos" instead of "Por Entidade".
    bool byLink = false;
    QString group;
    QString code;

    bool indirect() const { return tipo == Indirect; }
    // The typed link counts only when the link fields are shown.
    QString typedGroup() const { return indirect() ? group : QString(); }
    // The code field is open only "Por Vínculos".
    QString typedCode() const { return indirect() && byLink ? code : QString(); }

    // RETORNA_FILTRO: the conditions to append to a WHERE clause on CONDIA,
    // each preceded by " AND "; empty without conditions.
    QString filter() const;
    // RETORNA_FILTROE: the same conditions on a table aliased DESPES.
    QString filterDespes() const;
};
