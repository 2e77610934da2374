/*
 * Turns the texts of the entry dialog into a journal row. The handlers for leaving a field look up
 * accounts, histories and links and update the working row. ok() checks the whole input in a fixed
 * order and builds the row to write, and save() writes it through the journal store. The row the
 * editor was opened with is kept beside the working copy: ok() compares against it so an unchanged
 * account or history is not checked again, and save() uses it as the key of a changed row. ok()
 * must succeed before save(), since ok() derives a new entry's kind, block and number and may
 * prepare a header row.
 */
#include "maintenance/EntryEditor.h"

#include "data/CommonRoutines.h"
#include "data/Database.h"
#include "data/Interaction.h"
#include "data/JournalStore.h"
#include "data/Sql.h"
#include "master/LinkTree.h"
#include "routine/PostingRoutine.h"

#include <cmath>
#include <limits>

namespace {

const QString SystemPrefix = QStringLiteral("SISTE");

// A header row has a blank account and a title starting with the system prefix, so "SISTEMA
// FINANCEIRO" with no account is one, while any row with an account is not, whatever its title.
bool isHeader(const JournalRow &row)
{
    return row.balco.trimmed().isEmpty() && row.titco.startsWith(SystemPrefix);
}

// The amount fields take digits and the comma only; a point can come only from a
// paste ("150.00"), and read as a thousands separator it would multiply the
// amount by a hundred.
std::optional<Money> parseAmount(const QString &text)
{
    if (text.contains(u'.'))
        return std::nullopt;
    bool ok = false;
    // Only a successful parse yields a value; every failure, a point included, gives the same
    // empty result, so callers that must tell empty text from bad text test emptiness first.
    const Money m = Money::parseBr(text, &ok);
    return ok ? std::optional<Money>(m) : std::nullopt;
}

QString badNumberText(const QString &text)
{
    return QStringLiteral("'") + text + QStringLiteral("' não é um valor numérico válido.");
}

QString caption()
{
    return QString::fromUtf8(EntryEditor::Caption);
}

} // namespace

QString EntryEditor::modeText(Mode mode)
{
    return mode == Mode::Inclusao ? QStringLiteral("INCLUSAO") : QStringLiteral("ALTERACAO");
}

EntryEditor::Rules EntryEditor::Rules::manual()
{
    Rules r;
    // One system for each first account digit from 1 to 4, all of kind 33, with block 399 plus the
    // digit; an account starting with 2 gets block 401 and the title of system 2.
    for (int s = 1; s <= 4; ++s)
        r.systems.push_back({QChar(u'0' + s), PostingRoutine::systemTitle(s), 33, 399 + s});
    return r;
}

EntryEditor::Rules EntryEditor::Rules::opening(int fiscalYear)
{
    Rules r;
    // Only digits 2 and 3 are listed, with kinds 2 and 1 and blocks 401 and 402; because
    // otherSystemRefused is set below, kindOf() refuses any other first digit instead of falling
    // back to otherKind.
    r.systems = {{u'2', PostingRoutine::systemTitle(2), 2, 401}, {u'3', PostingRoutine::systemTitle(3), 1, 402}};
    r.otherSystemRefused = QStringLiteral("Somente lançamentos Patrimoniais ou Financeiros poderão ser Inclusos ou Alterados! "
                                          "O Código da Conta Escolhido não corresponde a nenhum dos dois! Verifique!");
    r.fixedDate = QDate(fiscalYear, 1, 1);
    r.emptyLinkIs001 = false;
    r.addsMissingHeader = true;
    r.typedSeqWins = true;
    r.emptyAmountIsZero = true;
    return r;
}

EntryEditor::EntryEditor(Database &db, Interaction &ui, Mode mode, JournalRow row)
    : EntryEditor(db, ui, mode, std::move(row), Rules::manual())
{
}

// m_original is declared before m_row, so it is copied before the row is moved away; the
// title-entry flag is fixed here from the original and does not change while editing.
EntryEditor::EntryEditor(Database &db, Interaction &ui, Mode mode, JournalRow row, Rules rules)
    : m_db(db), m_ui(ui), m_mode(mode), m_rules(std::move(rules)), m_original(row), m_row(std::move(row)),
      m_titleEntry(isHeader(m_original))
{
    // The working row is redated at once, so input() already shows the fixed date even for an
    // existing entry.
    if (m_rules.fixedDate)
        m_row.datae = *m_rules.fixedDate;
}

