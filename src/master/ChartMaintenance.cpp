/*
 * Applies the chart-of-accounts rules to a ChartStore, checking duplicates and uses against the
 * database. add, retitle and remove each drop pending updates first, then queue one change and
 * write it. Zero refused rows count as Saved. An account's D_C comes from nature() and its TIP
 * from its first character.
 */
#include "master/ChartMaintenance.h"

#include "data/ChartStore.h"
#include "data/Database.h"
#include "data/GeneralError.h"
#include "data/Interaction.h"

namespace {

const QString Balco = QStringLiteral("BALCO");

// Only null totals become 0; a total that already has a value is kept. This is used when the title
// changes.
void setTotalsWhenEmpty(RecordStore::Row &row)
{
    for (const char *column : {"DEBIT", "CREDIT", "SALDO"}) {
        const QString name = QString::fromLatin1(column);
        if (KeyedUpdates::value(row, name).isNull())
            KeyedUpdates::setValue(row, name, 0);
    }
}

// Example: code "213001" gets D_C "D" (second digit 1) and TIP "2".
void classify(RecordStore::Row &row, const QString &code)
{
    KeyedUpdates::setValue(row, QStringLiteral("D_C"), ChartMaintenance::nature(code));
    KeyedUpdates::setValue(row, QStringLiteral("TIP"), code.left(1));
}

// The budget records that keep an account from being deleted, in the order
// they are looked at, with what the user reads.
struct Use {
    const char *table;
    const char *text;
};
// The tables are tried in this order, and the first one holding the code decides the message.
constexpr Use Uses[] = {
    {"RECDIS", "Não pode ser eliminada! Esse Codigo Patrimonial possui receitas"},
    {"DESDIS", "Não pode ser eliminada! Esse Codigo Patrimonial possui despesas"},
    {"DESCON", "Não pode ser eliminada! Esse Codigo Patrimonial possui contas"},
};

} // namespace

ChartMaintenance::ChartMaintenance(Database &db, ChartStore &store, Interaction &ui) : m_db(db), m_store(store), m_ui(ui) {}

// Examples: "21" gives "D", "29" gives "C", and a one-character code has no second digit and gives
// "C".
QString ChartMaintenance::nature(const QString &code)
{
    const QChar second = code.size() > 1 ? code.at(1) : QChar();
    return QStringLiteral("1357").contains(second) && !second.isNull() ? QStringLiteral("D") : QStringLiteral("C");
}

RecordStore::Row ChartMaintenance::find(const QString &code)
{
    // Codes are compared trimmed on both sides, and the first match wins.
    for (RecordStore::Row &row : m_store.readAll())
        if (KeyedUpdates::value(row, Balco).toString().trimmed() == code.trimmed())
            return row;
    return {};
}

ChartMaintenance::Outcome ChartMaintenance::add(const QString &code, const QString &title)
{
    // A change refused before is replaced by this one.
    m_store.cancelUpdates();
    // A code or title made only of blanks counts as empty.
    if (code.trimmed().isEmpty() || title.trimmed().isEmpty()) {
        m_ui.message(requiredText(), GeneralError::caption(), Interaction::Icon::None);
        return Outcome::Invalid;
    }
    // The database is asked with the code as typed.
    if (m_db.scalar(QStringLiteral("select balco from conpla where balco = ?"), {code}).isValid()) {
        m_ui.message(duplicateText(), GeneralError::caption(), Interaction::Icon::None);
        return Outcome::Invalid;
    }
    RecordStore::Row row = m_store.newRow();
    KeyedUpdates::setValue(row, Balco, code);
    KeyedUpdates::setValue(row, QStringLiteral("TITCO"), title);
    classify(row, code);
    // A new account always starts with debit, credit and balance at 0.
    for (const char *column : {"DEBIT", "CREDIT", "SALDO"})
        KeyedUpdates::setValue(row, QString::fromLatin1(column), 0);
    m_store.insert(row);
    return write(KeyedUpdates::OnRefusal::SkipRow);
}

ChartMaintenance::Outcome ChartMaintenance::retitle(const RecordStore::Row &account, const QString &title)
{
    m_store.cancelUpdates();
    RecordStore::Row changed = account;
    KeyedUpdates::setValue(changed, QStringLiteral("TITCO"), title);
    // The nature and type are worked out again from the stored code on every change of title.
    classify(changed, KeyedUpdates::value(account, Balco).toString().trimmed());
    setTotalsWhenEmpty(changed);
    m_store.change(account, changed);
    return write(KeyedUpdates::OnRefusal::SkipRow);
}

bool ChartMaintenance::inUse(const QString &code)
{
    for (const Use &use : Uses) {
        const QString sql = QStringLiteral("select first 1 balco from %1 where balco = ?").arg(QLatin1String(use.table));
        if (m_db.scalar(sql, {code}).isValid()) {
            m_ui.message(QString::fromUtf8(use.text), GeneralError::caption(), Interaction::Icon::None);
            return true;
        }
    }
    return false;
}

ChartMaintenance::Outcome ChartMaintenance::remove(const RecordStore::Row &account)
{
    m_store.cancelUpdates();
    // The question comes before the use check. Any answer other than Ok, including closing the
    // box, declines.
    if (m_ui.question(confirmText(), confirmCaption(), Interaction::Button::Ok | Interaction::Button::Cancel,
                      Interaction::Button::Cancel) != Interaction::Button::Ok)
        return Outcome::Declined;
    const QString code = KeyedUpdates::value(account, Balco).toString().trimmed();
    // An empty code skips the use check.
    if (!code.isEmpty() && inUse(code))
        return Outcome::Invalid;
    m_store.remove(account);
    return write(KeyedUpdates::OnRefusal::Stop);
}

void ChartMaintenance::cancel()
{
    m_store.cancelUpdates();
}

ChartMaintenance::Outcome ChartMaintenance::write(KeyedUpdates::OnRefusal policy)
{
    return m_store.applyUpdates(m_ui, policy).refused == 0 ? Outcome::Saved : Outcome::Refused;
}
