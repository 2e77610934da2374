/*
 * Adapts the general entry editor dialog to opening entries. It passes the opening rules and
 * heading to Tfrmmanu, moves the focus to the amount side that matches the account's nature, and
 * accepts a minus sign in the amount fields. Before saving through OpeningMaintenance it emits
 * aboutToWrite.
 */
#include "maintenance/ui/TFrmInicialManu.h"

#include <QLineEdit>

TFrmInicialManu::TFrmInicialManu(Database &db, Interaction &ui, JournalStore *journal, EntryEditor::Mode mode,
                                 JournalRow row, QWidget *parent)
    : Tfrmmanu(db, ui, journal, mode, std::move(row), OpeningMaintenance::editorRules(db),
               QStringLiteral("Manutenção de Registro do Lançamento Inicial Anual"), parent),
      m_maintenance(db, this->journal(), ui)
{
    setObjectName(QStringLiteral("FrmInicialManu"));
}

void TFrmInicialManu::focusOnShow()
{
    if (editor().mode() == EntryEditor::Mode::Alteracao)
        m_seq->setFocus();
    else
        m_balco->setFocus();
}

void TFrmInicialManu::accountFound(const QString &nature)
{
    // A nature other than "D" or "C" leaves the focus where the base dialog put it.
    if (nature == u"D")
        m_debit->setFocus();
    else if (nature == u"C")
        m_credit->setFocus();
}

void TFrmInicialManu::amountFilled(QLineEdit *field)
{
    if (field == m_debit)
        m_histo->setFocus();
}

// The amounts of an opening entry may be negative.
bool TFrmInicialManu::amountKey(QWidget *field, QChar typed) const
{
    // m_seq keeps only the keys the base dialog accepts, so a sequence number cannot be typed
    // negative.
    return (typed == u'-' && field != m_seq) || Tfrmmanu::amountKey(field, typed);
}

void TFrmInicialManu::write()
{
    emit aboutToWrite();
    m_maintenance.save(editor());
}