EntryEditor::Input EntryEditor::input() const
{
    // Amounts go back as their SQL text with two decimals and the point swapped for a comma, so
    // 1500.50 reaches the field as 1500,50, which parseAmount accepts again; no amount gives an
    // empty field.
    const auto amount = [](const std::optional<Money> &m) { return m ? m->toSql(2).replace(u'.', u',') : QString(); };
    Input in;
    in.seq = m_row.seq ? QString::number(*m_row.seq) : QString();
    in.vingrupo = m_row.vingrupo;
    in.vincodigo = m_row.vincodigo;
    in.balco = m_row.balco;
    in.datae = m_row.datae;
    in.debit = amount(m_row.debit);
    in.credit = amount(m_row.credi);
    in.histo = m_row.histo ? QString::number(*m_row.histo) : QString();
    in.discri = m_row.discri;
    return in;
}

std::optional<ChartOfAccounts::Account> EntryEditor::findAccount(const QString &balco)
{
    // The code is trimmed before the lookup and every column after it, so padded values compare
    // equal to typed text; no matching row gives nullopt.
    QSqlQuery q = m_db.query(QStringLiteral("SELECT BALCO, TIP, TITCO, D_C FROM CONPLA WHERE BALCO = ?"), {balco.trimmed()});
    if (!q.next())
        return std::nullopt;
    ChartOfAccounts::Account a;
    a.balco = q.value(0).toString().trimmed();
    a.tip = q.value(1).toString().trimmed();
    a.titco = q.value(2).toString().trimmed();
    a.d_c = q.value(3).toString().trimmed();
    return a;
}

QString EntryEditor::accountLabel(const ChartOfAccounts::Account &account)
{
    return account.titco + QStringLiteral(" -> ") + account.d_c;
}

QString EntryEditor::noAccountLabel()
{
    return QStringLiteral("Nenhum selecionado");
}

EntryEditor::AccountOutcome EntryEditor::accountLeft(const QString &balco)
{
    const QString code = balco.trimmed();
    if (code.isEmpty())
        return {};
    // The code is stored before the lookup, so a title code that opens the look-up stays in the
    // row until accountChosen() replaces it.
    m_row.balco = code;
    if (const auto account = findAccount(code)) {
        const QString label = accountLabel(*account);
        // A title account exists but takes no entries: its label is still shown, and the look-up
        // opens.
        if (ChartOfAccounts::isTitle(code)) {
            m_ui.message(QStringLiteral("Selecione uma conta, esse código é de um título!"), {}, Interaction::Icon::None);
            return {label, Next::OpenAccountLookup, account->d_c};
        }
        return {label, Next::Stay, account->d_c};
    }
    const auto answer = m_ui.question(QStringLiteral("Codigo não disponível para lançamento! Deseja consultar ou cadastrar?"),
                                      caption(), Interaction::Button::Yes | Interaction::Button::No, Interaction::Button::No);
    if (answer == Interaction::Button::Yes)
        return {noAccountLabel(), Next::OpenAccountLookup};
    // Declining clears the stored code, so ok() sees no account; accepting keeps the code for the
    // look-up.
    m_row.balco.clear();
    return {noAccountLabel(), Next::ClearAccount};
}

QString EntryEditor::accountChosen(const ChartOfAccounts::Account &account)
{
    m_row.balco = account.balco;
    return accountLabel(account);
}

bool EntryEditor::amountFilled(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    const auto amount = parseAmount(t);
    // Text that fails to parse counts as filled, so ok() reports it as a bad number rather than as
    // missing; "0,00" is empty, while "abc" and "1.5" are filled.
    return !amount || !amount->isZero();
}

namespace {

QString zeroWhenEmpty(const QString &amount, bool emptyIsZero)
{
    return emptyIsZero && amount.trimmed().isEmpty() ? QStringLiteral("0") : amount;
}

} // namespace

