/*
 * Forwards each line a category writes to the posting routine, stamping it with the pair's group
 * and code, the category's entry kind and the side, "debit" or "credi". Account lines carry a
 * history number, text lines a free history text, and the Unmapped overloads pass a code where the
 * account would go. Block numbers and headers live in the routine, so a system's lines fall under
 * its header only when openBlock ran before them.
 */
#include "routine/PairPosting.h"

#include "routine/PostingRoutine.h"

// The routine is held by reference and must outlive this object; the pair is moved in.
PairPosting::PairPosting(PostingRoutine &routine, int ie, LinkPair pair) : m_routine(routine), m_ie(ie), m_pair(std::move(pair))
{
}

void PairPosting::debit(const QString &balco, int histo, Money amount)
{
    m_routine.Salva_condia(m_pair.vingrupo, m_pair.vincodigo, balco, histo, QStringLiteral("debit"), m_ie, amount);
}

void PairPosting::credit(const QString &balco, int histo, Money amount)
{
    m_routine.Salva_condia(m_pair.vingrupo, m_pair.vincodigo, balco, histo, QStringLiteral("credi"), m_ie, amount);
}

void PairPosting::debitText(const QString &balco, const QString &text, Money amount)
{
    m_routine.salva_condia_HIST(m_pair.vingrupo, m_pair.vincodigo, balco, QStringLiteral("debit"), m_ie, amount, text);
}

void PairPosting::creditText(const QString &balco, const QString &text, Money amount)
{
    m_routine.salva_condia_HIST(m_pair.vingrupo, m_pair.vincodigo, balco, QStringLiteral("credi"), m_ie, amount, text);
}

void PairPosting::debitText(const PostingRoutine::Unmapped &code, const QString &text, Money amount)
{
    m_routine.salva_condia_HIST(m_pair.vingrupo, m_pair.vincodigo, code, QStringLiteral("debit"), m_ie, amount, text);
}

void PairPosting::creditText(const PostingRoutine::Unmapped &code, const QString &text, Money amount)
{
    m_routine.salva_condia_HIST(m_pair.vingrupo, m_pair.vincodigo, code, QStringLiteral("credi"), m_ie, amount, text);
}

void PairPosting::raiseBlock()
{
    m_routine.raiseBlock();
}

void PairPosting::header(System system)
{
    m_routine.header(m_ie, system);
}

void PairPosting::openBlock(System system)
{
    // Raising first puts the header under the new number rather than the previous block's.
    raiseBlock();
    header(system);
}