EntryEditor::AmountFields EntryEditor::debitLeft(const QString &debit, const QString &credit, bool emptyIsZero)
{
    // A filled debit zeroes and disables credit; otherwise both fields stay enabled and credit
    // keeps its text, so debit "10" gives "10" and "0" with only debit enabled.
    if (amountFilled(debit))
        return {debit, QStringLiteral("0"), true, false};
    return {zeroWhenEmpty(debit, emptyIsZero), credit, true, true};
}

EntryEditor::AmountFields EntryEditor::creditLeft(const QString &debit, const QString &credit, bool emptyIsZero)
{
    if (amountFilled(credit))
        return {QStringLiteral("0"), credit, false, true};
    return {debit, zeroWhenEmpty(credit, emptyIsZero), true, true};
}

QDate EntryEditor::dateLeft(const QDate &date)
{
    // An invalid date comes back unchanged; a valid one moves to the last day of its month, so the
    // 10th of a 30-day month becomes the 30th.
    if (!date.isValid())
        return date;
    return QDate(date.year(), date.month(), CommonRoutines::ultimo_dia_mes(date.month(), date.year()));
}

EntryEditor::HistoryOutcome EntryEditor::historyLeft(const QString &code)
{
    const QString t = code.trimmed();
    if (t.isEmpty())
        return {};
    bool numeric = false;
    const int histo = t.toInt(&numeric);
    // Non-numeric text, or a number with no history row, opens the look-up without touching m_row;
    // only a history that is found sets both code and text in the row.
    if (numeric) {
        QSqlQuery q = m_db.query(QStringLiteral("SELECT DISCRI FROM CONHIS WHERE HISTO = ?"), {histo});
        if (q.next()) {
            m_row.histo = histo;
            m_row.discri = q.value(0).toString().trimmed();
            return {m_row.discri, Next::Stay};
        }
    }
    return {std::nullopt, Next::OpenHistoryLookup};
}

EntryEditor::LinkOutcome EntryEditor::groupLeft(const QString &vingrupo)
{
    if (vingrupo.trimmed().isEmpty())
        return {};
    if (const auto name = LinkTree::groupName(m_db, vingrupo))
        return {*name, Next::Stay};
    m_ui.message(QStringLiteral("Não existem vinculos iniciando com ") + vingrupo, caption(), Interaction::Icon::Warning);
    return {{}, Next::OpenLinkLookup};
}

EntryEditor::LinkOutcome EntryEditor::codeLeft(const QString &vingrupo, const QString &vincodigo)
{
    if (vincodigo.trimmed().isEmpty())
        return {};
    if (const auto name = LinkTree::codeName(m_db, vingrupo, vincodigo))
        return {*name, Next::Stay};
    m_ui.message(missingLinkCodeText(vingrupo, vincodigo), caption(), Interaction::Icon::Warning);
    return {{}, Next::OpenLinkLookup};
}

QString EntryEditor::missingLinkCodeText(const QString &vingrupo, const QString &vincodigo)
{
    return QStringLiteral("Não existem vinculos iniciando com grupo \"") + vingrupo +
           QStringLiteral("\" and subgrupo iniciando com \"") + vincodigo + u'"';
}

EntryEditor::System EntryEditor::systemOf(const QString &balco)
{
    // Only the first non-blank character counts; a blank code, or one starting outside 1 to 4,
    // gives an empty System with block 0, while "21101" gives the title of system 2 and block 401.
    const QChar first = balco.trimmed().isEmpty() ? QChar() : balco.trimmed().front();
    if (first < u'1' || first > u'4')
        return {};
    const int system = first.digitValue();
    return {PostingRoutine::systemTitle(system), 399 + system};
}

std::optional<EntryEditor::Rules::System> EntryEditor::kindOf(const QString &balco) const
{
    const QChar first = balco.trimmed().isEmpty() ? QChar() : balco.trimmed().front();
    // An unlisted first digit is refused when a refusal text exists; otherwise it gets otherKind
    // with no title and block 0, so under the manual rules a code starting with 5 becomes kind 33.
    for (const Rules::System &s : m_rules.systems)
        if (s.digit == first)
            return s;
    if (!m_rules.otherSystemRefused.isEmpty())
        return std::nullopt;
    return Rules::System{first, QString(), m_rules.otherKind, 0};
}

std::optional<EntryEditor::Refusal> EntryEditor::refuse(const QString &text, Field focus)
{
    // The user is told at once, and the refusal is returned so ok() can pass it straight out.
    m_ui.message(text, {}, Interaction::Icon::None);
    return Refusal{text, focus};
}

std::optional<EntryEditor::Refusal> EntryEditor::ok(const Input &in)
{
    const bool debitFilled = amountFilled(in.debit);
    const bool creditFilled = amountFilled(in.credit);
    // ok() works on a copy, so a refusal leaves m_row as it was.
    JournalRow row = m_row;
    row.balco = in.balco.trimmed();
    row.vingrupo = in.vingrupo.trimmed();
    row.vincodigo = in.vincodigo.trimmed();
    row.datae = m_rules.fixedDate ? *m_rules.fixedDate : in.datae;
    row.discri = in.discri.left(180);
    // Account entries need an account, a date and exactly one amount; title entries may carry
    // neither amount nor account.
    if (!m_titleEntry) {
        if (row.balco.isEmpty())
            return refuse(QStringLiteral("Entre com o número da Conta!!!"), Field::Account);
        // The 001 defaults are filled before the link check below, so an empty link is checked as
        // 001/001.
        if (m_rules.emptyLinkIs001 && row.vingrupo.isEmpty())
            row.vingrupo = QStringLiteral("001");
        if (m_rules.emptyLinkIs001 && row.vincodigo.isEmpty())
            row.vincodigo = QStringLiteral("001");
        if (!row.datae.isValid())
            return refuse(QStringLiteral("Entre com Data do lançamento!!!"), Field::Date);
        if (!debitFilled && !creditFilled)
            return refuse(QStringLiteral("Entre com o valor!!!"));
        if (debitFilled && creditFilled)
            return refuse(QStringLiteral("Erro em um dos valores!!! Ou é Débito ou Crédito!!!"));
        // The one filled field is parsed here; a pasted point or bad text fails at this step
        // because amountFilled() counted it as filled.
        const QString &typed = debitFilled ? in.debit : in.credit;
        const auto amount = parseAmount(typed.trimmed());
        if (!amount)
            return refuse(badNumberText(typed.trimmed()));
        row.debit = debitFilled ? *amount : Money();
        row.credi = creditFilled ? *amount : Money();
    } else {
        if (debitFilled || creditFilled)
            return refuse(QStringLiteral("Para título não pode digitar o valor!!!"));
        if (!row.balco.isEmpty())
            return refuse(QStringLiteral("Para título não pode digitar a Conta!!!"));
    }
    // The link is checked only when some part of it is given; with emptyLinkIs001, every account
    // entry reaches this check.
    if (!row.vingrupo.isEmpty() || !row.vincodigo.isEmpty()) {
        QSqlQuery q = m_db.query(QStringLiteral("SELECT VINGRUPO,VINCODIGO FROM VINCODIGO WHERE VINGRUPO=") +
                                 Sql::quote(row.vingrupo) + QStringLiteral(" AND VINCODIGO=") + Sql::quote(row.vincodigo));
        if (!q.next()) {
            const QString text = QStringLiteral("Vinculo não encontrado no cadastro de vínculo! Verifique");
            m_ui.message(text, caption(), Interaction::Icon::Warning);
            return Refusal{text, Field::None};
        }
    }
    std::optional<Rules::System> system;
    // Only a new entry gets a kind; in Alteracao the row keeps its kind, block and number.
    if (m_mode == Mode::Inclusao) {
        system = kindOf(row.balco);
        if (!system)
            return refuse(m_rules.otherSystemRefused);
    }
    const QString histo = in.histo.trimmed();
    // toInt() on non-numeric text gives 0, so such a code becomes history 0 and is looked up below
    // like any other.
    row.histo = histo.isEmpty() ? std::nullopt : std::optional<int>(histo.toInt());
    // An account or a history typed and never left through its field (text
    // pasted and Ok clicked) is checked here; what the entry already had is kept.
    if (!m_titleEntry && row.balco != m_original.balco.trimmed() && !findAccount(row.balco))
        return refuse(QStringLiteral("Codigo não disponível para lançamento!"), Field::Account);
    // Only a history that differs from the original is looked up, so an entry keeps its existing
    // code even if CONHIS no longer has it.
    if (row.histo && row.histo != m_original.histo
        && !m_db.query(QStringLiteral("SELECT 1 FROM CONHIS WHERE HISTO = ?"), {*row.histo}).next())
        return refuse(QStringLiteral("Histórico não encontrado: %1").arg(histo));
    std::optional<qint64> typedSeq;
    // The record number goes through parseAmount, so "12.0" is ignored and "12,6" rounds to 13.
    if (const auto seq = parseAmount(in.seq.trimmed()); seq && !in.seq.trimmed().isEmpty())
        typedSeq = std::llround(seq->toDouble());
    // SEQ is an INTEGER: the driver would write a larger number cut to 32 bits.
    if (typedSeq && (*typedSeq < 0 || *typedSeq > std::numeric_limits<qint32>::max()))
        return refuse(QStringLiteral("'%1' não é um número de registro válido.").arg(in.seq.trimmed()));
    // Where "Nº Registro" numbers entries, only a number above zero does.
    if (typedSeq && (!m_rules.typedSeqWins || *typedSeq > 0))
        row.seq = *typedSeq;
    // From here the working row holds the accepted values; a header prepared by an earlier Ok is
    // dropped before it can be prepared again.
    m_row = row;
    m_newHeader.reset();
    if (system) {
        deriveNewEntry(*system);
        // deriveNewEntry() numbers the entry from its block, so a typed record number above zero
        // is applied again after it.
        if (m_rules.typedSeqWins && typedSeq && *typedSeq > 0)
            m_row.seq = *typedSeq;
    }
    // Rows whose title starts with the system prefix keep that title; any other row takes its
    // account's title, cut to 30 characters.
    if (!m_row.titco.startsWith(SystemPrefix)) {
        if (const auto account = findAccount(m_row.balco))
            m_row.titco = account->titco.left(30);
    }
    return std::nullopt;
}

void EntryEditor::deriveNewEntry(const Rules::System &system)
{
    // Without a fixed date the entry moves to the last day of its month, and that is also the date
    // searched for its block's header.
    if (!m_rules.fixedDate)
        m_row.datae = dateLeft(m_row.datae);
    m_row.ie = system.ie;
    m_row.imp = QString::number(system.imp);
    // Entries of one day, kind and system follow the header row of their block.
    QSqlQuery q = m_db.query(QStringLiteral("SELECT * FROM CONDIA WHERE IE=") + QString::number(system.ie) +
                             QStringLiteral(" AND DATAE=") + Sql::date(m_row.datae) + QStringLiteral(" AND TITCO=") +
                             Sql::quote(system.title));
    if (q.next()) {
        // When the block's header exists, the entry is numbered one after it and takes the
        // header's block number in place of the one from the rules.
        m_row.seq = std::llround(q.value(QStringLiteral("SEQ")).toDouble()) + 1;
        m_row.imp = q.value(QStringLiteral("IMP")).toString().trimmed();
        return;
    }
    if (!m_rules.addsMissingHeader) {
        // Without header creation, an entry whose block has no header gets number 1.
        m_row.seq = 1;
        return;
    }
    // Numbered after the row the list stood on, which "Nº Registro" arrived with.
    m_row.seq = m_original.seq ? *m_original.seq + 1 : 1;
    // The header shares the entry's kind, date, block and number; save() inserts it before the
    // entry.
    JournalRow header;
    header.ie = system.ie;
    header.datae = m_row.datae;
    header.titco = system.title;
    header.imp = m_row.imp;
    header.seq = m_row.seq;
    m_newHeader = header;
}

void EntryEditor::save(JournalStore &journal)
{
    // The prepared header goes in first and then the entry; each insert() is followed by change(),
    // which writes the prepared values over the stored row, and every write stays pending until
    // applyUpdates().
    if (m_newHeader) {
        const JournalRow inserted = journal.insert(*m_newHeader);
        journal.change(inserted, *m_newHeader);
    }
    if (m_mode == Mode::Inclusao) {
        // The journal numbers a new row from its line counter; the entry keeps the
        // number of its manual block.
        const JournalRow inserted = journal.insert(m_row);
        journal.change(inserted, m_row);
    } else {
        // A changed entry is written with the original row as its key.
        journal.change(m_original, m_row);
    }
    journal.applyUpdates(m_ui);
}

void EntryEditor::cancel(JournalStore &journal)
{
    journal.cancelUpdates();
}
